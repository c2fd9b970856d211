#include "tasks/dialog/DialogPlayer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/EventAggregator.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/story/ConditionEvaluator.h"
#include "platform/story/InkStory.h"
#include "rewards/IShops.h"
#include "tasks/dialog/DialogStoryLoader.h"
#include "tasks/dialog/IPlayerInput.h"
#include "tasks/dialog/TaskEval.h"

namespace Pebblefen::Tasks {

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

DialogPlayer::DialogPlayer(std::shared_ptr<DialogStoryLoader> loader, std::shared_ptr<TaskEval> taskEval,
                           std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TaskRecord> taskState,
                           std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Data::GameData> gameData,
                           Di::Optional<PlayerRecord> playerState, Di::Optional<GridRecord> gridState,
                           std::shared_ptr<Board::MergeGridCountCache> grid,
                           std::shared_ptr<Data::IDataLoader> definitions, Di::All<Rewards::RewardGranter> granters,
                           std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                           std::shared_ptr<Core::EventAggregator> events, Di::Optional<ITaggedObjects> taggedObjects,
                           Di::Optional<Rewards::IShops> shops, Di::Optional<IPlayerInput> playerInput,
                           Di::Optional<Rewards::IResearchAwards> research)
    : loader_(std::move(loader)),
      taskEval_(std::move(taskEval)),
      signals_(std::move(signals)),
      taskState_(std::move(taskState)),
      scheduler_(std::move(scheduler)),
      analytics_(std::move(analytics)),
      events_(std::move(events)),
      shops_(std::move(shops)),
      playerInput_(std::move(playerInput)),
      conditions_(std::make_unique<::Story::ConditionEvaluator>()),
      presentation_(std::move(gameData), std::move(playerState)),
      functions_(std::make_shared<DialogStoryFunctions>(
          DialogStoryFunctions::Services{.taskEval = taskEval_,
                                         .signals = signals_,
                                         .taskState = taskState_,
                                         .scheduler = scheduler_,
                                         .gridState = std::move(gridState),
                                         .grid = std::move(grid),
                                         .definitions = std::move(definitions),
                                         .granters = std::move(granters),
                                         .taggedObjects = std::move(taggedObjects),
                                         .research = std::move(research)},
          [this] { return currentDialogName_; })) {}

DialogPlayer::~DialogPlayer() = default;

void DialogPlayer::Initialize() {
    // The conditions of choices reach the task queries through the parameter "Task" alone.
    conditions_->AddQuery("Task.IsCompleted",
                          [eval = taskEval_](std::span<const ::Story::ConditionValue> a) -> ::Story::ConditionValue {
                              if (a.size() != 1 || !std::holds_alternative<std::string>(a[0]))
                                  throw ::Story::ConditionError("Task.IsCompleted takes one task id");
                              return eval->IsCompleted(std::get<std::string>(a[0]));
                          });
    conditions_->AddQuery("Task.IsActive",
                          [eval = taskEval_](std::span<const ::Story::ConditionValue> a) -> ::Story::ConditionValue {
                              if (a.size() != 1 || !std::holds_alternative<std::string>(a[0]))
                                  throw ::Story::ConditionError("Task.IsActive takes one task id");
                              return eval->IsActive(std::get<std::string>(a[0]));
                          });
    conditions_->AddQuery("Task.Count",
                          [eval = taskEval_](std::span<const ::Story::ConditionValue> a) -> ::Story::ConditionValue {
                              if (a.size() != 1 || !std::holds_alternative<std::string>(a[0]))
                                  throw ::Story::ConditionError("Task.Count takes one task id");
                              return static_cast<double>(eval->Count(std::get<std::string>(a[0])));
                          });

    story_ = loader_->Story();
    if (story_) {
        std::weak_ptr<DialogPlayer> weak = weak_from_this();
        story_->SetErrorHandler([weak](const std::string& message, ::Story::ErrorType type) {
            auto self = weak.lock();
            Engine::Log::Error("Error in dialog " + (self ? self->currentDialogName_ : std::string()) + ", " +
                               ::Story::ToString(type) + " " + message);
            if (self && type != ::Story::ErrorType::Warning) self->stepFailed_ = true;
        });
    }
    isComplete_ = true;
    if (story_) functions_->Bind(*story_);

    subscriptions_.push_back(
        signals_->Subscribe<DialogChoiceSignal>([this](const DialogChoiceSignal& s) { DialogChoice(s); }));
    subscriptions_.push_back(signals_->Subscribe<DialogSkipSignal>([this] { SkipDialog(); }));
    subscriptions_.push_back(signals_->Subscribe<DialogAdvanceSignal>([this] { AdvanceDialog(); }));
    subscriptions_.push_back(signals_->Subscribe<PlayDialogSignal>(
        [this](const PlayDialogSignal& s) { Play(s.DialogId, false, DefaultOverlayColor, s.ForceSkip); }));
    subscriptions_.push_back(signals_->Subscribe<GoBackSignal>([this] { GoBack(); }));
}

void DialogPlayer::Dispose() {
    subscriptions_.clear();
    if (story_) story_->SetErrorHandler({});
}

// ---- Playing ---------------------------------------------------------------------------------

template <class F>
void DialogPlayer::Guarded(const char* step, F&& body) {
    stepFailed_ = false;
    ended_ = false;
    functions_->ClearShopRequest();
    try {
        body();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[DialogPlayer] ") + step + " of dialog '" + currentDialogName_ +
                           "' failed: " + e.what());
        stepFailed_ = true;
    }
    if (stepFailed_ && !ended_ && !isComplete_) {
        Engine::Log::Error("[DialogPlayer] Ending dialog '" + currentDialogName_ + "' after the error");
        EndDialog();
    }
}

void DialogPlayer::CloseBox() { signals_->Fire(DialogStepSignal{}); }

void DialogPlayer::Play(const std::string& dialogName, bool isCutscene, Data::RgbaColor overlayColor, bool forceSkip) {
    if (dialogName.empty() || !DoesPathExist(dialogName)) {
        Engine::Log::Error("Dialog '" + dialogName + "' does not exist in the story; skipping it.");
        return;
    }
    // Refused before anything changes: a running or closing dialog keeps its skip flag and its
    // presentation, and nothing hears of a start.
    if (isPlaying_ || !isComplete_) {
        Engine::Log::Error("Dialog already playing");
        return;
    }
    presentation_.AllowSkip(forceSkip);
    signals_->Fire(DialogStartedSignal{.IsCutscene = isCutscene});
    presentation_.SetMode(isCutscene, overlayColor);
    currentDialogName_ = dialogName;
    Guarded("Play", [&] {
        if (!loader_->LastJsonState().empty()) loader_->ReloadState();
        if (playerInput_) playerInput_->SetPlayerInputEnabled(false);
        isComplete_ = false;
        presentation_.ClearHistory();
        story_->ChoosePathString(dialogName);
        story_->Continue();
        Send("PlayDialog", "Start");
        if (Interrupted()) return;
        ShowDialog();
    });
    // Ended already (an error, a shop): the box has handed the dialog back or will.
    if (ended_) return;
    isPlaying_ = true;
}

void DialogPlayer::AdvanceDialog() {
    if (isComplete_ || !story_) return;
    Guarded("Advance", [&] {
        if (story_->CanContinue()) {
            PushHistory();
            AdvanceStory();
        } else if (story_->CurrentChoices().empty()) {
            EndDialog();
        }
        // Choices wait: only a choice, back or skip leaves the line.
    });
}

void DialogPlayer::AdvanceStory() {
    do {
        story_->Continue();
        if (Interrupted()) return;
    } while (story_->CanContinue() && IsBlank(story_->CurrentText()) && story_->CurrentChoices().empty());
    if (IsBlank(story_->CurrentText()) && story_->CurrentChoices().empty())
        EndDialog();
    else
        ShowDialog();
}

void DialogPlayer::DialogChoice(const DialogChoiceSignal& signal) {
    if (isComplete_ || !story_) return;
    if (events_)
        events_->BatchEvent(Core::PebblefenEvents::DialogueChoice, signal.Choice.Path + " " + signal.Choice.Text, 1, 0,
                            "None");
    Guarded("Choice", [&] {
        PushHistory();
        story_->ChooseChoiceIndex(signal.Choice.Index);
        AdvanceStory();
    });
}

void DialogPlayer::SkipDialog() {
    if (isComplete_) return;
    Send("SkipDialog", {});
    Guarded("Skip", [&] { EndDialog(); });
}

void DialogPlayer::GoBack() {
    if (isComplete_ || !presentation_.CanGoBack()) return;
    Guarded("Back", [&] {
        story_->LoadStateJson(presentation_.Back());
        ShowDialog();
    });
}

void DialogPlayer::PushHistory() { presentation_.Push(story_->StateToJson()); }

void DialogPlayer::ShowDialog() {
    signals_->Fire(presentation_.Show(
        story_->CurrentText(), story_->CurrentTags(), [this] { return ParseChoices(); }, story_->CanContinue(),
        isComplete_, currentDialogName_));
    if (presentation_.FocusRequested() && !isComplete_)
        signals_->Fire(DialogFocusSignal{.Character = presentation_.Character()});
}

std::vector<DialogOption> DialogPlayer::ParseChoices() const {
    std::vector<DialogOption> options;
    for (const ::Story::Choice& choice : story_->CurrentChoices()) {
        auto metadata = GetMetadata(choice.text);
        if (auto visible = metadata.find("visible"); visible != metadata.end()) {
            bool shown = false;
            try {
                shown = conditions_->Evaluate(visible->second);
            } catch (const std::exception& e) {
                Engine::Log::Error("[DialogPlayer] The choice '" + metadata["text"] + "' of dialog '" +
                                   currentDialogName_ + "' has a condition that does not evaluate: " + e.what());
            }
            if (!shown) continue;
        }
        options.push_back({IsNew(choice, metadata), metadata["text"], choice.index, choice.pathStringOnChoice});
    }
    return options;
}

bool DialogPlayer::IsNew(const ::Story::Choice& choice, const std::map<std::string, std::string>& metadata) const {
    return metadata.count("notify") != 0 && story_->VisitCountAtPath(choice.pathStringOnChoice) == 0;
}

void DialogPlayer::EndDialog() {
    ended_ = true;
    loader_->SaveState();
    Send("PlayDialog", "End");
    isComplete_ = true;
    DialogStepSignal closing = presentation_.Closing();
    std::weak_ptr<DialogPlayer> weak = weak_from_this();
    closing.OnComplete = [weak] {
        if (auto self = weak.lock()) self->EndOfDialog();
    };
    signals_->Fire(std::move(closing));
}

void DialogPlayer::EndOfDialog() {
    isPlaying_ = false;
    signals_->Fire(DialogEndedSignal{});
    if (playerInput_) playerInput_->SetPlayerInputEnabled(true);
}

bool DialogPlayer::DoesPathExist(const std::string& path) const { return story_ && story_->HasContentAtPath(path); }

int DialogPlayer::GetVisitCount(const std::string& dialogName) const {
    return story_ ? story_->VisitCountAtPath(dialogName) : 0;
}

void DialogPlayer::Send(const char* event, const std::string& reason) {
    if (!analytics_) return;
    Framework::Core::EventParameters parameters{{"Id", currentDialogName_}};
    if (!reason.empty()) parameters.emplace_back("Reason", reason);
    analytics_->Invoke(std::string_view(event), parameters);
}

// A shop the story opened ends the dialog here; the shop opens a little later.
bool DialogPlayer::Interrupted() {
    if (stepFailed_ || ended_) return true;
    const std::optional<int> shop = functions_->TakeShopRequest();
    if (!shop) return false;
    EndDialog();
    const std::string reason = "Dialog:" + currentDialogName_;
    if (!shops_) return true;
    auto open = [](std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Rewards::IShops> shops, int id,
                   std::string why) -> Async::Task<void> {
        co_await scheduler->Delay(ShopDelaySeconds);
        shops->OpenShop(id, why);
    };
    scheduler_->Start(open(scheduler_, shops_.Shared(), *shop, reason), weak_from_this(), "DialogPlayer.OpenShop");
    return true;
}

}  // namespace Pebblefen::Tasks
