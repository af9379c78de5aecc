// Instantiating a 50-node prefab (a root, 7 children, 6 grandchildren each; one component with a few
// fields per node and references between nodes), the cost of every window, effect and thrown bag.
#include "platform/device/Paths.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistrar.h"
#include "platform/res/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace platform;

// One component of each prefab node: two numbers, a vector and a reference to another node, so
// that an instantiation has both plain values to fill in and a link to resolve.
class Part : public Component {
public:
    float Speed = 0;
    int Index = 0;
    Vector3 Offset;
    Handle<Node> Partner;
};

// Registered during static initialization, before main runs. The type name and the field names
// must match the keys that PartJson writes.
const ComponentRegistrar<Part> kPart("BenchPart", [](auto& type) {
    type.Field("Speed", &Part::Speed).Field("Index", &Part::Index).Field("Offset", &Part::Offset);
    type.Field("Partner", &Part::Partner);
});

// The partner argument is the "id" of a node in the same prefab; the closing literal ends both the
// reference object and the component.
std::string PartJson(int index, const std::string& partner) {
    return R"({"type": "BenchPart", "Speed": 1.5, "Index": )" + std::to_string(index) +
           R"(, "Offset": [0, 1, 2], "Partner": {"ref": ")" + partner + R"("}})";
}

// Leaves take their index before the branch that holds them: the first branch's leaves get 1 to 6
// and the branch 7, and the last branch gets 49. With the root at 0, that makes 50 distinct
// indices.
void WritePrefab(const std::filesystem::path& folder) {
    std::string children;
    int index = 1;
    for (int c = 0; c < 7; ++c) {
        std::string grandchildren;
        for (int g = 0; g < 6; ++g, ++index)
            grandchildren += std::string(g ? "," : "") + R"({"name": "Leaf)" + std::to_string(g) +
                             R"(", "position": [0, 0.5, 0], "components": [)" + PartJson(index, "root") +
                             "]}";
        children += std::string(c ? "," : "") + R"({"name": "Branch)" + std::to_string(c) +
                    R"(", "tag": "Gear", "layer": 8, "rotation": [0, 45, 0], "components": [)" +
                    PartJson(index++, "root") + R"(], "children": [)" + grandchildren + "]}";
    }
    std::filesystem::create_directories(folder / "Bench");
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the benchmark loads it.
    std::ofstream(folder / "Bench" / "Fifty.json")
        << R"({"name": "Fifty", "id": "root", "components": [)" << PartJson(0, "root")
        << R"(], "children": [)" << children << "]}";
}

void BM_InstantiateFiftyNodePrefab(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_res";
    WritePrefab(folder);
    Paths::SetResourceFolder(folder);
    SceneManager::Shutdown();
    Resources::ClearCache();
    if (!Resources::Load("Bench/Fifty")) {
        state.SkipWithError("the prefab did not load");
        return;
    }
    Node* parent = Node::Create("Parent");
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Resources::Instantiate("Bench/Fifty", parent));
        // Copies are destroyed in batches with the clock stopped, which keeps at most 256 × 50 =
        // 12,800 nodes under the parent and pauses the timer only once per 256 copies.
        if (++made == 256) {
            state.PauseTiming();
            // Runs from the last child down, so a removal doesn't shift the indices still to be
            // visited.
            for (int i = parent->ChildCount() - 1; i >= 0; --i)
                SceneManager::DestroyImmediate(parent->GetChild(i));
            made = 0;
            state.ResumeTiming();
        }
    }
    // A fixed figure, 1 + 7 + 7 × 6; change it together with the loops in WritePrefab.
    state.counters["nodes"] = 50;
    SceneManager::Shutdown();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InstantiateFiftyNodePrefab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
