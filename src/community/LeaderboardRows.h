#pragma once
// The two shapes of leaderboard row the group event windows show, as plain data built from the
// group's records (sorted, highest score first): the race's PlayerRankBar (its list, the player's
// pinned row and the podium) and the LeaderboardItemView row of the co-operative and
// end-of-content windows. Sprites are named as the atlases name them; the widgets own no state.
//
//   auto rows = LeaderboardRows::Items(event.Leaderboard(), ownUid, data.LeaderboardSprites, &social);
#include <optional>
#include <string>
#include <vector>

#include "community/CommunityEventRecord.h"
#include "data/DataTypes.h"
#include "data/RewardData.h"
#include "data/records/AvatarState.h"
#include "platform/backend/DocumentValue.h"

namespace Pebblefen::Rewards {
class ISocialUserProvider;
}

namespace Pebblefen::Community {

// A row of the race's leaderboard.
struct PlayerRankBar {
    std::string PlayerName;
    int Score = 0;
    int Rank = 0;  // 1-based
    std::string CurrencyIcon;
    std::optional<Backend::Fields> Avatar;
    std::string UserId;
    std::vector<Data::RewardData> RankRewards;
    std::string RankBackground;
    Data::RgbaColor ScoreBackgroundColor{1, 1, 1, 1};
    Data::RgbaColor RankTextColor{1, 1, 1, 1};
    // A simulated player's row: it has no profile, so the windows do not offer its tap.
    bool IsSimulated = false;
};

// A row of the co-operative and end-of-content leaderboards (data, despite its name).
struct LeaderboardItemView {
    std::string Name;
    std::optional<Backend::Fields> Avatar;
    std::string AvatarIcon, AvatarBackgroundIcon;
    std::string PlayerId;
    int Score = 0;
    int Rank = 0;  // 1-based
    std::string RankSprite;
    bool IsPlayer = false;
    std::string Reward1, Reward2, Reward3;  // up to three prize sprites (end-of-content window)
    float IconScale1 = 1, IconScale2 = 1, IconScale3 = 1;
    // A simulated player's row: it has no profile, so the windows do not offer its tap.
    bool IsSimulated = false;
};

// How the race colours its rows: ranks 1 to 3 from the lists (own row, other rows), every lower
// rank, and a top rank whose list is too short, from the fallbacks.
struct RankBarStyle {
    std::vector<std::string> OwnRankSprites, OtherRankSprites;
    std::string OwnFallbackSprite, OtherFallbackSprite;
    std::vector<Data::RgbaColor> ScoreColors, RankColors;
    Data::RgbaColor FallbackScoreColor{1, 1, 1, 1}, FallbackRankColor{1, 1, 1, 1};
    std::string CurrencyIcon;
    // Prizes by rank (entry n: rank n + 1); none beyond the list.
    std::vector<std::vector<Data::RewardData>> RankPrizes;
};

class LeaderboardRows {
public:
    static constexpr int StyledRanks = 3;

    // Highest score first; equal scores keep the order the backend delivered them in.
    static void Sort(std::vector<CommunityEventRecord>& records);
    // The badge of a rank: the sprite at rank - 1, the last one beyond the list, none without any.
    static std::string RankSprite(const std::vector<std::string>& sprites, int rank);

    static std::vector<LeaderboardItemView> Items(const std::vector<CommunityEventRecord>& sorted,
                                                  const std::string& ownUserId,
                                                  const std::vector<std::string>& leaderboardSprites,
                                                  const Rewards::ISocialUserProvider* social = nullptr);
    static PlayerRankBar Bar(const CommunityEventRecord& record, int rank, const std::string& ownUserId,
                             const RankBarStyle& style);
    // The layered avatar a record carries, read into the saved form the portraits draw; none for
    // a record without one or one that does not read (the portrait then shows the id's preset).
    static std::optional<Data::AvatarState> AvatarOf(const std::optional<Backend::Fields>& avatar);
    static std::vector<PlayerRankBar> Bars(const std::vector<CommunityEventRecord>& sorted,
                                           const std::string& ownUserId, const RankBarStyle& style);
};

}  // namespace Pebblefen::Community
