// The survey engine against a document in a fake cloud store: which survey is offered (the four
// filter tests), the throttle, the cooldown and the level-up, the endings (decline, completion,
// expiry, disappearance), the images, and the reward links.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/IDynamicLinkProvider.h"
#include "data/GameData.h"
#include "framework/core/DefaultServerSettings.h"
#include "framework/core/ICloudStore.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/IFileIO.h"
#include "hud/survey/IRequirementsAnalyzer.h"
#include "hud/survey/SurveyController.h"
#include "hud/survey/SurveyData.h"
#include "hud/survey/SurveyTab.h"
#include "hud/survey/SurveyToken.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/StorageException.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "rewards/ExperienceTracker.h"
#include "support/FakeLifecycle.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/RecordingAnalytics.h"
#include "support/TempFolder.h"
#include "ui/TabManager.h"

using namespace Pebblefen;
using Hud::SurveyController;
using Bytes = std::vector<std::uint8_t>;
using Framework::Core::LinkStatus;

namespace {

// Serves both as the address the settings hand out and as the document's key in the fake store.
// The two must be the same text, or each fetch would end in ObjectNotFound.
constexpr const char* kUrl = "gs://b/Surveys/surveys.json";
// Shared by the settings and the tests that make tokens, so that the controller checks a token
// with the key it was made with.
constexpr const char* kKey = "0123456789abcdef";
// The id of a survey that is not in the document. It can be completed only through a reward link,
// so it never competes with the surveys on offer.
constexpr const char* kOutside = "Outside";

// A cloud store held in memory, keyed by full address. Tests change its files or set it to down
// between refreshes to choose what the next fetch meets.
class Store final : public Framework::Core::ICloudStore {
public:
    std::map<std::string, Bytes> files;
    std::vector<std::string> fetched;
    bool down = false;

    Async::Task<Bytes> GetBytes(std::string url, std::size_t) override {
        // Recorded before either failure is considered, so the size of fetched counts attempts,
        // including those that throw.
        fetched.push_back(url);
        if (down) throw Backend::StorageException(Backend::StorageErrorCode::RetryLimitExceeded, "offline");
        auto it = files.find(url);
        if (it == files.end()) throw Backend::StorageException(Backend::StorageErrorCode::ObjectNotFound, "missing");
        co_return it->second;
    }
    Async::Task<Bytes> GetBytesWithCaching(std::string url, std::filesystem::path cachePath, std::size_t) override {
        // A failed fetch throws here, before the folder is made or a file opened, so a missing
        // image leaves nothing in the cache.
        Bytes bytes = co_await GetBytes(url, 0);
        std::filesystem::create_directories(cachePath);
        std::ofstream(cachePath / url.substr(url.rfind('/') + 1), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        co_return bytes;
    }
};

// The fields are read anew on each call, so a test can switch the survey off, clear the address or
// shorten the cooldown after the controller has been built.
class Settings final : public Framework::Core::DefaultServerSettings {
public:
    bool enabled = true;
    std::string url = kUrl;
    int cooldown = 48;
    bool IsSurveyEnabled() override { return enabled; }
    std::string SurveyConfigUrl() override { return url; }
    int SurveyCooldownHours() override { return cooldown; }
    int SurveyGemRewardAmount() override { return 30; }
    std::string TwelveTraitsSurveyId() override { return kOutside; }
    std::string TwelveTraitsApiKey() override { return kKey; }
};

// Keeps the condition text and drops the exception itself, so tests can compare exactly what was
// reported and how often.
class Exceptions final : public Framework::Core::IExceptionHandler {
public:
    std::vector<std::string> logged;
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view condition, const std::exception&) override { logged.emplace_back(condition); }
};

// Reduces the requirements to the level. It starts at 0, so survey A, which needs level 2, is out
// of reach unless a test raises it, and most tests therefore begin with B.
class Analyzer final : public Hud::IRequirementsAnalyzer {
public:
    int level = 0;
    bool ConditionsMet(const Hud::JsonSurveyRequirements& r) override { return level >= r.XpLevel; }
};

// Only SaveFolder gives a real answer: it places the survey image cache in the test's temporary
// folder. Saving and writing do nothing, and their callbacks are never called, so code under test
// must not wait for them.
class Folder final : public Framework::Data::IFileIO {
public:
    explicit Folder(std::filesystem::path p) : folder(std::move(p)) {}
    std::filesystem::path folder;
    std::unique_ptr<Framework::Data::ISaveData> LoadOrCreate(const Framework::Data::RecordType&,
                                                             const std::filesystem::path&) override {
        return nullptr;
    }
    void SaveDataToFile(const Framework::Data::ISaveData&, const std::filesystem::path&, WriteDone) override {}
    void TryWriteFile(const std::filesystem::path&, std::string, std::function<void(bool)>) override {}
    bool WaitForPendingWrites(std::chrono::milliseconds) override { return true; }
    void Delete(const std::filesystem::path&) override {}
    const std::filesystem::path& SaveFolder() const override { return folder; }
    void NoteFolderReplaced() override {}
    std::uint64_t FolderReplacements() const override { return 0; }
};

Bytes TextBytes(const std::string& s) { return {s.begin(), s.end()}; }

// A: first by priority, for level 2 and up. B: for everyone. R: a redirect. G: German. E: empty.
const char* kDocument = R"([
  {"priority": 2, "surveyId": "B", "targetLanguage": "auto", "availabilityInHours": 1, "header": "", "footer": "",
   "questions": [{"text": "b", "answers": [{"text": "x"}]}]},
  {"priority": 1, "surveyId": "A", "targetLanguage": "auto", "availabilityInHours": 1, "header": "", "footer": "",
   "requirements": {"xpLevel": 2}, "questions": [{"text": "a", "answers": [{"text": "x"}]}]},
  {"priority": 0, "surveyId": "G", "targetLanguage": "de", "header": "", "footer": "",
   "questions": [{"text": "g", "answers": [{"text": "x"}]}]},
  {"priority": 0, "surveyId": "E", "targetLanguage": "auto", "header": "", "footer": "", "questions": []},
  {"priority": 3, "surveyId": "R", "targetLanguage": "auto", "redirect": "https://x.example/r"}])";

// The members are declared in the order they depend on each other: the clock before the runtime,
// the runtime before the timers, the timers before the ticks. C++ constructs them in that order
// and destroys them in reverse, so moving a line can hand a service something not yet built.
class SurveyControllerTest : public ::testing::Test {
protected:
    TestSupport::LogCapture log;
    TestSupport::TempFolder tmp{"survey-controller"};
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Framework::Core::IntervalTimers> ticks = std::make_shared<Framework::Core::IntervalTimers>(timers);
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = TestSupport::ReadyAnalytics();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    // The stub has two sides: record is the live value, which tests prepare and the controller
    // works on, and saved is what was last written. Checking saved proves that a change was stored
    // and not merely made.
    std::shared_ptr<TestSupport::RecordStub<Hud::SurveyData>> record =
        std::make_shared<TestSupport::RecordStub<Hud::SurveyData>>();
    std::shared_ptr<TestSupport::FakeLifecycle> lifecycle = std::make_shared<TestSupport::FakeLifecycle>();
    std::shared_ptr<Exceptions> exceptions = std::make_shared<Exceptions>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Analyzer> analyzer = std::make_shared<Analyzer>();
    std::shared_ptr<TestSupport::RecordStub<Framework::Data::CoreSettings>> core =
        std::make_shared<TestSupport::RecordStub<Framework::Data::CoreSettings>>();
    // The clock is a member of the fixture, so the pointer gets a deleter that does nothing. The
    // default one would try to free an object that was never allocated by itself.
    std::shared_ptr<Engine::IClock> clockRef{&clock, [](Engine::IClock*) {}};
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<Engine::Preferences> prefs = std::make_shared<Engine::Preferences>(tmp / "preferences.json");
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    std::shared_ptr<SurveyController> controller;
    Async::FrameTime time;
    std::vector<std::string> events;  // the engine's events, in order

    SurveyControllerTest() {
        store->files[kUrl] = TextBytes(kDocument);
        // Declared before the controller receives the bus, so that the signal already exists when
        // the controller subscribes to it.
        bus->DeclareSignal<Rewards::ExperienceTracker::LevelUpSignal>();
        // The player id that link tokens are checked against: a token made for "me" belongs to
        // this player, one made for another name does not. It is also the name passed along with a
        // reward.
        prefs->SetString(Hud::SurveyData::PlayerIdPreference, "me");
        controller = std::make_shared<SurveyController>(
            analytics, store, record, lifecycle, exceptions, settings,
            Di::Optional<Hud::IRequirementsAnalyzer>(analyzer), Di::Optional<Accounts::IDynamicLinkProvider>{}, core,
            clockRef, scheduler, std::make_shared<Folder>(tmp.Path()), ticks, std::make_shared<Engine::SeededRandom>(3),
            prefs, Di::Optional<Di::SignalBus>(bus));
        controller->OnSurveyStarted.Add([this](const auto& s) { events.push_back("started " + s->SurveyId); });
        controller->OnSurveyActive.Add([this](const auto& s) { events.push_back("active " + s->SurveyId); });
        // The survey may be null: when the active id is no longer in the document there is no data
        // to pass on. Such an ending is written as "inactive -".
        controller->OnSurveyInactive.Add(
            [this](const auto& s) { events.push_back("inactive " + (s ? s->SurveyId : std::string("-"))); });
        // Looks into the record at the moment of the event. If completion were recorded before the
        // reward is collected, the line would end in " (recorded)" and the comparison in the
        // collecting test would fail.
        controller->OnSurveyCollected.Add([this](const auto& s) {
            events.push_back("collected " + s->SurveyId +
                             (record->record.IsCompleted(s->SurveyId) ? " (recorded)" : ""));
        });
        controller->OnSurveyReward.Add([this](const std::string& id, const std::string& player) {
            events.push_back("reward " + id + " " + player);
        });
    }
    // The destructor's body runs before the members are destroyed, so the controller lets go while
    // its services and the events list its handlers write to still exist.
    ~SurveyControllerTest() override { controller->Dispose(); }

    // Runs the scheduler without moving the clock. A refresh awaits several steps in turn, and
    // five frames give it room to finish, while time-based rules such as the throttle see no time
    // pass.
    void Frames(int n = 5) {
        for (int i = 0; i < n; ++i) {
            ++time.frame;
            scheduler->RunFrame(time);
        }
    }
    void Start() {
        controller->Initialize();
        Frames();
    }
    void Refresh() {
        scheduler->Start(controller->RefreshAll());
        Frames();
    }
    // Moves only the clock. Nothing reacts until a test runs a refresh, a resume or a one-second
    // tick.
    void Later(double seconds) { clock.Advance(seconds); }
    // Turns each analytics event of this name into one line of "key=value;" pairs, in the order of
    // its parameters. An event without parameters gives an empty string, which is not the same as
    // no event at all.
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events)
            if (e.name == name) {
                std::string line;
                for (const auto& [k, v] : e.parameters) line += k + "=" + v + ";";
                out.push_back(line);
            }
        return out;
    }
    // Runs the document through the filter without a fetch: parse it, finalize each survey with
    // the analyzer, then ask the controller. Finalizing comes first, because that step is given
    // the analyzer. The filter also reads the live record, so tests set the active and shown ids
    // before calling this.
    std::vector<std::string> Offered() {
        std::vector<SurveyController::Survey> all;
        for (auto& s : Hud::JsonSurveyData::ParseDocument(kDocument)) {
            Engine::SeededRandom random(1);
            s.Finalize(nullptr, analyzer.get(), random);
            all.push_back(std::make_shared<Hud::JsonSurveyData>(std::move(s)));
        }
        std::vector<std::string> ids;
        for (const auto& s : controller->GetSortedAndFilteredSurveys(all)) ids.push_back(s->SurveyId);
        return ids;
    }
    // Puts a link into the live record as New, as if it had just arrived. The controller notices
    // it only when CheckForLinks is called.
    void AddLink(const std::string& url) { core->record.ReceivedLinks.push_back({url, {}, LinkStatus::New}); }
    // Uses at(), so an index without a link throws and fails the test instead of reading past the
    // end.
    LinkStatus StatusOf(std::size_t i) const { return core->record.ReceivedLinks.at(i).status; }
};

// ---- The four filter tests ----

struct FilterCase {
    const char* name;
    int level;
    std::string active;
    std::vector<std::string> shown;
    std::vector<std::string> offered;
};

class SurveyFilter : public SurveyControllerTest, public ::testing::WithParamInterface<FilterCase> {};

// With level 2 and nothing shown, G and E come first by priority 0 but drop out for language and
// content. A (1), B (2) and R (3) remain, in that order.
TEST_P(SurveyFilter, OffersByPriorityWhatPassesAllFourTests) {
    const FilterCase& c = GetParam();
    analyzer->level = c.level;
    record->record.ActiveSurveyId = c.active;
    for (const auto& id : c.shown) record->record.ShownSurveyIds[id] = controller->Now();
    EXPECT_EQ(Offered(), c.offered);
}

// In the last case A and R have both been shown. A stays because it is the active survey, R goes
// because it is not, and B was never shown, which leaves A, B.
INSTANTIATE_TEST_SUITE_P(Cases, SurveyFilter,
                         ::testing::Values(
                             // G is another language and E has no content: never offered; A needs level 2.
                             FilterCase{"RequirementsMet", 2, "", {}, {"A", "B", "R"}},
                             FilterCase{"RequirementsNotMet", 1, "", {}, {"B", "R"}},
                             // Shown once: out, unless it is the active one.
                             FilterCase{"ShownBefore", 2, "", {"A", "R"}, {"B"}},
                             FilterCase{"ActiveStaysThoughShown", 2, "A", {"A", "R"}, {"A", "B"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SurveyControllerTest, WithoutAnAnalyserASurveyWithRequirementsIsNotOffered) {
    // A second controller built from the same services, but with an empty analyzer and without the
    // bus. The fixture's own controller is never initialized in this test.
    SurveyController bare(analytics, store, record, lifecycle, exceptions, settings,
                          Di::Optional<Hud::IRequirementsAnalyzer>{}, Di::Optional<Accounts::IDynamicLinkProvider>{},
                          core, clockRef, scheduler, std::make_shared<Folder>(tmp.Path()), ticks,
                          std::make_shared<Engine::SeededRandom>(3), prefs);
    auto a = std::make_shared<Hud::JsonSurveyData>();
    a->SurveyId = "A";
    // The redirect takes the place of questions, so the survey is not dropped for lack of content
    // and the unanswered requirements are what keeps it out.
    a->Redirect = "https://x.example/";
    a->Requirements = Hud::JsonSurveyRequirements{};
    EXPECT_TRUE(bare.GetSortedAndFilteredSurveys({a}).empty());
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Please provide a binding for IRequirementsAnalyzer"}));
}

// ---- Starting, the throttle, the cooldown ----

TEST_F(SurveyControllerTest, TheFirstEligibleSurveyStartsAndIsRecordedAtOnce) {
    // Level 2 lets A in, and its priority 1 puts it ahead of B with 2. At the default level the
    // first survey would be B.
    analyzer->level = 2;
    Start();
    EXPECT_EQ(events, (std::vector<std::string>{"started A", "active A"}));
    EXPECT_EQ(record->saved.ActiveSurveyId, "A");
    EXPECT_EQ(record->saved.ShownSurveyIds.count("A"), 1u);
    // The manual clock has not moved since the start, so the recorded time can be compared for
    // equality.
    EXPECT_EQ(record->saved.SurveyStartDate, controller->Now());
    EXPECT_EQ(Sent("SurveyStart"), (std::vector<std::string>{"Reason=A;"}));
    EXPECT_EQ(Sent("SurveyActive"), (std::vector<std::string>{"Reason=A;"}));
}

TEST_F(SurveyControllerTest, OffOrWithoutAnAddressNothingIsFetched) {
    settings->enabled = false;
    Start();
    // Switched on again so that the empty address alone stops the second attempt. The single check
    // on fetched then covers both cases.
    settings->enabled = true;
    settings->url.clear();
    Refresh();
    EXPECT_TRUE(store->fetched.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(SurveyControllerTest, ASecondRefreshWithinAMinuteDoesNothingUnlessALevelUpForcesIt) {
    Start();
    ASSERT_EQ(store->fetched.size(), 1u);
    Later(30);
    Refresh();
    EXPECT_EQ(store->fetched.size(), 1u) << "throttled";
    // Still 30 s after the first fetch, so without the level-up this refresh would be refused like
    // the one before it. The handler only starts the work, and the frames after it carry it out.
    bus->Fire(Rewards::ExperienceTracker::LevelUpSignal{});
    Frames();
    EXPECT_EQ(store->fetched.size(), 2u) << "the level-up cleared the throttle";
    // Counted from the level-up's own refresh, which started the minute again: the resume comes 91
    // s after the start but 61 s after the last fetch.
    Later(61);
    lifecycle->Resume();
    Frames();
    EXPECT_EQ(store->fetched.size(), 3u) << "a resume a minute later refreshes";
}

TEST_F(SurveyControllerTest, TheCooldownCountsFromTheLastEnd) {
    record->record.SurveyEndDate = controller->Now() - std::chrono::hours(47);
    Start();
    EXPECT_TRUE(store->fetched.empty()) << "47 of 48 hours";
    // Brings the time since the last end to exactly 48 hours, which already counts as over. An
    // hour also lies well beyond the one-minute throttle, so only the cooldown is being tested.
    Later(3600);
    Refresh();
    EXPECT_EQ(store->fetched.size(), 1u) << "48 hours";
}

// ---- Endings ----

TEST_F(SurveyControllerTest, ADeclinedSurveyIsNeverOfferedAgain) {
    Start();
    ASSERT_EQ(record->record.ActiveSurveyId, "B");
    controller->DeclineSurvey(controller->ActiveSurveyData());
    EXPECT_EQ(record->saved.ActiveSurveyId, "");
    EXPECT_EQ(record->saved.SurveyEndDate, controller->Now());
    EXPECT_EQ(Sent("SurveyDecline"), (std::vector<std::string>{"Reason=B;"}));
    // With no cooldown and more than a minute gone, neither time rule can hold the refresh back. B
    // is then left out because it was recorded as shown, A because it needs level 2, and R is
    // next.
    settings->cooldown = 0;
    Later(61);
    Refresh();
    EXPECT_EQ(record->record.ActiveSurveyId, "R") << "the next one, never B again";
}

TEST_F(SurveyControllerTest, CollectingPaysBeforeTheSurveyIsRecordedCompletedAndLogsEachAnswer) {
    Start();
    auto survey = controller->ActiveSurveyData();
    // The chosen answer is an index into the question's Answers. The text set on that answer is
    // what appears as Value in the SurveyAnswer event below.
    survey->Questions[0].ChosenAnswer = 0;
    survey->Questions[0].Answers[0].AnswerText = "x";
    events.clear();
    controller->SurveyCompleted(survey);
    // "collected B" without " (recorded)" shows that the reward was raised while the survey still
    // counted as open. A stop between the two steps then leaves it uncompleted, not completed
    // without pay.
    EXPECT_EQ(events, (std::vector<std::string>{"collected B", "inactive B"}));
    EXPECT_TRUE(record->saved.IsCompleted("B"));
    EXPECT_EQ(record->saved.ActiveSurveyId, "");
    EXPECT_EQ(Sent("SurveyAnswer"), (std::vector<std::string>{"Reason=B;Value=x;Type=Text;Message=b;"}));
    EXPECT_EQ(Sent("SurveyEnd"), (std::vector<std::string>{"Reason=B;"}));
}

TEST_F(SurveyControllerTest, ASurveyEndsWithinASecondOfItsTimeRunningOut) {
    Start();
    ASSERT_EQ(record->record.ActiveSurveyId, "B");
    // B is available for 1 hour, 3600 s. The ticks below find 1.5 s, then 0.5 s, then -0.5 s left,
    // and only the last one ends it. The clock alone ends nothing, since the check is made on the
    // tick.
    Later(3600 - 1.5);
    ticks->OneSecond();
    EXPECT_EQ(record->record.ActiveSurveyId, "B");
    Later(1);
    ticks->OneSecond();
    EXPECT_EQ(record->record.ActiveSurveyId, "B") << "half a second left";
    Later(1);
    ticks->OneSecond();
    EXPECT_EQ(record->saved.ActiveSurveyId, "");
    EXPECT_EQ(events.back(), "inactive B");
}

TEST_F(SurveyControllerTest, AnActiveSurveyMissingFromTheDocumentEndsAndTheNextStartsInTheSameRefresh) {
    // An id the document does not contain, marked as active and already shown, like a survey
    // withdrawn while the player had it open.
    record->record.ActiveSurveyId = "Gone";
    record->record.ShownSurveyIds["Gone"] = controller->Now();
    Start();
    // The ending has no survey data to report, hence the "-" and the SurveyEnd event without a
    // Reason. B starts straight after it, so this kind of ending does not make the player wait out
    // the cooldown.
    EXPECT_EQ(events, (std::vector<std::string>{"inactive -", "started B", "active B"}));
    EXPECT_EQ(Sent("SurveyEnd"), (std::vector<std::string>{""}));
}

TEST_F(SurveyControllerTest, TheActiveSurveyStaysWhenItsRequirementsStopBeingMetOrTheNetworkIsDown) {
    // The level is still 0 although A needs 2. The active survey is looked up before the
    // requirements are applied, so A is taken up again with "active" and without a second
    // "started".
    record->record.ActiveSurveyId = "A";
    record->record.SurveyStartDate = controller->Now();
    record->record.ShownSurveyIds["A"] = controller->Now();
    Start();
    EXPECT_EQ(events, (std::vector<std::string>{"active A"})) << "found in the whole list";
    // The next fetch throws. The controller reports it under the document's address and keeps A,
    // because a failed fetch says nothing about whether the survey still exists.
    store->down = true;
    Later(61);
    Refresh();
    EXPECT_EQ(record->record.ActiveSurveyId, "A");
    EXPECT_EQ(exceptions->logged, (std::vector<std::string>{std::string("SurveyJsonRetrieval ") + kUrl}));
}

TEST_F(SurveyControllerTest, ADocumentThatCannotBeFinishedOffersNothing) {
    // The question has no answers, so the survey cannot be finalized. The failure is logged once
    // and the refresh ends without offering anything.
    store->files[kUrl] = TextBytes(R"([{"surveyId": "B", "questions": [{"text": "b", "answers": []}]}])");
    Start();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(exceptions->logged.size(), 1u);
}

TEST_F(SurveyControllerTest, AnAvailabilityBeyondAnyTimeNeitherOverflowsNorEndsTheSurvey) {
    Hud::JsonSurveyData survey;
    const auto now = controller->Now();
    // 1e30 hours fits no integer tick count, and converting such a float directly is undefined in
    // C++. The result has to be limited on the way, and here it only needs to stay positive.
    survey.AvailabilityInHours = 1e30f;
    EXPECT_GT(SurveyController::TimeRemaining(survey, now, now).count(), 0);
    // NaN compares false with everything, so a plain range check would let it through. It has to
    // come out as no time left.
    survey.AvailabilityInHours = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SurveyController::TimeRemaining(survey, now, now).count(), 0);
    // The earliest possible time stands for "never started". Subtracting it from now would
    // overflow a signed count, yet the answer must be negative. The availability is still NaN
    // here, so the sign comes from the start time alone.
    EXPECT_LT(SurveyController::TimeRemaining(survey, Framework::Data::SaveTime::min(), now).count(), 0)
        << "never started";
}

// ---- Images ----

TEST_F(SurveyControllerTest, ImagesAreCachedAndOnlyDecodablePicturesShow) {
    store->files[kUrl] = TextBytes(R"([{"surveyId": "B", "header": "", "footer": "", "headerImageUrl": "gs://b/h.png",
        "questions": [{"text": "b", "answers": [{"text": "x", "iconUrl": "gs://b/x.png"}]}]}])");
    // The bytes arrive but are no image. Fetching and decoding are thus tested apart: the file
    // lands in the cache, and GetImage still answers null.
    store->files["gs://b/h.png"] = TextBytes("not a picture");
    store->files["gs://b/x.png"] = TextBytes("neither");
    Start();
    EXPECT_TRUE(std::filesystem::exists(tmp / "surveyCache" / "h.png"));
    EXPECT_EQ(controller->GetImage("gs://b/h.png"), nullptr);
    // An address that was never fetched and an empty one give null as well, so a caller has a
    // single case to handle for a picture that cannot be shown.
    EXPECT_EQ(controller->GetImage("gs://b/missing.png"), nullptr);
    EXPECT_EQ(controller->GetImage(""), nullptr);
}

// ---- Reward links ----

TEST_F(SurveyControllerTest, ARewardLinkStaysOwedUntilTheGameHasPaidAndThenIsProcessed) {
    Start();
    // A token made for this player with the shared key, so the link is good and a reward is due.
    AddLink("brisquel://survey?token=" + Hud::SurveyToken::MakeToken("me", kKey));
    AddLink("brisquel://other?ref=1");
    controller->CheckForLinks();
    EXPECT_EQ(events.back(), std::string("reward ") + kOutside + " me");
    EXPECT_EQ(StatusOf(0), LinkStatus::New) << "owed";
    EXPECT_EQ(StatusOf(1), LinkStatus::New) << "not ours";
    // The first reward has not been settled and its link is still New, so this second check meets
    // it again. It must not raise the reward twice.
    controller->CheckForLinks();
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("reward ") + kOutside + " me"), 1)
        << "one reward under way at a time";
    // Stands in for the game's part: it pays, marks the survey completed and only then calls
    // RewardSettled. The link becomes Processed at that point and not when the reward is raised,
    // so a stop in between leaves it owed.
    record->record.MarkCompleted(kOutside);
    controller->RewardSettled(kOutside);
    EXPECT_EQ(StatusOf(0), LinkStatus::Processed);
    EXPECT_EQ(core->saved.ReceivedLinks.at(0).status, LinkStatus::Processed);
    // Analytics receives a hash of the player id, not the id itself.
    EXPECT_EQ(Sent("SurveyId"), (std::vector<std::string>{"Id=" + Hud::SurveyToken::GetIdHash("me") + ";"}));
}

// One link that must not pay, with the status it should end in. The flag completed says whether
// the survey was already paid for before the link is checked.
struct LinkCase {
    const char* name;
    std::string token;  // "%ME%" / "%OTHER%": a good token for this or another player
    bool completed;
    LinkStatus status;
};

class SurveyLinks : public SurveyControllerTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SurveyLinks, PayNothingWhenTheyCannotOrNeedNot) {
    const LinkCase& c = GetParam();
    Start();
    // Start() has already made B active, so the list is emptied to let the check below speak for
    // the link alone.
    events.clear();
    if (c.completed) record->record.MarkCompleted(kOutside);
    std::string token = c.token;
    // The placeholders are replaced here because a token has to be computed from the player id and
    // the key. Any other text goes into the link as it stands.
    if (token == "%ME%") token = Hud::SurveyToken::MakeToken("me", kKey);
    if (token == "%OTHER%") token = Hud::SurveyToken::MakeToken("someone-else", kKey);
    // The token is the second query parameter, so it has to be found by its name and not by its
    // position.
    AddLink("brisquel://survey?source=mail&token=" + token);
    controller->CheckForLinks();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(StatusOf(0), c.status);
    EXPECT_EQ(core->saved.ReceivedLinks.at(0).status, c.status) << "saved at once";
}

// A token that cannot be read or does not fit the key ends as Error. A good token with nothing to
// pay, because it is another player's or the survey is already completed, ends as Processed.
// Neither stays New, so neither is tried again.
INSTANTIATE_TEST_SUITE_P(Cases, SurveyLinks,
                         ::testing::Values(LinkCase{"OddDigits", "abc", false, LinkStatus::Error},
                                           LinkCase{"NotHex", "zz", false, LinkStatus::Error},
                                           LinkCase{"WrongKey", "00112233445566778899aabbccddeeff", false,
                                                    LinkStatus::Error},
                                           LinkCase{"AnotherPlayer", "%OTHER%", false, LinkStatus::Processed},
                                           LinkCase{"AlreadyCompleted", "%ME%", true, LinkStatus::Processed}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The HUD tab ----

class Minutes final : public Framework::Core::INumberFormatter {
public:
    std::string ToKmb(double num, int, bool) const override { return std::to_string(static_cast<int>(num)); }
    // Whole minutes, rounded towards zero: 3600 s gives "60M" and 3599 s gives "59M". The tab's
    // countdown can then be compared as plain text.
    std::string FormatDuration(Framework::Core::TimeSpan d) const override {
        return std::to_string(std::chrono::duration_cast<std::chrono::minutes>(d).count()) + "M";
    }
    std::string FormatDurationWithSeconds(Framework::Core::TimeSpan d) const override { return FormatDuration(d); }
    std::string DecimalFormat(double num) const override { return std::to_string(static_cast<long long>(num)); }
};

TEST_F(SurveyControllerTest, TheTabStandsForOneSurveyCountsItsTimeDownAndGoesWithIt) {
    // The tab manager's view is absent here, so the three signals are declared as allowed to fire
    // with nobody listening.
    bus->DeclareSignal<Ui::TabManagerView::UpdateTabSignal>().OptionalSubscriber();
    bus->DeclareSignal<Ui::TabManagerView::RemoveTabSignal>().OptionalSubscriber();
    bus->DeclareSignal<Ui::TabManagerView::TabVisibilitySignal>().OptionalSubscriber();
    auto gameData = std::make_shared<Data::GameData>();
    // Ties the name "Survey" to an icon path. The tab gets its icon by way of this registry, so
    // the expected icon below is the same text.
    gameData->TabRegistry = {{"Survey", "Atlas/Outreach/Survey"}};
    auto tabs = std::make_shared<Ui::TabManager>(gameData, bus, std::make_shared<Minutes>());
    tabs->Initialize();
    Hud::SurveyTab tab(tabs, controller, nullptr, record, ticks, analytics);
    // Set up before Start(), so that the tab is already listening when the controller reports B as
    // active.
    tab.Initialize();
    Start();
    const auto* item = tabs->Find("B");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsVisible);
    EXPECT_EQ(item->MainIcon, "Atlas/Outreach/Survey") << "the registry's survey icon";
    EXPECT_EQ(item->TimeRemainingText, "60M");
    // Ten of the sixty minutes pass. The text changes on the one-second tick, not with the clock,
    // and the tab is looked up again instead of being read through the earlier pointer.
    Later(600);
    ticks->OneSecond();
    EXPECT_EQ(tabs->Find("B")->TimeRemainingText, "50M");

    auto other = std::make_shared<Hud::JsonSurveyData>();
    other->SurveyId = "Other";
    // Raises the event by hand for a second survey while B is active. The tab logs an error, adds
    // nothing and keeps B. The expected log text must match the message letter for letter.
    controller->OnSurveyActive.Raise("test", other);
    EXPECT_EQ(tabs->Find("Other"), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), (std::vector<std::string>{"More then one survey active"}));
    EXPECT_EQ(tab.Current()->SurveyId, "B");

    // Declining makes the controller report the survey as inactive, and the tab answers by
    // removing its entry and forgetting the survey.
    controller->DeclineSurvey(controller->ActiveSurveyData());
    EXPECT_EQ(tabs->Find("B"), nullptr);
    EXPECT_EQ(tab.Current(), nullptr);
    // The tab is a local and goes before the fixture disposes the controller, so it is detached
    // here, while everything it listens to is still alive.
    tab.Dispose();
}

}  // namespace
