#pragma once
// The row of small buttons beside the board's reward queue: the queue's own button first, then
// the task-available and social badges, then the small event buttons in a fixed preferred order
// ("CrystalBallEventButton", "DailyChallengePoints", "CosmeticProgressionPoints"). A plain child
// goes by its object's name, an event button by its OrderKey; plain children come before event
// buttons, keys outside the preferred order after those in it, ties by ordinal text. The row
// re-sorts itself when it is enabled, whenever its children change and when the strip adds a
// button, and lays its children out only while any of them shows.
//
//   - name: RewardQueueRow
//     components:
//       - {type: GridLayoutGroup, cellSize: [156, 156]}
//       - {type: RewardQueueContainer, LayoutGroup: BoardCanvas/RewardQueueRow, RewardQueue: BoardCanvas/RewardQueueRow/RewardQueue}
//     children: [{template: Templates/RewardQueueButton, name: RewardQueue}]
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class LayoutGroup;
}  // namespace Engine

namespace Pebblefen::Orders {

class RewardQueueContainer final : public Engine::Component {
public:
    static constexpr std::array<std::string_view, 6> ChildOrder = {"RewardQueue",          "TaskAvailable",
                                                                   "SocialAvailable",      "CrystalBallEventButton",
                                                                   "DailyChallengePoints", "CosmeticProgressionPoints"};

    // ---- Scene values ----
    Engine::Ref<Engine::LayoutGroup> LayoutGroup;  // the grid that places the row
    Engine::Ref<Engine::GameObject> RewardQueue;
    Engine::Ref<Engine::GameObject> TaskButton;

    void OnEnable() override;
    void Update() override;

    // Sorts the direct children into the row's order and moves each to its place.
    void ApplyChildOrder();
    // Whether `a` goes before `b` in the row.
    static bool Before(const Engine::GameObject& a, const Engine::GameObject& b);
    // The child's key: an event button's OrderKey, else the object's name; `dynamic` tells which.
    static std::string KeyOf(const Engine::GameObject& child, bool& dynamic);
    // The key's place in ChildOrder, or its length when absent.
    static std::size_t Rank(std::string_view key);

    int LastActiveCount() const { return lastActiveCount; }

private:
    Engine::LayoutGroup* Group() const;

    std::vector<const Engine::GameObject*> orderedChildren;
    bool isApplyingOrder = false;
    int lastActiveCount = -1;
};

}  // namespace Pebblefen::Orders
