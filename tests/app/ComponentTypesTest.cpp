#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using nlohmann::json;
using testsupport::GameRun;
using testsupport::RunGame;
using testsupport::TempDir;

namespace {

// Every component type a node tree names: "type" of each entry of a "components" list, at any depth.
void CollectTypes(const json& value, const std::string& file, std::set<std::pair<std::string, std::string>>& out) {
    if (value.is_array()) {
        for (const json& item : value)
            CollectTypes(item, file, out);
        return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, member] : value.items()) {
        if (key == "components" && member.is_array())
            for (const json& component : member)
                if (component.is_object() && component.contains("type") && component["type"].is_string())
                    out.insert({component["type"].get<std::string>(), file});
        CollectTypes(member, file, out);
    }
}

}  // namespace

// The registrations must reach the linked program, not just the test binaries that include the layers.
TEST(ComponentTypes, EveryTypeNamedInTheShippedResourcesCanBeCreatedInTheGame) {
    std::filesystem::path resources = testsupport::GameProgram().parent_path() / "resources";
    std::set<std::pair<std::string, std::string>> named;  // type, file
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        json tree = json::parse(std::ifstream(entry.path()), nullptr, false);
        ASSERT_FALSE(tree.is_discarded()) << entry.path();
        CollectTypes(tree, std::filesystem::relative(entry.path(), resources).string(), named);
    }

    TempDir data;
    GameRun run = RunGame(data.Path(), "components\nquit\n");
    ASSERT_EQ(run.Answers.size(), 2u) << run.Log;
    ASSERT_EQ(run.Answers[0]["ok"], true) << run.Answers[0].dump();
    std::set<std::string> created;
    for (const json& name : run.Answers[0]["components"])
        created.insert(name.get<std::string>());
    // The engine's own types are always there; a game layer that is never registered shows up here.
    EXPECT_TRUE(created.count("BoxCollider") && created.count("Canvas") && created.count("ButtonSoundEffect"));
    for (const auto& [type, file] : named)
        EXPECT_TRUE(created.count(type)) << "'" << type << "' (named in " << file << ") cannot be created";
}
