#pragma once
// The dialog story and its player over records held in memory: a story text served as the
// preloaded "Dialog/en" asset (the shipped dialogs, or a test story), the task and board records
// the story's functions read and write, the shipped game data (its characters), a reward queue
// that keeps what it is given in the board's record, granters that write down what they grant,
// and a dialog box that notes every step and closes at once (or is held open while closing).
//
//   DialogWorld w(DialogWorld::TestStory());
//   w.Player().Play("Choices");
//   w.Choose(1);
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LocalizedTextLoader.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/DialogState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "platform/base/Clock.h"
#include "platform/base/LogEntry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "rewards/IResearchAwards.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardItemCommand.h"
#include "rewards/RewardsTestDoubles.h"
#include "rewards/ViewDoubles.h"
#include "tasks/ITaggedObjects.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/dialog/DialogSignals.h"
#include "tasks/dialog/DialogStoryLoader.h"
#include "tasks/dialog/IPlayerInput.h"
#include "tasks/dialog/TaskEval.h"

namespace DialogTest {

using namespace Pebblefen;
using namespace Pebblefen::Tasks;
template <class T>
using Record = RewardsTest::CountingSaveManager<T>;

// The shipped definitions, read once for all tests.
const Data::DataLoader& ShippedDefinitions();

// Reward queue items land in the board record's queue, as the board's queue command keeps them.
class RecordQueue final : public Rewards::IRewardQueue {
public:
    explicit RecordQueue(std::shared_ptr<Record<Data::MergeGridState>> grid) : grid_(std::move(grid)) {}
    void Push(Data::TileType t, int l, int, int, std::string_view, int) override { Add(t, l); }
    void Enqueue(Data::TileType t, int l, int, int, std::string_view, int) override { Add(t, l); }

private:
    void Add(Data::TileType t, int l) {
        grid_->record.Grids[Data::MergeGridState::InventoryKey].RewardQueue.push_back({t, l, -1, -1, 0, "id"});
    }
    std::shared_ptr<Record<Data::MergeGridState>> grid_;
};

// Writes down the rewards of one type it grants.
class NotingGranter final : public Rewards::RewardGranter {
public:
    NotingGranter(std::shared_ptr<Rewards::RewardGranterServices> services, Data::RewardType type)
        : RewardGranter(std::move(services)), type_(type) {}
    Data::RewardType HandlesType() const override { return type_; }
    struct Grant {
        Data::RewardData reward;
        std::string reason;
    };
    std::vector<Grant> granted;

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view,
                             std::string_view, std::string_view) override {
        granted.push_back({reward, std::string(reason)});
    }

private:
    Data::RewardType type_;
};

// The tomes the story gives, with whether their popup shows.
class NotingTomes final : public Rewards::IResearchAwards {
public:
    void AwardProgress(int amount) override { points.push_back(amount); }
    void GiveTome(const std::string& tomeId, bool showFancyUnlock) override {
        tomes.emplace_back(tomeId, showFancyUnlock);
    }
    std::vector<int> points;
    std::vector<std::pair<std::string, bool>> tomes;
};

// The avatar's walking input as the dialog player switches it: each switch in order.
class RecordedPlayerInput final : public Pebblefen::Tasks::IPlayerInput {
public:
    void SetPlayerInputEnabled(bool enabled) override { switches.push_back(enabled); }
    std::vector<bool> switches;
};

class DialogWorld {
public:
    static std::string ShippedStory();
    static std::string TestStory();

    // `savedState`: the dialog record's story state at start (a restart).
    explicit DialogWorld(const std::string& storyJson, std::optional<std::string> savedState = {});
    ~DialogWorld();

    DialogPlayer& Player() { return *player; }
    DialogStoryLoader& Loader() { return *loader; }
    // The box's answers.
    void Tap() { bus->Fire(DialogAdvanceSignal{}); }
    void Choose(int shownIndex);
    void Back() { bus->Fire(DialogPlayer::GoBackSignal{}); }
    void Skip() { bus->Fire(DialogSkipSignal{}); }
    // The box that was holding its closing step closes now.
    void FinishClosing();
    void Seconds(double seconds);

    const DialogStepSignal& Last() const { return steps.back(); }
    // The texts of the shown (active) steps, in order.
    std::vector<std::string> Lines() const;
    std::vector<std::string> ChoiceTexts() const;
    std::vector<std::string> ErrorLog() const { return errors; }

    // The objects completeTask finds by their tutorial tag.
    class TaggedObjects final : public Pebblefen::Tasks::ITaggedObjects {
    public:
        Engine::GameObject* FindWithTag(std::string_view tag) const override {
            auto it = objects.find(std::string(tag));
            return it == objects.end() ? nullptr : it->second;
        }
        std::map<std::string, Engine::GameObject*> objects;
    };

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<TaggedObjects> tagged = std::make_shared<TaggedObjects>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("GameStart");
    std::shared_ptr<Record<Data::DialogState>> dialogRecord = std::make_shared<Record<Data::DialogState>>();
    std::shared_ptr<Record<Data::TaskState>> taskRecord = std::make_shared<Record<Data::TaskState>>();
    std::shared_ptr<Record<Data::PlayerState>> playerRecord = std::make_shared<Record<Data::PlayerState>>();
    std::shared_ptr<Record<Data::MergeGridState>> gridRecord = std::make_shared<Record<Data::MergeGridState>>();
    std::shared_ptr<RewardsTest::RecordingCommand> analytics = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<NotingGranter> research, recipes;
    std::shared_ptr<DialogStoryLoader> loader;
    std::shared_ptr<TaskEval> eval;
    std::shared_ptr<DialogPlayer> player;
    std::shared_ptr<Rewards::RewardItemCommand> items;

    std::vector<DialogStepSignal> steps;  // every step the box got
    std::shared_ptr<RewardsTest::RecordingShops> shopDoor = std::make_shared<RewardsTest::RecordingShops>();
    std::vector<RewardsTest::RecordingShops::Opened>& shops = shopDoor->opened;
    std::vector<std::string> completedSignals;  // task ids of TaskMarker::TaskCompletedSignal
    // Each dialog start's cutscene flag; true at each start and false at each end.
    std::vector<bool> cutsceneStarts, running;
    std::shared_ptr<RecordedPlayerInput> walking = std::make_shared<RecordedPlayerInput>();
    std::shared_ptr<NotingTomes> tomes = std::make_shared<NotingTomes>();
    int fancyUnlocks = 0;
    bool holdClosing = false;  // the box keeps the closing step's action until FinishClosing

private:
    class StoryLoads;
    std::unique_ptr<StoryLoads> loads_;
    std::unique_ptr<Framework::Ui::AddressableAssetLoader> assets_;
    std::shared_ptr<RewardsTest::InstantParticles> particles_ = std::make_shared<RewardsTest::InstantParticles>();
    std::function<void()> pendingClose_;
    std::vector<Di::Subscription> subs_;
    std::vector<std::string> errors;
    Engine::LogHook hook_;
};

}  // namespace DialogTest
