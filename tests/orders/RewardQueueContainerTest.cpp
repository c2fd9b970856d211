// The row beside the reward queue: its children in the preferred order (plain children by name
// before event buttons by their key, unknown keys after known ones and by ordinal text), sorted
// again when a child comes or moves, and laid out only while a child shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/cards/RewardQueueContainer.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/GridLayoutGroup.h"
#include "ui/EventButton.h"

namespace {

using namespace Pebblefen;
using Orders::RewardQueueContainer;

struct Child {
    std::string name;
    std::string orderKey;      // an event button's key
    bool eventButton = false;  // an event button even without a key
};

class RewardQueueRow : public ::testing::Test {
protected:
    // A new row with the container, its grid on the same object.
    Engine::GameObject& NewRow() {
        auto& row = scene.CreateObject("RewardQueueRow");
        row.AddComponent<Engine::GridLayoutGroup>();
        return row;
    }
    // A key alone is enough to make the child an event button; the flag is there for a button
    // whose key is empty. Children are parented in the order of the calls, which gives each test
    // its unsorted starting row.
    Engine::GameObject& Add(Engine::GameObject& row, const Child& c) {
        auto& child = scene.CreateObject(c.name);
        child.SetParent(&row);
        if (c.eventButton || !c.orderKey.empty()) child.AddComponent<Ui::EventButton>().OrderKey = c.orderKey;
        return child;
    }
    static std::vector<std::string> Names(const Engine::GameObject& row) {
        std::vector<std::string> out;
        for (const auto& child : row.Children()) out.push_back(child->Name());
        return out;
    }

    // The runtime keeps to this clock and the scene belongs to the runtime, so the three must stay
    // declared in this order.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("GameStart");
};

struct OrderCase {
    const char* what;
    std::vector<Child> children;  // in the order they are added
    std::vector<std::string> expected;
};

TEST_F(RewardQueueRow, SortsItsChildrenIntoThePreferredOrder) {
    // In the second case Zebra is an unknown name yet stands before both event buttons, because
    // being a plain child counts before being a known key. Ordinal text compares character codes,
    // so "B" comes before "a" and "b" in the third case.
    const OrderCase cases[] = {
        {"named children by their place in the order",
         {{"SocialAvailable"}, {"TaskAvailable"}, {"RewardQueue"}},
         {"RewardQueue", "TaskAvailable", "SocialAvailable"}},
        {"an event button after every plain child, before a later key",
         {{"Cosmetic", "CosmeticProgressionPoints"}, {"Daily", "DailyChallengePoints"}, {"Zebra"}, {"RewardQueue"}},
         {"RewardQueue", "Zebra", "Daily", "Cosmetic"}},
        {"keys outside the order after those in it, by ordinal text",
         {{"b"}, {"B"}, {"a"}, {"TaskAvailable"}},
         {"TaskAvailable", "B", "a", "b"}},
        {"an event button without a key goes by its name, as a plain child",
         {{"Dyn", "DailyChallengePoints"}, {"SocialAvailable", "", true}, {"RewardQueue"}},
         {"RewardQueue", "SocialAvailable", "Dyn"}},
        {"unknown event keys by ordinal text after the known ones",
         {{"X", "Zed"}, {"Y", "Alpha"}, {"Z", "CrystalBallEventButton"}},
         {"Z", "Y", "X"}},
    };
    for (const auto& c : cases) {
        auto& row = NewRow();
        for (const auto& child : c.children) Add(row, child);
        // The container is added after the children and sorted by a direct call, so the cases
        // check the order alone, without running a frame.
        row.AddComponent<RewardQueueContainer>().ApplyChildOrder();
        EXPECT_EQ(Names(row), c.expected) << c.what;
    }
}

TEST_F(RewardQueueRow, SortsAgainWhenAChildComesOrMoves) {
    auto& row = NewRow();
    Add(row, {"SocialAvailable"});
    Add(row, {"RewardQueue"});
    row.AddComponent<RewardQueueContainer>();
    runtime.RunFrame(0.1);
    EXPECT_EQ(Names(row), (std::vector<std::string>{"RewardQueue", "SocialAvailable"})) << "sorted when it starts";

    // A small event button placed first, as the strip appends or inserts it.
    auto& daily = Add(row, {"DailyButton", "DailyChallengePoints"});
    // Puts the button in front on purpose: as an event button it has to end up last after the next
    // frame, behind TaskAvailable, which is added after it.
    daily.SetSiblingIndex(0);
    Add(row, {"TaskAvailable"});
    runtime.RunFrame(0.1);
    EXPECT_EQ(Names(row), (std::vector<std::string>{"RewardQueue", "TaskAvailable", "SocialAvailable", "DailyButton"}));

    // No child is added this time. The last one, DailyButton, is moved to the front, so the change
    // of position by itself has to cause the new sort.
    row.Children().back()->SetSiblingIndex(0);
    runtime.RunFrame(0.1);
    EXPECT_EQ(Names(row), (std::vector<std::string>{"RewardQueue", "TaskAvailable", "SocialAvailable", "DailyButton"}))
        << "a child moved by someone else goes back to its place";
}

TEST_F(RewardQueueRow, LaysItsChildrenOutOnlyWhileOneShows) {
    auto& row = NewRow();
    auto& queue = Add(row, {"RewardQueue"});
    auto& badge = Add(row, {"TaskAvailable"});
    auto& container = row.AddComponent<RewardQueueContainer>();
    auto* grid = row.GetComponent<Engine::GridLayoutGroup>();
    // The container switches the group it is given here, and that is the same component grid
    // points to, so the checks on grid see its effect.
    container.LayoutGroup = Engine::Ref<Engine::LayoutGroup>(row.GetComponentShared<Engine::GridLayoutGroup>());
    // Both children are hidden before the first frame, so the row starts with a count of 0 and its
    // grid must be switched off.
    queue.SetActive(false);
    badge.SetActive(false);
    runtime.RunFrame(0.1);
    EXPECT_FALSE(grid->Enabled()) << "nothing shows";
    EXPECT_EQ(container.LastActiveCount(), 0);
    queue.SetActive(true);
    runtime.RunFrame(0.1);
    EXPECT_TRUE(grid->Enabled()) << "the reward queue's button shows";
    EXPECT_EQ(container.LastActiveCount(), 1);
    badge.SetActive(true);
    runtime.RunFrame(0.1);
    // The count covers all the children that show, not just the queue's button, so the badge
    // raises it from 1 to 2.
    EXPECT_EQ(container.LastActiveCount(), 2);
}

}  // namespace
