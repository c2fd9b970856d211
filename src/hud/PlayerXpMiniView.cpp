/*
 * Shows the player's portrait, level and XP, and draws attention to the star once the points
 * suffice for a level-up. UpdateXp reads the saved record and switches the shine, the pulse and
 * the tutorial hand on or off when that state changes. The hand is only requested there: Update
 * steps a small wait that shows it after dialogs and task completions have left the screen clear
 * for a while. A tap hides the hand and asks for the profile view by signal. Construct must come
 * before Start, which attaches the portrait and subscribes.
 */
#include "hud/PlayerXpMiniView.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "producers/effects/IOnboardingSwitches.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/ScreenPoints.h"
#include "social/MyProfileView.h"
#include "social/SocialUserProvider.h"
#include "tasks/TaskRegistry.h"
#include "tasks/dialog/DialogSignals.h"
#include "tutorial/pointers/TutorialHandSpawner.h"
#include "ui/AvatarPortrait.h"
#include "ui/IAvatarPortraits.h"
#include "ui/SignalView.h"

namespace Pebblefen::Hud {

using View = PlayerXpMiniView;
PF_INJECTABLE_COMPONENT(PlayerXpMiniView, "PlayerXpMiniView",
                        .Field("ProfilePortrait", &View::ProfilePortrait)
                            .Field("PortraitPlaceholder", &View::PortraitPlaceholder)
                            .Field("ProgressBar", &View::ProgressBar)
                            .Field("LevelText", &View::LevelText)
                            .Field("XpText", &View::XpText)
                            .Field("XpSprite", &View::XpSprite)
                            .Field("Canvas", &View::Canvas)
                            .Field("tutorialHand", &View::tutorialHand));

void PlayerXpMiniView::Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<PlayerRecord> player,
                                 std::shared_ptr<Data::GameData> gameData, Di::Optional<Ui::IAvatarPortraits> portraits,
                                 Di::Optional<Engine::Tweener> tweener, Di::Optional<World::SunShine::Factory> sunShine,
                                 Di::Optional<Producers::IOnboardingSwitches> onboarding,
                                 Di::Optional<Tasks::TaskRegistry> tasks) {
    signals_ = std::move(signals);
    player_ = std::move(player);
    gameData_ = std::move(gameData);
    portraits_ = std::move(portraits);
    tweener_ = std::move(tweener);
    sunShineFactory_ = std::move(sunShine);
    onboarding_ = std::move(onboarding);
    tasks_ = std::move(tasks);
    if (tasks_)
        TaskCompleting = [registry = std::weak_ptr(tasks_)] {
            // The registry is held weakly, so a copy of this function does not keep it alive; once
            // it is gone, nothing counts as completing.
            auto r = registry.lock();
            return r && r->CompletionInProgress() > 0;
        };
    // The shine behind the star, made once and kept off until a level-up is there.
    if (sunShineFactory_ && !sunShine_)
        if (auto* star = XpSprite.Get()) {
            // Made only when there is a star to carry it, and the check above keeps a second
            // Construct from making another.
            sunShine_ = sunShineFactory_->Create();
            if (auto* shine = sunShine_ ? sunShine_->Owner() : nullptr) {
                shine->SetParent(star);
                shine->GetTransform().localPosition = {0, 0};
                shine->SetActive(false);
            }
        }
}

void PlayerXpMiniView::Start() {
    started_ = true;
    // The hand is spawned ahead of time and kept hidden until StepHand places it.
    if (auto* hand = tutorialHand.Get()) {
        hand->Spawn(1);
        hand->Hide();
    }
    if (auto* slot = ProfilePortrait.Get(); slot && portraits_) portrait_ = portraits_->Attach(*slot, false);
    UpdateXp();
    if (signals_) {
        // Subscribes only to signals declared on the bus, so the panel also works where some
        // features are absent.
        auto listen = [&]<class S>(auto handler) {
            if (signals_->IsDeclared<S>()) subscriptions_.push_back(signals_->Subscribe<S>(handler, *this));
        };
        // The signal's numbers are ignored and the record is read again, so the record must be up
        // to date before the signal is fired.
        listen.operator()<Rewards::ExperienceTracker::XpUpdatedSignal>(
            [this](const Rewards::ExperienceTracker::XpUpdatedSignal&) { UpdateXp(); });
        listen.operator()<Social::UpdateAvatarSignal>(
            [this](const Social::UpdateAvatarSignal& s) { UpdatePortrait(s); });
        listen.operator()<VisibilitySignal>([this](const VisibilitySignal& s) { SetLayer(s); });
        listen.operator()<Tasks::DialogStepSignal>(
            [this](const Tasks::DialogStepSignal& s) { OnDialogStep(s.IsTutorialActive); });
    }
    // Has to follow the Attach above: without portrait_ the update is dropped.
    if (player_) UpdatePortrait(player_->Data());
}

void PlayerXpMiniView::OnDestroy() {
    subscriptions_.clear();
    // The pulse loops without end and acts on the star, so it must be killed with the panel.
    CancelPulse();
}

void PlayerXpMiniView::Update() {
    // Unscaled time keeps the hand's wait independent of a slowed or paused game clock.
    if (started_) StepHand(GetRuntime().GetTime().unscaledTime);
}

// Texts and bar are refreshed on every call, while isLevelUpAvailable_ makes the effects start and
// stop only once per change.
void PlayerXpMiniView::UpdateXp() {
    if (!player_ || !gameData_) return;
    const auto& record = player_->Data();
    const int xp = record.XpPoints;
    const int required = gameData_->GetExperienceLevel(record.XpLevel).XpRequired;
    if (auto* label = LevelText.Get()) label->text = std::to_string(record.XpLevel + 1);
    if (auto* label = XpText.Get()) label->text = std::to_string(xp) + "/" + std::to_string(required);
    // The bar's width is its right anchor: 30 of 120 points gives 0.25, 150 of 120 is capped at 1,
    // and a requirement of 0 gives a full bar without dividing.
    if (auto* fill = ProgressBar.Get())
        fill->GetTransform().anchorMax.x =
            required > 0 ? std::clamp(static_cast<float>(xp) / static_cast<float>(required), 0.0f, 1.0f) : 1.0f;

    if (xp < required) {
        if (!isLevelUpAvailable_) return;
        // Lets the next level-up bring the hand again.
        xpClicked_ = false;
        HideHand();
        if (auto* shine = sunShine_ ? sunShine_->Owner() : nullptr) shine->SetActive(false);
        // The pulse is killed before the scale is reset, or its next step would overwrite the
        // reset.
        CancelPulse();
        if (auto* star = XpSprite.Get()) {
            star->GetTransform().localRotation = 0;
            star->GetTransform().localScale = {1, 1};
        }
        isLevelUpAvailable_ = false;
        return;
    }
    if (isLevelUpAvailable_) return;
    // XpLevel counts from 0 here, one less than the level shown. The hand is only marked as
    // pending; StepHand decides when it appears.
    if (record.XpLevel <= LastLevelWithHand && !xpClicked_) {
        isHandPending_ = true;
        clearSince_ = -1;
    }
    if (auto* shine = sunShine_ ? sunShine_->Owner() : nullptr) {
        shine->SetActive(true);
        sunShine_->Play();
    }
    // The handle is kept because this endless tween stops only through CancelPulse.
    if (auto* star = XpSprite.Get(); star && tweener_)
        scaleTween_ = tweener_->ScaleLocal(*star, {1.5f, 1.5f}, 1).SetLoops(-1, Engine::LoopType::Yoyo);
    isLevelUpAvailable_ = true;
}

void PlayerXpMiniView::CancelPulse() {
    // Can be called with no pulse running: the handle is checked first and emptied afterwards.
    if (tweener_ && scaleTween_.IsValid()) tweener_->Kill(scaleTween_);
    scaleTween_ = {};
}

bool PlayerXpMiniView::IsShining() const {
    auto* shine = sunShine_ ? sunShine_->Owner() : nullptr;
    return shine && shine->ActiveSelf();
}

void PlayerXpMiniView::UpdatePortrait(const std::string& playerId, const std::optional<Data::AvatarState>& avatar) {
    // There is no portrait when the slot or the portrait service is missing; the placeholder then
    // stays. Otherwise it goes as soon as the avatar is requested.
    if (!portrait_) return;
    portrait_->LoadAvatar(playerId, avatar);
    if (auto* placeholder = PortraitPlaceholder.Get()) placeholder->SetActive(false);
}

void PlayerXpMiniView::UpdatePortrait(const Social::UpdateAvatarSignal& signal) {
    UpdatePortrait(signal.PlayerId, signal.Avatar);
}

void PlayerXpMiniView::UpdatePortrait(const Data::PlayerState& playerState) {
    // Without a profile avatar the portrait waits for the next avatar update (the placeholder
    // shows meanwhile): drawing the id's preset would reseed the game's random source at start.
    if (!playerState.SocialProfile || !playerState.SocialProfile->Avatar) return;
    UpdatePortrait(playerState.SelfId.value_or(""), playerState.SocialProfile->Avatar);
}

void PlayerXpMiniView::SetLayer(const VisibilitySignal& signal) {
    auto* canvas = Canvas.Get();
    if (!canvas) return;
    // Nothing here turns the override off again, so going back takes another signal naming the
    // earlier layer.
    canvas->overrideSorting = true;
    canvas->sortingLayerName = signal.Layer;
}

// A tutorial step puts a visible hand back to pending, so it returns after the dialog. A hand
// still waiting needs no change, since Blocked now holds it back.
void PlayerXpMiniView::OnDialogStep(bool isTutorialActive) {
    isDialogShowing_ = isTutorialActive;
    if (isTutorialActive && isHandShown_) {
        HideHand();
        // Set after HideHand, which clears this flag too.
        isHandPending_ = true;
        clearSince_ = -1;
    }
}

void PlayerXpMiniView::HideHand() {
    isHandPending_ = false;
    isHandShown_ = false;
    if (auto* hand = tutorialHand.Get()) hand->Hide();
}

bool PlayerXpMiniView::Blocked() const { return (TaskCompleting && TaskCompleting()) || isDialogShowing_; }

// Waits for an unbroken clear stretch of HandSettleSeconds. If the screen clears at 12.0, is
// blocked at 12.3 before the wait is over and clears at 12.5, the count starts again from 12.5. A
// negative clearSince_ means that no clear stretch has begun.
void PlayerXpMiniView::StepHand(double now) {
    if (!isHandPending_) return;
    if (Blocked()) {
        clearSince_ = -1;
        return;
    }
    if (clearSince_ < 0) clearSince_ = now;
    if (now - clearSince_ < HandSettleSeconds) return;
    isHandPending_ = false;
    isHandShown_ = true;
    if (auto* hand = tutorialHand.Get())
        if (auto* star = XpSprite.Get())
            if (auto at = Rewards::ScreenPoints::CenterOf(*star)) hand->ShowAtScreenPoint(*at);
}

void PlayerXpMiniView::OnPointerClick(Engine::PointerEventData& e) {
    // The end of a drag over the panel does not count as a tap.
    if (!e.dragging) ShowProfile();
}

void PlayerXpMiniView::ShowProfile() {
    // Only with this onboarding switch on does a dialog or a running completion swallow the tap;
    // otherwise the profile opens regardless.
    const bool holdBack = onboarding_ && onboarding_->IsEnabled(LevelUpOnMenuOpen);
    if (holdBack && Blocked()) return;
    // Remembered so that UpdateXp does not request the hand for a player who has already opened
    // the profile.
    xpClicked_ = true;
    HideHand();
    if (signals_)
        signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Social::MyProfileView>()});
}

// Tries the star, then the panel's own object, then gives the zero point, so a flight has a target
// even while the star has no screen point.
Engine::Vec2 PlayerXpMiniView::XpIconPosition() const {
    if (auto* o = XpSprite.Get())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    if (auto* o = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    return {};
}

}  // namespace Pebblefen::Hud
