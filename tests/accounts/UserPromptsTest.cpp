// The user prompts: when a threshold prompt is due (the progress rule, the session, the time
// played), which names of the remote setting enable a prompt, what an ask and a yes record, the
// scheduler that stays quiet behind popups, and the settings asset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/IReviewRequest.h"
#include "accounts/RatingUserPrompt.h"
#include "accounts/ThresholdUserPrompt.h"
#include "accounts/UserPromptSettings.h"
#include "accounts/UserPrompts.h"
#include "framework/core/DefaultServerSettings.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/CoreSettings.h"
#include "framework/ui/ISharedOverlayView.h"
#include "platform/base/Clock.h"
#include "platform/base/LogLevel.h"
#include "platform/base/Value.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/RecordingAnalytics.h"

namespace {

using Pebblefen::Accounts::ThresholdUserPrompt;
using Pebblefen::Accounts::UserPromptData;
using Pebblefen::Accounts::UserPromptPlatform;
using Pebblefen::Framework::Core::Guid;
using Pebblefen::Framework::Core::PlatformType;
using Pebblefen::Framework::Core::UserPromptStatus;
using Pebblefen::Framework::Core::UserPromptType;
using Pebblefen::Framework::Data::CoreSettings;

class Settings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    std::vector<std::string> EnabledPrompts() override { return enabled; }
    // The rating is enabled by default, so a test that is not about this setting is not stopped by
    // it.
    std::vector<std::string> enabled{"Rating"};
};

class Time final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return Engine::UtcTime{}; }
    float GameTime() const override { return gameTime; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    // With a session start of 0 this means 1000 seconds played, well over the 60 that Entry asks
    // for, so the time rule does not interfere unless a test lowers it.
    float gameTime = 1000;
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
    float SessionStartTime() const override { return start; }
    void IncrementLowMemoryWarning() override {}
    int LowMemoryCount() const override { return 0; }
    // A new session, as at a resume.
    void Next() { guid = Guid::NewGuid(); }
    MetadataMap metadata;
    Guid guid = Guid::NewGuid();
    float start = 0;
};

// Counts the requests instead of showing a review, so a test can tell a yes from a dialog that was
// merely shown.
class Review final : public Pebblefen::Accounts::IReviewRequest {
public:
    void RequestReview() override { ++requests; }
    void Init() override { ++inits; }
    int requests = 0, inits = 0;
};

class Settled final : public Pebblefen::Accounts::IUserPromptSettings {
public:
    void OnValidate() const override {}
    const std::vector<UserPromptData>& Prompts() const override { return prompts; }
    // The prompt picks its entry in Initialize, so a test that changes this list has to call
    // Initialize again.
    std::vector<UserPromptData> prompts;
};

// The rating prompt of the framework with a progress the test sets; its dialog is recorded.
class TestPrompt final : public Pebblefen::Accounts::RatingUserPrompt {
public:
    using RatingUserPrompt::RatingUserPrompt;
    UserPromptType PromptType() const override { return UserPromptType::Rating; }
    // Stands in for the player's progress, which is compared with the required value.
    int GetThresholdValue() override { return value; }
    // Nothing is shown. The dialog is counted and its yes action kept: a test that calls okAction
    // answers yes, and one that leaves it alone declines.
    void DisplayPromptView(const UserPromptData&, std::function<void()> ok) override {
        ++dialogs;
        okAction = std::move(ok);
    }
    int value = 0;
    int dialogs = 0;
    std::function<void()> okAction;
};

// By default the first ask is due at 10, each later one 15 past the last, three at the most and
// after more than 60 seconds of the session. The platform and the icon keep the defaults of
// UserPromptData.
UserPromptData Entry(int initial = 10, int repeat = 15, int max = 3, int minSeconds = 60) {
    UserPromptData d;
    d.promptType = UserPromptType::Rating;
    d.initialThreshold = initial;
    d.repeatThreshold = repeat;
    d.maxRepeatCount = max;
    d.MinSessionSecondsBeforePrompt = minSeconds;
    d.titleTextKey = "RATING_TITLE";
    d.bodyTextKey = "RATING_PROMPT";
    return d;
}

class PromptWorld {
public:
    // The entry must be in the settings before Initialize runs at the end, because that is where
    // the prompt looks it up.
    explicit PromptWorld(UserPromptData entry = Entry()) {
        promptSettings->prompts = {entry};
        prompt = std::make_shared<TestPrompt>(
            Pebblefen::Accounts::UserPromptServices{
                .serverSettings = settings, .promptSettings = promptSettings, .coreSettings = core},
            Pebblefen::Accounts::ThresholdPromptServices{.time = time, .session = session},
            Pebblefen::Accounts::RatingPromptServices{.reviewRequest = review, .analytics = analytics});
        prompt->Initialize();
    }
    // One chance at the value, in the current session.
    bool Offer(int value) {
        // Returns whether this call opened a dialog, found by comparing the count before and
        // after. An ask that succeeds also changes the recorded status, so the order of offers
        // within a test matters.
        prompt->value = value;
        const int before = prompt->dialogs;
        prompt->ShowPromptIfNeeded();
        return prompt->dialogs > before;
    }
    // A reference into the live record, so tests can both prepare earlier asks and read what the
    // prompt wrote. What was really saved is in the stub's separate saved copy.
    UserPromptStatus& Status() { return core->record.PromptStatus; }

    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Settled> promptSettings = std::make_shared<Settled>();
    std::shared_ptr<TestSupport::RecordStub<CoreSettings>> core =
        std::make_shared<TestSupport::RecordStub<CoreSettings>>();
    std::shared_ptr<Time> time = std::make_shared<Time>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Review> review = std::make_shared<Review>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    // Held by a pointer so that a test can destroy the prompt while its dialog's action is still
    // around.
    std::shared_ptr<TestPrompt> prompt;
};

// ---- The threshold rule ----

struct RuleCase {
    const char* name;
    std::optional<int> count;      // AskCount, none: never asked
    std::optional<int> threshold;  // AskThreshold of the last ask
    bool done;
    // The progress from which the next ask is due, or Never when there is to be none.
    int required;
};

class RequiredValueTest : public ::testing::TestWithParam<RuleCase> {};

// Before any ask the initial threshold applies. Afterwards the repeat step is added to the
// recorded value, or to the initial one if that is higher: recorded at 30 gives 30 + 15 = 45,
// while recorded at 4 gives 10 + 15 = 25.
TEST_P(RequiredValueTest, FollowsTheAsksSoFar) {
    UserPromptStatus status;
    // Absent values are left out of the maps rather than written as zero, so a prompt never asked
    // and a count of zero are two distinct cases.
    if (GetParam().count) status.AskCount[UserPromptType::Rating] = *GetParam().count;
    if (GetParam().threshold) status.AskThreshold[UserPromptType::Rating] = *GetParam().threshold;
    if (GetParam().done) status.ShownSystemPrompt[UserPromptType::Rating] = true;
    EXPECT_EQ(ThresholdUserPrompt::RequiredValue(status, Entry(10, 15, 3)), GetParam().required);
}

// With a count of zero the recorded 40 is ignored and the initial 10 applies. At three asks or
// more the prompt is exhausted, and a prompt marked done gives Never however many asks are left.
INSTANTIATE_TEST_SUITE_P(
    Asks, RequiredValueTest,
    ::testing::Values(RuleCase{"NeverAsked", std::nullopt, std::nullopt, false, 10},
                      RuleCase{"CountZero", 0, 40, false, 10}, RuleCase{"OnceAtTen", 1, 10, false, 25},
                      RuleCase{"OnceAtThirtyTheRecordedValueIsTheBase", 1, 30, false, 45},
                      RuleCase{"OnceBelowTheInitialTheInitialIsTheBase", 1, 4, false, 25},
                      RuleCase{"TwiceStillBelowTheMaximum", 2, 25, false, 40},
                      RuleCase{"Exhausted", 3, 40, false, ThresholdUserPrompt::Never},
                      RuleCase{"PastTheMaximum", 7, 40, false, ThresholdUserPrompt::Never},
                      RuleCase{"DoneBeforeAnyAsk", std::nullopt, std::nullopt, true, ThresholdUserPrompt::Never},
                      RuleCase{"DoneWithAsksLeft", 1, 10, true, ThresholdUserPrompt::Never}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// 2000000000 + 2000000000 is 4000000000, above the 2147483647 a 32-bit int can hold. Wrapped, it
// would be negative and any progress would reach it, so the result has to be Never.
TEST(RequiredValue, AHugeRepeatStepDoesNotWrapIntoAnEarlyAsk) {
    UserPromptStatus status;
    status.AskCount[UserPromptType::Rating] = 1;
    status.AskThreshold[UserPromptType::Rating] = 2000000000;
    EXPECT_EQ(ThresholdUserPrompt::RequiredValue(status, Entry(10, 2000000000, 3)), ThresholdUserPrompt::Never);
}

struct DueCase {
    const char* name;
    int value;
    float played;    // seconds of the session
    bool askedHere;  // the last ask was in this session
    // Whether a dialog is expected when all the rules are applied together.
    bool due;
};

class DueTest : public ::testing::TestWithParam<DueCase> {};

// Every case starts after one ask at 10, so the value required is 10 + 15 = 25. The cases then
// vary the progress, the session and the time played around that point.
TEST_P(DueTest, NeedsTheValueANewSessionAndMoreThanTheMinimumPlayed) {
    PromptWorld w(Entry(10, 15, 3, 60));
    w.Status().AskCount[UserPromptType::Rating] = 1;
    w.Status().AskThreshold[UserPromptType::Rating] = 10;
    // A new Guid stands for some earlier session; the current one marks the ask as made in this
    // session.
    w.Status().AskSession[UserPromptType::Rating] = GetParam().askedHere ? w.session->guid : Guid::NewGuid();
    // The time played is the difference between the game time and the session's start, so it is
    // set relative to that start.
    w.time->gameTime = w.session->start + GetParam().played;
    EXPECT_EQ(w.Offer(GetParam().value), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(Sessions, DueTest,
                         ::testing::Values(DueCase{"AtTheRequiredValue", 25, 61, false, true},
                                           DueCase{"BelowIt", 24, 61, false, false},
                                           DueCase{"SameSession", 40, 61, true, false},
                                           DueCase{"ExactlyTheMinimumIsNotMore", 25, 60, false, false},
                                           DueCase{"JustPastTheMinimum", 25, 60.5f, false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The asks come at 10, 25 and 41, each after a new session. 9 is below the first threshold and 24
// below 10 + 15 = 25; after the ask at 25 the next is due from 40.
TEST(ThresholdPrompt, AsksThriceOverSessionsAsTheProgressGrowsThenNeverAgain) {
    PromptWorld w(Entry(10, 15, 3, 60));
    w.time->gameTime = 100;
    EXPECT_FALSE(w.Offer(9));
    EXPECT_TRUE(w.Offer(10));
    // No answer is given in this test, yet the count rises: an ask is used up when the dialog
    // opens, so declining or ignoring it does not bring it back.
    EXPECT_EQ(w.Status().AskCount[UserPromptType::Rating], 1) << "counted on showing, whatever the answer";
    EXPECT_EQ(w.Status().AskThreshold[UserPromptType::Rating], 10);
    EXPECT_EQ(w.Status().AskSession[UserPromptType::Rating], w.session->guid);
    // Compares the saved copy with the live record, so a status that was only changed in memory
    // would fail here.
    EXPECT_EQ(w.core->saved.PromptStatus, w.Status()) << "saved at once";
    // 30 is past the required 25, so only the session of the last ask stands in the way.
    EXPECT_FALSE(w.Offer(30)) << "once per session";

    w.session->Next();
    EXPECT_FALSE(w.Offer(24));
    EXPECT_TRUE(w.Offer(25));
    w.session->Next();
    EXPECT_TRUE(w.Offer(41));
    // The value actually reached is recorded, not the 40 that was required, so a later step would
    // be counted from 41.
    EXPECT_EQ(w.Status().AskThreshold[UserPromptType::Rating], 41);
    w.session->Next();
    EXPECT_FALSE(w.Offer(1000)) << "three asks used up";
    EXPECT_EQ(w.prompt->dialogs, 3);
    EXPECT_EQ(w.review->requests, 0) << "declining asks for no review";
}

// Showing the dialog counts the ask; the yes goes further, asking for the review, sending two
// analytics events in this order and saving the mark that the prompt is done.
TEST(ThresholdPrompt, YesRequestsTheReviewAndMarksThePromptDoneSoItNeverAsksAgain) {
    PromptWorld w;
    ASSERT_TRUE(w.Offer(10));
    w.prompt->okAction();
    EXPECT_EQ(w.review->requests, 1);
    EXPECT_TRUE(w.core->saved.PromptStatus.ShownSystemPrompt[UserPromptType::Rating]);
    using Pebblefen::Framework::Core::DesignEvent;
    EXPECT_EQ(w.analytics->designEvents,
              (std::vector<DesignEvent>{DesignEvent::RatingPreemptYes, DesignEvent::RatedApp}));
    w.session->Next();
    // One of three asks is used, the session is new and 1000 is far past 25, so the mark left by
    // the yes is the only thing that stops the prompt.
    EXPECT_FALSE(w.Offer(1000)) << "asks left, but done";
}

TEST(ThresholdPrompt, TheDialogsActionDoesNothingOnceThePromptIsGone) {
    PromptWorld w;
    ASSERT_TRUE(w.Offer(10));
    // Copied first, because okAction is a member of the prompt and goes with it at the reset. The
    // copy has to notice that its prompt is gone.
    auto ok = w.prompt->okAction;
    auto review = w.review;
    auto core = w.core;
    w.prompt.reset();
    ok();
    EXPECT_EQ(review->requests, 0);
    // count() looks without adding an entry, which the index operator could do.
    EXPECT_FALSE(core->record.PromptStatus.ShownSystemPrompt.count(UserPromptType::Rating));
}

TEST(ThresholdPrompt, WithoutASettingsEntryItNeverShows) {
    PromptWorld w;
    w.promptSettings->prompts.clear();
    // Run again so that the prompt forgets the entry it found when the world was constructed.
    w.prompt->Initialize();
    EXPECT_FALSE(w.Offer(1000));
    EXPECT_TRUE(w.Status().IsEmpty()) << "nothing evaluated, nothing recorded";
}

// The first entry would already ask at 5, so the silence at 49 and the dialog at 50 show that the
// later entry replaces the earlier one.
TEST(ThresholdPrompt, TheLastEntryOfItsTypeCounts) {
    PromptWorld w;
    w.promptSettings->prompts = {Entry(5), Entry(50)};
    w.prompt->Initialize();
    EXPECT_FALSE(w.Offer(49));
    EXPECT_TRUE(w.Offer(50));
}

struct PlatformCase {
    UserPromptPlatform wanted;
    PlatformType running;
    bool valid;
};

class PlatformTest : public ::testing::TestWithParam<PlatformCase> {};

// All matches whatever is running, the editor included. A prompt for a single platform stays quiet
// in the editor.
TEST_P(PlatformTest, MatchesOnlyItsOwn) {
    EXPECT_EQ(ThresholdUserPrompt::IsValidPlatform(GetParam().wanted, GetParam().running), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlatformTest,
                         ::testing::Values(PlatformCase{UserPromptPlatform::All, PlatformType::Editor, true},
                                           PlatformCase{UserPromptPlatform::Android, PlatformType::Android, true},
                                           PlatformCase{UserPromptPlatform::Android, PlatformType::Ios, false},
                                           PlatformCase{UserPromptPlatform::iOS, PlatformType::Ios, true},
                                           PlatformCase{UserPromptPlatform::iOS, PlatformType::Editor, false}));

// ---- Which names of "EnabledPrompts" enable the rating ----

struct EnabledCase {
    const char* name;
    std::vector<std::string> pieces;  // the setting as cut at its commas
    bool shows;
};

class EnabledTest : public ::testing::TestWithParam<EnabledCase> {};

// The progress of 10 would be enough for a first ask, so the setting alone decides whether the
// dialog appears.
TEST_P(EnabledTest, OnlyTheExactMemberNameEnables) {
    PromptWorld w;
    w.settings->enabled = GetParam().pieces;
    EXPECT_EQ(w.Offer(10), GetParam().shows);
    if (!GetParam().shows) {
        // A disabled prompt must not use up asks or note a session, or enabling it later would
        // start from a wrong count.
        EXPECT_TRUE(w.Status().IsEmpty()) << "a disabled prompt records nothing";
    }
}

// The pieces are compared as they were cut, without trimming or changing case, so " Rating" after
// a comma does not enable the prompt and neither does "rating". A number does not count here,
// although the settings asset accepts one. Unknown or empty pieces beside the exact name do no
// harm.
INSTANTIATE_TEST_SUITE_P(
    Pieces, EnabledTest,
    ::testing::Values(EnabledCase{"Rating", {"Rating"}, true}, EnabledCase{"Empty", {}, false},
                      EnabledCase{"RatingThenSpacedNotification", {"Rating", " Notification"}, true},
                      EnabledCase{"NotificationThenSpacedRating", {"Notification", " Rating"}, false},
                      EnabledCase{"LowerCase", {"rating"}, false}, EnabledCase{"TypeNumber", {"0"}, false},
                      EnabledCase{"EmptyPieceBeside", {"", "Rating"}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- The scheduler ----

class Overlay final : public Pebblefen::Framework::Ui::ISharedOverlayView {
public:
    // The one answer that matters to the scheduler test: true means a popup is up and the prompts
    // have to wait.
    bool IsActive() const override { return active; }
    void SetActive(bool a) override { active = a; }
    void ShowSpinner() override {}
    void HideSpinner() override {}
    void ShowPromo() override {}
    void HidePromo() override {}
    float LastShowTime() const override { return 0; }
    void SetCurrentView(std::shared_ptr<Pebblefen::Framework::Ui::IAbstractView>) override {}
    std::shared_ptr<Pebblefen::Framework::Ui::IAbstractView> CurrentView() const override { return nullptr; }
    bool active = false;
};

class CountingPrompt final : public Pebblefen::Accounts::IUserPromptAction {
public:
    // Both prompts write into one list, so the order between them can be checked too. The list is
    // held by reference and has to outlive them.
    explicit CountingPrompt(std::vector<std::string>& calls, std::string name)
        : calls_(calls), name_(std::move(name)) {}
    void ShowPromptIfNeeded() override { calls_.push_back(name_ + " offered"); }
    void Initialize() override { calls_.push_back(name_ + " initialised"); }

private:
    std::vector<std::string>& calls_;
    std::string name_;
};

// Initialisation happens at once for all prompts, before any offer. After that a timer offers them
// in the same order once a second, and an active overlay makes it skip its turn.
TEST(UserPrompts, InitialisesEveryPromptThenOffersEachOnceASecondButNeverBehindAPopup) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto timers = std::make_shared<Engine::Timers>(runtime);
    auto overlay = std::make_shared<Overlay>();
    std::vector<std::string> calls;
    Di::All<Pebblefen::Accounts::IUserPromptAction> prompts(
        {std::make_shared<CountingPrompt>(calls, "a"), std::make_shared<CountingPrompt>(calls, "b")});
    Pebblefen::Accounts::UserPrompts scheduler(overlay, prompts, timers);
    scheduler.Initialize();
    EXPECT_EQ(calls, (std::vector<std::string>{"a initialised", "b initialised"}));
    calls.clear();
    // Ten frames of 0.1 seconds make one second of the manual clock, the time between two offers.
    auto second = [&] {
        for (int i = 0; i < 10; ++i) {
            clock.Advance(0.1);
            runtime.RunFrame();
        }
    };
    // This frame runs without moving the clock; the two seconds measured below begin after it.
    runtime.RunFrame();
    second();
    second();
    EXPECT_EQ(calls, (std::vector<std::string>{"a offered", "b offered", "a offered", "b offered"}));
    calls.clear();
    overlay->active = true;
    second();
    second();
    EXPECT_TRUE(calls.empty()) << "a popup is up";
    overlay->active = false;
    // Two offers, one for each prompt: the turns missed while the popup was up are dropped and not
    // made up for afterwards.
    second();
    EXPECT_EQ(calls.size(), 2u);
    // Has to stop the timer, since the timers and the runtime go on running and would otherwise
    // keep offering the prompts.
    scheduler.Dispose();
    calls.clear();
    second();
    EXPECT_TRUE(calls.empty()) << "the timer ends with its container";
}

// ---- The settings asset ----

TEST(UserPromptSettingsAsset, ReadsEveryFieldByNameOrNumber) {
    // The first entry uses names and fills every field. The second uses numbers and leaves the
    // rest out: type 1 is read as Notification and platform 2 as iOS.
    auto doc = Engine::ParseYaml(R"(Prompts:
  - {promptType: Rating, platform: Android, initialThreshold: 8, repeatThreshold: 12, maxRepeatCount: 3,
     icon: Atlas/Outreach/Rating, MinSessionSecondsBeforePrompt: 120, titleTextKey: T, bodyTextKey: B}
  - {promptType: 1, platform: 2}
)",
                                 "RatingUserPromptSettings.yaml");
    auto settings = Pebblefen::Accounts::UserPromptSettings::Read(doc);
    ASSERT_EQ(settings->Prompts().size(), 2u);
    // A reference into the settings' own list, so the settings object has to stay alive while it
    // is used.
    const auto& r = settings->Prompts()[0];
    EXPECT_EQ(r.promptType, UserPromptType::Rating);
    EXPECT_EQ(r.platform, UserPromptPlatform::Android);
    EXPECT_EQ(r.initialThreshold, 8);
    EXPECT_EQ(r.repeatThreshold, 12);
    EXPECT_EQ(r.maxRepeatCount, 3);
    EXPECT_EQ(r.icon, "Atlas/Outreach/Rating");
    EXPECT_EQ(r.MinSessionSecondsBeforePrompt, 120);
    EXPECT_EQ(r.titleTextKey, "T");
    EXPECT_EQ(r.bodyTextKey, "B");
    EXPECT_EQ(settings->Prompts()[1].promptType, UserPromptType::Notification);
    EXPECT_EQ(settings->Prompts()[1].platform, UserPromptPlatform::iOS);
}

// A repeated type is an error in the log and not an exception: Read returns and the settings can
// still be used, unlike with the malformed entries below.
TEST(UserPromptSettingsAsset, ATypeListedTwiceIsReported) {
    // Has to exist before Read runs, because the message is logged during that call.
    TestSupport::LogCapture log;
    Pebblefen::Accounts::UserPromptSettings::Read(
        Engine::ParseYaml("Prompts: [{promptType: Rating}, {promptType: Rating}]", "x.yaml"));
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"User Prompt Data misconfigured: type Rating is used multiple times"});
}

// An unknown type, an unknown platform, a negative count and a single map where a list belongs are
// each refused with a DataError, so none of them is replaced by a default.
TEST(UserPromptSettingsAsset, BadEntriesNameTheirField) {
    for (const char* text : {"Prompts: [{promptType: Survey}]", "Prompts: [{promptType: Rating, platform: Web}]",
                             "Prompts: [{promptType: Rating, maxRepeatCount: -1}]", "Prompts: {promptType: Rating}"}) {
        EXPECT_THROW(Pebblefen::Accounts::UserPromptSettings::Read(Engine::ParseYaml(text, "x.yaml")),
                     Engine::DataError)
            << text;
    }
}

// Reads the real content file, so an edit to that file can fail this test. PF_CONTENT_DIR has to
// be defined by the build.
TEST(UserPromptSettingsAsset, TheShippedFileHasOneRatingEntryForEveryPlatform) {
    auto settings = Pebblefen::Accounts::UserPromptSettings::Read(
        Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Data/RatingUserPromptSettings.yaml"));
    ASSERT_EQ(settings->Prompts().size(), 1u);
    const auto& r = settings->Prompts()[0];
    EXPECT_EQ(r.promptType, UserPromptType::Rating);
    EXPECT_EQ(r.platform, UserPromptPlatform::All);
    // The thresholds are checked only for being above zero, which leaves their exact values free
    // to be tuned without touching the test.
    EXPECT_GT(r.initialThreshold, 0);
    EXPECT_GT(r.maxRepeatCount, 0);
    EXPECT_FALSE(r.icon.empty());
}

}  // namespace
