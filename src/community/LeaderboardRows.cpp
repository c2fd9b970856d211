/*
 * Turns group records into the plain rows that the windows draw. Nothing is kept between calls, so
 * the order of the records passed in is what decides the ranks: Sort has to run before Items or
 * Bars, which number the rows by position and don't check the scores. Items and Bar copy what they
 * need from each record, and Bars calls Bar once per record. The avatar stays in its backend form
 * until AvatarOf converts it for drawing.
 */
#include "community/LeaderboardRows.h"

#include <algorithm>

#include "data/records/RecordJson.h"
#include "rewards/ISocialUserProvider.h"
#include "social/SocialDocuments.h"

namespace Pebblefen::Community {

void LeaderboardRows::Sort(std::vector<CommunityEventRecord>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const CommunityEventRecord& a, const CommunityEventRecord& b) { return a.Score > b.Score; });
}

std::string LeaderboardRows::RankSprite(const std::vector<std::string>& sprites, int rank) {
    if (sprites.empty() || rank < 1) return {};
    // With three sprites, rank 2 takes index 1 and rank 5 is held at index 2. The empty check
    // above also keeps size() - 1 from wrapping.
    return sprites[std::min(static_cast<std::size_t>(rank - 1), sprites.size() - 1)];
}

std::vector<LeaderboardItemView> LeaderboardRows::Items(const std::vector<CommunityEventRecord>& sorted,
                                                        const std::string& ownUserId,
                                                        const std::vector<std::string>& leaderboardSprites,
                                                        const Rewards::ISocialUserProvider* social) {
    std::vector<LeaderboardItemView> rows;
    rows.reserve(sorted.size());
    int rank = 0;
    for (const auto& r : sorted) {
        LeaderboardItemView row;
        row.Name = r.Username.value_or(std::string());
        row.Avatar = r.Avatar;
        if (social) {
            row.AvatarIcon = social->Avatar(r.AvatarId);
            row.AvatarBackgroundIcon = social->AvatarBackground(r.AvatarBackgroundId);
        }
        row.PlayerId = r.UserId.value_or(std::string());
        row.Score = r.Score;
        // Ties don't share a rank: scores 50, 50, 40 become ranks 1, 2, 3.
        row.Rank = ++rank;
        row.RankSprite = RankSprite(leaderboardSprites, row.Rank);
        // A record without a user id gets an empty PlayerId, so an empty own id must not count as
        // a match, or such rows would all be marked as the player's.
        row.IsPlayer = !ownUserId.empty() && row.PlayerId == ownUserId;
        row.IsSimulated = r.Simulated;
        rows.push_back(std::move(row));
    }
    return rows;
}

PlayerRankBar LeaderboardRows::Bar(const CommunityEventRecord& record, int rank, const std::string& ownUserId,
                                   const RankBarStyle& style) {
    PlayerRankBar bar;
    bar.PlayerName = record.Username.value_or(std::string());
    bar.Score = record.Score;
    bar.Rank = rank;
    bar.CurrencyIcon = style.CurrencyIcon;
    bar.Avatar = record.Avatar;
    bar.UserId = record.UserId.value_or(std::string());
    bar.IsSimulated = record.Simulated;
    // Prizes are bounded by their own list and not by StyledRanks, so rank 5 can carry prizes
    // while drawn in the fallback style.
    if (rank >= 1 && static_cast<std::size_t>(rank - 1) < style.RankPrizes.size())
        bar.RankRewards = style.RankPrizes[static_cast<std::size_t>(rank - 1)];
    const bool own = !ownUserId.empty() && bar.UserId == ownUserId;
    const auto& sprites = own ? style.OwnRankSprites : style.OtherRankSprites;
    // Wraps to a huge index for rank 0, so each use below tests `top` first.
    const auto at = static_cast<std::size_t>(rank - 1);
    const bool top = rank >= 1 && rank <= StyledRanks;
    bar.RankBackground =
        top && at < sprites.size() ? sprites[at] : (own ? style.OwnFallbackSprite : style.OtherFallbackSprite);
    bar.ScoreBackgroundColor = top && at < style.ScoreColors.size() ? style.ScoreColors[at] : style.FallbackScoreColor;
    bar.RankTextColor = top && at < style.RankColors.size() ? style.RankColors[at] : style.FallbackRankColor;
    return bar;
}

std::optional<Data::AvatarState> LeaderboardRows::AvatarOf(const std::optional<Backend::Fields>& avatar) {
    if (!avatar) return std::nullopt;
    try {
        // Filled locally, so a record that throws halfway through never hands out a partly read
        // avatar.
        Data::AvatarState state;
        Data::RecordJson::FromRecordJson(Social::SocialDocuments::ToJson(Backend::DocumentValue(*avatar)), state);
        return state;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<PlayerRankBar> LeaderboardRows::Bars(const std::vector<CommunityEventRecord>& sorted,
                                                 const std::string& ownUserId, const RankBarStyle& style) {
    std::vector<PlayerRankBar> bars;
    bars.reserve(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        bars.push_back(Bar(sorted[i], static_cast<int>(i) + 1, ownUserId, style));
    return bars;
}

}  // namespace Pebblefen::Community
