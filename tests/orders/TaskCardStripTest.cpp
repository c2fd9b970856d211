// What the card strip shows and decides, without its widgets or a scene: the order of the cards,
// the sets and the one shown, a refresh waiting for the late update, each card's requirement
// rows, rewards and Go button, serving switched on and off, an item dropped on a card, and what
// an order's reward burst flies.
#include <gtest/gtest.h>

#include "orders/Requirements.h"

#include "data/MerchantOrderData.h"
#include "data/records/OrderState.h"
#include "orders/CompleteOrderRequirementCommand.h"
#include "orders/IRequirementsChecker.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderSignals.h"
#include "orders/OrderWrapper.h"
#include "orders/cards/DisplayedTaskListFilter.h"
#include "orders/cards/IShownTaskCards.h"
#include "orders/cards/TaskCardInfo.h"
#include "orders/cards/TaskCardStrip.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardsTestDoubles.h"

namespace {

using OrdersTest::Tile;
using namespace Pebblefen;
using namespace Pebblefen::Orders;
using Card = std::shared_ptr<TaskCardInfo>;

// What the player holds for each requirement row, after what was handed in.
class Held final : public IRequirementsChecker {
public:
    bool IsMet(const std::vector<Data::TaskRequirement>&, float) override { return false; }
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>&, float) override {
        return none_;
    }
    bool CurrentRequirementMet(const Data::TaskRequirement&, float) override { return false; }
    int GetCurrentCount(const Data::TaskRequirement&) override { return 0; }
    int GetCurrentCount(const std::vector<Data::TaskRequirement>&, int index, const std::vector<int>*) override {
        // Rows past the end of the list count as nothing held, so a test may leave rows empty. Of
        // this double's answers only this overload can vary; the rest are constant.
        return index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)] : 0;
    }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return {}; }
    std::vector<int> rows;

private:
    std::vector<int> none_;
};

class Cards final : public ITaskCards {
public:
    CardList AvailableTaskList() override { return list; }
    CardList GetTasksWithMetRequirements() override { return {}; }
    CardList list;
};

// An order's card asking for `requirements`, with `handedIn` of each handed in.
Card OrderCard(const std::string& id, std::vector<Data::TaskRequirement> requirements, std::vector<int> handedIn = {},
               bool social = false) {
    // The fields are filled in directly instead of through the card's factories, so NameId is the
    // bare id and no game data is needed. What is not set here, such as IsRequirementMet, Rewards,
    // TaskId and SetNameId, stays at its default until a test sets it.
    Data::MerchantOrderData order;
    order.UniqueId = id;
    // Copied here, since the same vector is moved into the card further down; the two lines cannot
    // change places.
    order.RequirementList = requirements;
    order.IsSocial = social;
    auto card = std::make_shared<TaskCardInfo>();
    card->Type = TaskCardInfo::TaskType::Order;
    card->NameId = id;
    card->Data = std::make_shared<const OrderWrapper>(id, order);
    card->Requirements = std::make_shared<const std::vector<Data::TaskRequirement>>(std::move(requirements));
    card->RequirementsCompleted = [handedIn] { return handedIn; };
    return card;
}

// An island task's card, deliverable or not, with `met` requirements met.
Card TaskCard(const std::string& name, bool deliverable, int met = 0) {
    auto card = std::make_shared<TaskCardInfo>();
    card->Type = TaskCardInfo::TaskType::Task;
    card->NameId = name;
    card->IsRequirementMet = [deliverable] { return deliverable; };
    // The values are all zero, so only the length of the list can tell cards apart: with met at 2
    // it is {0, 0}.
    card->CountRequirementsMet = [met] { return std::vector<int>(static_cast<std::size_t>(met), 0); };
    return card;
}

std::vector<std::string> Names(const ITaskCards::CardList& cards) {
    std::vector<std::string> names;
    for (const auto& card : cards) names.push_back(card->NameId);
    return names;
}

Data::RewardData Reward(Data::RewardType type, const std::string& value, int quantity = 1) {
    Data::RewardData reward;
    reward.Type = type;
    reward.Value = value;
    reward.Quantity = quantity;
    return reward;
}

TEST(TaskCardStrip, CardsSortDeliverableFirstThenByMetThenHandedInThenFriendsTiesKeepTheirOrder) {
    // The input is out of order, so the sort has work to do. "two-met" has 2 met against 0 for the
    // rest, "friend" and "handed-one" tie at 1 handed in until the friend's flag puts it ahead,
    // and "plain" stays before "plain-too" because equal cards keep their input order, which takes
    // a stable sort.
    const ITaskCards::CardList cards{TaskCard("plain", false),
                                     OrderCard("handed-one", {Tile(Data::TileType::Wood, 1, 3)}, {1}),
                                     OrderCard("friend", {Tile(Data::TileType::Wood, 1, 3)}, {1}, true),
                                     TaskCard("two-met", false, 2),
                                     TaskCard("plain-too", false),
                                     TaskCard("deliverable", true)};
    EXPECT_EQ(Names(TaskCardStrip::Sorted(cards)),
              (std::vector<std::string>{"deliverable", "two-met", "friend", "handed-one", "plain", "plain-too"}));
}

// Which card kinds the strip shows, and in which sets and order: the orders' set first, then each
// area's set of the island tasks that are the adventure's open steps (not secret), in the order
// the areas first come; goal and adventure-step cards never.
TEST(TaskCardStrip, OrdersComeFirstThenTheAdventuresOpenTasksByAreaAndNoGoalOrStepCard) {
    struct Entry {
        TaskCardInfo::TaskType type;
        std::string name, area;
        bool shown;  // what the adventure says of a task card
    };
    // The goal and the adventure step are marked as shown, so it is their type alone that leaves
    // them out. The kitchen has one card before the garden's and one after, which shows that a set
    // is keyed by area and placed by its first card.
    const Entry entries[] = {
        {TaskCardInfo::TaskType::Task, "SweepKitchen", "AREA_KITCHEN", true},
        {TaskCardInfo::TaskType::Order, "Coffee", "", false},
        {TaskCardInfo::TaskType::Task, "SecretNook", "AREA_KITCHEN", false},  // secret, or no open step
        {TaskCardInfo::TaskType::GridGoal, "ShrineGoal", "AREA_SHRINE", true},
        {TaskCardInfo::TaskType::Task, "BuildPath", "AREA_GARDEN", true},
        {TaskCardInfo::TaskType::AdventureStep, "Step", "AREA_GARDEN", true},
        {TaskCardInfo::TaskType::Order, "Bread", "", false},
        {TaskCardInfo::TaskType::Task, "FixOven", "AREA_KITCHEN", true},
    };
    ITaskCards::CardList all;
    for (const auto& e : entries) {
        Card card = e.type == TaskCardInfo::TaskType::Order ? OrderCard(e.name, {Tile(Data::TileType::Coffee, 0)})
                                                            : TaskCard(e.name, false);
        card->Type = e.type;
        card->SetNameId = e.area;
        all.push_back(card);
    }
    auto shown = [&](const TaskCardInfo& card) {
        for (const auto& e : entries)
            if (e.name == card.NameId) return e.shown;
        return false;
    };
    const auto sets = DisplayedTaskListFilter::Filter(all, {}, shown);
    // Five of the eight cards remain. AREA_SHRINE gets no set, since its one card is a goal: an
    // area without a shown card does not leave an empty set behind.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].first, TaskCardInfo::OrdersSetName);
    EXPECT_EQ(Names(sets[0].second), (std::vector<std::string>{"Coffee", "Bread"}));
    EXPECT_EQ(sets[1].first, "AREA_KITCHEN");
    EXPECT_EQ(Names(sets[1].second), (std::vector<std::string>{"SweepKitchen", "FixOven"}));
    EXPECT_EQ(sets[2].first, "AREA_GARDEN");
    EXPECT_EQ(Names(sets[2].second), std::vector<std::string>{"BuildPath"});
    // Without the adventure's word no task card shows.
    EXPECT_EQ(DisplayedTaskListFilter::Filter(all, {}).size(), 1u);
}

TEST(TaskCardStrip, TheShownSetStaysInRangeAndTheCycleWraps) {
    auto cards = std::make_shared<Cards>();
    // The dependencies are optional, so a test passes just what it needs. No shownTasks is given
    // here, which is why the deliverable task below stays hidden.
    TaskCardStrip strip({.cards = Di::Optional<ITaskCards>(cards)});
    strip.Refresh();
    EXPECT_EQ(strip.CurrentIndex(), -1) << "no set";
    EXPECT_FALSE(strip.HasCurrent());
    EXPECT_TRUE(strip.Shown().empty());

    cards->list = {OrderCard("a", {Tile(Data::TileType::Wood, 1)}), OrderCard("b", {Tile(Data::TileType::Wood, 2)}),
                   TaskCard("task", true)};
    strip.Refresh();
    ASSERT_EQ(strip.Sets().size(), 1u) << "island tasks show only as adventure steps";
    EXPECT_EQ(strip.CurrentIndex(), 0);
    EXPECT_EQ(strip.CurrentName(), TaskCardInfo::OrdersSetName);
    EXPECT_EQ(Names(strip.Shown()), (std::vector<std::string>{"a", "b"}));
    strip.Cycle();
    EXPECT_EQ(strip.CurrentIndex(), 0) << "one set: the cycle comes back to it";
}

// Every island task card is an open adventure step here.
class AllShown final : public IShownTaskCards {
public:
    bool IsShownTask(const TaskCardInfo&) const override { return true; }
};

TEST(TaskCardStrip, AFocusedTaskShowsItsSetAndTheCycleButtonGlowsForAReadyCardElsewhere) {
    auto cards = std::make_shared<Cards>();
    TaskCardStrip strip({.cards = Di::Optional<ITaskCards>(cards),
                         .shownTasks = Di::Optional<IShownTaskCards>(std::make_shared<AllShown>())});
    auto kitchen = TaskCard("CleanKitchen", true);
    kitchen->TaskId = "Kitchen-001";
    kitchen->SetNameId = "AREA_KITCHEN";
    kitchen->Requirements = std::make_shared<const std::vector<Data::TaskRequirement>>(
        std::vector<Data::TaskRequirement>{Tile(Data::TileType::Coffee, 2)});
    auto garden = TaskCard("BuildPath", false);
    garden->TaskId = "Garden-001";
    garden->SetNameId = "AREA_GARDEN";
    auto order = OrderCard("a", {Tile(Data::TileType::Wood, 1)});
    // OrderCard() leaves this function unset. With it saying no, the kitchen's is the only
    // deliverable card, and each answer of OtherSetHasDeliverable() below depends on whether the
    // kitchen is the shown set.
    order->IsRequirementMet = [] { return false; };
    cards->list = {order, kitchen, garden};
    strip.Refresh();
    ASSERT_EQ(strip.Sets().size(), 3u);
    EXPECT_EQ(strip.CurrentName(), TaskCardInfo::OrdersSetName);
    // The kitchen's task can be delivered: from the orders the cycle button draws the eye.
    EXPECT_TRUE(strip.OtherSetHasDeliverable());
    EXPECT_TRUE(strip.MatchesRequirement(Data::TileType::Wood, 1));
    EXPECT_FALSE(strip.MatchesRequirement(Data::TileType::Coffee, 2)) << "not in the shown set";

    // Focusing goes by TaskId and shows the whole set the task is in. The garden is not ready and
    // the kitchen is, so the button still glows from here.
    EXPECT_TRUE(strip.SetActiveTask("Garden-001"));
    EXPECT_EQ(strip.CurrentName(), "AREA_GARDEN");
    EXPECT_TRUE(strip.OtherSetHasDeliverable());
    EXPECT_TRUE(strip.SetActiveTask("Kitchen-001"));
    EXPECT_EQ(strip.CurrentName(), "AREA_KITCHEN");
    // The match is the card itself, not a flag, and the search covers the shown set only: the same
    // question found nothing while the orders were shown.
    EXPECT_EQ(strip.MatchesRequirement(Data::TileType::Coffee, 2), kitchen);
    EXPECT_FALSE(strip.OtherSetHasDeliverable()) << "nothing else is ready";
    // An order's id, or a task in no set, changes nothing.
    EXPECT_FALSE(strip.SetActiveTask("a"));
    EXPECT_FALSE(strip.SetActiveTask("Elsewhere"));
    EXPECT_EQ(strip.CurrentName(), "AREA_KITCHEN");
}

TEST(TaskCardStrip, ARefreshWaitsForItsDelayAndForTheRewardsInFlight) {
    TaskCardStrip strip({});
    EXPECT_FALSE(strip.TakeRefresh(0.1f));
    strip.MarkDirty(0.5f);
    // 0.5 less 0.3 leaves 0.2 to wait, and the second 0.3 uses that up. Taking the refresh also
    // clears the mark, so one change gives one refresh.
    EXPECT_FALSE(strip.TakeRefresh(0.3f));
    EXPECT_TRUE(strip.TakeRefresh(0.3f));
    EXPECT_FALSE(strip.IsDirty());
    strip.MarkDirty();
    strip.SetRewardsInProgress(true);
    EXPECT_FALSE(strip.TakeRefresh(1.0f)) << "held while an order's rewards fly";
    strip.SetRewardsInProgress(false);
    // The mark survived the hold, so no new MarkDirty() is needed, and with no delay left even a
    // step of zero takes it.
    EXPECT_TRUE(strip.TakeRefresh(0.0f));
}

// Legend: handed in, needed, held besides; what the row shows and whether the card is at hand.
struct RowCase {
    // Also the suffix of the test's name, which the test library limits to letters, digits and
    // underscores; hence the words run together.
    const char* name;
    int handedIn, needed, held;
    const char* count;
    bool highlight, check, met;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RequirementRows : public testing::TestWithParam<RowCase> {};

TEST_P(RequirementRows, ShowWhatWasHandedInOfWhatIsNeeded) {
    const RowCase& c = GetParam();
    auto held = std::make_shared<Held>();
    held->rows = {c.held};
    TaskCardStrip strip({.checker = Di::Optional<IRequirementsChecker>(held)});
    strip.Place(0, OrderCard("o", {Tile(Data::TileType::Wood, 1, c.needed)}, {c.handedIn}));
    const auto rows = strip.Requirements(0);
    ASSERT_EQ(rows.size(), 1u);
    // The count tells only what was handed in, not what is held, and stops at the need. The
    // highlight needs handed in plus held to reach the need; the check needs handed in alone. In
    // HalfHandedInHalfHeld 1 + 1 reaches 2, so "1/2" is lit but not checked; with 3 handed in of 2
    // the text is "2/2".
    EXPECT_EQ(rows[0].Count, c.count);
    EXPECT_EQ(rows[0].Highlight, c.highlight);
    EXPECT_EQ(rows[0].Check, c.check);
    EXPECT_EQ(strip.Slots()[0].RequirementsMet, c.met);
}

INSTANTIATE_TEST_SUITE_P(Cases, RequirementRows,
                         testing::Values(RowCase{"NothingYet", 0, 2, 0, "0/2", false, false, false},
                                         RowCase{"TheRestAtHand", 0, 2, 2, "0/2", true, false, true},
                                         RowCase{"HalfHandedInHalfHeld", 1, 2, 1, "1/2", true, false, true},
                                         RowCase{"HalfHandedInNoneHeld", 1, 2, 0, "1/2", false, false, false},
                                         RowCase{"AllHandedIn", 2, 2, 0, "2/2", true, true, true},
                                         RowCase{"MoreHandedInIsCapped", 3, 2, 0, "2/2", true, true, true}),
                         [](const testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });

TEST(TaskCardStrip, ACardShowsThreeRequirementsAtMostAndNoHighlightWhileItsServeRuns) {
    auto held = std::make_shared<Held>();
    // There are figures for all four rows, so the fourth is absent because of the limit of three
    // and not for want of an answer.
    held->rows = {5, 5, 5, 5};
    TaskCardStrip strip({.checker = Di::Optional<IRequirementsChecker>(held)});
    auto card = OrderCard("o", {Tile(Data::TileType::Wood, 1), Tile(Data::TileType::Wood, 2),
                                Tile(Data::TileType::Wood, 3), Tile(Data::TileType::Wood, 4)});
    card->IsRequirementMet = [] { return true; };
    strip.Place(0, card);
    EXPECT_EQ(strip.Requirements(0).size(), 3u);
    ASSERT_TRUE(strip.BeginServe(0));
    EXPECT_FALSE(strip.Requirements(0)[0].Highlight);
    EXPECT_FALSE(strip.BeginServe(0)) << "pressed twice, served once";
    // The serve belongs to the card and not to the slot: placing the same card again must not
    // reopen it for a second press, while a different card in the slot starts afresh.
    strip.Place(0, card);
    EXPECT_TRUE(strip.Slots()[0].IsCompleteInProgress) << "the same card keeps its serve";
    strip.Place(0, OrderCard("other", {}));
    EXPECT_FALSE(strip.Slots()[0].IsCompleteInProgress);
}

TEST(TaskCardStrip, PacksAndFriendsGiftsShowAsThePackAndTwoOtherRewardsAtMost) {
    TaskCardStrip strip({});
    auto card = OrderCard("o", {});
    // A card pack and a SocialGift tile both count as the pack and take no slot. Wood and Stone
    // fill the two slots in list order, and Clay is dropped. The gift sits between them, which
    // shows that it is skipped without using up a slot.
    card->Rewards = [] {
        return std::vector<Data::RewardData>{
            Reward(Data::RewardType::CardPack, "PackCrystalBall"), Reward(Data::RewardType::Tile, "Wood"),
            Reward(Data::RewardType::Tile, "SocialGift"), Reward(Data::RewardType::Tile, "Stone"),
            Reward(Data::RewardType::Tile, "Clay")};
    };
    strip.Place(0, card);
    const auto shown = strip.Rewards(0);
    EXPECT_TRUE(shown.Section);
    EXPECT_TRUE(shown.Pack);
    ASSERT_EQ(shown.Slots.size(), 2u);
    EXPECT_EQ(shown.Slots[0].Value, "Wood");
    EXPECT_EQ(shown.Slots[1].Value, "Stone");

    strip.Place(1, OrderCard("none", {}));
    EXPECT_FALSE(strip.Rewards(1).Section) << "a card without a reward list";
    EXPECT_FALSE(strip.Rewards(1).Pack);
}

TEST(TaskCardStrip, GoShowsForADeliverableCardWhileServingIsOnAndAServesEndOffersItAgain) {
    TaskCardStrip strip({});
    strip.Place(0, TaskCard("ready", true));
    strip.Place(1, TaskCard("not-yet", false));
    (void)strip.Requirements(0);  // no rows: nothing short
    EXPECT_TRUE(strip.UpdateDeliverable(0));
    EXPECT_FALSE(strip.UpdateDeliverable(1));
    EXPECT_TRUE(strip.IsGoShown(0));
    EXPECT_FALSE(strip.IsGoShown(1));

    ASSERT_TRUE(strip.BeginServe(0));
    EXPECT_FALSE(strip.IsGoShown(0)) << "its serve runs";
    // Each pair is a slot and whether its Go shows. Slot 1, whose card is not deliverable, is in
    // neither of the two lists.
    EXPECT_EQ(strip.SetServeAvailable(false), (std::vector<std::pair<std::size_t, bool>>{{0, false}}));
    EXPECT_FALSE(strip.IsServeAvailable());
    EXPECT_TRUE(strip.IsDirty());
    // The list still counts the serve as running, hence false for slot 0, but the same call ends
    // that serve, so IsGoShown() right after it already says true.
    EXPECT_EQ(strip.SetServeAvailable(true), (std::vector<std::pair<std::size_t, bool>>{{0, false}}))
        << "its own serve was under way; the refresh that follows shows it";
    EXPECT_FALSE(strip.Slots()[0].IsCompleteInProgress) << "a serve that did not go through offers Go again";
    EXPECT_TRUE(strip.IsGoShown(0));

    // While rewards fly, switching serving off returns no pairs at all, so the caller has no
    // button to change; Go is hidden all the same.
    strip.SetRewardsInProgress(true);
    EXPECT_TRUE(strip.SetServeAvailable(false).empty()) << "the buttons wait while the rewards fly";
    EXPECT_FALSE(strip.IsGoShown(0));
}

TEST(TaskCardStrip, ADroppedItemIsHandedInToAShownRowThatStillNeedsIt) {
    auto bus = std::make_shared<Di::SignalBus>("Game");
    bus->DeclareSignal<CompleteOrderRequirementSignal>();
    bus->DeclareSignal<CompleteOrderSignal>();
    auto record = std::make_shared<RewardsTest::CountingSaveManager<Data::OrderState>>();
    // One tracker serves both the strip and the hand-in command. With two, the strip would not see
    // what the command recorded.
    auto tracker = std::make_shared<OrderRequirementCompletionTracker>(record);
    auto handIn = std::make_shared<CompleteOrderRequirementCommand>(tracker, bus,
                                                                    std::make_shared<RewardsTest::RecordingCommand>());
    TaskCardStrip strip({.tracker = Di::Optional<OrderRequirementCompletionTracker>(tracker),
                         .handIn = Di::Optional<CompleteOrderRequirementCommand>(handIn)});
    // The stone row needs 2, so the single hand-in below leaves it one short. That makes the last
    // refusal the work of the running serve and not of a filled row.
    const std::vector<Data::TaskRequirement> asks{Tile(Data::TileType::Wood, 1), Tile(Data::TileType::Stone, 2, 2)};
    strip.Place(0, OrderCard("o", asks));
    strip.Place(1, TaskCard("task", true));

    // The flags tell which rows are showing, in the order of the requirements. Type and level both
    // match the second row, so only its flag can be the reason for this refusal.
    EXPECT_FALSE(strip.HandIn(0, Data::TileType::Stone, 2, {true, false})) << "its row does not show";
    EXPECT_FALSE(strip.HandIn(0, Data::TileType::Stone, 1, {true, true})) << "no row asks for that level";
    EXPECT_FALSE(strip.HandIn(1, Data::TileType::Wood, 1, {true})) << "a task's card takes no items";
    EXPECT_TRUE(strip.HandIn(0, Data::TileType::Stone, 2, {true, true}));
    EXPECT_EQ(tracker->RequirementsCompleted("o", asks), (std::vector<int>{0, 1}));
    EXPECT_TRUE(strip.IsDirty());
    ASSERT_TRUE(strip.BeginServe(0));
    EXPECT_FALSE(strip.HandIn(0, Data::TileType::Stone, 2, {true, true})) << "its serve runs";
}

TEST(TaskCardStrip, TheBurstFliesTheCoinsOneParticleEachUpToTen) {
    TaskCardStrip strip({});
    Data::MerchantOrderData order;
    // 25 coins are over the limit of ten, so the burst flies 10 particles while Value still says
    // 25: the cap is on what is drawn, not on the amount.
    order.GoldReward = 25;
    auto flights = strip.Burst(order);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].Reward.Currency, Data::CurrencyType::Coins);
    EXPECT_EQ(flights[0].Reward.Value, "25");
    EXPECT_EQ(flights[0].Particles, TaskCardStrip::MaxParticles);
    order.GoldReward = 3;
    EXPECT_EQ(strip.Burst(order).at(0).Particles, 3);
    order.GoldReward = 0;
    EXPECT_TRUE(strip.Burst(order).empty());
    // The type alone does not decide: both rewards are tiles, and the value SocialGift makes one
    // of them a pack.
    EXPECT_TRUE(TaskCardStrip::IsPack(Reward(Data::RewardType::Tile, "SocialGift")));
    EXPECT_FALSE(TaskCardStrip::IsPack(Reward(Data::RewardType::Tile, "Wood")));
}

}  // namespace
