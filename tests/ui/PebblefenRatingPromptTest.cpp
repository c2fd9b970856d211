// The game's rating prompt: its progress is the tasks completed; a due ask waits for the
// area-completion camera and island travel to be idle, then three seconds, prepares the review and
// asks; yes opens the review and marks the prompt done; no offers the feedback mail.
#include "ui/PebblefenRatingPrompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/IReviewRequest.h"
#include "accounts/UserPromptSettings.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/records/TaskState.h"
#include "framework/core/DefaultServerSettings.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/CoreSettings.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlOpener.h"
#include "support/QuietLog.h"
#include "support/RecordStub.h"
#include "support/RecordingAnalytics.h"
#include "ui/IAreaCompletionCamera.h"
#include "ui/ISwitchLandCommand.h"

namespace {

using Pebblefen::Framework::Core::Guid;
using Pebblefen::Framework::Core::UserPromptType;
using Pebblefen::Framework::Ui::QuestionPopupView;
using Pebblefen::Ui::PebblefenRatingPrompt;

// Enables only the rating prompt and supplies the support address that comes back in the mailto
// link of the feedback test. Any other key reads as an empty string.
class Settings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    std::vector<std::string> EnabledPrompts() override { return {"Rating"}; }
    std::string GetValueOrDefault(std::string_view key) override {
        return key == "SupportEmailAddress" ? "help@pebblefen.example" : "";
    }
};

// Answers with the key in angle brackets, so a test sees which key was looked up. A text the
// prompt does not take from here shows up bare, as those of the feedback question do. The
// formatted forms drop their arguments, so these tests cannot notice a wrong one.
class Texts final : public Pebblefen::Core::ILocalizedTextProvider {
public:
    std::string GetLocalString(std::string_view key) const override { return "<" + std::string(key) + ">"; }
    std::string GetFormattedLocalString(std::string_view key,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Pebblefen::Framework::Core::FormatArg&,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

class PromptSettings final : public Pebblefen::Accounts::IUserPromptSettings {
public:
    PromptSettings() {
        // MakeDue depends on these numbers: its 2 tasks reach initialThreshold and its 11 seconds
        // pass the minimum of 10. Raise either beyond that and the prompt is no longer due.
        // Designated initializers must also keep the order in which UserPromptData declares its
        // fields.
        prompts.push_back({.promptType = UserPromptType::Rating,
                           .initialThreshold = 2,
                           .repeatThreshold = 5,
                           .maxRepeatCount = 3,
                           .MinSessionSecondsBeforePrompt = 10});
    }
    void OnValidate() const override {}
    const std::vector<Pebblefen::Accounts::UserPromptData>& Prompts() const override { return prompts; }
    std::vector<Pebblefen::Accounts::UserPromptData> prompts;
};

// Game time is the runtime's own time, so it moves only when Seconds runs frames. The runtime is
// held by reference and must outlive this object.
class Time final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    explicit Time(Engine::Runtime& runtime) : runtime_(runtime) {}
    Engine::UtcTime Now() const override { return {}; }
    float GameTime() const override { return static_cast<float>(runtime_.GetTime().time); }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }

private:
    Engine::Runtime& runtime_;
};

class Session final : public Pebblefen::Framework::Core::IPlayerSessionData {
public:
    void SetLastIncidentId(const Guid&) override {}
    const MetadataMap& Metadata() const override { return metadata; }
    void SetMetadata(MetadataMap m) override { metadata = std::move(m); }
    Engine::UtcTime LastInterstitialTime() const override { return {}; }
    Engine::UtcTime LastRewardedAdWatchedTime() const override { return {}; }
    void SetLastRewardedAdWatchedTime(Engine::UtcTime) override {}
    const Guid& SessionGuid() const override { return guid; }
    // With a start of 0, the time since the session began equals GameTime, which is how
    // Seconds(11) counts as 11 seconds of play.
    float SessionStartTime() const override { return 0; }
    void IncrementLowMemoryWarning() override {}
    int LowMemoryCount() const override { return 0; }
    MetadataMap metadata;
    Guid guid = Guid::NewGuid();
};

// Keeps both calls in one list, so a test can check their order as well as their number: Init
// comes when the question is asked, RequestReview only after a yes.
class Review final : public Pebblefen::Accounts::IReviewRequest {
public:
    void RequestReview() override { calls.push_back("RequestReview"); }
    void Init() override { calls.push_back("Init"); }
    std::vector<std::string> calls;
};

class AsyncProcessor final : public Pebblefen::Framework::Core::IAsyncProcessor {
public:
    explicit AsyncProcessor(Async::Scheduler& s) : s_(s) {}
    // Puts the prompt's waiting on the runtime's scheduler, so it goes forward with the frames
    // that Seconds runs and no real time passes.
    Async::Handle<void> StartCoroutine(Async::Task<void> routine) override { return s_.Start(std::move(routine)); }

private:
    Async::Scheduler& s_;
};

// Idle unless a test sets the flag. The prompt reads it while it waits, so a test may change it
// between two calls of Seconds.
class Camera final : public Pebblefen::Ui::IAreaCompletionCamera {
public:
    bool IsCameraActive() const override { return active; }
    bool active = false;
};

class Travel final : public Pebblefen::Ui::ISwitchLandCommand {
public:
    bool InTransition() const override { return active; }
    bool active = false;
};

class RatingPromptTest : public ::testing::Test {
protected:
    RatingPromptTest() {
        TestSupport::SetLogQuiet(true);
        // The signal is declared and subscribed to before the prompt exists, so each question it
        // fires lands in questions. There is no popup view here: the tests answer by calling the
        // callbacks of the stored copy.
        bus->DeclareSignal<QuestionPopupView::ShowSignal>();
        sub = bus->Subscribe<QuestionPopupView::ShowSignal>(
            [this](const QuestionPopupView::ShowSignal& s) { questions.push_back(s); });
        gameData->AppUpdateIcon = "";
        // The scheduler belongs to the runtime, so its shared_ptr gets a deleter that does
        // nothing; a normal one would delete the runtime's scheduler when the last pointer goes.
        prompt = std::make_shared<PebblefenRatingPrompt>(
            std::make_shared<Settings>(), std::make_shared<PromptSettings>(), nullptr, std::make_shared<Texts>(), core,
            Di::Optional<Engine::SpriteLibrary>{}, std::make_shared<Time>(runtime), session, review, analytics, bus,
            gameData, tasks, std::make_shared<AsyncProcessor>(runtime.Scheduler()),
            std::shared_ptr<Async::Scheduler>(&runtime.Scheduler(), [](Async::Scheduler*) {}), urls,
            Di::Optional<Pebblefen::Ui::IAreaCompletionCamera>(camera),
            Di::Optional<Pebblefen::Ui::ISwitchLandCommand>(travel));
        prompt->Initialize();
    }
    // Undoes the constructor's quiet log, so that tests of other fixtures in the same run still
    // log.
    ~RatingPromptTest() override { TestSupport::SetLogQuiet(false); }
    void Seconds(double s) {
        // Turns seconds into frames of 0.1 s. The 0.5 rounds to the nearest frame, since the cast
        // cuts off and a product just under a whole number would lose one: 2.9 gives 29.5, cut to
        // 29 frames.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) {
            clock.Advance(0.1);
            runtime.RunFrame();
        }
    }
    void CompleteTasks(int n) {
        // Names start again at task0 on every call, so CompleteTasks(2) after CompleteTasks(7)
        // brings no new task.
        for (int i = 0; i < n; ++i) tasks->record.CompletedTasksHash.insert("task" + std::to_string(i));
    }
    // Past the minimum play time with two tasks done: the prompt is due.
    void MakeDue() {
        Seconds(11);
        CompleteTasks(2);
        prompt->ShowPromptIfNeeded();
    }

    // Members are built in this order and destroyed in reverse. The clock must come before the
    // runtime that is built on it, and the prompt stays last so that it goes first, while the
    // scheduler it was lent still exists.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Framework::Data::CoreSettings>> core =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Framework::Data::CoreSettings>>();
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::TaskState>>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Review> review = std::make_shared<Review>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("GameStart");
    std::shared_ptr<Pebblefen::Data::GameData> gameData = std::make_shared<Pebblefen::Data::GameData>();
    std::shared_ptr<Engine::RecordingUrlOpener> urls = std::make_shared<Engine::RecordingUrlOpener>();
    std::shared_ptr<Camera> camera = std::make_shared<Camera>();
    std::shared_ptr<Travel> travel = std::make_shared<Travel>();
    Di::Subscription sub;
    std::vector<QuestionPopupView::ShowSignal> questions;
    std::shared_ptr<PebblefenRatingPrompt> prompt;
};

TEST_F(RatingPromptTest, ItsProgressIsTheNumberOfTasksCompleted) {
    CompleteTasks(7);
    EXPECT_EQ(prompt->GetThresholdValue(), 7);
}

TEST_F(RatingPromptTest, TheQuestionWaitsForTheCameraAndTravelToBeIdleThenThreeSeconds) {
    // Each 20-second stretch is far longer than the three-second pause, so an empty list shows
    // that the pause has not begun while either one is active. Both flags must be set before
    // MakeDue, which starts the wait.
    camera->active = true;
    travel->active = true;
    MakeDue();
    // The ask is counted when the prompt becomes due, not when the question appears, so the count
    // is already 1 while nothing has been shown.
    EXPECT_EQ(core->saved.PromptStatus.AskCount[UserPromptType::Rating], 1) << "counted at once";
    Seconds(20);
    EXPECT_TRUE(questions.empty()) << "the area-completion sequence runs";
    camera->active = false;
    Seconds(20);
    EXPECT_TRUE(questions.empty()) << "island travel is under way";
    travel->active = false;
    // 29 frames after both became idle there is still no question, and no Init either. The next 3
    // frames bring the total to 3.2 s, which leaves a little room for the frames in which the wait
    // notices the change.
    Seconds(2.9);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(review->calls.empty());
    Seconds(0.3);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(review->calls, std::vector<std::string>{"Init"}) << "prepared before it asks";
    EXPECT_EQ(questions[0].Message, "<RATING_PROMPT>");
    EXPECT_EQ(questions[0].YesButtonText, "<RATING_YES>");
    EXPECT_EQ(questions[0].NoButtonText, "<RATING_NO>");
    EXPECT_EQ(questions[0].NoButtonState, "Negative");
    EXPECT_EQ(questions[0].Priority, std::numeric_limits<int>::min()) << "every other view goes first";
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"RatingPrompt"});
}

TEST_F(RatingPromptTest, YesOpensTheReviewAndMarksThePromptDone) {
    MakeDue();
    // Camera and travel are idle by default, so 4 seconds cover the three-second pause.
    Seconds(4);
    ASSERT_EQ(questions.size(), 1u);
    questions[0].YesCallback();
    EXPECT_EQ(review->calls, (std::vector<std::string>{"Init", "RequestReview"}));
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"RatingPrompt", "RateApp"}));
    // The index operator adds a false entry when there is none, so an unset mark fails here
    // instead of throwing.
    EXPECT_TRUE(core->saved.PromptStatus.ShownSystemPrompt[UserPromptType::Rating]);
}

TEST_F(RatingPromptTest, NoOffersTheFeedbackMailAndLeavesThePromptNotDone) {
    MakeDue();
    Seconds(4);
    ASSERT_EQ(questions.size(), 1u);
    questions[0].NoCallback();
    ASSERT_EQ(questions.size(), 2u);
    const auto& feedback = questions[1];
    EXPECT_EQ(feedback.Message, "Your feedback is important to us!\nPlease tell us how we can improve.");
    EXPECT_EQ(feedback.YesButtonText, "FEEDBACK");
    EXPECT_EQ(feedback.NoButtonText, "NO THANKS");
    EXPECT_EQ(feedback.YesButtonState, "Positive");
    EXPECT_EQ(feedback.NoButtonState, "Positive");
    feedback.YesCallback();
    // The address comes from Settings, and subject and body are percent-encoded: a space becomes
    // %20, an exclamation mark %21 and a line break %0A.
    EXPECT_EQ(urls->opened,
              std::vector<std::string>{
                  "mailto:help@pebblefen.example?subject=Glimmercup%20Cafe%20Feedback&body=Please%20tell%20us%20"
                  "how%20we%20can%20improve%20Glimmercup%20Cafe%21%0A%0A"});
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"RatingPrompt", "FeedbackPrompt", "FeedbackYes"}));
    // Looks with count because the index operator would create the very entry whose absence is
    // being checked.
    EXPECT_FALSE(core->saved.PromptStatus.ShownSystemPrompt.count(UserPromptType::Rating));
    EXPECT_TRUE(review->calls == std::vector<std::string>{"Init"}) << "no review";
}

TEST_F(RatingPromptTest, DecliningBothQuestionsOnlyLogs) {
    MakeDue();
    Seconds(4);
    // at throws when the question was never fired, so the test fails there instead of reading past
    // the end.
    questions.at(0).NoCallback();
    questions.at(1).NoCallback();
    EXPECT_TRUE(urls->opened.empty());
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"RatingPrompt", "FeedbackPrompt", "FeedbackNo"}));
}

TEST_F(RatingPromptTest, APromptGoneBeforeItsCalmMomentAsksNothing) {
    camera->active = true;
    MakeDue();
    // The fixture drops its pointer while the camera still holds up the wait. The 5 seconds after
    // the camera goes idle would be enough for a question, so the wait itself must not keep the
    // prompt alive or ask without it.
    prompt.reset();
    camera->active = false;
    Seconds(5);
    EXPECT_TRUE(questions.empty());
}

}  // namespace
