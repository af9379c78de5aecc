#pragma once
// Runs game code that the engine calls back: component hooks, contact and pointer hooks, timeline clips,
// tween callbacks, UI listeners and frame systems. No exception crosses into the engine: it is logged with
// who was called and for what, and the frame goes on. While a component's callback runs, DestroyImmediate
// of that component, its node or an ancestor is refused (it would free the code that is running).
#include <exception>
#include <string_view>

namespace platform {

class Component;
class Object;

class GameCallback {
public:
    /// A callback of a component (owner may be null); hook names it in the log ("Update").
    template <class F>
    static void Run(const Component* owner, std::string_view hook, F&& call) {
        Scope scope(owner);
        try {
            call();
        } catch (const std::exception& error) {
            Report(owner, {}, hook, error.what());
        } catch (...) {
            Report(owner, {}, hook, nullptr);
        }
    }
    /// A callback that belongs to no component; who names the caller ("Tween", "Button listener").
    template <class F>
    static void Run(std::string_view who, std::string_view hook, F&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            Report(nullptr, who, hook, error.what());
        } catch (...) {
            Report(nullptr, who, hook, nullptr);
        }
    }

    /// True while a callback of the object, or of a component on it or below it, is running.
    static bool IsRunningInside(const Object& object);

private:
    class Scope {
    public:
        explicit Scope(const Component* owner);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool pushed_;
    };
    static void Report(const Component* owner, std::string_view who, std::string_view hook, const char* what);
};

}  // namespace platform
