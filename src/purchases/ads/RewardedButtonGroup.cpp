/*
 * Lays out a pair of buttons by the layout that the shared settings hold for the group's type.
 * Construct hands the settings to Inject, which records the buttons' original state once, applies
 * the layout and subscribes Apply to later changes until OnDestroy. Buttons are looked up by path
 * each time, and one that is not found is skipped while the other is still laid out.
 */
#include "purchases/ads/RewardedButtonGroup.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Purchases {

PF_INJECTABLE_COMPONENT(RewardedButtonGroup, "RewardedButtonGroup",
                        .Field("Type", &RewardedButtonGroup::Type)
                            .Field("VideoButton", &RewardedButtonGroup::VideoButton)
                            .Field("GemButton", &RewardedButtonGroup::GemButton));

void RewardedButtonGroup::Construct(Di::Optional<RewardedButtonLayoutSettings> settings) {
    if (settings) Inject(settings.Shared());
}

void RewardedButtonGroup::Inject(std::shared_ptr<RewardedButtonLayoutSettings> settings) {
    // Must precede the assignment below: the id in changed_ belongs to the former settings.
    if (settings_ && changed_) settings_->OnRewardedButtonLayoutChange.Remove(changed_);
    settings_ = std::move(settings);
    // Recorded once, before the first Apply: later the visibility and order may be a layout's
    // doing, no longer the buttons' own.
    if (!defaultsTaken_) {
        if (auto* video = Button(VideoButton)) {
            videoVisible_ = video->ActiveSelf();
            videoIndex_ = video->SiblingIndex();
        }
        if (auto* gem = Button(GemButton)) {
            gemVisible_ = gem->ActiveSelf();
            gemIndex_ = gem->SiblingIndex();
        }
        defaultsTaken_ = true;
    }
    Apply();
    changed_ = settings_ ? settings_->OnRewardedButtonLayoutChange.Add([this] { Apply(); }) : 0;
}

void RewardedButtonGroup::OnDestroy() {
    if (settings_ && changed_) settings_->OnRewardedButtonLayoutChange.Remove(std::exchange(changed_, 0));
}

Engine::GameObject* RewardedButtonGroup::Button(const std::string& path) const {
    return path.empty() || !Owner() ? nullptr : Owner()->Find(path);
}

void RewardedButtonGroup::Apply() {
    if (!settings_) return;
    const auto type = ParseRewardedButtonType(Type);
    if (!type) {
        // The buttons stay as they are when the type's name is unknown.
        Engine::Log::Error("[Ads] RewardedButtonGroup: not a rewarded button type: " + Type);
        return;
    }
    auto* video = Button(VideoButton);
    auto* gem = Button(GemButton);
    const auto layout = settings_->GetLayout(*type);
    // Default writes the recorded values back instead of leaving the buttons alone, since an
    // earlier layout may have hidden or moved them.
    if (layout == RewardedButtonLayout::Default) {
        if (video) {
            video->SetActive(videoVisible_);
            video->SetSiblingIndex(videoIndex_);
        }
        if (gem) {
            gem->SetActive(gemVisible_);
            gem->SetSiblingIndex(gemIndex_);
        }
        return;
    }
    if (video) video->SetActive(layout != RewardedButtonLayout::NoVideo);
    if (gem) gem->SetActive(layout != RewardedButtonLayout::NoGems);
    auto last = [](Engine::GameObject* button) {
        // With three children the last index is 2. The parent's children include the button
        // itself, so the subtraction cannot wrap below zero.
        if (button && button->Parent()) button->SetSiblingIndex(button->Parent()->Children().size() - 1);
    };
    if (layout == RewardedButtonLayout::PrimaryVideo) last(video);
    if (layout == RewardedButtonLayout::PrimaryGems) last(gem);
}

}  // namespace Pebblefen::Purchases
