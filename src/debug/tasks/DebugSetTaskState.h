#pragma once
// "Set Task State": the developer picks a story area, then a task, and the game restarts with
// that task as the next one (everything before it completed), or with "Complete whole area"
// that area done too; "Clear All Tasks" (two taps) clears every completion.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "debug/menu/DebugGridMenuItem.h"
#include "debug/tasks/TaskStateJump.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Engine {
class SceneManager;
}
namespace Pebblefen::Data {
struct TaskState;
}

namespace Pebblefen::Debug {

class IGameRestart;

class DebugSetTaskState final : public DebugGridMenuItem {
public:
    // Task id to marker identifier, of the markers in the loaded scenes.
    using MarkerMap = std::map<std::string, std::string>;
    using MarkerSource = std::function<MarkerMap()>;

    DebugSetTaskState(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<DebugMenuCatalog> catalog,
                      std::shared_ptr<Data::IStoryDataLoader> story,
                      std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                      std::shared_ptr<IGameRestart> restart, MarkerSource markers);

    std::string Name() const override { return "Set Task State"; }
    void Invoke() override;

    // Every task marker with task data that uses its marker identifier; a later one wins.
    static MarkerMap SceneMarkers(const Engine::SceneManager& scenes);

private:
    void ShowAreas();
    void ShowTasks(std::size_t area);
    void Jump(std::size_t area, const std::string& task, bool includeTask);
    void ClearTasks();
    void Restart();

    std::shared_ptr<Data::IStoryDataLoader> story_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks_;
    std::shared_ptr<IGameRestart> restart_;
    MarkerSource markers_;
    std::vector<JumpArea> orderedAreas_;
    bool clearArmed_ = false;
};

}  // namespace Pebblefen::Debug
