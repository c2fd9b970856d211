/*
 * Follows analytics events from SendEvent through the provider's pending list and its file on disk
 * to the batch upload, with the failures that can happen on the way. The file IO, the fake sender
 * and the provider share one runtime on a hand-driven clock, so time passes only when a test steps
 * it. Settings, scripted replies and any earlier pending file must be in place before Start, which
 * creates and initialises the provider. A test that reads the pending file lets running writes end
 * first.
 */
#include "core/RawAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <optional>

#include "framework/core/AnalyticsTestSupport.h"
#include "framework/data/FileIO.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"
#include "support/QuietLog.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Core::EventPayload;
using Pebblefen::Core::RawAnalyticsProvider;
using Pebblefen::Framework::Core::BatchUploadResult;

// The backend function: each call takes the next scripted reply (success when none is left),
// and while `hold` is set it waits for `Release` before answering.
class FakeBatchSender : public Pebblefen::Framework::Core::IAnalyticsBatchSender {
public:
    // Keeps references only, so the scheduler and the clock must outlive the sender; the fixture
    // declares both before it.
    FakeBatchSender(Async::Scheduler& scheduler, const Engine::IClock& clock) : scheduler_(scheduler), clock_(clock) {}

    // Records the batch and its time before anything can wait or fail, so `batches` counts the
    // uploads started, not those that succeeded.
    Async::Task<BatchUploadResult> SendAnalyticsEventBatch(std::string batchJson) override {
        batches.push_back(std::move(batchJson));
        sentAt.push_back(clock_.UtcNow());
        if (hold) {
            // The waiting condition holds its own share of the flag, so it can be evaluated
            // without touching the sender.
            auto released = released_;
            std::function<bool()> isReleased = [released] { return *released; };
            auto wait = scheduler_.WaitUntil(isReleased);
            co_await wait;
        }
        if (throwNext) {
            // Cleared before throwing, so exactly one upload throws. The scripted replies are not
            // consumed by it and serve the uploads that follow.
            throwNext = false;
            throw std::runtime_error("socket closed");
        }
        if (replies.empty()) co_return BatchUploadResult::Sent();
        BatchUploadResult reply = replies.front();
        replies.pop_front();
        co_return reply;
    }
    // The flag is never set back, so once released, later calls find the condition already met
    // even while `hold` is still true.
    void Release() { *released_ = true; }

    std::vector<std::string> batches;
    std::vector<Engine::UtcTime> sentAt;
    std::deque<BatchUploadResult> replies;
    bool hold = false;
    bool throwNext = false;

private:
    Async::Scheduler& scheduler_;
    const Engine::IClock& clock_;
    std::shared_ptr<bool> released_ = std::make_shared<bool>(false);
};

class FakeRawEventsSettings : public Pebblefen::Core::IRawEventsSettings {
public:
    bool RawEvents() const override { return on; }
    bool on = true;
};

// The names of the events of an upload's text, in order.
std::vector<std::string> NamesIn(const std::string& batchJson) {
    std::vector<std::string> names;
    // An upload's text is the bare list of events, whereas the parser expects an object with an
    // "Events" list, as in the pending file, so the list is wrapped first.
    for (const auto& e : Pebblefen::Core::ParseEventData("{\"Events\":" + batchJson + "}"))
        names.push_back(e.event_name);
    return names;
}

std::int32_t SequenceOf(const EventPayload& e) {
    for (const auto& p : e.event_params)
        if (p.key == "event_sequence") return p.value.int_value;
    // Sequence numbers start at 0, so -1 cannot be mistaken for one.
    return -1;
}

class RawAnalyticsProviderTest : public ::testing::Test {
protected:
    RawAnalyticsProviderTest() { TestSupport::SetLogQuiet(true); }
    ~RawAnalyticsProviderTest() override {
        // The provider goes first, so it can start no further write; draining then ends the writes
        // under way while the folder they go to still exists.
        provider.reset();
        fileIO->Drain();
        TestSupport::SetLogQuiet(false);
    }

    std::shared_ptr<RawAnalyticsProvider> MakeProvider() {
        return std::make_shared<RawAnalyticsProvider>(
            sender, fileIO, device, runtime, backend, Di::Optional<Pebblefen::Core::IRawEventsSettings>(settings),
            Di::Optional<Pebblefen::Framework::Core::ICrashReporter>(crashes));
    }
    // The user id is set before Init, as each record carries it. A second call stands for a new
    // run of the app over the same folder, since only the provider is replaced.
    void Start() {
        provider = MakeProvider();
        provider->SetUserId("user-1");
        provider->Init();
    }
    // Frames of a quarter second, the provider ticking in each, as its container does.
    void Step(double seconds) {
        // One frame per quarter second: Step(1) runs four. The small tolerance stops rounding
        // error in `t` from adding a frame, and a length between quarters is rounded up, so 0.3
        // runs two.
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            clock.Advance(0.25);
            // Drained before the frame, so that work waiting for a finished write can go on in
            // this very frame, ahead of the tick.
            fileIO->Drain();
            runtime->RunFrame(0.25);
            // A test may have destroyed the provider to play a restart.
            if (provider) provider->Tick();
        }
    }
    // Lets every write that is running, or waiting for it, end (without game time passing).
    void Settle() {
        // One round is not enough: a write that ends may let a waiting one begin, and that one
        // needs a drain and a frame of its own. The provider is not ticked here.
        for (int i = 0; i < 3; ++i) {
            fileIO->Drain();
            runtime->RunFrame(0);
        }
    }
    std::vector<EventPayload> PendingOnDisk() {
        Settle();
        return Pebblefen::Core::ParseEventData(Engine::ReadWholeFile(PendingFile()));
    }
    std::filesystem::path PendingFile() const {
        return folder.Path() / "saves" / RawAnalyticsProvider::PendingFileName;
    }
    void WritePendingFile(const std::string& text) {
        // The folder may not exist yet, as tests call this before any provider has run. The
        // temporary stream closes at the end of its statement, so the text is in the file before
        // Start reads it.
        std::filesystem::create_directories(PendingFile().parent_path());
        std::ofstream(PendingFile()) << text;
    }

    // The order of these members matters: the runtime needs the clock, and the file IO and the
    // sender need the runtime's scheduler. Destruction runs the other way, so the folder outlives
    // everything that writes to it.
    ScratchFolder folder;
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    // Environment lookups are answered by the given function, so the language does not depend on
    // the machine: LANG is "de_DE.UTF-8", which the records shorten to "de", and other names are
    // unset.
    std::shared_ptr<Engine::DeviceInfo> device = std::make_shared<Engine::DeviceInfo>(
        *files, Engine::AppBuild{"1.4.2", "312"},
        [](const char* name) -> const char* { return std::string_view(name) == "LANG" ? "de_DE.UTF-8" : nullptr; });
    std::shared_ptr<Pebblefen::Framework::Data::FileIO> fileIO =
        std::make_shared<Pebblefen::Framework::Data::FileIO>(1, folder.Path() / "saves", runtime->Scheduler());
    std::shared_ptr<FakeBatchSender> sender = std::make_shared<FakeBatchSender>(runtime->Scheduler(), clock);
    std::shared_ptr<FakeAnalyticsBackend> backend = std::make_shared<FakeAnalyticsBackend>();
    std::shared_ptr<FakeRawEventsSettings> settings = std::make_shared<FakeRawEventsSettings>();
    std::shared_ptr<FakeCrashReporter> crashes = std::make_shared<FakeCrashReporter>();
    std::shared_ptr<RawAnalyticsProvider> provider;
};

TEST_F(RawAnalyticsProviderTest, AKeptEventReachesThePendingFileAsASelfDescribingRecord) {
    Start();
    provider->SendEvent("ErrorLog", {{"reason", "Tile lost"}});
    auto pending = PendingOnDisk();
    ASSERT_EQ(pending.size(), 1u);
    const auto& e = pending[0];
    EXPECT_EQ(e.event_name, "ErrorLog");
    ASSERT_EQ(e.event_params.size(), 2u);
    EXPECT_EQ(e.event_params[0].key, "reason");
    EXPECT_EQ(e.event_params[0].value.string_value, "Tile lost");
    // The provider adds its sequence number after the event's own parameters.
    EXPECT_EQ(e.event_params[1].key, "event_sequence");
    ASSERT_EQ(e.user_properties.size(), 1u);
    EXPECT_EQ(e.user_properties[0].key, "Build");
    EXPECT_EQ(e.user_properties[0].value.string_value, "Release");
    EXPECT_EQ(e.platform, "EDITOR");
    EXPECT_EQ(e.user_pseudo_id, "pseudo-1");
    EXPECT_EQ(e.firebase_id, "user-1");
    EXPECT_EQ(e.device.language, "de");
    EXPECT_EQ(e.device.mobile_model_name, device->DeviceModel());
    EXPECT_EQ(e.app_info.version, "1.4.2");
    EXPECT_EQ(e.app_info.id, RawAnalyticsProvider::PackageId);
    // Exact equality works because the clock is never advanced in this test. The timestamp counts
    // microseconds since the epoch.
    EXPECT_EQ(e.event_timestamp,
              std::chrono::duration_cast<std::chrono::microseconds>(clock.UtcNow().time_since_epoch()).count());
}

struct KeepCase {
    const char* legend;
    const char* name;
    // No value means the parameter is not sent at all, which is a different case from an empty
    // one.
    std::optional<std::string> transactionId;
    bool kept;
};

class RawEventSelectionTest : public RawAnalyticsProviderTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(RawEventSelectionTest, KeepsListedNamesAndEventsWithATransaction) {
    Start();
    Pebblefen::Framework::Core::EventParameters parameters;
    if (GetParam().transactionId) parameters.emplace_back("TransactionId", *GetParam().transactionId);
    provider->SendEvent(GetParam().name, parameters);
    EXPECT_EQ(provider->PendingEvents().size(), GetParam().kept ? 1u : 0u) << GetParam().legend;
}

// "TileDrop" appears with each kind of transaction id, so only the id decides: a missing one, an
// empty one and the word "None" all count as no transaction.
INSTANTIATE_TEST_SUITE_P(Events, RawEventSelectionTest,
                         ::testing::Values(KeepCase{"listed name", "SessionStart", std::nullopt, true},
                                           KeepCase{"unlisted, no transaction", "TileDrop", std::nullopt, false},
                                           KeepCase{"unlisted, transaction None", "TileDrop", "None", false},
                                           KeepCase{"unlisted, empty transaction", "TileDrop", "", false},
                                           KeepCase{"unlisted, real transaction", "TileDrop", "abc", true},
                                           KeepCase{"the facade's begin checkout", "BeginCheckout", std::nullopt,
                                                    false}));

TEST_F(RawAnalyticsProviderTest, SequenceNumbersStartAtZeroWhichIsWrittenAsAnEmptyValue) {
    Start();
    provider->SendEvent("SessionStart", {});
    provider->SendEvent("TileDrop", {});  // not kept: takes no number
    provider->SendEvent("SessionEnd", {});
    Settle();
    // Looks at the raw text because the way a zero is written is the point here. Three events are
    // sent and two are kept, so the last one carries 1, not 2.
    const std::string text = Engine::ReadWholeFile(PendingFile());
    EXPECT_NE(text.find(R"({"key":"event_sequence","value":{}})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"key":"event_sequence","value":{"int_value":1}})"), std::string::npos) << text;
}

TEST_F(RawAnalyticsProviderTest, PendingEventsGoOutInOneBatchOldestFirst) {
    Start();
    provider->SendEvent("SessionStart", {});
    provider->SendEvent("ScreenView", {{"Screen", "Shop"}});
    provider->SendEvent("SessionEnd", {});
    // None of these names uploads at once; the batch leaves with the first frame.
    EXPECT_TRUE(sender->batches.empty());
    Step(0.25);
    ASSERT_EQ(sender->batches.size(), 1u);
    EXPECT_EQ(NamesIn(sender->batches[0]), (std::vector<std::string>{"SessionStart", "ScreenView", "SessionEnd"}));
    // Gives the upload time to finish, after which the events leave both the list and the file.
    Step(1);
    EXPECT_TRUE(provider->PendingEvents().empty());
    EXPECT_TRUE(PendingOnDisk().empty());
}

TEST_F(RawAnalyticsProviderTest, UnsentEventsSurviveARestart) {
    Start();
    provider->SendEvent("SessionStart", {});
    provider->SendEvent("CloudSavePrompt", {});
    provider.reset();  // the app dies before any upload
    // The write begun before the provider was destroyed still has to end, or the next Start would
    // find an incomplete file.
    fileIO->Drain();

    Start();
    // Checked without running a frame: Init has loaded the file by the time it returns, and new
    // events are added after the loaded ones.
    ASSERT_EQ(provider->PendingEvents().size(), 2u);
    provider->SendEvent("SessionEnd", {});
    EXPECT_EQ(SequenceOf(provider->PendingEvents()[2]), 0);  // numbers start again each run
    Step(0.25);
    ASSERT_EQ(sender->batches.size(), 1u);
    EXPECT_EQ(NamesIn(sender->batches[0]), (std::vector<std::string>{"SessionStart", "CloudSavePrompt", "SessionEnd"}));
}

// Each failure stretches the wait before the next upload: 15 s was the interval that led up to
// the first one, then 26.25, 45.94 and 80.39 s.
TEST_F(RawAnalyticsProviderTest, FailedUploadsBackOffAndASuccessResetsTheInterval) {
    LogCapture log;
    sender->throwNext = true;  // the first upload throws, the next two get error replies, then one succeeds
    sender->replies = {BatchUploadResult::ErrorReply("UNAVAILABLE"), BatchUploadResult::ErrorReply("UNAVAILABLE")};
    Start();
    provider->SendEvent("SessionStart", {});
    // Each wait is 1.75 times the one before: 15 x 1.75 = 26.25, then 45.94, then 80.39. Together
    // they make about 152.6 s, so 170 s leaves room for the fourth upload and its reply.
    Step(170);

    ASSERT_EQ(sender->sentAt.size(), 4u);
    auto gap = [&](std::size_t i) {
        return std::chrono::duration<double>(sender->sentAt[i] - sender->sentAt[i - 1]).count();
    };
    // An upload may come late but not early, so the lower limit is the wait itself, while the
    // upper one allows some 2.5 s for quarter-second frames and handling the reply.
    EXPECT_GE(gap(1), 26.25);
    EXPECT_LE(gap(1), 28.75);
    EXPECT_GE(gap(2), 45.94);
    EXPECT_LE(gap(2), 48.5);
    EXPECT_GE(gap(3), 80.39);
    EXPECT_LE(gap(3), 83.0);
    EXPECT_EQ(provider->Retries(), 0);
    EXPECT_FLOAT_EQ(provider->RetryIntervalSeconds(), 15.0f);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Analytics flush exception: socket closed"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Analytics flush failed: UNAVAILABLE"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Next retry interval 15 seconds"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Next retry interval 26 seconds"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Next retry interval 46 seconds"));
    // A thrown error and an error reply are reported alike, one line for each of the three
    // failures.
    EXPECT_EQ(crashes->lines, std::vector<std::string>(3, "Error flushing analytics events"));
    EXPECT_TRUE(provider->PendingEvents().empty());
}

TEST_F(RawAnalyticsProviderTest, TheRetryIntervalStopsGrowingAtItsCap) {
    // More failures than the ten uploads awaited below, because an exhausted script answers with
    // success, which would reset the interval.
    for (int i = 0; i < 12; ++i) sender->replies.push_back(BatchUploadResult::ErrorReply("down"));
    Start();
    provider->SendEvent("SessionStart", {});
    while (sender->batches.size() < 10) Step(10);
    EXPECT_EQ(provider->Retries(), RawAnalyticsProvider::MAX_RETRIES);
    // 15 s x 1.75 to the 8th power is 1319.46 s, so growth stops after eight steps although ten
    // uploads were made.
    EXPECT_NEAR(provider->RetryIntervalSeconds(), 1319.46f, 0.01f);
}

TEST_F(RawAnalyticsProviderTest, APriorityEventUploadsAtOnceUnlessAnUploadIsRunning) {
    sender->replies = {BatchUploadResult::ErrorReply("down")};
    Start();
    provider->SendEvent("SessionStart", {});
    Step(1);  // failed: the next timed upload is 15 s away
    ASSERT_EQ(sender->batches.size(), 1u);

    // Keeps the next upload in flight. It starts inside the call that sends the priority event,
    // with no frame in between, and takes the earlier failed event along, ahead of the new one.
    sender->hold = true;
    provider->SendAdRevenueEvent("max", "net", "unit", "REWARDED", "USD", 0.01);
    ASSERT_EQ(sender->batches.size(), 2u);
    EXPECT_EQ(NamesIn(sender->batches[1]), (std::vector<std::string>{"SessionStart", "ad_impression"}));

    provider->SendEvent("FirstOpen", {});  // a priority event while the upload runs
    EXPECT_EQ(sender->batches.size(), 2u);
    sender->Release();
    // The held upload now succeeds, as the script is used up, and removes only the events it
    // carried. FirstOpen was not among them, so it stays pending.
    Step(1);
    EXPECT_TRUE(provider->PendingEvents().size() == 1u && provider->PendingEvents()[0].event_name == "FirstOpen");
}

TEST_F(RawAnalyticsProviderTest, AFailedBatchGoesBackAheadOfNewEventsAndOnlyTheNewest256AreKept) {
    sender->hold = true;
    sender->replies = {BatchUploadResult::ErrorReply("down")};
    Start();
    provider->SendEvent("SessionStart", {});
    Step(0.25);  // the upload of one record is in flight
    // With SessionStart as number 0, these take 1 to 299, which makes 300 events in all.
    for (int i = 0; i < 299; ++i) provider->SendEvent("ScreenView", {});
    sender->Release();
    // Long enough for the failed reply to be handled, yet far shorter than the wait before another
    // upload.
    Step(0.5);

    const auto& pending = provider->PendingEvents();
    ASSERT_EQ(pending.size(), RawAnalyticsProvider::MAX_PENDING_EVENTS);
    // Numbers 44 to 299 are exactly 256 events. The limit covers the returned batch too, so
    // SessionStart, the oldest, is among those dropped.
    EXPECT_EQ(SequenceOf(pending.front()), 44);  // the 44 oldest of 300 are gone
    EXPECT_EQ(SequenceOf(pending.back()), 299);
    EXPECT_EQ(PendingOnDisk().size(), RawAnalyticsProvider::MAX_PENDING_EVENTS);
}

TEST_F(RawAnalyticsProviderTest, WithRawEventsOffNothingIsReadWrittenOrSent) {
    // The earlier event shows both halves: the empty list below means the file was not read, and
    // the unchanged text means it was not written.
    WritePendingFile(R"({"Events":[{"event_name":"SessionStart"}]})");
    settings->on = false;
    Start();
    provider->SendEvent("SessionStart", {});
    Step(1);
    // Ready means that initialising has finished, not that events are collected.
    EXPECT_TRUE(provider->IsReady());
    EXPECT_TRUE(provider->PendingEvents().empty());
    EXPECT_TRUE(sender->batches.empty());
    EXPECT_EQ(Engine::ReadWholeFile(PendingFile()), R"({"Events":[{"event_name":"SessionStart"}]})");
}

TEST_F(RawAnalyticsProviderTest, APendingFileWithoutAListStartsEmpty) {
    WritePendingFile("{}");
    Start();
    EXPECT_TRUE(provider->PendingEvents().empty());
    // Valid JSON without an "Events" list counts as no events, and the file stays, unlike one that
    // cannot be parsed.
    EXPECT_TRUE(std::filesystem::exists(PendingFile()));
}

TEST_F(RawAnalyticsProviderTest, ACorruptPendingFileIsDeletedWithAWarning) {
    LogCapture log;
    WritePendingFile("{\"Events\": [ not json");
    Start();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Corrupted pending-events.json, starting fresh"));
    EXPECT_FALSE(std::filesystem::exists(PendingFile()));
    // A damaged file costs only the events in it; the pipeline keeps working.
    EXPECT_TRUE(provider->Enabled());
}

TEST_F(RawAnalyticsProviderTest, ASetUpFailureTurnsThePipelineOffForTheRun) {
    backend->instanceIdFails = true;
    Start();
    // The provider still becomes ready after the failure, and events sent from then on are dropped
    // rather than kept for later.
    EXPECT_TRUE(provider->IsReady());
    EXPECT_FALSE(provider->Enabled());
    provider->SendEvent("SessionStart", {});
    EXPECT_TRUE(provider->PendingEvents().empty());
}

// The zone's standard offset is recorded, without daylight saving; zero is left out.
class TimeZoneTest : public RawAnalyticsProviderTest,
                     public ::testing::WithParamInterface<std::pair<const char*, int>> {
protected:
    // Runs before the test body, so the zone is set when Start creates the provider. The old value
    // is copied because setenv may invalidate the pointer from getenv, and tzset makes the C
    // library read the variable again.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", GetParam().first, 1);
        tzset();
    }
    // The environment belongs to the whole process, so the zone is put back for later tests; a
    // variable that was not set before is removed rather than left empty.
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_P(TimeZoneTest, RecordsTheStandardOffset) {
    Start();
    provider->SendEvent("SessionStart", {});
    EXPECT_EQ(provider->PendingEvents().at(0).device.time_zone_offset_seconds, GetParam().second);
    Settle();
    const bool written = Engine::ReadWholeFile(PendingFile()).find("time_zone_offset_seconds") != std::string::npos;
    // Tells a zero that is left out of the file apart from an offset that is written.
    EXPECT_EQ(written, GetParam().second != 0);
}

// In these zone strings a positive number lies west of UTC: EST5 is -5 x 3600 = -18000 and AEST-10
// is 36000. Daylight saving would give -14400 and 39600. The northern and southern rules overlap
// to cover the whole year, so whatever the date, at least one row is in daylight time and would
// show it wrongly added.
INSTANTIATE_TEST_SUITE_P(Zones, TimeZoneTest,
                         ::testing::Values(std::pair{"UTC0", 0}, std::pair{"EST5EDT,M3.2.0,M11.1.0", -18000},
                                           std::pair{"AEST-10AEDT,M10.1.0,M4.1.0/3", 36000}));

}  // namespace
