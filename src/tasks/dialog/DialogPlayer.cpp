#include "tasks/dialog/DialogPlayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "board/MergeGridCountCache.h"
#include "core/EventAggregator.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/BuildingId.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/TileType.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/ui/TaggedObjects.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/story/ConditionEvaluator.h"
#include "platform/story/InkStory.h"
#include "rewards/DisplayShopCommand.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardItemCommand.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/DialogStoryLoader.h"
#include "tasks/dialog/TaskEval.h"

namespace Pebblefen::Tasks {

namespace {

using ::Story::InkValue;
using Args = std::span<const InkValue>;

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// "key:value" (the value cut at a second colon), or a key alone with the empty value.
std::pair<std::string, std::string> SplitEntry(std::string_view entry) {
    const auto colon = entry.find(':');
    if (colon == std::string_view::npos) return {std::string(entry), {}};
    std::string_view value = entry.substr(colon + 1);
    value = value.substr(0, value.find(':'));
    return {std::string(entry.substr(0, colon)), std::string(value)};
}

// A character by member name or number; anything else names no character.
std::optional<Data::DialogCharacter> ParseCharacterName(std::string_view text) {
    Data::DialogCharacter character;
    if (Data::TryParse(text, character)) return character;
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        character = static_cast<Data::DialogCharacter>(number);
        if (Data::ToString(character) != std::to_string(number)) return character;
    }
    return std::nullopt;
}

Data::DialogMood ParseMood(std::string_view text) {
    Data::DialogMood mood;
    if (Data::TryParse(text, mood)) return mood;
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        mood = static_cast<Data::DialogMood>(number);
        if (Data::ToString(mood) != std::to_string(number)) return mood;
    }
    throw std::invalid_argument("Error parsing mood tag " + std::string(text));
}

Data::TileType ParseTileType(const std::string& name, const char* function) {
    Data::TileType type;
    if (!Data::TryParse(name, type))
        throw std::invalid_argument(std::string(function) + ": no item type named '" + name + "'");
    return type;
}

int ArgInt(Args args, std::size_t i, const char* function) {
    if (args.size() <= i)
        throw std::invalid_argument(std::string(function) + ": missing argument " + std::to_string(i + 1));
    return static_cast<int>(args[i].AsInt());
}

const std::string& ArgText(Args args, std::size_t i, const char* function) {
    if (args.size() <= i)
        throw std::invalid_argument(std::string(function) + ": missing argument " + std::to_string(i + 1));
    return args[i].AsString();
}

}  // namespace

DialogPlayer::DialogPlayer(std::shared_ptr<DialogStoryLoader> loader, std::shared_ptr<TaskEval> taskEval,
                           std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TaskRecord> taskState,
                           std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Data::GameData> gameData,
                           Di::Optional<PlayerRecord> playerState, Di::Optional<GridRecord> gridState,
                           Di::Optional<Board::MergeGridCountCache> grid, Di::Optional<Data::IDataLoader> definitions,
                           Di::All<Rewards::RewardGranter> granters,
                           Di::Optional<Core::ISendAnalyticsCommand> analytics,
                           Di::Optional<Core::EventAggregator> events, Di::Optional<Engine::Runtime> runtime)
    : loader_(std::move(loader)),
      taskEval_(std::move(taskEval)),
      signals_(std::move(signals)),
      taskState_(std::move(taskState)),
      scheduler_(std::move(scheduler)),
      gameData_(std::move(gameData)),
      playerState_(std::move(playerState)),
      gridState_(std::move(gridState)),
      grid_(std::move(grid)),
      definitions_(std::move(definitions)),
      granters_(std::move(granters)),
      analytics_(std::move(analytics)),
      events_(std::move(events)),
      runtime_(std::move(runtime)),
      conditions_(std::make_unique<::Story::ConditionEvaluator>()) {}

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
    if (story_) BindExternalFunctions();

    subscriptions_.push_back(
        signals_->Subscribe<DialogChoiceSignal>([this](const DialogChoiceSignal& s) { DialogChoice(s); }));
    subscriptions_.push_back(signals_->Subscribe<DialogSkipSignal>([this] { SkipDialog(); }));
    subscriptions_.push_back(
        signals_->Subscribe<TutorialConfig::AdvanceTutorialTextSignal>([this] { AdvanceDialog(); }));
    subscriptions_.push_back(signals_->Subscribe<PlayDialogSignal>(
        [this](const PlayDialogSignal& s) { Play(s.DialogId, false, DefaultOverlayColor, s.ForceSkip); }));
    subscriptions_.push_back(signals_->Subscribe<GoBackSignal>([this] { GoBack(); }));
}

void DialogPlayer::Dispose() {
    subscriptions_.clear();
    if (story_) story_->SetErrorHandler({});
}

void DialogPlayer::BindExternalFunctions() {
    std::weak_ptr<DialogPlayer> weak = weak_from_this();
    // A function called after this player is gone does nothing and answers the neutral value.
    auto bind = [&](const char* name, auto body) {
        story_->BindExternalFunction(name, [weak, body](Args args) -> std::optional<InkValue> {
            auto self = weak.lock();
            if (!self) return std::nullopt;
            return body(*self, args);
        });
    };
    bind("openShop", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        p.OpenShop(ArgText(a, 0, "openShop"));
        return std::nullopt;
    });
    bind("giveItem", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        p.GiveItem(ArgText(a, 0, "giveItem"), ArgInt(a, 1, "giveItem"));
        return std::nullopt;
    });
    bind("hasItem", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        return InkValue::Bool(p.HasItem(ArgText(a, 0, "hasItem"), ArgInt(a, 1, "hasItem")));
    });
    bind("activateTask", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        p.ActivateTask(ArgText(a, 0, "activateTask"));
        return std::nullopt;
    });
    bind("deactivateTask", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        p.DeactivateTask(ArgText(a, 0, "deactivateTask"));
        return std::nullopt;
    });
    bind("isTaskCompleted", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        return InkValue::Bool(p.taskEval_->IsCompleted(ArgText(a, 0, "isTaskCompleted")));
    });
    bind("isTaskActive", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        return InkValue::Bool(p.taskEval_->IsActive(ArgText(a, 0, "isTaskActive")));
    });
    bind("taskCount", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        return InkValue::Int(p.taskEval_->Count(ArgText(a, 0, "taskCount")));
    });
    bind("giveResearch", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        p.GiveResearch(ArgInt(a, 0, "giveResearch"));
        return std::nullopt;
    });
    bind("giveTome", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        p.GiveTome(ArgText(a, 0, "giveTome"));
        return std::nullopt;
    });
    bind("completeTask", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        p.CompleteTask(ArgText(a, 0, "completeTask"));
        return std::nullopt;
    });
    bind("giveRecipe", [](DialogPlayer& p, Args a) -> std::optional<InkValue> {
        p.GiveRecipe(ArgText(a, 0, "giveRecipe"), ArgText(a, 1, "giveRecipe"));
        return std::nullopt;
    });
}

// ---- Playing ---------------------------------------------------------------------------------

template <class F>
void DialogPlayer::Guarded(const char* step, F&& body) {
    stepFailed_ = false;
    ended_ = false;
    shopRequest_.reset();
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

void DialogPlayer::Play(const std::string& dialogName, bool isCutscene, Data::RgbaColor overlayColor, bool forceSkip) {
    if (dialogName.empty() || !DoesPathExist(dialogName)) {
        Engine::Log::Error("Dialog '" + dialogName + "' does not exist in the story; skipping it.");
        return;
    }
    // Refused before anything changes: a running or closing dialog keeps its skip flag, its
    // presentation and the HUD and popups as they are.
    if (isPlaying_ || !isComplete_) {
        Engine::Log::Error("Dialog already playing");
        return;
    }
    canSkip_ = forceSkip;
    signals_->Fire(HudVisibilitySignal{.IsVisible = !isCutscene});
    signals_->Fire(BlockOfferPopupSignal{.IsBlocked = true});
    overlayColor_ = overlayColor;
    isCutsceneMode_ = isCutscene;
    currentDialogName_ = dialogName;
    Guarded("Play", [&] {
        if (!loader_->LastJsonState().empty()) loader_->ReloadState();
        // The avatar's world input is not built yet: nothing to switch off.
        isComplete_ = false;
        dialogHistory_.clear();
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
    if (isComplete_ || dialogHistory_.empty()) return;
    Guarded("Back", [&] {
        DialogHistoryEntry entry = std::move(dialogHistory_.back());
        dialogHistory_.pop_back();
        alignment_ = entry.Alignment;
        dialogCharacter_ = entry.Character;
        canSkip_ = entry.CanSkip;
        story_->LoadStateJson(entry.StateJson);
        ShowDialog();
    });
}

void DialogPlayer::PushHistory() {
    dialogHistory_.push_back({story_->StateToJson(), alignment_, dialogCharacter_, canSkip_});
}

std::map<std::string, std::string> DialogPlayer::ParseTags() const {
    std::map<std::string, std::string> tags;
    for (const std::string& tag : story_->CurrentTags()) {
        auto [key, value] = SplitEntry(tag);
        if (!tags.emplace(key, value).second)
            Engine::Log::Error("[DialogPlayer] The line of dialog '" + currentDialogName_ + "' has the tag " + key +
                               " twice");
    }
    tags.emplace("Mood", "Normal");
    tags.emplace("Accessory", "Normal");
    return tags;
}

const Data::NpcData* DialogPlayer::FindNpc(Data::DialogCharacter character) const {
    if (!gameData_) return nullptr;
    for (const auto& npc : gameData_->NpcData)
        if (npc.NpcId == character) return &npc;
    return nullptr;
}

void DialogPlayer::ShowDialog() {
    const std::string text = WithoutLineEnd(story_->CurrentText());
    tags_ = ParseTags();
    auto portrait = tags_.find("Portrait");
    const std::string portraitTag = portrait == tags_.end() ? std::string() : portrait->second;
    const auto character = ParseCharacterName(portraitTag);
    if (!character)
        throw std::invalid_argument("Error parsing character tag " + portraitTag +
                                    ". Did you add a character portrait to the GameData?");
    const Data::DialogCharacter newCharacter = *character;
    dialogMood_ = ParseMood(tags_["Mood"]);
    dialogAccessory_ = ParseMood(tags_["Accessory"]);

    const Data::NpcData* npc = FindNpc(newCharacter);
    if (!npc) dialogCharacter_ = Data::DialogCharacter::None;
    // The portrait changes sides whenever the speaker changes.
    if (dialogCharacter_ != newCharacter) {
        alignment_ = alignment_ == DialogAlignment::Left ? DialogAlignment::Right : DialogAlignment::Left;
        dialogCharacter_ = newCharacter;
    }
    canSkip_ = canSkip_ || tags_.count("CanSkip") != 0;
    // "Focus" would move the camera to the speaker: the island's camera moves are not built yet.

    DialogStepSignal step;
    step.IsTutorialActive = !isComplete_;
    step.ActiveTutorialText = CleanText(text);
    step.IsMoreTextAvailable = story_->CanContinue() && tags_.count("End") == 0;
    step.Choices = ParseChoices();
    step.Portrait = DialogPortrait{dialogCharacter_, dialogMood_, dialogAccessory_, alignment_};
    step.Name = npc ? npc->Name : std::string();
    step.PlayerCostume = playerState_ ? playerState_->Data().ActiveCostume : std::string("Default");
    step.IsCutsceneMode = isCutsceneMode_;
    step.IsPortraitsVisible = dialogCharacter_ != Data::DialogCharacter::None;
    step.OverlayColor = overlayColor_;
    step.IsSkipEnabled = canSkip_ && story_->CanContinue();
    step.IsBackEnabled = !dialogHistory_.empty();
    step.Npc = npc;
    signals_->Fire(std::move(step));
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

std::string DialogPlayer::CleanText(std::string_view text) {
    // Every stretch between two consecutive dollar signs goes, so with two or more of them only
    // the text before the first and after the last stays.
    const std::size_t first = text.find('$');
    const std::size_t last = text.rfind('$');
    if (first == std::string_view::npos) return std::string(text);
    if (first == last) return std::string(text.substr(0, first)) + std::string(text.substr(first + 1));
    return std::string(text.substr(0, first)) + std::string(text.substr(last + 1));
}

std::map<std::string, std::string> DialogPlayer::GetMetadata(std::string_view choiceText) {
    std::map<std::string, std::string> metadata;
    std::size_t open = choiceText.find('$');
    while (open != std::string_view::npos) {
        const std::size_t close = choiceText.find('$', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view entry = choiceText.substr(open + 1, close - open - 1);
        if (!entry.empty()) {
            auto [key, value] = SplitEntry(entry);
            if (!metadata.emplace(key, value).second)
                Engine::Log::Error("[DialogPlayer] The choice '" + std::string(choiceText) + "' has the metadata " +
                                   key + " twice");
        }
        open = close;
    }
    metadata["text"] = CleanText(choiceText);
    return metadata;
}

void DialogPlayer::EndDialog() {
    ended_ = true;
    loader_->SaveState();
    Send("PlayDialog", "End");
    isComplete_ = true;
    DialogStepSignal closing;
    closing.IsTutorialActive = false;
    closing.IsCutsceneMode = isCutsceneMode_;
    closing.OverlayColor = overlayColor_;
    std::weak_ptr<DialogPlayer> weak = weak_from_this();
    closing.OnComplete = [weak] {
        if (auto self = weak.lock()) self->EndOfDialog();
    };
    signals_->Fire(std::move(closing));
}

void DialogPlayer::EndOfDialog() {
    isPlaying_ = false;
    signals_->Fire(BlockOfferPopupSignal{.IsBlocked = false});
    // The avatar's world input is not built yet: nothing to switch back on.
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

// ---- The story's functions --------------------------------------------------------------------

void DialogPlayer::OpenShop(const std::string& shopId) {
    Data::BuildingId building;
    if (!Data::TryParse(shopId, building)) throw std::invalid_argument("openShop: no shop named '" + shopId + "'");
    // The dialog ends where this line stands, once the story has finished its step.
    shopRequest_ = static_cast<int>(building);
}

bool DialogPlayer::Interrupted() {
    if (stepFailed_ || ended_) return true;
    if (!shopRequest_) return false;
    const int shop = *shopRequest_;
    shopRequest_.reset();
    EndDialog();
    const std::string reason = "Dialog:" + currentDialogName_;
    auto open = [](std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Di::SignalBus> signals, int id,
                   std::string why) -> Async::Task<void> {
        co_await scheduler->Delay(ShopDelaySeconds);
        signals->Fire(Rewards::DisplayShopCommand::Signal{.ShopId = id, .Reason = why});
    };
    scheduler_->Start(open(scheduler_, signals_, shop, reason), weak_from_this(), "DialogPlayer.OpenShop");
    return true;
}

void DialogPlayer::GiveItem(const std::string& type, int level) {
    const Data::TileType tile = ParseTileType(type, "giveItem");
    // An item the definitions do not have at that level is refused before anything is queued.
    if (definitions_) {
        try {
            (void)definitions_->TileConfig().GetTileData(tile, level);
        } catch (const std::out_of_range&) {
            throw std::invalid_argument("giveItem: " + type + " has no level " + std::to_string(level));
        }
    }
    signals_->Fire(Rewards::RewardItemCommand::RewardItemSignal{.Type = tile, .Level = level, .ShowFancyUnlock = true});
}

bool DialogPlayer::HasItem(const std::string& type, int level) const {
    const Data::TileType tile = ParseTileType(type, "hasItem");
    if (grid_ && grid_->GetAvailableCount(tile, level) > 0) return true;
    if (!gridState_) return false;
    auto& record = gridState_->Data();
    if (auto it = record.Grids.find(Data::MergeGridState::InventoryKey); it != record.Grids.end())
        for (const auto& item : it->second.RewardQueue)
            if (item.Type == tile && item.Level == level) return true;
    for (const auto& item : record.MergeInventoryState.Contents)
        if (item.Type == tile && item.Level == level) return true;
    return false;
}

void DialogPlayer::ActivateTask(const std::string& taskId) {
    taskState_->Data().ActivatedTasks.push_back(taskId);
    taskState_->ForceSave();
    signals_->Fire(TaskMarker::TaskCompletedSignal{});
}

void DialogPlayer::DeactivateTask(const std::string& taskId) {
    auto& activated = taskState_->Data().ActivatedTasks;
    if (auto it = std::find(activated.begin(), activated.end(), taskId); it != activated.end()) activated.erase(it);
    taskState_->ForceSave();
    signals_->Fire(TaskMarker::TaskCompletedSignal{});
}

Rewards::RewardGranter* DialogPlayer::GranterFor(int rewardType) const {
    for (const auto& granter : granters_)
        if (static_cast<int>(granter->HandlesType()) == rewardType) return granter.get();
    return nullptr;
}

void DialogPlayer::GiveResearch(int amount) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::Research;
    reward.Value = std::to_string(amount);
    auto* granter = GranterFor(static_cast<int>(Data::RewardType::Research));
    if (!granter) throw std::logic_error("giveResearch: no granter of research");
    granter->GrantParticleReward(reward, {0, 0}, "TaskReward");
}

void DialogPlayer::GiveTome(const std::string& tomeId) {
    // The research and its tomes are not built yet.
    Engine::Log::Warning("[DialogPlayer] giveTome(" + tomeId + ") in dialog '" + currentDialogName_ +
                         "': there is no research yet, nothing is given");
}

void DialogPlayer::CompleteTask(const std::string& tag) {
    Engine::GameObject* tagged = runtime_ ? Framework::Ui::FindTaggedObject(runtime_->Scenes(), tag) : nullptr;
    auto marker = tagged ? tagged->GetComponentShared<TaskMarker>() : nullptr;
    if (!marker) throw std::invalid_argument("completeTask: no task carries the tag '" + tag + "'");
    scheduler_->Start(marker->Complete(false), marker, "TaskMarker.Complete");
}

void DialogPlayer::GiveRecipe(const std::string& building, const std::string& recipe) {
    Data::RewardData reward;
    reward.Name = building;
    reward.Type = Data::RewardType::BuildingUpgrade;
    reward.Value = recipe;
    auto* granter = GranterFor(static_cast<int>(Data::RewardType::BuildingUpgrade));
    if (!granter) throw std::logic_error("giveRecipe: no granter of building upgrades");
    granter->GrantFancyReward(reward, {}, "DialogReward", "None", {}, {});
}

}  // namespace Pebblefen::Tasks
