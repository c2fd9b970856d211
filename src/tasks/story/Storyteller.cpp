/*
 * Drives the story from a one-second step, from signals and from taps on the side tab, all hooked
 * up in Initialize. The step, UpdateStoryEvents, places characters through StoryDataPreview and
 * rebuilds unread_, which feeds the tab and which PlayNextUnreadDialog takes from the front.
 * playingUnread_ stands between the two: while it is set, the step leaves the list alone and a
 * second playback does not start. Completed tasks take a separate path to CheckEndOfStory, which
 * decides whether the end screen is due.
 */
#include "tasks/story/Storyteller.h"

#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/AreaData.h"
#include "data/GameData.h"
#include "data/StoryEvent.h"
#include "data/records/SettingsState.h"
#include "data/records/TaskState.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/QuestionPopupView.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/ContentEndView.h"
#include "tasks/CleanupAnimationTaskTrigger.h"
#include "tasks/ITaskCamera.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskRegistry.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/dialog/DialogSignals.h"
#include "tasks/story/NpcPositionTaskTrigger.h"
#include "tasks/story/StoryDataPreview.h"
#include "ui/SignalView.h"
#include "ui/TabManager.h"

namespace Pebblefen::Tasks {

Storyteller::Storyteller(std::shared_ptr<Di::SignalBus> signals,
                         std::shared_ptr<Framework::Core::IntervalTimers> timers, Di::Optional<TaskRegistry> registry,
                         std::shared_ptr<StoryDataPreview> preview, std::shared_ptr<DialogPlayer> dialogPlayer,
                         std::shared_ptr<Data::IStoryDataLoader> story, Di::Optional<TaskRecord> taskState,
                         Di::Optional<SettingsRecord> settings, std::shared_ptr<Async::Scheduler> scheduler,
                         Di::Optional<Core::IServerSettings> serverSettings, Di::Optional<Ui::TabManager> tabs,
                         Di::Optional<ITaskCamera> camera, Di::Optional<Data::GameData> gameData,
                         Di::Optional<Core::ISendAnalyticsCommand> analytics)
    : signals_(std::move(signals)),
      timers_(std::move(timers)),
      registry_(std::move(registry)),
      preview_(std::move(preview)),
      dialogPlayer_(std::move(dialogPlayer)),
      story_(std::move(story)),
      taskState_(std::move(taskState)),
      settings_(std::move(settings)),
      scheduler_(std::move(scheduler)),
      serverSettings_(std::move(serverSettings)),
      tabs_(std::move(tabs)),
      camera_(std::move(camera)),
      gameData_(std::move(gameData)),
      analytics_(std::move(analytics)) {}

// Dispose may already have run by now; a second call finds no subscriptions and a zero tick_, and
// does nothing.
Storyteller::~Storyteller() { Dispose(); }

void Storyteller::Initialize() {
    // A shared_ptr must already own this object, so Initialize cannot be called from the
    // constructor: weak_from_this would be empty, and the timer and tab handlers below would treat
    // the Storyteller as gone.
    std::weak_ptr<void> alive = weak_from_this();
    subscriptions_.push_back(signals_->Subscribe<TaskMarker::TaskCompletedSignal>(
        [this](const TaskMarker::TaskCompletedSignal& s) { CheckEndOfStory(s.TaskId); }, alive));
    subscriptions_.push_back(signals_->Subscribe<DialogFocusSignal>(
        [this](const DialogFocusSignal& s) { FocusCameraOnNpc(s.Character); }, alive));
    if (timers_)
        tick_ = timers_->AddOnOneSecond([this, alive] {
            if (!alive.expired()) UpdateStoryEvents();
        });
    if (tabs_) {
        tabs_->RegisterTab(TabId, gameData_ ? gameData_->UnreadDialogIcon : std::string(), false,
                           Ui::TabManager::TabSide::Left);
        tabs_->AddClickHandler(TabId, [this, alive] {
            if (!alive.expired()) TabClick();
        });
        tabRegistered_ = true;
    }
}

void Storyteller::Dispose() {
    subscriptions_.clear();
    if (timers_ && tick_) timers_->RemoveOnOneSecond(tick_);
    tick_ = 0;
}

void Storyteller::UpdateStoryEvents() {
    // A running dialog or completion holds back the whole step, so characters are not moved in the
    // middle of it. playingUnread_ also covers the camera move before an unread dialog starts,
    // when IsPlaying is not yet true.
    if (!registry_ || !taskState_ || !settings_ || playingUnread_ || dialogPlayer_->IsPlaying() ||
        registry_->CompletionInProgress() > 0)
        return;
    // The list is built anew at each step, so a dialog seen elsewhere drops out by its visit
    // count, and the marker and event pointers are renewed.
    unread_.clear();
    unreadNames_.clear();
    events_ = story_->StoryEvents();
    for (const Data::StoryEvent* event : events_) {
        TaskMarker* marker = registry_->FindMarker(event->TaskId());
        if (!marker || !marker->Owner()) continue;
        const bool completed = marker->IsCompleted();
        // An inactive marker rules out an unfinished task only; a completed one still counts, as
        // its placements and unread dialogs remain valid.
        if (!marker->Owner()->ActiveInHierarchy() && !completed) continue;
        if (completed) CheckUnread(*marker, *event);
        SetNpcPositions(*event, *marker, completed);
    }
    UpdateUnreadTab();
}

void Storyteller::CheckUnread(TaskMarker& marker, const Data::StoryEvent& event) {
    // The clean-up triggers the completion ran, whichever of the marker's lists holds them.
    for (auto* list : {&marker.completionTriggers, &marker.otherTriggers})
        for (auto& ref : *list) {
            auto* trigger = dynamic_cast<CleanupAnimationTaskTrigger*>(ref.Get());
            if (!trigger) continue;
            for (const std::string* dialog : {&trigger->PreCompletionDialog, &trigger->CompletionDialog}) {
                if (dialog->empty() || dialogPlayer_->GetVisitCount(*dialog) != 0) continue;
                // The same dialog can be reached through both lists or through another task. The
                // first find is kept, so the number on the tab counts distinct dialogs.
                if (!unreadNames_.insert(*dialog).second) {
                    Engine::Log::Error("[Storyteller] The dialog " + *dialog + " is listed twice");
                    continue;
                }
                unread_.push_back({*dialog, &marker, &event});
            }
        }
}

void Storyteller::SetNpcPositions(const Data::StoryEvent& event, TaskMarker& marker, bool completed) {
    activationGuids_.clear();
    // PlaceNpcs returns before it uses the ids when the event has no trigger positions, so the
    // search through the triggers is skipped.
    if (!event.TriggerPositions.empty())
        for (auto& ref : marker.activationTriggers)
            if (auto* trigger = dynamic_cast<NpcPositionTaskTrigger*>(ref.Get());
                trigger && !trigger->TriggerGuid().empty())
                activationGuids_.insert(trigger->TriggerGuid());
    PlaceNpcs(event, completed, activationGuids_, *preview_);
}

// Order matters, as a later placement of the same character overrides an earlier one. Take trigger
// placements A, in activationGuids, and B, not in it: an unfinished task applies the event's
// characters, then A; a completed one applies the characters, A, then B.
void Storyteller::PlaceNpcs(const Data::StoryEvent& event, bool completed, const std::set<std::string>& activationGuids,
                            StoryDataPreview& preview) {
    for (const auto& location : event.Npcs) ApplyNpcLocation(location, preview);
    if (event.TriggerPositions.empty()) return;
    for (const auto& position : event.TriggerPositions)
        if (position.Location.NpcWorldState && activationGuids.count(position.TriggerGuid))
            ApplyNpcLocation(position.Location, preview);
    if (!completed) return;
    // SetNpcPositions leaves empty ids out of the set, so a placement with an empty id is applied
    // here, after completion.
    for (const auto& position : event.TriggerPositions)
        if (position.Location.NpcWorldState && !activationGuids.count(position.TriggerGuid))
            ApplyNpcLocation(position.Location, preview);
}

void Storyteller::ApplyNpcLocation(const Data::StoryNpcLocation& location, StoryDataPreview& preview) {
    if (!preview.ApplyNpcLocation(location))
        Engine::Log::Error("No npc found in scene matching " + Data::ToString(location.Npc));
}

void Storyteller::UpdateUnreadTab() {
    if (!tabs_ || !tabRegistered_) return;
    if (!settings_->Data().IsPastDialogTabEnabled || unread_.empty()) {
        tabs_->HideTab(TabId);
        return;
    }
    tabs_->ShowTab(TabId);
    std::string icon;
    if (gameData_)
        for (const auto& npc : gameData_->NpcData)
            if (npc.NpcId == Data::DialogCharacter::CafePlayer) icon = npc.Icon;
    if (icon.empty()) {
        // No entry for the player: the tab keeps its unread-dialog icon.
        if (!warnedNoPlayerIcon_) Engine::Log::Error("[Storyteller] The game data has no CafePlayer icon");
        // This method runs again at each step, so the flag keeps the error to one log line for
        // each Storyteller.
        warnedNoPlayerIcon_ = true;
    } else {
        tabs_->SetTabImage(TabId, icon);
    }
    tabs_->SetLabel(TabId, std::to_string(unread_.size()) + " New");
    tabs_->SetNotificationActive(TabId, false);
    tabs_->SetSecondaryImage(TabId, gameData_ ? gameData_->UnreadDialogIcon : std::string(), Engine::Color::Clear());
}

void Storyteller::TabClick() {
    if (!taskState_ || !settings_) return;
    // The popup's callbacks hold a weak pointer: an open question does not keep the Storyteller
    // alive, and an answer given after it is gone does nothing.
    std::weak_ptr<Storyteller> weak = weak_from_this();
    // UnreadPrompt means the question was already shown once, so the tap plays the next dialog
    // straight away.
    if (taskState_->Data().UnreadPrompt) {
        scheduler_->Start(PlayNextUnreadDialog(), weak_from_this(), "Storyteller.PlayNextUnreadDialog");
        return;
    }
    Framework::Ui::QuestionPopupView::ShowSignal question;
    question.Message = PromptMessage;
    question.YesButtonText = PromptYes;
    question.NoButtonText = PromptNo;
    question.YesButtonState = Framework::Ui::QuestionPopupView::PositiveState;
    question.NoButtonState = Framework::Ui::QuestionPopupView::PositiveState;
    question.YesCallback = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->SendPrompt("Yes");
        self->scheduler_->Start(self->PlayNextUnreadDialog(), weak, "Storyteller.PlayNextUnreadDialog");
    };
    question.NoCallback = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->SendPrompt("No");
        // Only the setting changes here; the tab itself is hidden by UpdateUnreadTab at the next
        // step.
        self->settings_->Data().IsPastDialogTabEnabled = false;
        self->settings_->ForceSave();
    };
    signals_->Fire(question);
    // Marked when the question is shown, not when it is answered. A player who leaves it
    // unanswered is not asked again, and the next tap plays a dialog.
    taskState_->Data().UnreadPrompt = true;
    taskState_->ForceSave();
}

void Storyteller::SendPrompt(const char* value) {
    if (!analytics_) return;
    Framework::Core::EventParameters parameters{{"Type", "PastDialogTab"}, {"Value", value}};
    analytics_->Invoke(Core::PebblefenEvents::QuestionPrompt, parameters);
}

Async::Task<void> Storyteller::PlayNextUnreadDialog() {
    // Two taps can start this twice before the first run ends; the flag makes the second one
    // return at once.
    if (unread_.empty() || playingUnread_) co_return;
    playingUnread_ = true;
    // This is a copy because the erase below removes the front element while its dialog name is
    // still being compared and used.
    const UnreadDialog entry = unread_.front();
    const std::string taskId = entry.Event ? entry.Event->TaskId() : std::string();
    if (tabs_ && tabRegistered_) {
        tabs_->SetNotificationActive(TabId, false);
        tabs_->HideTab(TabId);
    }
    // unread_ is filled only after UpdateStoryEvents has checked registry_, so registry_ is set
    // here. The marker is looked up again and the stored pointer only compared, never followed; if
    // they differ, the dialog plays without moving the player.
    if (TaskMarker* marker = registry_->FindMarker(taskId); marker && marker == entry.Marker) {
        marker->MovePlayerToTask();
        co_await marker->WaitForCamera("PlayNextUnreadDialog", false);
    }
    dialogPlayer_->Play(entry.Dialog);
    std::erase_if(unread_, [&](const UnreadDialog& d) { return d.Dialog == entry.Dialog; });
    unreadNames_.erase(entry.Dialog);
    // The wait condition holds its own reference to the player, so it can be tested without
    // touching this object.
    auto player = dialogPlayer_;
    auto done = [player] { return !player->IsPlaying(); };
    co_await scheduler_->WaitUntil(done);
    // Cleared only once the dialog has ended, which lets the one-second step rebuild the list and
    // show the tab again.
    playingUnread_ = false;
    // An unset setting reads as an empty string, which would equal an empty task id; the first
    // test prevents that match.
    if (!taskId.empty() && Setting("LastNarrativeTask") == taskId) ShowEndOfContent("EndOfStoryUnread");
}

// There are two ways to end. Without LastNarrativeTask, the story ends when no available card is
// of type Task. With it, the end comes when the completed id equals FirstNoNarrativeTask;
// completedTaskId is not empty by then, so an unset FirstNoNarrativeTask cannot match.
void Storyteller::CheckEndOfStory(const std::string& completedTaskId) {
    if (completedTaskId.empty() || !registry_) return;
    if (Setting("LastNarrativeTask").empty()) {
        for (const auto& [key, card] : registry_->AvailableTasks())
            if (card && card->Type == Orders::TaskCardInfo::TaskType::Task) return;
        ShowEndOfContent("EndOfStory");
        return;
    }
    if (completedTaskId == Setting("FirstNoNarrativeTask")) ShowEndOfContent("EndOfStory");
}

void Storyteller::ShowEndOfContent(const char* reason) {
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::ContentEndView>(),
                                                  .Data = std::any(Rewards::ContentEndView::ContentEndData{})});
    // The screen has been requested by this point, so a missing analytics service costs only the
    // report.
    if (!analytics_) return;
    Framework::Core::EventParameters parameters{{"Type", "Message"}, {"Reason", reason}};
    analytics_->Invoke(Core::PebblefenEvents::ScreenView, parameters);
}

void Storyteller::FocusCameraOnNpc(Data::DialogCharacter npcId) {
    Engine::GameObject* npc = nullptr;
    if (!camera_ || !preview_->TryFindNpc(npcId, npc)) return;
    camera_->MoveTo(Engine::WorldPositionOf(*npc), FocusSeconds, "Storyteller Focus");
}

// A missing settings service and a failed read both give an empty string, which the callers take
// as "not set". No std::exception from the read reaches them.
std::string Storyteller::Setting(const char* key) const {
    if (!serverSettings_) return {};
    try {
        return serverSettings_->GetCachedValue<std::string>(key);
    } catch (const std::exception& e) {
        return {};
    }
}

}  // namespace Pebblefen::Tasks
