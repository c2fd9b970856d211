#pragma once
// One row of the race's leaderboard, or one slot of its podium: name, score, rank on its
// background (ranks 1 to 3 shimmer), the score plate's colour, the currency icon and up to as many
// prizes as its container holds PlayerRankBarReward widgets (the tier rows' reward widget). A tap hands the bound row to
// OnTapped (the window opens that player's profile). Elements a template leaves out are skipped.
//
// The layered portrait is not built yet: Avatar is the portrait's object, shown or hidden.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/LeaderboardRows.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Community {

class PlayerRankBarView : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::GameObject> Avatar, emptyAvatarBackground, RewardsContainer, RankShimmer;
    Engine::Ref<Engine::Image> CurrencyIconImage, RankBackgroundImage, ScoreBackgroundImage;
    Engine::Ref<Engine::Text> Txt_PlayerNameText, Txt_RankText, Txt_ScoreText;
    std::function<void(const PlayerRankBar&)> OnTapped;

    void Construct(Di::Optional<Rewards::RewardInfo> rewardInfo);

    // The whole row.
    void Bind(const PlayerRankBar& row);
    // A podium slot: name, score and portrait only.
    void BindPodium(const PlayerRankBar& row);
    void BindPodiumEmpty();
    // Prize widget i shows reward i; the others hide.
    void BindRewards(const std::vector<Data::RewardData>& rewards);
    void OnPointerClick(Engine::PointerEventData& e) override;

    const std::optional<PlayerRankBar>& BoundData() const { return bound_; }

private:
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::optional<PlayerRankBar> bound_;
};

}  // namespace Pebblefen::Community
