// The error sink and the analytics facade wired as the app-wide container wires them, over the
// backend stand-in: what the game logs ends up in the backend's records.
#include <gtest/gtest.h>

#include "LanguageSettings.h"
#include "core/BackendAnalytics.h"
#include "core/BackendCrashReporter.h"
#include "core/EventAggregator.h"
#include "core/LocalizedTextProvider.h"
#include "core/MultiplexingAnalyticsAdapters.h"
#include "core/PebblefenEvents.h"
#include "core/RawAnalyticsProvider.h"
#include "core/SendAnalyticsCommand.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/BackendAnalyticsProvider.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/ExceptionHandler.h"
#include "framework/core/MultiplexingAnalyticsProvider.h"
#include "framework/data/FileIO.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendRecorder.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"

namespace {
using namespace AnalyticsTest;
using Backend::BackendRecorder;
using namespace Pebblefen::Framework::Core;

// The backend function "sendAnalyticsEventBatch" as the stand-in server answers it.
class RecordingBatchSender : public Pebblefen::Framework::Core::IAnalyticsBatchSender {
public:
    // Shares ownership of the recorder it is given. Here that is the container's single
    // BackendRecorder, so a batch stored by this sender shows up in the lines a test reads back.
    explicit RecordingBatchSender(std::shared_ptr<BackendRecorder> recorder) : recorder_(std::move(recorder)) {}
    // Every call is answered with Sent, so the upload path runs here only for a server that
    // accepts the batch.
    Async::Task<Pebblefen::Framework::Core::BatchUploadResult> SendAnalyticsEventBatch(std::string batchJson) override {
        recorder_->RecordAnalyticsBatch(batchJson);
        co_return Pebblefen::Framework::Core::BatchUploadResult::Sent();
    }

private:
    std::shared_ptr<BackendRecorder> recorder_;
};

// Builds the whole pipeline for each test in its own scratch folder and on a hand-driven clock.
// Time passes only through Frames, so uploads and readiness depend on the number of frames and not
// on how fast the machine runs.
class AnalyticsPipelineTest : public ::testing::Test {
protected:
    AnalyticsPipelineTest() {
        // The tests log errors on purpose. The setting is made on the log itself and not on this
        // fixture, which is why the destructor has to turn it back.
        Engine::Log::SetQuiet(true);
        auto& c = container;
        c.Bind<Engine::Runtime>().FromInstance(runtime);
        // The aliasing constructor makes a pointer to the scheduler that shares ownership of the
        // runtime. The scheduler is a part of the runtime and must not be deleted by itself, and
        // whoever holds this pointer keeps the runtime alive.
        c.Bind<Async::Scheduler>().FromInstance(std::shared_ptr<Async::Scheduler>(runtime, &runtime->Scheduler()));
        c.Bind<Engine::AppFiles>().FromInstance(files);
        c.Bind<Engine::DeviceInfo>().FromInstance(device);
        c.Bind<Pebblefen::Framework::Data::IFileIO>().FromInstance(fileIO);
        c.Bind<Pebblefen::Framework::Core::IPlayerSessionData>().FromInstance(session);
        c.Bind<IApplicationLifecycle>().FromInstance(lifecycle);
        // A single instance is essential: the backend services and the test bodies must resolve
        // the same recorder, or the tests would read an empty one.
        c.Bind<BackendRecorder>().AsSingle();
        c.Bind<Pebblefen::Framework::Core::IAnalyticsBatchSender>().FromMethod(
            [](Di::Container& in) { return std::make_shared<RecordingBatchSender>(in.Resolve<BackendRecorder>()); });
        // The lines the app-wide installer takes.
        c.Bind<Pebblefen::Framework::Core::ICrashReporter>().To<Pebblefen::Core::BackendCrashReporter>().AsSingle();
        c.Bind<Pebblefen::Framework::Core::IAnalyticsBackend>().To<Pebblefen::Core::BackendAnalytics>().AsSingle();
        // Binding the class itself next to its interfaces lets the tests resolve the concrete
        // provider and look at PendingEvents.
        c.BindInterfacesAndSelfTo<Pebblefen::Core::RawAnalyticsProvider>().AsSingle();
        c.BindInterfacesAndSelfTo<Pebblefen::Framework::Core::BackendAnalyticsProvider>().AsSingle();
        c.Bind<Pebblefen::Framework::Core::IMultiplexingAnalyticsAdapters>()
            .To<Pebblefen::Core::MultiplexingAnalyticsAdapters>()
            .AsSingle();
        c.Bind<Pebblefen::Framework::Core::IAnalyticsProvider>()
            .To<Pebblefen::Framework::Core::MultiplexingAnalyticsProvider>()
            .AsSingle();
        // No test resolves the exception handler, so NonLazy is what gets it created. Without it
        // nothing would be there to turn a logged error into an event or a crash report.
        c.Bind<Pebblefen::Framework::Core::IExceptionHandler>()
            .To<Pebblefen::Framework::Core::ExceptionHandler>()
            .AsSingle()
            .NonLazy();
        c.Start();
    }
    ~AnalyticsPipelineTest() override {
        // The container goes first, then the file work that is still queued is finished while the
        // scratch folder exists. The members are destroyed only after this body.
        container.Dispose();
        fileIO->Drain();
        Engine::Log::SetQuiet(false);
    }

    // Plays count frames of a quarter second each, so 70 frames are 17.5 s. The clock moves first
    // and file work is drained before the frame runs, so the frame and the container's tick see
    // the new time and the finished files.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(0.25);
            fileIO->Drain();
            runtime->RunFrame(0.25);
            container.Tick();
        }
    }

    // Declaration order matters from here on: the runtime takes the clock, the app files and file
    // IO take the folder's path, and the device info takes the app files. The folder comes first
    // so that it is destroyed last.
    ScratchFolder folder;
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<Engine::DeviceInfo> device =
        std::make_shared<Engine::DeviceInfo>(*files, Engine::AppBuild{"1.4.2", "312"});
    std::shared_ptr<Pebblefen::Framework::Data::FileIO> fileIO =
        std::make_shared<Pebblefen::Framework::Data::FileIO>(1, folder.Path(), runtime->Scheduler());
    std::shared_ptr<FakeSessionData> session = std::make_shared<FakeSessionData>();
    std::shared_ptr<FakeLifecycle> lifecycle = std::make_shared<FakeLifecycle>();
    // Declared last and so destroyed first, while the instances bound into it still exist.
    Di::Container container{"ProjectContext"};
};

TEST_F(AnalyticsPipelineTest, ALoggedErrorReachesTheBackendAnalyticsAndTheUploadedBatch) {
    auto analytics = container.Resolve<Pebblefen::Framework::Core::IAnalyticsProvider>();
    analytics->Init();
    analytics->SetUserId("u-1");
    // One frame after Init has to be enough for the facade to become ready. The error is logged
    // only after that, since an event sent before the start is not recorded.
    Frames(1);
    ASSERT_TRUE(analytics->IsReady());

    Engine::Log::Error("Order card missing");
    // 17.5 s is past the one interval of 15 s but short of a second, which is why exactly one
    // batch is expected below.
    Frames(70);  // the first check uploaded nothing; the next upload is due 15 s later

    auto recorder = container.Resolve<BackendRecorder>();
    // The file may hold other events as well, so the lines are searched for the error instead of
    // relying on its position.
    bool recorded = false;
    for (const auto& line : recorder->ReadLines(BackendRecorder::kAnalyticsFile))
        recorded |=
            line.GetString("event") == "ErrorLog" && line.At("parameters").GetString("reason") == "Order card missing";
    EXPECT_TRUE(recorded);

    auto batches = recorder->ReadLines(BackendRecorder::kBatchFile);
    ASSERT_EQ(batches.size(), 1u);
    const auto& record = batches[0].At("batch").Items().at(0);
    EXPECT_EQ(record.GetString("event_name"), "ErrorLog");
    // The two ids have different sources: firebase_id is the user id set above, user_pseudo_id is
    // the backend's own app instance id.
    EXPECT_EQ(record.GetString("firebase_id"), "u-1");
    EXPECT_EQ(record.GetString("user_pseudo_id"), recorder->AppInstanceId());
    // Events leave the pending list once their batch is answered with Sent, so they are not
    // uploaded again.
    EXPECT_TRUE(container.Resolve<Pebblefen::Core::RawAnalyticsProvider>()->PendingEvents().empty());
}

TEST_F(AnalyticsPipelineTest, ALoggedExceptionBecomesACrashReport) {
    // No Init and no frames are needed: the crash report is written by the time Guarded returns.
    // The exception's text is split at the colon, giving the name "IOException" and the message "
    // disk full" with its leading space kept, and the label passed to Guarded serves as the stack
    // trace.
    Engine::Guarded("Bootstrap.Start", [] { throw std::runtime_error("IOException: disk full"); });
    auto reports = container.Resolve<BackendRecorder>()->ReadLines(BackendRecorder::kCrashFile);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].GetString("name"), "IOException");
    EXPECT_EQ(reports[0].GetString("message"), " disk full");
    EXPECT_EQ(reports[0].GetString("stackTrace"), "Bootstrap.Start");
}

// The services of the global container resolve with one binding line each, over the app-wide
// facade.
TEST_F(AnalyticsPipelineTest, TheGameSideServicesBindInOneLineEach) {
    // A child of the fixture's container: what is not bound here, such as the analytics facade, is
    // looked up in the parent.
    Di::Container global("Preloader", &container);
    global.Bind<Engine::Timers>().FromInstance(std::make_shared<Engine::Timers>(*runtime));
    global.Bind<Pebblefen::Core::ILanguageData>().FromInstance(std::make_shared<CoreTest::LanguageSettings>());
    global.Bind<Pebblefen::Framework::Core::ErrorEvents>().AsSingle();
    global.BindInterfacesAndSelfTo<Pebblefen::Core::LocalizedTextProvider>().AsSingle();
    global.BindInterfacesAndSelfTo<Pebblefen::Core::SendAnalyticsCommand>().AsSingle();
    global.BindInterfacesAndSelfTo<Pebblefen::Core::EventAggregator>().AsSingle();
    global.Start();

    auto command = global.Resolve<Pebblefen::Core::ISendAnalyticsCommand>();
    // The facade has not been initialised in this test, so the command must get through without
    // leaving a pending event.
    command->Invoke(Pebblefen::Core::PebblefenEvents::CloudSavePrompt);
    auto pending = container.Resolve<Pebblefen::Core::RawAnalyticsProvider>()->PendingEvents();
    EXPECT_TRUE(pending.empty());  // analytics not started yet: nothing is recorded
    // A key without a text comes back wrapped in dollar signs, so "X" gives "$X$".
    EXPECT_EQ(global.Resolve<Pebblefen::Core::ILocalizedTextProvider>()->GetLocalString("X"), "$X$");
    EXPECT_NE(global.Resolve<Pebblefen::Framework::Core::ErrorEvents>(), nullptr);
    // No expectation follows; the call only has to resolve its services and return without
    // throwing.
    global.Resolve<Pebblefen::Core::EventAggregator>()->BatchEvent(Pebblefen::Core::PebblefenEvents::CurrencyCredit,
                                                                   "Merge", 1, 1, "None");
    // The child is disposed before the fixture's destructor disposes the parent it depends on.
    global.Dispose();
}

}  // namespace
