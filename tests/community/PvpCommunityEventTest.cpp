// The race: the personal track's figures, the rows and prizes by place (ties keep the order the
// backend delivered), personal tiers claimed only once reached and only in order, and the end
// step's transitions (the end window with the place's prizes, once; nothing below the registration
// score; a rank already claimed leads to the track window instead).
#include <gtest/gtest.h>

#include "PvpWorld.h"
#include "support/LogCapture.h"

namespace CommunityTest {
namespace {

using Race = Community::PvpCommunityEvent;

// "next" is the index of the first unclaimed tier, which is also the number of tiers claimed so
// far.
struct FigureCase {
    const char* name;
    int score, next;
    int current, target, earned;
    bool claimable;
};

class RaceFigures : public testing::TestWithParam<FigureCase> {};

TEST_P(RaceFigures, FollowTheTrack) {
    const auto& c = GetParam();
    const std::vector<Data::CommunityRewardItem> track = {Tier(10, 1), Tier(25, 2), Tier(60, 3)};
    // Targets are totals, while Current and Target are counted from the previous tier's target.
    // With score 30 and next 1 that gives 30 - 10 = 20 of 25 - 10 = 15. Earned ignores claims and
    // counts the targets the score has reached, here 10 and 25, so 2.
    const auto f = Race::FiguresOf(track, c.score, c.next);
    EXPECT_EQ(f.Current, c.current);
    EXPECT_EQ(f.Target, c.target);
    EXPECT_EQ(f.Earned, c.earned);
    EXPECT_EQ(f.Claimable, c.claimable);
}

// The pair 9 and 10 fixes the boundary: a target is reached when the score equals it. Current
// isn't capped, so 30 points on an unclaimed first tier read 30 of 10. Past the last tier both
// figures are 0 and nothing is claimable, though 90 exceeds every target.
INSTANTIATE_TEST_SUITE_P(Track, RaceFigures,
                         testing::Values(FigureCase{"Nothing", 0, 0, 0, 10, 0, false},
                                         FigureCase{"JustShort", 9, 0, 9, 10, 0, false},
                                         FigureCase{"ExactlyAtTarget", 10, 0, 10, 10, 1, true},
                                         FigureCase{"TwoReachedNoneClaimed", 30, 0, 30, 10, 2, true},
                                         FigureCase{"SecondTier", 30, 1, 20, 15, 2, true},
                                         FigureCase{"ThirdTier", 30, 2, 5, 35, 2, false},
                                         FigureCase{"TrackComplete", 90, 3, 0, 0, 3, false}),
                         [](const testing::TestParamInfo<FigureCase>& i) { return std::string(i.param.name); });

// "others" is in the order the backend delivers the rows, which matters when scores are equal.
struct PlaceCase {
    const char* name;
    int own;
    std::vector<std::pair<std::string, int>> others;
    int place;       // the own place
    int prizeCoins;  // the own place's prize, 0 for none
};

class RacePlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(RacePlaces, RankRowsAndPrizes) {
    const auto& c = GetParam();
    PvpWorld p;
    p.Joined(c.own, c.others);
    EXPECT_EQ(p.race->OwnPlace(), c.place);
    // Places count from 1. The first three pay 300, 200 and 100 coins, and place 4 yields an empty
    // list, not a reward of zero.
    const auto prizes = p.race->PrizesFor(c.place);
    if (c.prizeCoins == 0) {
        EXPECT_TRUE(prizes.empty());
    } else {
        // An ASSERT, because the next line reads the first element and must not run on an empty
        // list.
        ASSERT_EQ(prizes.size(), 1u);
        EXPECT_EQ(prizes[0].Value, std::to_string(c.prizeCoins));
    }
    const auto rows = p.race->BuildLeaderboardEntries();
    // The player's own row is merged into the list, hence the extra one. The check also guards the
    // index below, which turns the 1-based place into a 0-based position.
    ASSERT_EQ(rows.size(), c.others.size() + 1);
    const auto& own = rows[static_cast<std::size_t>(c.place - 1)];
    EXPECT_EQ(own.UserId, "me");
    EXPECT_EQ(own.Rank, c.place);
    const char* ownSprites[] = {"own-gold", "own-silver", "own-bronze"};
    // The player's row has its own set of badges. The condition keeps the index within the three
    // sprites; from place 4 on the plain one is used.
    EXPECT_EQ(own.RankBackground, c.place <= 3 ? ownSprites[c.place - 1] : "own-plain");
    // Ranks run 1, 2, 3 without gaps or shared places, even for equal scores. Only the first three
    // rows, indices 0 to 2, carry prizes, whoever holds them.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Rank, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].RankRewards.empty(), i >= 3);
        EXPECT_EQ(rows[i].CurrencyIcon, "ribbon");
    }
}

// In "Third", 25 stands behind 30 and 26 but ahead of 1, which makes place 3 and 100 coins. In the
// tie, both have 20 and the player, delivered later, takes place 2 and its 200 coins instead of
// sharing place 1.
INSTANTIATE_TEST_SUITE_P(
    Places, RacePlaces,
    testing::Values(PlaceCase{"Alone", 8, {}, 1, 300}, PlaceCase{"Leading", 40, {{"a", 30}, {"b", 20}}, 1, 300},
                    PlaceCase{"Second", 25, {{"a", 30}, {"b", 20}}, 2, 200},
                    PlaceCase{"Third", 25, {{"a", 30}, {"b", 26}, {"c", 1}}, 3, 100},
                    PlaceCase{"PastThePrizes", 6, {{"a", 30}, {"b", 26}, {"c", 10}}, 4, 0},
                    // Equal scores keep the order the backend delivered them in: "a" was there first.
                    PlaceCase{"TieBehindEarlierRow", 20, {{"a", 20}}, 2, 200}),
    [](const testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.name); });

TEST(PvpCommunityEvent, AScoreIncreaseNeverPaysOrAdvancesATier) {
    PvpWorld p;
    // A score of 30 is past the targets 10 and 25, so two tiers are ready; the checks below show
    // they still wait for an explicit claim.
    p.Joined(30);
    EXPECT_EQ(p.Entry().Score, 30);
    EXPECT_EQ(p.Entry().NextPersonalRewardIndex, 0);
    EXPECT_FALSE(p.w.rewards.Ledger().HasClaim("PvpCommunityEvent__1:personal:0"));
    // Must hold before back() is called, which is undefined on an empty container.
    ASSERT_FALSE(p.ranked.participations.empty());
    EXPECT_EQ(p.ranked.participations.back().kind, Data::RankedRewardState::EventKind::Pvp);
    EXPECT_EQ(p.ranked.participations.back().score, 30);
}

struct ClaimCase {
    const char* name;
    int score;
    int next;
    const char* instance;
    int index;
    bool advances;
};

class PersonalClaim : public testing::TestWithParam<ClaimCase> {};

TEST_P(PersonalClaim, AdvancesOnlyTheNextReachedTier) {
    const auto& c = GetParam();
    PvpWorld p;
    p.Joined(c.score);
    // Written straight into the entry to stand for earlier claims, so each case starts at its tier
    // without running them.
    p.Entry().NextPersonalRewardIndex = c.next;
    // Taken after joining, so that only saves made by the claim itself are compared.
    const int saves = p.state->forced;
    EXPECT_EQ(p.race->TryClaimPersonalReward(c.instance, c.index), c.advances);
    EXPECT_EQ(p.Entry().NextPersonalRewardIndex, c.next + (c.advances ? 1 : 0));
    // A refused claim must not force a save, and a granted one must.
    EXPECT_EQ(p.state->forced > saves, c.advances);
    if (c.advances) {
        // Reads the saved copy, not the live entry: the advanced index must be part of the forced
        // save, or a reload would offer the same tier again.
        EXPECT_EQ(p.state->saved.ActiveEvents.at(kRace).NextPersonalRewardIndex, c.next + 1);
    }
}

// A claim needs a known instance, an index equal to the next one, and a reached target.
// "SkipsATier" has the score for index 1 but fails because index 0 is still next. "PastTheTrack"
// asks for exactly the next index, 3, yet there is no tier left to claim.
INSTANTIATE_TEST_SUITE_P(Claims, PersonalClaim,
                         testing::Values(ClaimCase{"FirstReached", 10, 0, kRace, 0, true},
                                         ClaimCase{"FirstNotReached", 9, 0, kRace, 0, false},
                                         ClaimCase{"SkipsATier", 30, 0, kRace, 1, false},
                                         ClaimCase{"AlreadyClaimed", 30, 1, kRace, 0, false},
                                         ClaimCase{"SecondReached", 30, 1, kRace, 1, true},
                                         ClaimCase{"PastTheTrack", 90, 3, kRace, 3, false},
                                         ClaimCase{"UnknownInstance", 30, 0, "PvpCommunityEvent__9", 0, false}),
                         [](const testing::TestParamInfo<ClaimCase>& i) { return std::string(i.param.name); });

TEST(PvpCommunityEvent, TheButtonOpensTheTrackWhileATierWaitsAndTheRaceOtherwise) {
    PvpWorld p;
    // 8 points fall short of the first target of 10, so no tier waits and the click leads to the
    // race window.
    p.Joined(8);
    p.race->OnEventButtonClicked();
    ASSERT_FALSE(p.Shown().empty());
    EXPECT_EQ(p.Shown().back(), Race::RaceViewName);
    const auto* race = p.Last<Community::PvpRaceViewData>(Race::RaceViewName);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->PersonalCurrentValue, 8);
    EXPECT_EQ(race->PersonalTargetValue, 10);
    ASSERT_TRUE(race->PlayerEntry.has_value());
    EXPECT_EQ(race->PlayerEntry->Rank, 1);

    // 8 + 4 = 12 reaches the first target but not the second at 25, so index 0 is claimable and
    // index 1 isn't.
    p.race->IncrementEventScore(4);
    p.w.Run(1.0);
    p.race->OnEventButtonClicked();
    EXPECT_EQ(p.Shown().back(), Race::TrackViewName);
    const auto* track = p.Last<Community::PvpRewardTrackViewData>(Race::TrackViewName);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->EventId, "PvpCommunityEvent");
    EXPECT_TRUE(track->IsRewardClaimable(0));
    EXPECT_FALSE(track->IsRewardClaimable(1));
    EXPECT_TRUE(track->TryClaimReward(0));
    // The first claim moved the next index to 1, so asking for index 0 again is out of order and
    // refused.
    EXPECT_FALSE(track->TryClaimReward(0));
}

// ---- The end ---------------------------------------------------------------------------------------

TEST(PvpCommunityEvent, TheEndShowsThePlacesPrizeAndTheWindowClaimsTheRankOnce) {
    PvpWorld p;
    // 25 lies between 30 and 20: place 2, whose prize is 200 coins.
    p.Joined(25, {{"a", 30}, {"b", 20}});
    p.End();
    const auto* end = p.Last<Community::PvpRaceEndViewData>(Race::EndViewName);
    ASSERT_NE(end, nullptr);
    // A stray tap beside the window must not close it, since closing runs OnClosed and moves on to
    // the next window.
    EXPECT_FALSE(p.w.shown.back().OverlayClickClosesView);
    ASSERT_TRUE(end->PlayerEntry.has_value());
    EXPECT_EQ(end->PlayerEntry->Rank, 2);
    ASSERT_EQ(end->RankRewards.size(), 1u);
    EXPECT_EQ(end->RankRewards[0].Value, "200");
    EXPECT_EQ(end->TransactionId, std::string(kRace) + "_rank");
    EXPECT_EQ(end->EventId, "PvpCommunityEvent");
    // While the end window is up, the instance is marked as being handled in the foreground.
    EXPECT_EQ(p.ranked.foreground.count(kRace), 1u);
    EXPECT_FALSE(end->IsRankClaimed());
    EXPECT_TRUE(end->TryClaimRankRewards());
    EXPECT_FALSE(end->TryClaimRankRewards());
    EXPECT_TRUE(end->IsRankClaimed());
    // Closing ends the foreground claim; a reached, unclaimed tier (10 and 25) opens the track.
    p.ranked.foreground.insert(kRace);
    end->OnClosed();
    // The mark was put back just before closing, so its absence here proves that closing removes
    // it, whatever the claim had done with it.
    EXPECT_EQ(p.ranked.foreground.count(kRace), 0u);
    EXPECT_EQ(p.Shown().back(), Race::TrackViewName);
    EXPECT_FALSE(p.state->record.ActiveEventInstance.has_value());
}

struct EndCase {
    const char* name;
    int score;
    int next;              // personal tiers claimed before the end
    bool rankClaimed;      // the recovery or an earlier window took the rank
    bool signedOut;        // the player's row is missing from the final standings
    const char* expected;  // the window shown at the end; "" for none
};

class RaceEnd : public testing::TestWithParam<EndCase> {};

TEST_P(RaceEnd, Transitions) {
    const auto& c = GetParam();
    PvpWorld p;
    p.Joined(c.score, {{"a", 30}});
    p.Entry().NextPersonalRewardIndex = c.next;
    if (c.rankClaimed) p.ranked.claimed.insert(kRace);
    if (c.signedOut) p.w.backend.uid = "someone-else";
    // Together with the changed user id, this leaves the final standings without a row for "me",
    // so no place can be worked out.
    if (c.signedOut) p.w.documents.docs.erase(std::string("event_instances/") + kRace + "/groups/g1/users/me");
    // Windows opened before the end are left out of the comparison by starting at this count.
    const auto before = p.w.shown.size();
    TestSupport::LogCapture log;
    p.End();
    std::string shown;
    // Keeps the last window's key, and stays empty when the end opened none, which is what "" in a
    // case stands for.
    for (std::size_t i = before; i < p.w.shown.size(); ++i) shown = p.w.shown[i].Key();
    EXPECT_EQ(shown, c.expected);
    // Holds for every case, including those that show no window: the ended instance must not stay
    // active.
    EXPECT_FALSE(p.state->record.ActiveEventInstance.has_value());
    // A second end pass shows nothing more.
    const auto after = p.w.shown.size();
    p.End();
    EXPECT_EQ(p.w.shown.size(), after);
}

// "Ranked" has no tier waiting at 8 points but still has a rank to claim, so the end window opens.
// With the rank taken and 12 points, the tier at 10 leads to the track window if it is unclaimed;
// once it is claimed, the next target is 25 and nothing opens.
INSTANTIATE_TEST_SUITE_P(Ends, RaceEnd,
                         testing::Values(EndCase{"Ranked", 8, 0, false, false, Race::EndViewName},
                                         EndCase{"BelowRegistration", 4, 0, false, false, ""},
                                         EndCase{"RankTakenTierWaiting", 12, 0, true, false, Race::TrackViewName},
                                         EndCase{"RankTakenNothingWaiting", 12, 1, true, false, ""},
                                         EndCase{"MissingFromTheStandings", 8, 0, false, true, ""}),
                         [](const testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace CommunityTest
