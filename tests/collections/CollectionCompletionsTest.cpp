// The completion check: which finished sets get their popup, in which order, each once it is
// claimed and the screen is clear; the collection's popup once every set is claimed; nothing for
// what is already marked; one check at a time; the list's check before it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectionSeasonWorld.h"
#include "collections/CardPackOpener.h"
#include "collections/PityTracker.h"
#include "platform/base/RandomSource.h"
#include "rewards/CollectionFinalRewardView.h"
#include "rewards/CollectionRewardView.h"
#include "rewards/ShowRewardViewCommand.h"

namespace CollectionsTest {
namespace {

using Pebblefen::Collections::CardPackOpener;
using Pebblefen::Collections::PityTracker;
using Pebblefen::Rewards::CollectionFinalRewardView;
using Pebblefen::Rewards::CollectionRewardView;
using Pebblefen::Rewards::ShowRewardViewCommand;
using RewardsData = CollectionRewardView::CollectionRewardsData;

// Drives the pack opener's completion check in a season world and reads the reward popups back
// from the recorded views. A test writes held shards and marks into the collection record, asks
// for a check, settles the scheduler, then claims or closes the popup so the check can go on. The
// record is shared by the test, the opener and the popup, so a mark written by one is seen by the
// others. Recorded views are not removed here, so the popup list is a history in order and not
// what is on screen now.
struct CompletionWorld : SeasonWorld {
    CompletionWorld() {
        bus.DeclareSignal<Pebblefen::Rewards::ShardRewardGranter::ShardCollectedSignal>().OptionalSubscriber();
    }
    // Built at the first call, so a test can fill the record before the opener is initialized;
    // later calls return the same opener without initializing it again.
    CardPackOpener& Opener() {
        if (!opener) {
            opener = std::make_shared<CardPackOpener>(
                collections.shards, std::make_shared<PityTracker>(resolver, collections.record), collections.record,
                collections.loader, std::make_shared<Engine::SeededRandom>(3),
                Di::Optional<Pebblefen::Rewards::RewardLedger>(), Di::Optional<Di::SignalBus>(EventsTest::Unowned(bus)),
                Di::Optional<Pebblefen::Rewards::ICollectionResolver>(resolver),
                Di::Optional<ShowRewardViewCommand>(popups),
                Di::Optional<Async::Scheduler>(EventsTest::Unowned(scheduler)),
                Di::Optional<Pebblefen::Framework::Ui::IViewDisplayManager>(display),
                Di::Optional<Pebblefen::Rewards::StoryDialogsLookup>(), Di::Optional<CollectionsAnalytics>(analytics));
            // The base world gets the same opener, so a test that goes through Service() calls
            // Opener() first.
            listOpener = opener;
            opener->Initialize();
            Settle();
        }
        return *opener;
    }
    // The count must match the size of the set, because ids run from place 0: HoldAll("Sun", 3)
    // holds Sun_0, Sun_1 and Sun_2, one copy each.
    void HoldAll(const std::string& set, int shards) {
        for (int k = 0; k < shards; ++k) collections.Hold(set + "_" + std::to_string(k), 1);
    }
    // The reward popups queued so far: "set:{name}" or "final:{collection}".
    std::vector<std::string> Popups() const {
        std::vector<std::string> out;
        for (const auto& v : views) {
            // The pointer form of any_cast gives null for another payload type, so views that are
            // not reward popups are skipped instead of throwing.
            const auto* data = std::any_cast<std::shared_ptr<RewardsData>>(&v.Data);
            if (!data) continue;
            // Set and collection popups carry the same data type, so the view type is what tells
            // them apart; for the collection, CompletedSetId holds the collection's id, as in
            // "final:Mem".
            const bool final = v.ViewToShow == Ui::ViewType::Of<CollectionFinalRewardView>();
            out.push_back((final ? "final:" : "set:") + (*data)->CompletedSetId);
        }
        return out;
    }
    // Gives the newest reward popup's own data object, not a copy of it, so its OnClose is the
    // callback the check handed over; null when no popup was queued.
    std::shared_ptr<RewardsData> Last() const {
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (const auto* data = std::any_cast<std::shared_ptr<RewardsData>>(&it->Data)) return *data;
        return nullptr;
    }
    // The player claims the popup on screen (the popup writes its mark) and it closes.
    void ClaimShown(bool claim = true) {
        auto data = Last();
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(data);
        // The mark goes in before the popup closes, so it is already in the record when the check
        // resumes; with claim false the popup closes and the set stays due.
        if (claim)
            Pebblefen::Rewards::MarkCollected(data->CollectionState.get(), data->CompletedSetId, data->CollectionId);
        // The screen counts as occupied for a few frames and through OnClose, and is cleared last,
        // so a following popup has to wait for both the close and the clear screen.
        display->nothing = false;
        Settle(3);
        if (data->OnClose) data->OnClose();
        display->nothing = true;
        Settle();
    }

    // The base is constructed before these members, so display and bus already exist here.
    std::shared_ptr<ShowRewardViewCommand> popups =
        std::make_shared<ShowRewardViewCommand>(display, EventsTest::Unowned(bus), nullptr);
    std::shared_ptr<CardPackOpener> opener;
};

struct CompletionCase {
    const char* name;
    std::vector<std::string> completeSets;  // every shard held
    std::vector<std::string> claimedSets;
    bool collectionClaimed;
    std::vector<std::string> popups;  // in order, each claimed as it shows
    bool collectionCompleted;         // CompletedCollections names Mem afterwards
};

class Completions : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completions, EachDueSetPaysInTurnThenTheCollection) {
    const CompletionCase& c = GetParam();
    CompletionWorld w;
    for (const auto& set : c.completeSets) w.HoldAll(set, set == "Sun" ? 3 : 2);
    auto& state = w.collections.record->Data();
    // emplace gives the optional a value even when the row claims nothing, so the check meets an
    // empty set there and not an absent one.
    state.CollectedSetRewards.emplace(c.claimedSets.begin(), c.claimedSets.end());
    if (c.collectionClaimed) state.CollectedCollectionRewards.emplace(std::set<std::string>{"Mem"});
    w.Opener().CheckCompletions();
    w.Settle();
    for (std::size_t i = 0; i < c.popups.size(); ++i) {
        // Stops before the index below could run past the end, and fails if the next popup came
        // before this one was claimed.
        ASSERT_EQ(w.Popups().size(), i + 1) << "popup " << i << " shows alone, after the one before";
        EXPECT_EQ(w.Popups()[i], c.popups[i]);
        w.ClaimShown();
    }
    EXPECT_EQ(w.Popups(), c.popups) << "nothing more";
    EXPECT_FALSE(w.opener->IsChecking());
    // An absent optional counts as not completed. With everything claimed beforehand the expected
    // value is false: no popup is due, and the check does not add the name afterwards.
    EXPECT_EQ(state.CompletedCollections && state.CompletedCollections->contains("Mem"), c.collectionCompleted);
    // A second check finds everything marked.
    w.opener->CheckCompletions();
    w.Settle();
    EXPECT_EQ(w.Popups(), c.popups) << "each pays once";
}

// The lambda at the end turns each row's name into the test's name, so names must be unique and
// made of letters and digits. In the row with Sun already claimed, Sun is passed over, Sunrise
// pays, and that claim makes the collection due.
INSTANTIATE_TEST_SUITE_P(
    Table, Completions,
    ::testing::Values(
        CompletionCase{"NothingComplete", {}, {}, false, {}, false},
        CompletionCase{"OneSetOfTwo", {"Sun"}, {}, false, {"set:Sun"}, false},
        // "Sun" is a prefix of "Sunrise": holding Sunrise's shards finishes Sunrise alone.
        CompletionCase{"ANameThatStartsAnotherDoesNotCount", {"Sunrise"}, {}, false, {"set:Sunrise"}, false},
        CompletionCase{
            "BothSetsThenTheCollection", {"Sun", "Sunrise"}, {}, false, {"set:Sun", "set:Sunrise", "final:Mem"}, true},
        CompletionCase{"TheLastMissingSetThenTheCollection",
                       {"Sun", "Sunrise"},
                       {"Sun"},
                       false,
                       {"set:Sunrise", "final:Mem"},
                       true},
        CompletionCase{
            "EverySetClaimedTheCollectionOwed", {"Sun", "Sunrise"}, {"Sun", "Sunrise"}, false, {"final:Mem"}, true},
        CompletionCase{"EverythingClaimed", {"Sun", "Sunrise"}, {"Sun", "Sunrise"}, true, {}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Completions, APopupCarriesTheSetsRewardsTheSeasonAndTheClaimOnce) {
    CompletionWorld w;
    // The instance id is the event id, two underscores and a number, so "Mem__4" gives the event
    // "Mem" while the popup keeps the full instance too.
    w.collections.record->Data().ActiveEventInstance = "Mem__4";
    w.collections.record->Data().PrestigeLevels["Mem"] = 1;
    w.HoldAll("Sun", 3);
    w.Opener().CheckCompletions();
    w.Settle();
    auto data = w.Last();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Title, CardPackOpener::SetTitleKey) << "the title's text key without a text table";
    EXPECT_EQ(data->CollectionId, "Mem");
    EXPECT_EQ(data->EventId, "Mem");
    EXPECT_EQ(data->EventInstanceId, "Mem__4");
    // Compares pointers: the claim must write its mark into the very record the opener reads, or
    // the set would stay due.
    EXPECT_EQ(data->CollectionState, w.collections.record);
    EXPECT_EQ(Pebblefen::Rewards::CollectionClaimKey(*data), "collection:Mem:prestige:1:set:Sun")
        << "the popup pays under the set's key of this prestige round";
    // Asked again while the popup waits: still one popup.
    w.opener->CheckCompletions();
    // The signal is the second way to ask for a check; neither it nor the direct call may queue
    // another popup while one waits.
    w.bus.Fire(CardPackOpener::CheckRewardsSignal{});
    w.Settle();
    EXPECT_EQ(w.Popups().size(), 1u);
    w.ClaimShown();
    EXPECT_EQ(w.events->Starting("Collection Type=Set").size(), 1u) << "the set's completion is reported once";
}

TEST(Completions, APopupClosedUnclaimedComesAgainAtTheNextCheck) {
    CompletionWorld w;
    w.HoldAll("Sun", 3);
    w.Opener().CheckCompletions();
    w.Settle();
    w.ClaimShown(false);
    EXPECT_FALSE(w.opener->IsChecking()) << "the check does not hang on a popup that closed";
    // Completion is reported with the claim, so a popup closed unclaimed leaves no event.
    EXPECT_TRUE(w.events->Starting("Collection Type=Set").empty());
    w.bus.Fire(CardPackOpener::CheckRewardsSignal{});
    w.Settle();
    EXPECT_EQ(w.Popups(), (std::vector<std::string>{"set:Sun", "set:Sun"}));
}

TEST(Completions, TheListAsksForTheDueRewardsFirstAndOpensOnceTheyAreClaimed) {
    CompletionWorld w;
    // The opener starts while no shard is held, so the popup expected below comes from the list's
    // own check and not from start-up.
    w.Opener();  // nothing due yet
    w.HoldAll("Sun", 3);
    // Counts list views by their payload type, in the same way the reward popups are recognized.
    auto lists = [&w] {
        return std::count_if(w.views.begin(), w.views.end(), [](const auto& v) {
            return std::any_cast<Pebblefen::Collections::CollectionsListView::CollectionsListViewData>(&v.Data) !=
                   nullptr;
        });
    };
    w.Service().ShowCollection();
    w.Settle();
    EXPECT_EQ(w.Popups(), (std::vector<std::string>{"set:Sun"})) << "the list's check shows the set first";
    EXPECT_EQ(lists(), 0) << "the list waits for the set's claim";
    w.ClaimShown();
    EXPECT_EQ(lists(), 1);
}

TEST(Completions, ACollectedShardThatFinishesASetOpensItsPopup) {
    CompletionWorld w;
    w.Opener();
    // The shard is held before its signal fires, since the signal carries just an id and the
    // counts are in the record. Sunrise has two shards, so the first leaves it unfinished and the
    // second completes it.
    w.collections.Hold("Sunrise_0", 1);
    w.bus.Fire(Pebblefen::Rewards::ShardRewardGranter::ShardCollectedSignal{"Sunrise_0"});
    w.Settle();
    EXPECT_TRUE(w.Popups().empty());
    w.collections.Hold("Sunrise_1", 1);
    w.bus.Fire(Pebblefen::Rewards::ShardRewardGranter::ShardCollectedSignal{"Sunrise_1"});
    w.Settle();
    EXPECT_EQ(w.Popups(), (std::vector<std::string>{"set:Sunrise"}));
}

}  // namespace
}  // namespace CollectionsTest
