#include "community/PlayerRankBarView.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/PlayerRankBarReward.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Community {

using View = PlayerRankBarView;
PF_INJECTABLE_COMPONENT(PlayerRankBarView, "PlayerRankBarView",
                        .Field("Avatar", &View::Avatar)
                            .Field("emptyAvatarBackground", &View::emptyAvatarBackground)
                            .Field("RewardsContainer", &View::RewardsContainer)
                            .Field("RankShimmer", &View::RankShimmer)
                            .Field("CurrencyIconImage", &View::CurrencyIconImage)
                            .Field("RankBackgroundImage", &View::RankBackgroundImage)
                            .Field("ScoreBackgroundImage", &View::ScoreBackgroundImage)
                            .Field("Txt_PlayerNameText", &View::Txt_PlayerNameText)
                            .Field("Txt_RankText", &View::Txt_RankText)
                            .Field("Txt_ScoreText", &View::Txt_ScoreText));

namespace {

void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (auto* t = text.Get()) t->text = std::move(value);
}
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
Engine::Color ColorOf(const Data::RgbaColor& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void PlayerRankBarView::Construct(Di::Optional<Rewards::RewardInfo> rewardInfo) { rewardInfo_ = std::move(rewardInfo); }

void PlayerRankBarView::Bind(const PlayerRankBar& row) {
    bound_ = row;
    Write(Txt_PlayerNameText, row.PlayerName);
    Write(Txt_ScoreText, std::to_string(row.Score));
    Write(Txt_RankText, std::to_string(row.Rank));
    if (auto* icon = CurrencyIconImage.Get()) icon->sprite = row.CurrencyIcon;
    if (auto* background = RankBackgroundImage.Get()) background->sprite = row.RankBackground;
    Show(RankShimmer, row.Rank >= 1 && row.Rank <= LeaderboardRows::StyledRanks);
    if (auto* plate = ScoreBackgroundImage.Get()) plate->color = ColorOf(row.ScoreBackgroundColor);
    if (auto* rank = Txt_RankText.Get()) rank->color = ColorOf(row.RankTextColor);
    Show(Avatar, true);
    Show(emptyAvatarBackground, false);
    BindRewards(row.RankRewards);
}

void PlayerRankBarView::BindPodium(const PlayerRankBar& row) {
    bound_ = row;
    Write(Txt_PlayerNameText, row.PlayerName);
    Write(Txt_ScoreText, std::to_string(row.Score));
    Show(Avatar, true);
    Show(emptyAvatarBackground, false);
}

void PlayerRankBarView::BindPodiumEmpty() {
    bound_.reset();
    Show(Avatar, false);
    Show(emptyAvatarBackground, true);
    Write(Txt_PlayerNameText, {});
    Write(Txt_ScoreText, {});
}

void PlayerRankBarView::BindRewards(const std::vector<Data::RewardData>& rewards) {
    auto* container = RewardsContainer.Get();
    if (!container) return;
    const auto widgets = container->GetComponentsInChildren<Rewards::PlayerRankBarReward>(true);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        auto* widget = widgets[i];
        const bool shown = i < rewards.size();
        if (widget->Owner()) widget->Owner()->SetActive(shown);
        if (shown) widget->Show(rewards[i], rewardInfo_.get());
    }
}

void PlayerRankBarView::OnPointerClick(Engine::PointerEventData&) {
    if (bound_ && OnTapped) OnTapped(*bound_);
}

}  // namespace Pebblefen::Community
