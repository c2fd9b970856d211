/*
 * Wires the main and ad buttons to the view's virtual OnClick and OnAdClick on Start and unhooks
 * them on OnDestroy. Text and button references are looked up on each use, so a view whose scene
 * object lacks one skips that part.
 */
#include "board/InfoPanelSubView.h"

#include "board/RewardedAdsAvailable.h"
#include "core/IServerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

void InfoPanelSubView::Start() {
    if (auto* button = Button.Get()) clickListener_ = button->onClick.AddListener([this] { OnClick(); }, Lifetime());
    if (auto* button = AdButton.Get()) adListener_ = button->onClick.AddListener([this] { OnAdClick(); }, Lifetime());
}

void InfoPanelSubView::OnDestroy() {
    // A listener id of 0 means Start added none, so a view destroyed before it started removes
    // nothing.
    if (auto* button = Button.Get(); button && clickListener_) button->onClick.RemoveListener(clickListener_);
    if (auto* button = AdButton.Get(); button && adListener_) button->onClick.RemoveListener(adListener_);
}

void InfoPanelSubView::SetShown(bool shown) {
    // Comparing first spares a SetActive call when the state already matches.
    if (auto* object = Owner(); object && object->ActiveSelf() != shown) object->SetActive(shown);
}

bool InfoPanelSubView::IsShown() const { return Owner() && Owner()->ActiveSelf(); }

bool InfoPanelSubView::IsAdButtonShown() const {
    auto* button = AdButton.Get();
    return button && button->Owner() && button->Owner()->ActiveSelf();
}

void InfoPanelSubView::SetTexts(const std::string& time, const std::string& cost) {
    if (auto* text = TimeText.Get()) text->text = time;
    if (auto* text = CostText.Get()) text->text = cost;
}

void InfoPanelSubView::ShowAdButton(const char* placement, int cost, const char* thresholdKey, const char* dailyMaxKey,
                                    int dailyCount) {
    auto* button = AdButton.Get();
    if (!button || !button->Owner()) return;
    const auto& s = services_;
    // The null checks run first, so missing services hide the button. With a threshold of 20 and a
    // daily maximum of 3, cost 20 at count 2 passes, while count 3 hides it.
    const bool shown = s.Ads && s.Settings && s.Ads->Get(placement) &&
                       cost <= s.Settings->GetCachedValue<int>(thresholdKey) &&
                       dailyCount < s.Settings->GetCachedValue<int>(dailyMaxKey);
    button->Owner()->SetActive(shown);
}

}  // namespace Pebblefen::Board
