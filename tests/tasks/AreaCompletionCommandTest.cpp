// An area's celebration without a scene: who it waits for, what it shows and in which order, what
// it records, and that its sender is called back exactly once, also when it fails.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/ILocalizedTextProvider.h"
#include "data/AreaData.h"
#include "data/records/TaskState.h"
#include "framework/core/CompositeFormat.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"
#include "rewards/LevelCompleteView.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/LogCapture.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/IPlayerInput.h"
#include "tasks/world/AreaCompletionCommand.h"
#include "tasks/world/ICelebrationCamera.h"
#include "tasks/world/VictoryEffect.h"
#include "tasks/world/VictoryEffectView.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using Tasks::AreaCompletionCommand;

// Three areas for the cases below: Patio and Garden keep the rewards a new area starts with, Yard
// has none. "Nowhere" is left out on purpose of the tests' unknown area.
class Story final : public Data::IStoryDataLoader {
public:
    Story() {
        StoryArea patio;
        patio.AreaLabel = "Patio";
        areas_.push_back(patio);
        StoryArea garden;
        garden.AreaLabel = "Garden";
        areas_.push_back(garden);
        StoryArea yard;
        yard.AreaLabel = "Yard";
        yard.AreaData.Rewards.clear();
        areas_.push_back(yard);
    }
    const std::vector<StoryArea>& StoryData() const override { return areas_; }
    const std::vector<Data::DialogCharacter>& InitialAvailableNpcs() const override { return npcs_; }
    std::optional<std::set<std::string>>& LinkedTasks() override { return linked_; }

private:
    std::vector<StoryArea> areas_;
    std::vector<Data::DialogCharacter> npcs_;
    std::optional<std::set<std::string>> linked_;
};

// Every key reads as itself; a key named in `broken` throws, as a text table that went bad.
class Texts final : public Core::ILocalizedTextProvider {
public:
    // Empty means that no key fails. Set to an area's label, it makes the celebration of that area
    // fail, since the banner's text is looked up by the label.
    std::string broken;
    std::string GetLocalString(std::string_view key) const override {
        if (!broken.empty() && key == broken) throw std::runtime_error("no text for " + broken);
        return std::string(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Framework::Core::FormatArg&,
                                        const Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    void Load(const Core::LanguageAssets&) override {}
    void Clear() override {}
};

// Starts enabled, so a false value shows that the command switched input off.
class Input final : public Tasks::IPlayerInput {
public:
    bool enabled = true;
    void SetPlayerInputEnabled(bool on) override { enabled = on; }
};

class Camera final : public Tasks::ICelebrationCamera {
public:
    bool active = false;
    int follows = 0;
    void SetCelebrating(bool on) override { active = on; }
    void FollowCelebration(Engine::GameObject&) override { ++follows; }
};

// Runs the real command, signal bus, area data and victory effect against doubles for the rest.
// Time moves only in `Run`, and a popup stays open until `Collect`, so a test decides when each
// stage of a celebration may go on.
struct Celebration {
    Celebration() {
        // The signals are declared before anything here subscribes to them and before the command
        // is initialized.
        bus->DeclareSignal<AreaCompletionCommand::Signal>();
        bus->DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<Orders::TaskCardView::VisibilitySignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>();
        bus->DeclareSignal<Ui::SignalView::CloseViewSignal>().OptionalSubscriber();
        areas->Initialize();
        // Stands in for the user interface: a popup request is kept with its data and callback, a
        // banner request is only counted. The cast throws when the popup's data has another type,
        // so a wrong payload can't pass unnoticed.
        subscriptions.push_back(bus->Subscribe<Ui::SignalView::ShowViewSignal>([this](const auto& s) {
            if (s.ViewToShow == Ui::ViewType::Of<Rewards::LevelCompleteView>())
                popups.push_back(std::any_cast<Rewards::LevelCompleteView::Data>(s.Data));
            if (s.ViewToShow == Ui::ViewType::Of<Tasks::VictoryEffectView>()) ++bannerShows;
        }));
        subscriptions.push_back(bus->Subscribe<Orders::TaskCardView::VisibilitySignal>(
            [this](const auto& s) { stripVisible = s.IsVisible; }));
        command->Initialize();
    }
    // The destructor's body runs before the members go, so the command is disposed while the bus
    // and its other collaborators still exist.
    ~Celebration() { command->Dispose(); }

    // Advances in quarter-second frames, with both clocks moved before the scheduler runs. A
    // quarter is exact in binary, so no rounding adds or drops a frame: `Run(1.0)` is 4 frames and
    // `Run(4.0)` is 16.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            now.gameTime += 0.25;
            now.realTime += 0.25;
            ++now.frame;
            scheduler->RunFrame(now);
        }
    }
    // The player collects the popup (the view runs its continuation).
    void Collect(std::size_t index = 0) {
        // A copy, so the popup list may grow while the callback runs; the original stays in the
        // list and can be collected again. A missing index throws, while the assertion below only
        // leaves this method, not the calling test.
        auto callback = popups.at(index).Callback;
        ASSERT_TRUE(callback);
        scheduler->Start(callback());
    }
    // Puts `name` in `calls` when called back, which shows both the order of the callbacks and how
    // often each came.
    std::function<void()> Counted(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    const std::vector<std::string>& Recorded() { return taskState->record.CompletedAreas; }

    // Members are built in this order, and the initializers of `areas`, `victory` and `command`
    // use earlier ones, so those must stay above them.
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Game");
    std::shared_ptr<RewardsTest::CountingSaveManager<Data::TaskState>> taskState =
        std::make_shared<RewardsTest::CountingSaveManager<Data::TaskState>>();
    std::shared_ptr<RewardsTest::RecordingCommand> analytics = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<Story> story = std::make_shared<Story>();
    std::shared_ptr<Data::AreaData> areas = std::make_shared<Data::AreaData>(*story);
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<Input> input = std::make_shared<Input>();
    std::shared_ptr<Camera> camera = std::make_shared<Camera>();
    std::shared_ptr<Tasks::VictoryEffect> victory = std::make_shared<Tasks::VictoryEffect>(bus);
    // The UI system is passed as an empty optional: the celebration has to work without one.
    std::shared_ptr<AreaCompletionCommand> command = std::make_shared<AreaCompletionCommand>(
        bus, taskState, analytics, areas, Di::Optional<Core::ILocalizedTextProvider>(texts),
        Di::Optional<Async::Scheduler>(scheduler), Di::Optional<Engine::UiSystem>(),
        Di::Optional<Tasks::IPlayerInput>(input), Di::Optional<Tasks::ICelebrationCamera>(camera),
        Di::Optional<Tasks::VictoryEffect>(victory));
    Async::FrameTime now;
    std::vector<Rewards::LevelCompleteView::Data> popups;
    std::vector<std::string> calls;
    // Declared after the bus and the lists its handlers write to, so the subscriptions are
    // destroyed before them.
    std::vector<Di::Subscription> subscriptions;
    bool stripVisible = true;
    int bannerShows = 0;
};

// Follows one celebration along its timeline: the camera alone until 1 s, the banner until 5 s,
// then the popup, which waits for the player.
TEST(AreaCompletionCommand, CelebratesWithCameraAndBannerThenOffersTheRewardsAndRecordsOnCollect) {
    Celebration c;
    c.command->CompleteArea("Patio", nullptr, c.Counted("patio"));
    EXPECT_FALSE(c.input->enabled) << "input goes off at once";
    EXPECT_FALSE(c.stripVisible);
    EXPECT_TRUE(c.camera->active);
    EXPECT_FALSE(c.victory->IsShowing()) << "the camera has its second first";
    c.Run(1.0);
    EXPECT_TRUE(c.victory->IsShowing());
    EXPECT_EQ(c.victory->ShownText(), "Patio");
    EXPECT_TRUE(c.popups.empty()) << "the banner shows for four seconds";
    c.Run(4.0);
    EXPECT_FALSE(c.victory->IsShowing());
    EXPECT_FALSE(c.camera->active);
    EXPECT_TRUE(c.input->enabled) << "the player collects with input on";
    // An assertion, because `front()` below must not be called on an empty list.
    ASSERT_EQ(c.popups.size(), 1u);
    const auto& popup = c.popups.front();
    EXPECT_EQ(popup.Title, "LEVEL_COMPLETE_TITLE");
    EXPECT_EQ(popup.Reason, "AreaReward");
    EXPECT_EQ(popup.ClaimKey, "level:area:Patio");
    EXPECT_EQ(popup.Rewards.size(), Data::Area::DefaultRewards().size());
    EXPECT_EQ(c.analytics->Count("AreaComplete"), 1);
    EXPECT_TRUE(c.calls.empty()) << "the sender waits for the rewards";
    // The area is recorded on collecting, not on showing the popup, so until then it still counts
    // as uncelebrated.
    EXPECT_TRUE(c.Recorded().empty());

    c.Collect();
    EXPECT_EQ(c.Recorded(), std::vector<std::string>{"Patio"});
    // At least one forced save is required; the exact number is left open.
    EXPECT_GE(c.taskState->forced, 1);
    EXPECT_EQ(c.calls, std::vector<std::string>{"patio"});
    c.Collect();  // a second close of the same popup
    EXPECT_EQ(c.calls.size(), 1u) << "called back exactly once";
    EXPECT_EQ(c.Recorded().size(), 1u);
}

TEST(AreaCompletionCommand, AnAreaWithoutRewardsOrAlreadyRecordedCallsBackAtOnceAndShowsNothing) {
    Celebration c;
    c.taskState->record.CompletedAreas = {"Garden"};
    c.command->CompleteArea("Yard", nullptr, c.Counted("yard"));
    c.command->CompleteArea("Garden", nullptr, c.Counted("garden"));
    c.command->CompleteArea("Nowhere", nullptr, c.Counted("nowhere"));
    // No frame has run yet, so these callbacks came from within `CompleteArea` itself.
    EXPECT_EQ(c.calls, (std::vector<std::string>{"yard", "garden", "nowhere"}));
    EXPECT_EQ(c.Recorded(), std::vector<std::string>{"Garden"}) << "an area without rewards is never recorded";
    EXPECT_TRUE(c.input->enabled);
    EXPECT_EQ(c.bannerShows, 0);
    // Six seconds is longer than the five a celebration takes to reach its popup, so one started
    // by mistake would show up here.
    c.Run(6.0);
    EXPECT_TRUE(c.popups.empty());
}

TEST(AreaCompletionCommand, TheSameAreaSignalledTwiceCelebratesOnceAndTheSecondWaitsForTheFirst) {
    Celebration c;
    c.command->CompleteArea("Patio", nullptr, c.Counted("first"));
    c.command->CompleteArea("Patio", nullptr, c.Counted("second"));
    c.command->CompleteArea("Garden", nullptr, c.Counted("garden"));
    // Long enough for Patio's popup only: the queue stands still until it is collected, so neither
    // the repeat nor Garden moves.
    c.Run(6.0);
    ASSERT_EQ(c.popups.size(), 1u);
    EXPECT_TRUE(c.calls.empty());
    c.Collect();
    // No frame runs between collecting and this check: the repeat is answered in the same go,
    // without a celebration of its own.
    EXPECT_EQ(c.calls, (std::vector<std::string>{"first", "second"})) << "the repeat finds the area recorded";
    c.Run(6.0);
    ASSERT_EQ(c.popups.size(), 2u) << "then the next area celebrates";
    EXPECT_EQ(c.popups[1].ClaimKey, "level:area:Garden");
    c.Collect(1);
    EXPECT_EQ(c.Recorded(), (std::vector<std::string>{"Patio", "Garden"}));
}

TEST(AreaCompletionCommand, AFailingCelebrationHandsBackInputAndTheStripAndCallsBackOnceUnrecorded) {
    Celebration c;
    // Catches the expected error, so that it can be checked and isn't printed.
    TestSupport::LogCapture log;
    c.texts->broken = "Patio";  // the banner's name cannot be read
    c.command->CompleteArea("Patio", nullptr, c.Counted("patio"));
    c.command->CompleteArea("Garden", nullptr, c.Counted("garden"));
    // One second brings the celebration to its banner, whose text lookup throws.
    c.Run(1.0);
    EXPECT_EQ(c.calls, std::vector<std::string>{"patio"});
    bool logged = false;
    for (const auto& line : log.Messages(Engine::LogLevel::Error))
        logged = logged || line.find("The celebration of area Patio failed") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(c.Recorded().empty()) << "it celebrates again at the next load";
    // Garden starts only after Patio has failed, and needs one second of camera and four of banner
    // to reach its popup.
    c.Run(5.0);
    ASSERT_EQ(c.popups.size(), 1u) << "the queue goes on with the next area";
    EXPECT_EQ(c.popups[0].ClaimKey, "level:area:Garden");
    c.Collect();
    EXPECT_TRUE(c.input->enabled);
    EXPECT_FALSE(c.camera->active);
    EXPECT_FALSE(c.victory->IsShowing());
    EXPECT_EQ(c.calls, (std::vector<std::string>{"patio", "garden"}));
}

// With nothing queued behind it, no next celebration takes input and the strip away again, so what
// the failure itself hands back can be seen.
TEST(AreaCompletionCommand, AFailureAloneRestoresEverything) {
    Celebration c;
    TestSupport::LogCapture log;
    c.texts->broken = "Patio";
    c.command->CompleteArea("Patio", nullptr, c.Counted("patio"));
    c.Run(1.0);
    EXPECT_TRUE(c.input->enabled);
    EXPECT_TRUE(c.stripVisible);
    EXPECT_FALSE(c.camera->active);
    EXPECT_FALSE(c.victory->IsShowing());
    EXPECT_EQ(c.calls.size(), 1u);
    // Runs past the time the popup would have come, to show that the failed celebration neither
    // resumes nor calls back again.
    c.Run(6.0);
    EXPECT_EQ(c.calls.size(), 1u);
    EXPECT_TRUE(c.popups.empty());
}

TEST(AreaCompletionCommand, TheAnalyticsIdKeepsOnlyLettersAndDigits) {
    // The accented letter is dropped, not turned into a plain "e", and so are the spaces and
    // punctuation, while the digit stays: "Café" gives "Caf" and "No. 2!" gives "No2".
    EXPECT_EQ(AreaCompletionCommand::AnalyticsId("Café Patio, No. 2!"), "CafPatioNo2");
}

}  // namespace
