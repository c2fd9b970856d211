/*
 * Runs the tutorials: it picks a phase, walks its steps one at a time and saves the progress. A
 * loaded world calls Initialize, which hands the container to the factories and starts
 * SelectionLoop; that loop resumes a saved phase or waits for a new one, then awaits
 * StartTutorialAsync. Each step passes through start or skip, dialog, input blocking, actions and
 * completion, and AdvanceTutorialStep moves the saved state on. Both coroutines share
 * currentStep_, the nudge flag and cancelled_. An exception from either ends in SelectionLoop,
 * which releases the step and stops.
 */
#include "tutorial/engine/TutorialConfig.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/cloud/IWorldLoaded.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "tasks/world/TaskRequirementView.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/IAvatarPosition.h"
#include "tutorial/engine/IIslandTestingSwitch.h"
#include "tutorial/engine/ITutorialCamera.h"
#include "tutorial/engine/ITutorialDialogs.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialDefinition.h"
#include "tutorial/engine/TutorialGuideView.h"
#include "tutorial/engine/TutorialSignals.h"
#include "tutorial/engine/TutorialState.h"
#include "ui/ClickBlocker.h"

namespace Pebblefen::Tutorial {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

std::string StepLine(const char* what, TutorialDefinition& d, const TutorialStep& step, int index) {
    return std::string(what) + ": " + d.Name() + " " + step.Name() + " (" + std::to_string(index) + ")";
}

}  // namespace

// Services fetched with TryResolve (camera, avatar, testing and holds) may be null, and each use
// below checks for that; the others are used unchecked. The container is kept as a plain pointer,
// so it has to outlive this object's use of it.
std::shared_ptr<TutorialConfig> TutorialConfig::Create(Di::Container& c) {
    Services s;
    s.dialogs = c.Resolve<ITutorialDialogs>();
    s.camera = c.TryResolve<ITutorialCamera>();
    s.signals = c.Resolve<Di::SignalBus>();
    s.tutorialState = c.Resolve<StateRecord>();
    s.coreSettings = c.Resolve<SettingsRecord>();
    s.analytics = c.Resolve<Core::ISendAnalyticsCommand>();
    s.avatar = c.TryResolve<IAvatarPosition>();
    s.definitions = c.ResolveAll<TutorialDefinition>();
    s.triggers = c.Resolve<Tutorial::Triggers>();
    s.actions = c.Resolve<Tutorial::Actions>();
    s.find = c.Resolve<Tutorial::Find>();
    s.testing = c.TryResolve<IIslandTestingSwitch>();
    s.runtime = c.Resolve<Engine::Runtime>();
    s.worldLoaded = c.Resolve<Data::IWorldLoaded>();
    s.holds = c.TryResolve<TutorialHolds>();
    s.container = &c;
    return std::make_shared<TutorialConfig>(std::move(s));
}

TutorialConfig::TutorialConfig(Services services) : s_(std::move(services)) {
    // The handlers capture this, so their subscriptions are kept in members and must not outlive
    // the object.
    nudged_ = s_.signals->Subscribe<TutorialNudgeSignal>([this] { Nudge(); });
    // The task window's completion hands the step on at once.
    if (s_.signals->IsDeclared<Tasks::TaskRequirementView::CompletingSignal>())
        taskCompleting_ = s_.signals->Subscribe<Tasks::TaskRequirementView::CompletingSignal>([this] { Nudge(); });
    worldLoaded_ = s_.worldLoaded->OnWorldLoaded([this] { Initialize(); });
}

TutorialConfig::~TutorialConfig() = default;

TutorialState& TutorialConfig::State() const { return s_.tutorialState->Data(); }

double TutorialConfig::Now() const { return s_.runtime->GetTime().fixedTime; }

void TutorialConfig::Initialize() {
    // Later world loads do nothing once the loop has been started. On a testing island the method
    // returns before the flag is set, so a later load of a normal world can still start the
    // tutorials.
    if (isInitialized_ || (s_.testing && s_.testing->IsTestingIsland())) return;
    isInitialized_ = true;
    cancelled_ = false;
    HidePointers();
    // Before any definition is asked for its phase.
    if (s_.container) {
        // The factories throw or fail without their container, and SelectionLoop builds phases as
        // soon as it asks a definition for one, so all three must be stored before the loop
        // starts.
        s_.triggers->Store(*s_.container, *s_.container);
        s_.actions->Store(*s_.container);
        s_.find->Store(*s_.container);
    }
    s_.runtime->Scheduler().Start(SelectionLoop(), alive_, "TutorialConfig.Selection");
}

// Only raises a flag; the coroutines notice it at their own checks and then return.
void TutorialConfig::Dispose() { cancelled_ = true; }

// Fills latest_ with the newest version of each tutorial, highest priority first. Given A version
// 1, B version 1 and A version 3, order becomes A, B, highest holds 3 and 1, and latest_ starts as
// A3, B1 before sorting.
void TutorialConfig::BuildLatest() {
    // Groups by name in order of first appearance, each keeping its highest version.
    std::vector<std::string> order;
    std::map<std::string, int> highest;
    for (const auto& d : s_.definitions) {
        const std::string& name = d->Name();
        auto [it, added] = highest.try_emplace(name, d->Version());
        if (added)
            order.push_back(name);
        else
            it->second = std::max(it->second, d->Version());
    }
    latest_.clear();
    for (const auto& name : order)
        for (const auto& d : s_.definitions)
            if (d->Name() == name && d->Version() == highest[name]) latest_.push_back(d);
    // The sort is stable so that tutorials of equal priority keep the order in which their names
    // were registered; an ordinary sort could change which one starts first.
    std::stable_sort(latest_.begin(), latest_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

bool TutorialConfig::IsStarted(TutorialDefinition& d) const {
    const auto& started = State().TutorialPhasesStarted;
    // A saved entry may be the bare name or the name with its version. A bare name counts as
    // started for every version of that tutorial, a versioned entry only for its own.
    return Contains(started, d.Name()) || Contains(started, TutorialState::CreatePhaseString(d.Name(), d.Version()));
}

// Keeps the priority order of latest_, which SelectionLoop relies on when it takes the first one
// ready. A repeatable definition is listed even after it has been started.
std::vector<std::shared_ptr<TutorialDefinition>> TutorialConfig::GetUnstartedDefinitions() const {
    std::vector<std::shared_ptr<TutorialDefinition>> out;
    for (const auto& d : latest_)
        if (!IsStarted(*d) || d->IsRepeatable()) out.push_back(d);
    return out;
}

Async::Task<void> TutorialConfig::SelectionLoop() {
    auto& scheduler = s_.runtime->Scheduler();
    try {
        BuildLatest();
        for (;;) {
            if (cancelled_) break;
            auto& state = State();
            const bool anyRepeatable =
                std::any_of(latest_.begin(), latest_.end(), [](const auto& d) { return d->IsRepeatable(); });
            if (state.TutorialPhasesCompleted.size() >= latest_.size() && !anyRepeatable) break;
            if (state.CurrentTutorialPhaseName) {
                std::shared_ptr<TutorialDefinition> running;
                // Searches all definitions, not just latest_, so a player saved in the middle of
                // an older version can still finish it.
                for (const auto& d : s_.definitions)
                    if (d->Name() == *state.CurrentTutorialPhaseName &&
                        d->Version() == state.CurrentTutorialPhaseVersion) {
                        running = d;
                        break;
                    }
                if (!running) {
                    // An update removed or renumbered the phase this player was in: drop it
                    // rather than stop every tutorial at every start.
                    Engine::Log::Error("[TutorialConfig] The saved tutorial phase " + *state.CurrentTutorialPhaseName +
                                       " with version " + std::to_string(state.CurrentTutorialPhaseVersion) +
                                       " matches no tutorial; it is dropped");
                    // Both names are cleared and saved before going round again; otherwise the
                    // next pass, or the next start of the game, would meet the same unknown phase.
                    state.CurrentTutorialPhaseName.reset();
                    state.CurrentTutorialStepName.reset();
                    s_.tutorialState->ForceSave();
                    continue;
                }
                co_await StartTutorialAsync(*running);
                continue;
            }
            auto unstarted = GetUnstartedDefinitions();
            if (unstarted.empty()) break;
            // Captures unstarted by reference, which works because the list lives in this
            // coroutine's frame across the wait. It also returns true on cancellation, so that the
            // wait can end.
            auto mayStart = [this, &unstarted] {
                if (cancelled_) return true;
                for (const auto& d : unstarted)
                    if (d->Phase().StepAt(0).IsStarted()) return true;
                return false;
            };
            co_await scheduler.WaitUntil(mayStart);
            if (cancelled_) break;
            std::shared_ptr<TutorialDefinition> chosen;
            // The conditions are asked again after the wait, and the first ready one in priority
            // order wins. If none is ready any more, chosen stays null and the loop starts over.
            for (const auto& d : unstarted)
                if (d->Phase().StepAt(0).IsStarted()) {
                    chosen = d;
                    break;
                }
            if (chosen) co_await StartTutorialAsync(*chosen);
        }
    } catch (const std::exception& e) {
        // Errors from a step, its finders or its actions all arrive here. The loop is already
        // left, so no further tutorial is chosen; what remains is to give the player back the
        // inputs that the step had blocked. currentStep_ is still null if the failure came before
        // the first step.
        Engine::Log::Exception(e, "TutorialConfig");
        Engine::Log::Error("Error on tutorial step " + (currentStep_ ? currentStep_->Name() : std::string()));
        ReleaseStep();
        if (s_.holds) s_.holds->Release();
    }
    stopped_ = true;
}

// Runs one phase from its current step to its end. Returning without cancellation means
// CompleteTutorial has cleared the current phase, which is what lets SelectionLoop go on to choose
// another.
Async::Task<void> TutorialConfig::StartTutorialAsync(TutorialDefinition& d) {
    auto& scheduler = s_.runtime->Scheduler();
    auto agreed = [this] { return s_.coreSettings->Data().AgreedToPrivacyPolicy; };
    co_await scheduler.WaitUntil(agreed);

    auto& state = State();
    // A phase that is started already skips this block and goes on at its saved step. A repeatable
    // one always enters it, so even when resumed from a save it begins again at step 0 and adds
    // another started entry.
    if (!IsStarted(d) || d.IsRepeatable()) {
        if (d.IsRepeatable()) d.ResetForReplay();
        state.TutorialPhasesStarted.push_back(TutorialState::CreatePhaseString(d.Name(), d.Version()));
        state.CurrentTutorialPhaseName = d.Name();
        state.CurrentTutorialPhaseVersion = d.Version();
        state.CurrentTutorialStepName = d.Phase().StepAt(0).Name();
        Send(ToString(Core::PebblefenEvents::TutorialStarted), d, nullptr, 0);
    }
    // Taken only after ResetForReplay, so that the reference and the step pointers drawn from it
    // belong to the phase as it is after the reset.
    TutorialPhase& phase = d.Phase();
    const std::string stepName = state.CurrentTutorialStepName.value_or("");
    // A step name that the phase no longer has, or an absent one read as an empty string, gives a
    // negative index. The phase is then closed as complete, since there is no place to resume
    // from.
    int i = phase.IndexOf(stepName);
    if (i < 0) {
        Engine::Log::Warning("Active tutorial step " + stepName + " not found.  Marking tutorial " + d.Name() +
                             " as complete");
        CompleteTutorial(d);
        co_return;
    }
    // Ends after more than ShortTime since lastTime_, or at once on a nudge. lastTime_ therefore
    // has to be set just before each wait that uses it.
    auto pause = [this] { return Now() - lastTime_ > ShortTime || tutorialNudge_; };
    auto pauseOrEnd = [this] { return Now() - lastTime_ > ShortTime || tutorialNudge_ || cancelled_; };
    auto startOrSkip = [this] { return currentStep_->IsSkipped() || currentStep_->IsStarted() || cancelled_; };
    auto textComplete = [this] { return TextComplete(); };
    for (;;) {
        if (i >= static_cast<int>(phase.StepCount())) {
            CompleteTutorial(d);
            co_return;
        }
        if (cancelled_) co_return;
        lastTime_ = Now();
        co_await scheduler.WaitUntil(pause);

        currentStep_ = &phase.StepAt(static_cast<std::size_t>(i));
        Engine::Log::Info("Current Tutorial Step: " + d.Name() + " " + currentStep_->Name() + " (" + std::to_string(i) +
                          ")");
        SetPopupPermissions(phase);
        if (!currentStep_->IsStarted()) {
            s_.dialogs->CloseBox();
            Engine::Log::Info("Waiting for step to start");
        }
        co_await scheduler.WaitUntil(startOrSkip);
        Engine::Log::Info("Step started");
        if (cancelled_) co_return;
        // Skipping is tested after the wait and wins when a step is both started and skipped. A
        // skipped step still goes through AdvanceTutorialStep, so it is reported and recorded like
        // a finished one, but its dialog, blocking and actions never run.
        if (currentStep_->IsSkipped()) {
            i = AdvanceTutorialStep(d, i);
            continue;
        }
        Engine::Log::Info(StepLine("Starting Tutorial Step", d, *currentStep_, i));
        IsStepActive = true;
        // The dialog has to finish before inputs are blocked, the camera moves and the actions
        // run. The actions are awaited too, so completion is first looked at after the last one
        // has ended.
        PlayTutorialDialog();
        co_await scheduler.WaitUntil(textComplete);

        SetInputs(true);
        SnapCamera();
        ShowGuideText();
        co_await TutorialActions();

        for (;;) {
            if (cancelled_) co_return;
            if (currentStep_->IsCompleted() && TextComplete()) {
                SetInputs(false);
                i = AdvanceTutorialStep(d, i);
                // Clears a nudge that ended this step; left set, it would also cut short the pause
                // before the next one.
                tutorialNudge_ = false;
                break;
            }
            // Sent again at every look while the step is open, with positions found anew, so a
            // pointer can follow a target that moves or appears late.
            ShowPointers();
            lastTime_ = Now();
            co_await scheduler.WaitUntil(pauseOrEnd);
            // A nudge asks for one early look, not for a look every frame: a step that is
            // complete while a dialog still plays (a task's completion dialog) waits the short
            // time between looks instead of spinning within the frame.
            tutorialNudge_ = false;
        }
    }
}

// Closes the step at index and returns the next index. In a phase of three steps, index 1 stores
// the name of step 2 and returns 2; index 2 stores no new name and returns 3, which equals
// StepCount and makes the caller complete the phase.
int TutorialConfig::AdvanceTutorialStep(TutorialDefinition& d, int index) {
    IsStepActive = false;
    TutorialPhase& phase = d.Phase();
    const TutorialStep& ended = phase.StepAt(static_cast<std::size_t>(index));
    Send(ToString(Core::PebblefenEvents::TutorialStep), d, &ended, index);
    auto& state = State();
    state.CurrentTextIndex = 0;
    state.LastStepCompletedName = currentStep_ ? currentStep_->Name() : ended.Name();
    state.LastStepCompletedTime = std::chrono::time_point_cast<std::chrono::milliseconds>(s_.runtime->Clock().UtcNow());
    if (s_.avatar) state.LastPlayerPos = s_.avatar->AvatarPosition();
    RecordCompletedTutorialStep(d, index);
    if (index + 1 < static_cast<int>(phase.StepCount()))
        state.CurrentTutorialStepName = phase.StepAt(static_cast<std::size_t>(index + 1)).Name();
    // A step that skips saving has still changed the state in memory, so its progress is written
    // with the next save. If the game ends before that, the player resumes from the last saved
    // step.
    if (!(currentStep_ ? currentStep_->SkipSaving() : ended.SkipSaving())) s_.tutorialState->ForceSave();
    s_.signals->Fire(HideTutorialHighlightSignal{});
    HidePointers();
    HideTextHint();
    return index + 1;
}

void TutorialConfig::RecordCompletedTutorialStep(TutorialDefinition& d, int index) {
    // Indexing the map creates an empty list for a phase's first finished step. The key holds the
    // version, so the steps of two versions are kept apart.
    State().TutorialStepsCompleted[TutorialState::CreatePhaseString(d.Name(), d.Version())].push_back(
        d.Phase().StepAt(static_cast<std::size_t>(index)).Name());
}

void TutorialConfig::CompleteTutorial(TutorialDefinition& d) {
    auto& state = State();
    const std::string phaseString = TutorialState::CreatePhaseString(d.Name(), d.Version());
    // Both forms of the entry are checked, as in IsStarted. A repeated completion of a phase that
    // is not repeatable is logged, but the rest of the method still runs, so the current phase
    // gets cleared in that case too.
    const bool already =
        Contains(state.TutorialPhasesCompleted, d.Name()) || Contains(state.TutorialPhasesCompleted, phaseString);
    if (already && !d.IsRepeatable())
        Engine::Log::Error("Tutorial phase " + d.Name() + " with version " + std::to_string(d.Version()) +
                           " already marked as completed");
    // Adds a phase only once, so replays of a repeatable tutorial do not lengthen the list whose
    // size SelectionLoop compares with latest_.
    if (!Contains(state.TutorialPhasesCompleted, phaseString)) state.TutorialPhasesCompleted.push_back(phaseString);
    // SelectionLoop resumes whatever phase is named here, so the name must be gone before this
    // method returns or the same phase would run again.
    state.CurrentTutorialPhaseName.reset();
    state.CurrentTutorialStepName.reset();
    Send(ToString(Core::PebblefenEvents::TutorialComplete), d, nullptr, 0);
    Engine::Log::Warning("Tutorial Complete!");
    s_.dialogs->CloseBox();
    s_.signals->Fire(TutorialCompleteSignal{});
    s_.tutorialState->ForceSave();
}

// Events about a whole phase pass a null step, and then index is ignored; only step events carry
// the Step and Value parameters.
void TutorialConfig::Send(const char* event, TutorialDefinition& d, const TutorialStep* step, int index) {
    Framework::Core::EventParameters parameters{{"Phase", d.Name()}, {"Version", std::to_string(d.Version())}};
    if (step) {
        parameters.emplace_back("Step", step->Name());
        parameters.emplace_back("Value", std::to_string(index));
    }
    s_.analytics->Invoke(std::string_view(event), parameters);
}

void TutorialConfig::SetPopupPermissions(const TutorialPhase& phase) {
    // Only ever switched on: the update prompt may show from then on.
    if (!currentStep_->IsPopupAllowed() && !phase.IsPopupAllowed()) return;
    s_.coreSettings->Data().AllowPopups = true;
    s_.coreSettings->ForceSave();
}

bool TutorialConfig::TextComplete() const { return s_.dialogs->IsComplete() && !s_.dialogs->IsPlaying(); }

void TutorialConfig::PlayTutorialDialog() {
    if (!currentStep_->DialogName().empty())
        s_.dialogs->Play(currentStep_->DialogName(), currentStep_->DialogOverlayColor());
}

void TutorialConfig::SetInputs(bool blocked) {
    // Set before the finders run: if one of them throws halfway through blocking, ReleaseStep
    // still knows that there may be inputs to unblock.
    blockedByStep_ = blocked;
    for (const auto& finder : currentStep_->Blocked()) SetInput(*finder, blocked);
}

void TutorialConfig::SetInput(ObjectFinder& finder, bool blocked) {
    // An object that cannot be found is passed over without an error. On one that has both
    // components the Button is used and the ClickBlocker left alone; the two flags have opposite
    // senses, hence the negation for the button.
    auto* object = finder.GetObject();
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>())
        button->interactable = !blocked;
    else if (auto* blocker = object->GetComponent<Ui::ClickBlocker>())
        blocker->IsClickBlocked = blocked;
    else
        Engine::Log::Error("No ClickBlocker component found on " + object->Name());
}

void TutorialConfig::SnapCamera() {
    if (!currentStep_->SnapCameraTo()) return;
    const auto p = currentStep_->SnapCameraTo()->GetPosition();
    // Only x and y come from the finder; z is fixed at -10, whatever depth the target has.
    if (s_.camera) s_.camera->MoveTo({p.x, p.y, -10}, 1, {}, "TutorialStep");
}

// New text wins over clearing. A step with no text and no clear flag sends nothing, so the guide
// text of an earlier step stays up.
void TutorialConfig::ShowGuideText() {
    if (!currentStep_->TutorialGuideText().empty())
        s_.signals->Fire(TutorialGuideView::ShowSignal{currentStep_->TutorialGuideText()});
    else if (currentStep_->ClearGuideText())
        s_.signals->Fire(TutorialGuideView::ClearSignal{});
}

void TutorialConfig::ShowPointers() {
    for (const auto& pointer : currentStep_->Pointers()) {
        if (pointer.Type == TutorialPointerType::None) continue;
        ShowPointerSignal signal;
        signal.PointerType = pointer.Type;
        signal.Delay = pointer.Delay;
        try {
            // The position comes first because the screen position is worked out from it. If the
            // second call throws, the signal still goes out with the found position, a default
            // screen position and no parent.
            signal.Position = pointer.PositionFinder->GetPosition();
            signal.ScreenPosition = pointer.PositionFinder->GetScreenPosition(signal.Position);
            if (pointer.ParentFinder) signal.Parent = pointer.ParentFinder->GetObject();
        } catch (const std::exception&) {
            // What was found before the error stands; the step goes on.
            HidePointers();
            signal.Parent = nullptr;
        }
        s_.signals->Fire(signal);
    }
}

void TutorialConfig::HidePointers() { s_.signals->Fire(HidePointerSignal{}); }

void TutorialConfig::HideTextHint() { s_.signals->Fire(TextHintController::HideSignal{}); }

Async::Task<void> TutorialConfig::TutorialActions() {
    // Actions run strictly one after another. If one throws, the rest are not started and the
    // error travels up to SelectionLoop.
    for (const auto& action : currentStep_->Actions()) co_await action->Invoke();
}

// Undoes what a failed step left behind, and is called only from the error path of SelectionLoop.
// The two flags say how far the step got: one that failed before its dialog has neither set, so
// nothing is done for it.
void TutorialConfig::ReleaseStep() {
    if (!currentStep_) return;
    if (blockedByStep_) {
        blockedByStep_ = false;
        // Each object on its own: one finder failing again leaves the others unblocked.
        for (const auto& finder : currentStep_->Blocked()) {
            try {
                SetInput(*finder, false);
            } catch (const std::exception& e) {
                Engine::Log::Exception(e, "TutorialConfig.ReleaseStep");
            }
        }
    }
    // Hides the same three things as AdvanceTutorialStep, but leaves the saved state alone, so the
    // step is still the current one when the tutorials next start.
    if (IsStepActive) {
        IsStepActive = false;
        s_.signals->Fire(HideTutorialHighlightSignal{});
        HidePointers();
        HideTextHint();
    }
}

}  // namespace Pebblefen::Tutorial
