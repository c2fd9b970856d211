#pragma once
// Plays one knot of the dialog story as a dialog: line by line in the dialog box (one
// DialogStepSignal per state of the box), with choices, skipping and stepping back, and the
// game's functions the story calls. A dialog ends by saving the story's state; its start and end
// are told (DialogStartedSignal, DialogEndedSignal) for the HUD and the offer popups.
//
//   player.Play("KitchenOvenTalk");
//   // the box fires DialogAdvanceSignal, DialogChoiceSignal,
//   // DialogSkipSignal and DialogPlayer::GoBackSignal; the closing step's OnComplete, run by the
//   // box once it has closed, hands the dialog back (IsPlaying false).
//
// Nobody waits on a running dialog's state: IsComplete is false from Play until the dialog
// ends, IsPlaying true until the box has closed. A dialog is refused while another one plays
// or closes, and then changes nothing of the running one.
//
// What the box shows of each line (the speaker and their side, the mood, skip and back, the back
// stack) is a DialogPresentation (DialogPresentation.h); the story's functions, bound in their
// order, are DialogStoryFunctions (DialogStoryFunctions.h). A step that fails (a line naming no
// character, an unknown item or shop, a tag no task carries, an error of the story itself) is
// logged and ends the dialog as a normal end does: the state is saved and the box closes, handing
// input and the offer popups back.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataTypes.h"
#include "data/DialogCharacter.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/IResearchAwards.h"
#include "rewards/IShops.h"
#include "rewards/IStoryDialogs.h"
#include "tasks/dialog/DialogPresentation.h"
#include "tasks/dialog/DialogSignals.h"
#include "tasks/dialog/DialogStoryFunctions.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Di {
class SignalBus;
}  // namespace Di
namespace Story {
class InkStory;
class ConditionEvaluator;
struct Choice;
class InkValue;
}  // namespace Story
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
struct NpcData;
class PlayerState;
class MergeGridState;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class EventAggregator;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Board {
class MergeGridCountCache;
}  // namespace Pebblefen::Board
namespace Pebblefen::Rewards {
class RewardGranter;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Tasks {

class DialogStoryLoader;
class IPlayerInput;
class ITaggedObjects;
class TaskEval;

class DialogPlayer final : public Di::IInitializable,
                           public Di::IDisposable,
                           public Rewards::IStoryDialogs,
                           public std::enable_shared_from_this<DialogPlayer> {
public:
    using DialogHistoryEntry = DialogPresentation::HistoryEntry;
    struct GoBackSignal {};
    struct PlayDialogSignal {
        std::string DialogId;
        bool ForceSkip = false;
    };

    static constexpr Data::RgbaColor DefaultOverlayColor{0, 0, 0, 0.5f};
    static constexpr const auto& ExternalFunctions = DialogStoryFunctions::Names;
    // After "openShop" ends the dialog, the shop opens this much later.
    static constexpr double ShopDelaySeconds = 0.6;

    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using GridRecord = Framework::Data::ISaveManager<Data::MergeGridState>;
    using Interfaces = Di::Interfaces<Rewards::IStoryDialogs>;
    using Deps = Di::Deps<DialogStoryLoader, TaskEval, Di::SignalBus, TaskRecord, Async::Scheduler, Data::GameData,
                          Di::Optional<PlayerRecord>, Di::Optional<GridRecord>, Board::MergeGridCountCache,
                          Data::IDataLoader, Di::All<Rewards::RewardGranter>, Core::ISendAnalyticsCommand,
                          Core::EventAggregator, Di::Optional<ITaggedObjects>, Di::Optional<Rewards::IShops>,
                          Di::Optional<IPlayerInput>, Di::Optional<Rewards::IResearchAwards>>;

    DialogPlayer(std::shared_ptr<DialogStoryLoader> loader, std::shared_ptr<TaskEval> taskEval,
                 std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TaskRecord> taskState,
                 std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Data::GameData> gameData = {},
                 Di::Optional<PlayerRecord> playerState = {}, Di::Optional<GridRecord> gridState = {},
                 std::shared_ptr<Board::MergeGridCountCache> grid = {},
                 std::shared_ptr<Data::IDataLoader> definitions = {}, Di::All<Rewards::RewardGranter> granters = {},
                 std::shared_ptr<Core::ISendAnalyticsCommand> analytics = {},
                 std::shared_ptr<Core::EventAggregator> events = {}, Di::Optional<ITaggedObjects> taggedObjects = {},
                 Di::Optional<Rewards::IShops> shops = {}, Di::Optional<IPlayerInput> playerInput = {},
                 Di::Optional<Rewards::IResearchAwards> research = {});
    ~DialogPlayer() override;

    // Takes the story, binds its functions and hears the box.
    void Initialize() override;
    void Dispose() override;

    void Play(const std::string& dialogName) { Play(dialogName, false, false); }
    void Play(const std::string& dialogName, bool isCutscene, bool forceSkip) {
        Play(dialogName, isCutscene, DefaultOverlayColor, forceSkip);
    }
    void Play(const std::string& dialogName, bool isCutscene, Data::RgbaColor overlayColor, bool forceSkip);

    // A knot, or "knot.stitch", with content in the story.
    bool DoesPathExist(const std::string& path) const;
    // How often the path was visited; 0 for one never played.
    int GetVisitCount(const std::string& dialogName) const;

    // Closes the dialog box without a dialog (the tutorial, while a step waits for its start).
    void CloseBox();

    bool IsComplete() const { return isComplete_; }
    bool IsPlaying() const override { return isPlaying_; }
    // A reward popup's dialog (a completed collection set's).
    void PlayDialog(const std::string& dialogId, bool forceSkip) override {
        Play(dialogId, false, DefaultOverlayColor, forceSkip);
    }
    bool IsCutsceneMode() const { return presentation_.IsCutsceneMode(); }
    Data::RgbaColor OverlayColor() const { return presentation_.OverlayColor(); }
    const std::string& CurrentDialogName() const { return currentDialogName_; }

    // The box's answers (also reached through their signals).
    void AdvanceDialog();
    void DialogChoice(const DialogChoiceSignal& signal);
    void SkipDialog();
    void GoBack();

    // DialogPresentation::CleanText and GetMetadata.
    static std::string CleanText(std::string_view text) { return DialogPresentation::CleanText(text); }
    static std::map<std::string, std::string> GetMetadata(std::string_view choiceText) {
        return DialogPresentation::GetMetadata(choiceText);
    }

private:
    // Runs one step of the box; a failure is logged and ends the dialog.
    template <class F>
    void Guarded(const char* step, F&& body);
    void AdvanceStory();
    // After the story ran: true when the step is over (an error, or a shop the story opened,
    // which ends the dialog here and opens the shop a little later).
    bool Interrupted();
    void ShowDialog();
    void EndDialog();
    void EndOfDialog();
    void PushHistory();
    std::vector<DialogOption> ParseChoices() const;
    bool IsNew(const ::Story::Choice& choice, const std::map<std::string, std::string>& metadata) const;
    void Send(const char* event, const std::string& reason);

    std::shared_ptr<DialogStoryLoader> loader_;
    std::shared_ptr<TaskEval> taskEval_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<TaskRecord> taskState_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Core::EventAggregator> events_;
    Di::Optional<Rewards::IShops> shops_;     // the shops a story opens, when the game has them
    Di::Optional<IPlayerInput> playerInput_;  // the avatar's walking input, when there is a world

    std::shared_ptr<::Story::InkStory> story_;
    std::unique_ptr<::Story::ConditionEvaluator> conditions_;
    std::vector<Di::Subscription> subscriptions_;

    std::string currentDialogName_;
    DialogPresentation presentation_;
    std::shared_ptr<DialogStoryFunctions> functions_;
    bool isComplete_ = true;
    bool isPlaying_ = false;
    bool stepFailed_ = false;  // the running step met an error
    bool ended_ = false;       // the running step ended the dialog
};

}  // namespace Pebblefen::Tasks
