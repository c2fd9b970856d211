#pragma once
// What the Go button of a task's card does, as the debug settings choose it: "Focus" (the camera
// glides to the task, the default), "Auto Complete" (the task completes without its items, then
// pays) or "Teleport" (the fox stands at the task, then the camera follows). The debug settings,
// above the tasks, serve it; without them the Go button focuses.
#include <string_view>

namespace Pebblefen::Tasks {

class IGoButtonMode {
public:
    static constexpr std::string_view Focus = "Focus";
    static constexpr std::string_view AutoComplete = "Auto Complete";
    static constexpr std::string_view Teleport = "Teleport";

    virtual ~IGoButtonMode() = default;
    virtual std::string_view GoButtonMode() const = 0;
};

}  // namespace Pebblefen::Tasks
