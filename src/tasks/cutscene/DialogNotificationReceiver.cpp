#include "tasks/cutscene/DialogNotificationReceiver.h"

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "tasks/cutscene/CutsceneSignals.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/dialog/DialogSignals.h"

namespace Pebblefen::Tasks {

PF_INJECTABLE_COMPONENT(DialogNotificationReceiver, "DialogNotificationReceiver",
                        .Field("TapTarget", &DialogNotificationReceiver::TapTarget));

namespace {
std::string Seconds(double t) {
    std::string text = std::to_string(t);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

void DialogNotificationReceiver::Construct(std::shared_ptr<Di::SignalBus> signals,
                                           Di::Optional<DialogPlayer> dialogPlayer, Di::Optional<PlayerRecord> player) {
    signals_ = std::move(signals);
    dialogPlayer_ = std::move(dialogPlayer);
    player_ = std::move(player);
}

CutsceneTimeline* DialogNotificationReceiver::Timeline() const {
    return Owner() ? Owner()->GetComponent<CutsceneTimeline>() : nullptr;
}

const DialogNotificationReceiver::Marker* DialogNotificationReceiver::CurrentPausePoint() const {
    return pauseIndex_ < static_cast<int>(pauseMarkers_.size()) ? pauseMarkers_[static_cast<std::size_t>(pauseIndex_)]
                                                                : nullptr;
}

void DialogNotificationReceiver::Start() {
    auto* timeline = Timeline();
    if (timeline) {
        for (const auto& marker : timeline->Markers) {
            if (marker.Kind == CutsceneTimeline::MarkerKind::Start) startMarkers_.push_back(&marker);
            if (marker.Kind == CutsceneTimeline::MarkerKind::Pause) pauseMarkers_.push_back(&marker);
        }
        timeline->OnNotify = [this](const Marker& marker) { OnNotify(marker); };
    }
    if (!timeline || pauseMarkers_.empty()) {
        Engine::Log::Error("[Cutscene] " + Owner()->Path() + " has no pause marker: the cutscene ends");
        EndCutscene();
        return;
    }
    pauseIndex_ = 0;
    if (auto* tap = TapTarget.Get()) {
        tap->Owner()->SetActive(true);
        tap->onClick.AddListener([this, alive = std::weak_ptr<void>(Lifetime())] {
            if (!alive.expired() && listening_) OnTouch();
        });
        listening_ = true;
    }
    if (signals_) {
        std::weak_ptr<void> alive = Lifetime();
        subscriptions_.push_back(signals_->Subscribe<DialogAdvanceSignal>([this] { AdvanceCutscene(); }, alive));
        subscriptions_.push_back(
            signals_->Subscribe<DialogStepSignal>([this](const DialogStepSignal& s) { DialogStep(s); }, alive));
    }
}

void DialogNotificationReceiver::OnDestroy() {
    subscriptions_.clear();
    listening_ = false;
}

void DialogNotificationReceiver::OnNotify(const Marker& marker) {
    if (ended_) return;
    const double t = marker.Time;
    Engine::Log::Info(std::string("Notify ") + marker.Id() + " " + Seconds(t));
    const Marker* pause = CurrentPausePoint();
    const double pauseTime = pause ? pause->Time : 0;
    switch (marker.Kind) {
        case CutsceneTimeline::MarkerKind::Start:
            if (t >= pauseTime) Engine::Log::Error(" " + Seconds(t) + " is Too far ahead of " + Seconds(pauseTime));
            if (!starts_.count(t) && t <= pauseTime) {
                loopbackTime_ = t;
                Engine::Log::Warning("Add start point for time " + Seconds(t));
                starts_[t] = &marker;
            }
            break;
        case CutsceneTimeline::MarkerKind::Pause:
            // A later pause marker than the current one takes its place.
            for (std::size_t i = static_cast<std::size_t>(pauseIndex_); i < pauseMarkers_.size(); ++i)
                if (pauseMarkers_[i] == &marker && t > pauseTime) pauseIndex_ = static_cast<int>(i);
            if (auto* timeline = Timeline()) timeline->SetTime(loopbackTime_);
            break;
        case CutsceneTimeline::MarkerKind::Dialog:
            if (playbackIndex_ != 0 || starts_.count(t) || (dialogPlayer_ && dialogPlayer_->IsPlaying())) break;
            Engine::Log::Info("Dialog Start");
            starts_[t] = &marker;
            if (dialogPlayer_) dialogPlayer_->Play(marker.PlayDialogId, true, false);
            break;
    }
}

void DialogNotificationReceiver::OnTouch() {
    if (signals_) signals_->Fire(DialogAdvanceSignal{.IsCutsceneMode = false});
}

void DialogNotificationReceiver::AdvanceCutscene() {
    if (ended_) return;
    Engine::Log::Info("Advance cutscene");
    auto* timeline = Timeline();
    if (!timeline || !timeline->IsValid()) return;
    const int step = std::max(1, static_cast<int>(starts_.size()));
    Engine::Log::Info("Start point increment " + std::to_string(step));
    playbackIndex_ += step;
    starts_.clear();
    // Past the last start or pause marker there is nothing to play: the cutscene ends.
    if (playbackIndex_ - 1 >= static_cast<int>(startMarkers_.size()) ||
        pauseIndex_ + 1 >= static_cast<int>(pauseMarkers_.size())) {
        Engine::Log::Error("[Cutscene] " + Owner()->Path() + ": tap " + std::to_string(playbackIndex_) +
                           " has no start or pause marker left: the cutscene ends");
        EndCutscene();
        return;
    }
    loopbackTime_ = startMarkers_[static_cast<std::size_t>(playbackIndex_ - 1)]->Time;
    timeline->SetTime(loopbackTime_);
    ++pauseIndex_;
    Engine::Log::Info("Setting next pause point to [" + std::to_string(pauseIndex_) + "] " +
                      Seconds(pauseMarkers_[static_cast<std::size_t>(pauseIndex_)]->Time));
}

void DialogNotificationReceiver::DialogStep(const DialogStepSignal& step) {
    if (!step.IsTutorialActive && step.IsCutsceneMode) EndCutscene();
}

void DialogNotificationReceiver::EndCutscene() {
    if (ended_) return;
    ended_ = true;
    listening_ = false;
    if (auto* tap = TapTarget.Get()) tap->Owner()->SetActive(false);
    playbackIndex_ = 0;
    Owner()->SetActive(false);
    if (player_) {
        player_->Data().IsIntroCompleted = true;
        player_->ForceSave();
    }
    // The dialog's start hid the HUD; the cutscene's end brings it back.
    if (signals_) signals_->Fire(CutsceneVisibilitySignal{.IsPlaying = false});
}

}  // namespace Pebblefen::Tasks
