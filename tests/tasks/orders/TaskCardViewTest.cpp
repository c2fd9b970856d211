// The card strip over the board in the game's containers and scenes: what a card shows of its
// order, items dragged onto a card, serving from a card's Go button, the bar of how far the
// shown set has come, and the social badge.
#include <gtest/gtest.h>

#include "OrdersWorld.h"
#include "board/MergeArea.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderSignals.h"
#include "orders/cards/ISocialFeedButton.h"
#include "orders/cards/TaskCardView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace {

using namespace OrdersTest;
using Pebblefen::Orders::OrderRequirementCompletionTracker;
using Pebblefen::Orders::TaskCardView;

const char* kFirstCoffee = "Cafe-Zone01-01Cafe-001Coffee";   // one Coffee 0, 10 coins
const char* kTwoCoffees = "Cafe-Zone01-01Cafe-005Coffee";    // two Coffee 1
const char* kBreakfast = "Cafe-Zone01-01Cafe-006Breakfast";  // Coffee 2 and BakedGoods 2, 40 coins

class Strip : public testing::Test {
protected:
    // The world with these story orders active, the last one first in the queue.
    void StartWith(std::vector<std::string> queue, std::vector<Item> board) {
        w.beforeIsland = [this, queue] {
            auto& s = w.Orders();
            s.IsInitialized = true;
            s.OrderQueue = queue;
        };
        w.Start(std::move(board));
        // The board screen opens, with the strip over it.
        w.w.game->Bus().Fire(Pebblefen::Board::MergeArea::ShowInventorySignal{});
        w.w.Frames(2);
    }
    TaskCardView& View() { return *w.w.game->Resolve<TaskCardView>(); }
    Engine::GameObject& Card(int slot) {
        auto* root = View().SlotRoot(static_cast<std::size_t>(slot));
        if (!root) throw std::logic_error("no card slot " + std::to_string(slot));
        return *root;
    }
    std::string TextOf(int slot, const std::string& path) {
        auto* o = Card(slot).Find(path);
        auto* text = o ? o->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    bool Shown(int slot, const std::string& path) {
        auto* o = Card(slot).Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The board point under a part of a card, as the merge camera sees it.
    Engine::Vec2 WorldOf(int slot, const std::string& path) {
        auto* o = Card(slot).Find(path);
        auto rect = o ? w.w.ui.ScreenRectOf(*o) : std::nullopt;
        if (!rect) throw std::logic_error("no rectangle for " + path);
        auto* camera = w.w.app.runtime.Scenes().FindWithTag("MergeCamera")->GetComponent<Engine::Camera>();
        return camera->ScreenToWorld(rect->Center());
    }
    void Click(int slot, const std::string& path) {
        auto* o = Card(slot).Find(path);
        auto rect = o ? w.w.ui.ScreenRectOf(*o) : std::nullopt;
        if (!rect) throw std::logic_error("no rectangle for " + path);
        w.w.ui.Input().Down(rect->Center(), 0);
        w.w.Frames(1);
        w.w.ui.Input().Up(rect->Center(), 0);
        w.w.Frames(1);
    }
    std::size_t HandedIn(const std::string& order) {
        auto disk = w.w.ReadFromDisk<Pebblefen::Data::OrderState>();
        auto found = disk->CompletedOrderRequirements.find(order);
        return found == disk->CompletedOrderRequirements.end() ? 0 : found->second.size();
    }

    OrdersWorld w;
};

TEST_F(Strip, ACardShowsItsItemsWithWhatWasHandedInOfWhatIsNeededAndGoOnceTheRestIsAtHand) {
    StartWith({kTwoCoffees, kBreakfast}, {{0, 0, "Coffee", 2}, {1, 0, "Coffee", 1}, {1, 1, "Coffee", 1}});
    ASSERT_EQ(View().Sets().size(), 1u);
    EXPECT_EQ(View().Sets().front().first, "Otter's Orders");
    // Deliverable cards first: the two coffees are on the board, Breakfast's baked goods are not.
    ASSERT_EQ(View().Strip().Slots()[0].Card->UniqueId(), kTwoCoffees);
    ASSERT_EQ(View().Strip().Slots()[1].Card->UniqueId(), kBreakfast);
    EXPECT_EQ(TextOf(1, "Requirements/Req0/Count"), "0/1");
    EXPECT_EQ(TextOf(1, "Requirements/Req1/Count"), "0/1");
    EXPECT_FALSE(Shown(1, "Requirements/Req2"));
    EXPECT_TRUE(Shown(1, "Requirements/Req0/Highlight"));
    EXPECT_FALSE(Shown(1, "Requirements/Req1/Highlight"));
    EXPECT_FALSE(Shown(1, "GoButton"));
    EXPECT_EQ(TextOf(1, "Rewards/Reward0/Amount"), "+40");
    EXPECT_EQ(TextOf(0, "Requirements/Req0/Count"), "0/2");
    EXPECT_FALSE(Shown(0, "Requirements/Req1"));
    EXPECT_TRUE(Shown(0, "GoButton"));

    // One coffee handed in: 1/2, no tick yet.
    w.w.global.Resolve<OrderRequirementCompletionTracker>()->AddTile(kTwoCoffees, Pebblefen::Data::TileType::Coffee, 1);
    w.w.global.Bus().Fire(Pebblefen::Orders::CompleteOrderRequirementSignal{});
    w.w.Frames(1);
    EXPECT_EQ(TextOf(0, "Requirements/Req0/Count"), "1/2");
    EXPECT_FALSE(Shown(0, "Requirements/Req0/Check"));
    // Breakfast's coffee handed in: 1/1 with its tick; still no Go without the baked goods.
    w.w.global.Resolve<OrderRequirementCompletionTracker>()->AddTile(kBreakfast, Pebblefen::Data::TileType::Coffee, 2);
    w.w.global.Bus().Fire(Pebblefen::Orders::CompleteOrderRequirementSignal{});
    w.w.Frames(1);
    EXPECT_EQ(TextOf(1, "Requirements/Req0/Count"), "1/1");
    EXPECT_TRUE(Shown(1, "Requirements/Req0/Check"));
    EXPECT_FALSE(Shown(1, "Requirements/Req1/Check"));
    EXPECT_FALSE(Shown(1, "GoButton"));
}

TEST_F(Strip, AnItemDroppedOnACardThatNeedsItIsHandedInOnceSavedAndLeavesTheBoard) {
    StartWith({kBreakfast}, {{0, 0, "Coffee", 2}, {1, 0, "Coffee", 2}});
    w.w.DragToWorld({0, 0}, WorldOf(0, "Requirements/Req0"));
    // Recorded and saved at once, and gone from the board's saved record at once too.
    EXPECT_EQ(HandedIn(kBreakfast), 1u);
    EXPECT_EQ(w.w.Describe({0, 0}), "-");
    EXPECT_EQ(w.w.ReadFromDisk<Pebblefen::Data::MergeGridState>()->Grids.at("Inventory").ContainsKey({0, 0}), false);
    w.w.Seconds(1);
    EXPECT_EQ(TextOf(0, "Requirements/Req0/Count"), "1/1");
    EXPECT_TRUE(Shown(0, "Requirements/Req0/Check"));

    // The card has its coffee: a second one is not taken and goes back to its cell.
    w.w.DragToWorld({1, 0}, WorldOf(0, "Requirements/Req0"));
    w.w.Seconds(1);
    EXPECT_EQ(HandedIn(kBreakfast), 1u);
    EXPECT_EQ(w.w.Describe({1, 0}), "Coffee 2");
    EXPECT_EQ(w.Orders().ActiveOrders.count(kBreakfast), 1u);
}

// A drop the card does not take: the item goes back to its cell and nothing is handed in.
struct MissedDrop {
    const char* what;
    Item item;
    bool onCard;  // dropped on the card's item (else beside the cards, over the strip)
};

class StripMissedDrop : public Strip, public testing::WithParamInterface<MissedDrop> {};

TEST_P(StripMissedDrop, SnapsBackAndNothingIsHandedIn) {
    const MissedDrop& c = GetParam();
    StartWith({kBreakfast}, {c.item});
    const Engine::Vec2 card = WorldOf(0, "Requirements/Req0");
    w.w.DragToWorld({0, 0}, c.onCard ? card : card + Engine::Vec2{5, 0});
    w.w.Seconds(1);
    EXPECT_EQ(HandedIn(kBreakfast), 0u);
    EXPECT_EQ(w.w.Describe({0, 0}), std::string(c.item.type) + " " + std::to_string(c.item.level));
    EXPECT_EQ(TextOf(0, "Requirements/Req0/Count"), "0/1");
}

INSTANTIATE_TEST_SUITE_P(Drops, StripMissedDrop,
                         testing::Values(MissedDrop{"another kind", {0, 0, "BakedGoods", 1}, true},
                                         MissedDrop{"another level", {0, 0, "Coffee", 1}, true},
                                         MissedDrop{"the right item beside the cards", {0, 0, "Coffee", 2}, false}));

TEST_F(Strip, TheGoButtonServesTheOrderOncePaysOnceAndItsRewardsFlyFirst) {
    StartWith({kFirstCoffee}, {{0, 0, "Coffee", 0}});
    ASSERT_TRUE(Shown(0, "GoButton"));
    const float coins = w.Coins();
    Click(0, "GoButton");
    // Pressed once: it hides, so it cannot be pressed again.
    EXPECT_FALSE(Shown(0, "GoButton"));
    EXPECT_TRUE(w.Service().IsInProgress(kFirstCoffee));
    w.w.Seconds(1.5);
    // The item has flown; the rewards fly out of the card while the order waits for them.
    EXPECT_TRUE(View().AreRewardsInProgress());
    EXPECT_TRUE(w.Service().IsInProgress(kFirstCoffee));
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_FALSE(View().AreRewardsInProgress());
    EXPECT_FALSE(w.Service().IsInProgress(kFirstCoffee));
    EXPECT_FLOAT_EQ(w.Coins(), coins + 10);
    EXPECT_EQ(w.w.Describe({0, 0}), "-");
    // The next order took the card.
    ASSERT_NE(View().Strip().Slots()[0].Card, nullptr);
    EXPECT_NE(View().Strip().Slots()[0].Card->UniqueId(), kFirstCoffee);
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_FLOAT_EQ(w.Coins(), coins + 10);
}

TEST_F(Strip, AServeWhoseItemWentWhileItFlewPaysNothingAndOffersGoAgain) {
    StartWith({kFirstCoffee}, {{0, 0, "Coffee", 0}});
    const float coins = w.Coins();
    Click(0, "GoButton");
    // The coffee goes while it flies (stored, say).
    w.w.Board().RemoveTile(w.w.Board().CellCenter({0, 0}), true);
    w.w.Seconds(1.5);
    // No reward bursts out of the card: nothing was paid.
    EXPECT_FALSE(View().AreRewardsInProgress());
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_FALSE(w.Service().IsInProgress(kFirstCoffee));
    EXPECT_FLOAT_EQ(w.Coins(), coins);
    // The card stays; with a coffee on the board again its Go button is back.
    w.w.Board().PlaceNewTile({.Type = Pebblefen::Data::TileType::Coffee, .Level = 0}, w.w.Board().CellCenter({0, 0}));
    w.w.Seconds(0.5);
    ASSERT_EQ(View().Strip().Slots()[0].Card->UniqueId(), kFirstCoffee);
    EXPECT_TRUE(Shown(0, "GoButton"));
}

TEST_F(Strip, TheOrdersSetShowsHowManyOfItsOrdersAreFilledAndASetWithoutABarHidesIt) {
    StartWith({kTwoCoffees, kBreakfast}, {{0, 0, "Coffee", 1}});
    auto& scenes = w.w.app.runtime.Scenes();
    auto bar = [&]() -> Engine::GameObject* {
        return scenes.FindByPath("MergeArea/BoardCanvas/TaskCardView/SetProgress");
    };
    ASSERT_NE(bar(), nullptr);
    // The orders report three given, one of them left: two filled of three.
    Pebblefen::Orders::RemainingOrdersSignal remaining;
    remaining.OrdersCount = 3;
    remaining.RemainingOrders.resize(1);
    w.w.global.Bus().Fire(remaining);
    w.w.Frames(2);
    ASSERT_EQ(View().Sets().front().first, "Otter's Orders");
    EXPECT_TRUE(bar()->ActiveSelf());
    EXPECT_EQ(bar()->Find("Label")->GetComponent<Engine::Text>()->text, "2 / 3");
    EXPECT_NEAR(bar()->Find("Fill")->GetComponent<Engine::Image>()->fillAmount, 2.0f / 3.0f, 1e-4);

    // A set counted with nothing in it, and a set no progress is kept for, show no bar.
    remaining.OrdersCount = 0;
    remaining.RemainingOrders.clear();
    w.w.global.Bus().Fire(remaining);
    w.w.Frames(2);
    EXPECT_FALSE(bar()->ActiveSelf());
    View().ConfigureProgress("Area_NoSuchArea");
    EXPECT_FALSE(bar()->ActiveSelf());
}

// The feed's side of the social badge: a count the test sets and the openings it was asked for.
class FeedButton final : public Pebblefen::Orders::ISocialFeedButton {
public:
    int NotificationCount() const override { return count; }
    void OpenFeed() override { ++opened; }
    int count = 0;
    int opened = 0;
};

TEST_F(Strip, TheSocialBadgeFollowsTheFeedsCountAndItsButtonOpensTheFeed) {
    auto feed = std::make_shared<FeedButton>();
    w.installGame = [feed](Di::Container& c) {
        c.Bind<Pebblefen::Orders::ISocialFeedButton>().FromInstance(
            std::shared_ptr<Pebblefen::Orders::ISocialFeedButton>(feed));
    };
    StartWith({kFirstCoffee}, {});
    auto* badge = View().SocialAvailable.Get();
    ASSERT_NE(badge, nullptr) << "the strip's template has the social badge";
    // Legend: the feed's count; whether the badge shows.
    const std::vector<std::pair<int, bool>> steps = {{0, false}, {1, true}, {3, true}, {0, false}, {2, true}};
    for (const auto& [count, shown] : steps) {
        feed->count = count;
        w.w.Frames(1);
        EXPECT_EQ(badge->ActiveInHierarchy(), shown) << "count " << count;
    }
    auto rect = w.w.ui.ScreenRectOf(*badge);
    ASSERT_TRUE(rect);
    w.w.ui.Input().Down(rect->Center(), 0);
    w.w.Frames(1);
    w.w.ui.Input().Up(rect->Center(), 0);
    w.w.Frames(1);
    EXPECT_EQ(feed->opened, 1);
}

TEST_F(Strip, WithoutASocialFeedTheBadgeStaysHidden) {
    StartWith({kFirstCoffee}, {});
    w.w.Frames(2);
    auto* badge = View().SocialAvailable.Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf());
}

}  // namespace
