/*
 * Draws a leaderboard row or podium slot from a PlayerRankBar and remembers a copy of it for taps.
 * Bind and BindPodium share the name fitting and the portrait loading, while Bind alone also sets
 * the rank, colours, currency icon, shimmer and prizes. BindPodiumEmpty clears the copy, which
 * turns taps off until the next bind. Construct has to run before a bind for portraits to appear,
 * as they are skipped without the portrait service.
 */
#include "community/PlayerRankBarView.h"

#include <algorithm>

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/PlayerRankBarReward.h"
#include "rewards/RewardInfo.h"
#include "ui/AvatarPortrait.h"
#include "ui/IAvatarPortraits.h"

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
                            .Field("Txt_ScoreText", &View::Txt_ScoreText)
                            .Field("TapMark", &View::TapMark));

namespace {

void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (auto* t = text.Get()) t->text = std::move(value);
}
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
Engine::Color ColorOf(const Data::RgbaColor& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void PlayerRankBarView::Construct(Di::Optional<Rewards::RewardInfo> rewardInfo,
                                  Di::Optional<Ui::IAvatarPortraits> portraits) {
    rewardInfo_ = rewardInfo.Shared();
    portraits_ = portraits.Shared();
}

void PlayerRankBarView::LoadPortrait(const PlayerRankBar& row) {
    auto* slot = Avatar.Get();
    if (!slot || !portraits_) return;
    auto* portrait = portraits_->Attach(*slot, false);
    if (!portrait) return;
    // The portrait covers the slot's stand-in picture.
    if (auto* standIn = slot->GetComponent<Engine::Image>()) standIn->color.a = 0;
    portrait->LoadAvatar(row.UserId, LeaderboardRows::AvatarOf(row.Avatar));
}

// Estimates width from the character count instead of measuring glyphs. Regular text of 20
// characters at size 30 needs about 0.67 * 30 * 20 = 402 units. In a width of 200 the scaled size
// would be 14.9, so the floor of 21 applies; 14 characters fit there, and the result is 13
// characters plus the ellipsis.
PlayerRankBarView::FittedText PlayerRankBarView::FitText(const std::string& text, float size, bool bold, float width) {
    // The UI font's average advance per character (Engine::Text::PreferredSize), with a margin for
    // wide letters.
    const float advance = (bold ? 0.69f : 0.62f) * 1.08f;
    std::size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    FittedText fitted{text, size};
    // An unknown width leaves the text and size unchanged; this also keeps zero out of the
    // division below.
    if (characters == 0 || width <= 0 || size <= 0) return fitted;
    const float needed = advance * size * static_cast<float>(characters);
    if (needed <= width) return fitted;
    fitted.FontSize = std::max(size * FitMinimumScale, size * width / needed);
    const auto fits = static_cast<std::size_t>(width / (advance * fitted.FontSize));
    if (fits >= characters) return fitted;
    // Cut at a character boundary, keeping room for the ellipsis.
    const std::size_t keep = fits > 1 ? fits - 1 : 0;
    std::size_t byte = 0, kept = 0;
    // Each pass takes one lead byte and then its continuation bytes, so `byte` never stops inside
    // a character.
    while (byte < text.size() && kept < keep) {
        ++byte;
        while (byte < text.size() && (static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80) ++byte;
        ++kept;
    }
    while (byte > 0 && text[byte - 1] == ' ') --byte;
    fitted.Text = text.substr(0, byte) + "\u2026";
    return fitted;
}

void PlayerRankBarView::WriteName(const std::string& name) {
    auto* label = Txt_PlayerNameText.Get();
    if (!label) return;
    // The template's size is read once, before the label is first changed. Fitting from the
    // current size would let a reused row shrink further with each long name and never grow back
    // for a short one.
    if (nameSize_ <= 0) nameSize_ = label->fontSize;
    float width = 0;
    if (auto* owner = label->Owner()) {
        const auto& t = owner->GetTransform();
        // For stretched anchors sizeDelta is an offset from the anchored span: -20 under a parent
        // of 400 with anchors 0 to 1 gives 380.
        width = t.sizeDelta.x;
        // A name stretched over its parent takes the parent's width.
        if (t.anchorMax.x > t.anchorMin.x)
            if (auto* parent = owner->Parent())
                width += parent->GetTransform().sizeDelta.x * (t.anchorMax.x - t.anchorMin.x);
    }
    const auto fitted = FitText(name, nameSize_, label->fontStyle == Engine::FontStyle::Bold, width);
    label->text = fitted.Text;
    label->fontSize = fitted.FontSize;
}

void PlayerRankBarView::ShowTapMark(bool shown) { Show(TapMark, shown); }

void PlayerRankBarView::Bind(const PlayerRankBar& row) {
    // Kept as a copy, so a later tap doesn't depend on the caller's row still existing.
    bound_ = row;
    WriteName(row.PlayerName);
    Write(Txt_ScoreText, std::to_string(row.Score));
    Write(Txt_RankText, std::to_string(row.Rank));
    if (auto* icon = CurrencyIconImage.Get()) icon->sprite = row.CurrencyIcon;
    if (auto* background = RankBackgroundImage.Get()) background->sprite = row.RankBackground;
    Show(RankShimmer, row.Rank >= 1 && row.Rank <= LeaderboardRows::StyledRanks);
    if (auto* plate = ScoreBackgroundImage.Get()) plate->color = ColorOf(row.ScoreBackgroundColor);
    if (auto* rank = Txt_RankText.Get()) rank->color = ColorOf(row.RankTextColor);
    Show(Avatar, true);
    Show(emptyAvatarBackground, false);
    LoadPortrait(row);
    BindRewards(row.RankRewards);
}

// Leaves rank, colours, shimmer and prizes as they are, so a podium template supplies its own look
// for these.
void PlayerRankBarView::BindPodium(const PlayerRankBar& row) {
    bound_ = row;
    WriteName(row.PlayerName);
    Write(Txt_ScoreText, std::to_string(row.Score));
    Show(Avatar, true);
    Show(emptyAvatarBackground, false);
    LoadPortrait(row);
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
    // Passing true includes inactive widgets, so those hidden by an earlier row with fewer prizes
    // can be shown again.
    const auto widgets = container->GetComponentsInChildren<Rewards::PlayerRankBarReward>(true);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        auto* widget = widgets[i];
        // With three widgets, two rewards hide the third, and a fourth reward would not be drawn.
        const bool shown = i < rewards.size();
        if (widget->Owner()) widget->Owner()->SetActive(shown);
        if (shown) widget->Show(rewards[i], rewardInfo_.get());
    }
}

void PlayerRankBarView::OnPointerClick(Engine::PointerEventData&) {
    // Does nothing for an unbound or emptied slot, or when no handler is set.
    if (bound_ && OnTapped) OnTapped(*bound_);
}

}  // namespace Pebblefen::Community
