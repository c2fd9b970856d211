/*
 * Builds a complete dialog player around in-memory records, so a test can play a story and read
 * back what it did. The constructor feeds the story text through the asset and text loaders into
 * the story loader, then wires the player to the bus, the task, grid and dialog records and the
 * noting granters. Bus subscribers copy each step, start, end and completion into lists that the
 * tests compare, and they also play the dialog box by answering its closing step. Construction
 * order matters: signals are declared before they are subscribed to, and the saved state is in the
 * record before the story loader initializes.
 */
#include "DialogWorld.h"

#include "data/DataFileSource.h"
#include "framework/ui/IAssetLoads.h"
#include "framework/ui/TextAsset.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "support/Files.h"
#include "support/Lend.h"

namespace DialogTest {

using TestSupport::Lend;

const Pebblefen::Data::DataLoader& ShippedDefinitions() {
    // Member order is load order: the achievements are read through files, and the loader is built
    // from the three members above it, so they must stay declared first.
    struct Pack {
        Pebblefen::Data::FolderDataFileSource files{PF_CONTENT_DIR};
        Pebblefen::Data::FixedAssetVariants variants;
        Pebblefen::Data::AchievementSet achievements = Pebblefen::Data::LoadAchievementSet(files);
        Pebblefen::Data::DataLoader loader{files, variants, achievements};
        Pack() { loader.LoadAll(); }
    };
    // Loaded on the first call and then shared by each world in the process, so tests pay for
    // reading the content folder once.
    static const Pack pack;
    return pack.loader;
}

std::string DialogWorld::ShippedStory() {
    return TestSupport::ReadText(std::string(PF_CONTENT_DIR) + "/Dialog/en.json");
}

std::string DialogWorld::TestStory() {
    return TestSupport::ReadText(std::string(PF_FIXTURE_DIR) + "/ink/dialog_player.json");
}

// The story text under "Dialog/en", loaded at once.
class DialogWorld::StoryLoads final : public Pebblefen::Framework::Ui::IAssetLoads {
public:
    explicit StoryLoads(std::string story) : story_(std::move(story)) {}
    Pebblefen::Framework::Ui::AssetOperation Load(const std::string& address,
                                                  const Pebblefen::Framework::Ui::AssetType&) override {
        // The operation has already succeeded when it is returned, and the address plays no part
        // in the result: whatever is asked for gets this world's story.
        auto op = Pebblefen::Framework::Ui::AssetOperation::Start(address);
        op.Succeed(typeid(Pebblefen::Framework::Ui::TextAsset), std::make_shared<Pebblefen::Framework::Ui::TextAsset>(
                                                                    Pebblefen::Framework::Ui::TextAsset{"en", story_}));
        return op;
    }
    std::vector<std::string> Locations(const std::string& label, const Pebblefen::Framework::Ui::AssetType&) override {
        return label == "Dialog" ? std::vector<std::string>{"Dialog/en"} : std::vector<std::string>{};
    }

private:
    std::string story_;
};

DialogWorld::DialogWorld(const std::string& storyJson, std::optional<std::string> savedState)
    : loads_(std::make_unique<StoryLoads>(storyJson)),
      assets_(std::make_unique<Pebblefen::Framework::Ui::AddressableAssetLoader>(*loads_, clock)) {
    // Listens before the story loader runs, so errors from restoring a saved state during
    // construction are collected too.
    hook_ = Engine::Log::Listen([this](const Engine::LogEntry& e) {
        if (e.level >= Engine::LogLevel::Error) errors.push_back(e.message);
    });
    // Quiet is a process-wide log setting, which is why the destructor switches it back.
    Engine::Log::SetQuiet(true);
    bus->DeclareSignal<DialogStepSignal>();
    bus->DeclareSignal<DialogChoiceSignal>();
    bus->DeclareSignal<DialogSkipSignal>().OptionalSubscriber();
    bus->DeclareSignal<DialogPlayer::GoBackSignal>();
    bus->DeclareSignal<DialogPlayer::PlayDialogSignal>();
    bus->DeclareSignal<DialogAdvanceSignal>();
    bus->DeclareSignal<DialogStartedSignal>();
    bus->DeclareSignal<DialogEndedSignal>();
    bus->DeclareSignal<DialogFocusSignal>().OptionalSubscriber();
    bus->DeclareSignal<TaskMarker::TaskCompletedSignal>();
    bus->DeclareSignal<Pebblefen::Rewards::ShowFancyUnlockCommand::InvokeSignal>();
    bus->DeclareSignal<Pebblefen::Rewards::RewardItemCommand::RewardItemSignal>().OptionalSubscriber();
    // The reward item command hears the dialog's gifts.
    subs_.push_back(bus->Subscribe<DialogStepSignal>([this](const DialogStepSignal& step) {
        steps.push_back(step);
        // Only a closing step that carries a callback is answered. With holdClosing set the
        // callback is kept for FinishClosing, which leaves the player complete but still playing
        // in between.
        if (step.IsTutorialActive || !step.OnComplete) return;
        if (holdClosing)
            pendingClose_ = step.OnComplete;
        else
            step.OnComplete();
    }));
    subs_.push_back(bus->Subscribe<TaskMarker::TaskCompletedSignal>(
        [this](const TaskMarker::TaskCompletedSignal& s) { completedSignals.push_back(s.TaskId); }));
    subs_.push_back(bus->Subscribe<DialogStartedSignal>([this](const DialogStartedSignal& s) {
        cutsceneStarts.push_back(s.IsCutscene);
        running.push_back(true);
    }));
    subs_.push_back(bus->Subscribe<DialogEndedSignal>([this] { running.push_back(false); }));
    subs_.push_back(
        bus->Subscribe<Pebblefen::Rewards::ShowFancyUnlockCommand::InvokeSignal>([this] { ++fancyUnlocks; }));

    if (savedState) dialogRecord->record.Story = *savedState;
    assets_->PreloadAssetLabelAsync<Pebblefen::Framework::Ui::TextAsset>("Dialog");
    // Aliasing an empty shared_ptr gives a pointer that owns nothing: assets_ remains the sole
    // owner and must outlive whatever holds this one.
    auto assets =
        std::shared_ptr<Pebblefen::Framework::Ui::AddressableAssetLoader>(std::shared_ptr<void>(), assets_.get());
    auto textLoader = std::make_shared<Pebblefen::Core::LocalizedTextLoader>(assets);
    loader = std::make_shared<DialogStoryLoader>(dialogRecord,
                                                 Di::Optional<Pebblefen::Core::LocalizedTextLoader>(textLoader));
    loader->Initialize();

    const Pebblefen::Data::DataLoader& definitions = ShippedDefinitions();
    // These pointers own nothing either. The casts only satisfy the parameter types; nothing may
    // write through them, because the definitions are const and shared by all worlds.
    auto data = std::shared_ptr<Pebblefen::Data::DataLoader>(std::shared_ptr<void>(),
                                                             const_cast<Pebblefen::Data::DataLoader*>(&definitions));
    auto gameData = std::shared_ptr<Pebblefen::Data::GameData>(
        std::shared_ptr<void>(), const_cast<Pebblefen::Data::GameData*>(&definitions.GameData()));
    // The queue works on the same grid record the player is given below, so an item the story
    // gives is found by a later hasItem.
    auto queue = std::make_shared<RecordQueue>(gridRecord);
    items = std::make_shared<Pebblefen::Rewards::RewardItemCommand>(queue, data, bus);
    auto services = std::make_shared<Pebblefen::Rewards::RewardGranterServices>(bus, particles_);
    research = std::make_shared<NotingGranter>(services, Pebblefen::Data::RewardType::Research);
    recipes = std::make_shared<NotingGranter>(services, Pebblefen::Data::RewardType::BuildingUpgrade);
    eval = std::make_shared<TaskEval>(taskRecord);
    player = std::make_shared<DialogPlayer>(
        loader, eval, bus, taskRecord, Lend(runtime.Scheduler()), Di::Optional<Pebblefen::Data::GameData>(gameData),
        Di::Optional<DialogPlayer::PlayerRecord>(playerRecord), Di::Optional<DialogPlayer::GridRecord>(gridRecord),
        Di::Optional<Pebblefen::Board::MergeGridCountCache>(), Di::Optional<Pebblefen::Data::IDataLoader>(data),
        Di::All<Pebblefen::Rewards::RewardGranter>({research, recipes}),
        Di::Optional<Pebblefen::Core::ISendAnalyticsCommand>(analytics),
        Di::Optional<Pebblefen::Core::EventAggregator>(), Di::Optional<Pebblefen::Tasks::ITaggedObjects>(tagged),
        Di::Optional<Pebblefen::Rewards::IShops>(shopDoor), Di::Optional<Pebblefen::Tasks::IPlayerInput>(walking),
        Di::Optional<Pebblefen::Rewards::IResearchAwards>(tomes));
    player->Initialize();
}

DialogWorld::~DialogWorld() {
    player->Dispose();
    subs_.clear();
    Engine::Log::SetQuiet(false);
}

// Takes the position in the shown list, not the story's own index: with the first of three choices
// hidden, position 1 sends the choice whose Index is 2. A failed assertion leaves only this
// function, and the test goes on.
void DialogWorld::Choose(int shownIndex) {
    ASSERT_LT(shownIndex, static_cast<int>(Last().Choices.size()));
    bus->Fire(DialogChoiceSignal{Last().Choices[static_cast<std::size_t>(shownIndex)]});
}

void DialogWorld::FinishClosing() {
    // The callback is taken out before it runs, so a second call does nothing and one stored
    // during the call is not lost.
    if (auto close = std::exchange(pendingClose_, {})) close();
}

void DialogWorld::Seconds(double seconds) {
    // Rounds to the nearest frame at 60 per second: 0.7 seconds gives 42.5, cut to 42 frames. The
    // clock moves before each frame, so the frame's work sees the new time.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
        clock.Advance(1.0 / 60);
        runtime.RunFrame(1.0 / 60);
    }
}

std::vector<std::string> DialogWorld::Lines() const {
    std::vector<std::string> out;
    // Closing steps are left out. A line shown again by going back is a step of its own and is
    // listed twice.
    for (const auto& s : steps)
        if (s.IsTutorialActive) out.push_back(s.ActiveTutorialText);
    return out;
}

std::vector<std::string> DialogWorld::ChoiceTexts() const {
    std::vector<std::string> out;
    // Reads the latest step only; the positions here are the ones Choose expects.
    for (const auto& c : Last().Choices) out.push_back(c.Text);
    return out;
}

}  // namespace DialogTest
