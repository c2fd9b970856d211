#pragma once
// One row of the race's leaderboard, or one slot of its podium: name, score, rank on its
// background (ranks 1 to 3 shimmer), the score plate's colour, the currency icon and up to as many
// prizes as its container holds PlayerRankBarReward widgets (the tier rows' reward widget). A tap hands the bound row to
// OnTapped (the window opens that player's profile; it sets none for a simulated player, and
// ShowTapMark shows the row's "›" only where a tap opens something). A name wider than its place
// is drawn smaller, down to FitMinimumScale of its size, and cut with "…" beyond that, so it never
// runs under the score plate. Elements a template leaves out are skipped.
//
// Avatar is the portrait's slot: the player's layered portrait is drawn in it (the slot's own
// picture stays when no portraits are bound).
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
namespace Pebblefen::Ui {
class IAvatarPortraits;
}

namespace Pebblefen::Community {

class PlayerRankBarView : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr float FitMinimumScale = 0.7f;

    Engine::Ref<Engine::GameObject> Avatar, emptyAvatarBackground, RewardsContainer, RankShimmer, TapMark;
    Engine::Ref<Engine::Image> CurrencyIconImage, RankBackgroundImage, ScoreBackgroundImage;
    Engine::Ref<Engine::Text> Txt_PlayerNameText, Txt_RankText, Txt_ScoreText;
    std::function<void(const PlayerRankBar&)> OnTapped;

    void Construct(Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Ui::IAvatarPortraits> portraits = {});

    // The whole row.
    void Bind(const PlayerRankBar& row);
    // A podium slot: name, score and portrait only.
    void BindPodium(const PlayerRankBar& row);
    void BindPodiumEmpty();
    // Prize widget i shows reward i; the others hide.
    void BindRewards(const std::vector<Data::RewardData>& rewards);
    void OnPointerClick(Engine::PointerEventData& e) override;
    void ShowTapMark(bool shown);

    // The font size that fits `text` into `width` (canvas units) from `size`, never below
    // FitMinimumScale of it, and the text itself, cut with "…" when even that size is too wide.
    struct FittedText {
        std::string Text;
        float FontSize = 0;
    };
    static FittedText FitText(const std::string& text, float size, bool bold, float width);
    const std::optional<PlayerRankBar>& BoundData() const { return bound_; }

private:
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    void WriteName(const std::string& name);
    void LoadPortrait(const PlayerRankBar& row);

    std::optional<PlayerRankBar> bound_;
    float nameSize_ = 0;  // the template's size of the name
};

}  // namespace Pebblefen::Community
