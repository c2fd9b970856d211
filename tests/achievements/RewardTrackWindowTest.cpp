// The reward-track windows' tiers: which rows are locked, reached and claimed, which tier the
// action button claims, the running tier's bar and count, and the button's label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/AbstractRewardTrackAchievementEventViewUGui.h"
#include "achievements/RewardTrackEventSkins.h"

namespace {

using namespace Pebblefen;
using Achievements::AbstractRewardTrackAchievementEventViewUGui;
using Data::AchievementStatus;
using Tier = AbstractRewardTrackAchievementEventViewUGui::Tier;

constexpr auto B = AchievementStatus::Blocked;
constexpr auto U = AchievementStatus::Unlocked;
constexpr auto C = AchievementStatus::Completed;
constexpr auto K = AchievementStatus::Claimed;

struct TrackCase {
    const char* name;
    std::vector<AchievementStatus> statuses;
    std::vector<std::int64_t> targets;
    std::int64_t count;   // the tracker's count for every tier
    const char* locked;   // one letter per row: L locked, . open
    const char* reached;  // R reached (completed or claimed)
    const char* claimed;  // K claimed
    int firstClaimable;
    bool allClaimed;
    bool hasProgress;
    float progress;
    const char* progressText;
};

std::string Flags(const std::vector<Rewards::RewardListItem>& rows, bool Rewards::RewardListItem::*flag, char on) {
    std::string out;
    for (const auto& r : rows) out += r.*flag ? on : '.';
    return out;
}

class RewardTrackRows : public ::testing::TestWithParam<TrackCase> {};

TEST_P(RewardTrackRows, RowsClaimAndProgress) {
    const auto& c = GetParam();
    std::vector<Tier> tiers;
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
        Tier t;
        t.Id = "T" + std::to_string(i + 1);
        t.Status = c.statuses[i];
        t.Current = c.count;
        t.Target = c.targets[i];
        tiers.push_back(t);
    }
    const auto track = AbstractRewardTrackAchievementEventViewUGui::BuildTrack(tiers);
    ASSERT_EQ(track.Rows.size(), tiers.size());
    for (std::size_t i = 0; i < track.Rows.size(); ++i) EXPECT_EQ(track.Rows[i].Level, static_cast<int>(i) + 1);
    EXPECT_EQ(Flags(track.Rows, &Rewards::RewardListItem::IsLocked, 'L'), c.locked);
    EXPECT_EQ(Flags(track.Rows, &Rewards::RewardListItem::IsCompleted, 'R'), c.reached);
    EXPECT_EQ(Flags(track.Rows, &Rewards::RewardListItem::IsClaimed, 'K'), c.claimed);
    EXPECT_EQ(track.FirstClaimable, c.firstClaimable);
    EXPECT_EQ(track.AllClaimed, c.allClaimed);
    EXPECT_EQ(track.HasProgress, c.hasProgress);
    if (c.hasProgress) {
        EXPECT_FLOAT_EQ(track.Progress, c.progress);
        EXPECT_EQ(track.ProgressText, c.progressText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, RewardTrackRows,
    ::testing::Values(
        // Nothing reached: the first tier runs from 0; only the tier after the last claimed one is open.
        TrackCase{"fresh", {U, B, B, B}, {10, 25, 50, 100}, 4, ".LLL", "....", "....", -1, false, true, 0.4f, "4 / 10"},
        // Two reached: the first of them is claimed first; the bar of a reached tier is full.
        TrackCase{"two reached",
                  {C, C, U, B},
                  {10, 25, 50, 100},
                  30,
                  ".LLL",
                  "RR..",
                  "....",
                  0,
                  false,
                  true,
                  1.0f,
                  "10 / 10"},
        // One claimed: the second tier's bar runs from the first's threshold.
        TrackCase{"one claimed",
                  {K, U, B, B},
                  {10, 25, 50, 100},
                  16,
                  "..LL",
                  "R...",
                  "K...",
                  -1,
                  false,
                  true,
                  0.4f,
                  "6 / 15"},
        TrackCase{"claimed then reached",
                  {K, C, U, B},
                  {10, 25, 50, 100},
                  30,
                  "..LL",
                  "RR..",
                  "K...",
                  1,
                  false,
                  true,
                  1.0f,
                  "15 / 15"},
        // A count still below the tier's start (an older count) reads 0, not below.
        TrackCase{
            "count below the start", {K, U, B}, {10, 25, 50}, 3, "..L", "R..", "K..", -1, false, true, 0.0f, "0 / 15"},
        // A threshold equal to the one below: a full bar.
        TrackCase{"empty span", {K, U, B}, {10, 10, 50}, 10, "..L", "R..", "K..", -1, false, true, 1.0f, "0 / 0"},
        TrackCase{"all claimed", {K, K, K}, {10, 25, 50}, 60, "...", "RRR", "KKK", -1, true, false, 0, ""},
        TrackCase{"no tiers", {}, {}, 0, "", "", "", -1, false, false, 0, ""}),
    [](const auto& param) {
        std::string n = param.param.name;
        for (auto& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(RewardTrackActionButton, LabelFollowsClaimAndEnd) {
    struct Case {
        bool canClaim, isExpired;
        const char* label;
    };
    for (const auto& c : {Case{true, false, "CLAIM!"}, Case{true, true, "CLAIM!"}, Case{false, true, "Close"},
                          Case{false, false, "Play!"}})
        EXPECT_STREQ(AbstractRewardTrackAchievementEventViewUGui::ActionLabel(c.canClaim, c.isExpired), c.label)
            << c.canClaim << c.isExpired;
}

TEST(RewardTrackSkins, EachNamesItsKindAndInfoScreen) {
    using Data::AchievementEventType;
    struct Case {
        std::unique_ptr<AbstractRewardTrackAchievementEventViewUGui> view;
        AchievementEventType type;
        const char* screen;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<Achievements::BatsRewardTrackEventView>(), AchievementEventType::RewardTrack,
                     "BatsRewardTrackEventTutorialScreen2"});
    cases.push_back({std::make_unique<Achievements::CatFoodDriveRewardTrackEventView>(),
                     AchievementEventType::RewardTrack, "SaturnRewardTrackEventTutorialScreen2"});
    cases.push_back({std::make_unique<Achievements::HotHotHeatRewardTrackTileEventView>(),
                     AchievementEventType::RewardTrackTile, "PepperRewardTrackTileEventTutorialScreen2"});
    cases.push_back({std::make_unique<Achievements::LimitedEditionRewardTrackTileEventView>(),
                     AchievementEventType::RewardTrackTile, "LimitedEditionRewardTrackTileEventTutorialScreen2"});
    cases.push_back({std::make_unique<Achievements::BlackoutProducerTileEventView>(),
                     AchievementEventType::ProducerTile, "BlackoutProducerTileEventTutorialScreen2"});
    cases.push_back({std::make_unique<Achievements::GarageBandProducerTileEventView>(),
                     AchievementEventType::ProducerTile, "GarageBandProducerTileEventTutorialScreen2"});
    for (const auto& c : cases) {
        EXPECT_EQ(c.view->EventType(), c.type) << c.screen;
        EXPECT_STREQ(c.view->InfoScreen(), c.screen);
    }
    // The producer-tile windows list tier 1 first; the reward tracks put the last tier on top.
    Achievements::BlackoutProducerTileEventView tiles;
    Achievements::BatsRewardTrackEventView bats;
    tiles.SetRows(std::vector<Rewards::RewardListItem>(3));
    bats.SetRows(std::vector<Rewards::RewardListItem>(3));
    EXPECT_EQ(tiles.SiblingIndexFor(0), 1);
    EXPECT_EQ(bats.SiblingIndexFor(0), 3);
}

}  // namespace
