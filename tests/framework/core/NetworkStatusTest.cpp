// The network probe: when it probes, what it reports, how a resume counts, and the content
// folder's address that the default setup probes without the network library.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreServicesTestSupport.h"
#include "framework/core/ApplicationLifecycle.h"
#include "framework/core/AsyncProcessor.h"
#include "framework/core/NetworkStatus.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/CurlLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceTestSupport.h"
#include "platform/engine/WebRequests.h"

using Pebblefen::Framework::Core::DesignEvent;
using Pebblefen::Framework::Core::NetworkStatus;

namespace {

// Runs the probe through the real request code but points it at file addresses in a temporary
// folder, so no network is needed. Game time moves by explicit frames, and the manual clock stands
// for time that passes outside them.
class NetworkStatusTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    std::shared_ptr<Engine::WebRequests> requests = std::make_shared<Engine::WebRequests>(*runtime);
    ServiceTest::TempFolder tmp{"netprobe"};
    ServiceTest::LogCapture log;
    Engine::Scene& scene = runtime->Scenes().CreateScene("Level");
    std::shared_ptr<CoreTest::RecordingAnalytics> analytics = std::make_shared<CoreTest::RecordingAnalytics>();
    std::shared_ptr<CoreTest::FakeCoreServerSettings> settings = std::make_shared<CoreTest::FakeCoreServerSettings>();
    // Empty until SetUp, because the probe needs components that exist only once the scene object
    // has been made.
    std::shared_ptr<NetworkStatus> status;

    void SetUp() override {
        TestSupport::WriteText(tmp / "status.txt", "ok");
        Reachable(true);
        // The async processor and the lifecycle are components owned by the scene object; the
        // probe receives what their self references lock to.
        auto& host = scene.CreateObject("Services");
        auto& processor = host.AddComponent<Pebblefen::Framework::Core::AsyncProcessor>();
        auto& lifecycle = host.AddComponent<Pebblefen::Framework::Core::ApplicationLifecycle>();
        status = std::make_shared<NetworkStatus>(
            analytics, settings, processor.SelfRef<Pebblefen::Framework::Core::AsyncProcessor>().Lock(),
            lifecycle.SelfRef<Pebblefen::Framework::Core::ApplicationLifecycle>().Lock(), requests, runtime);
    }
    // Switches between a file that exists and one that does not by changing the address alone. A
    // probe that already exists picks up the change at its next request, which the test of losing
    // the network depends on.
    void Reachable(bool reachable) {
        settings->networkStatusUrl = "file://" + (tmp / (reachable ? "status.txt" : "missing.txt")).string();
    }
    // Counts ended probes by the start of the line logged for each result, whether True or False.
    // Probes still running are not included, and rewording that message would leave the count at
    // 0.
    int Probes() const {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message.rfind("Network status is now ", 0) == 0 ? 1 : 0;
        return n;
    }
    // Frames with ticks until `count` probes have ended.
    void WaitForProbes(int count) {
        // The count is a total since the start of the test, not a number of further probes: after
        // one has ended, waiting for 2 means waiting for one more. The pump also ticks, so a probe
        // that falls due meanwhile is started here.
        ServiceTest::PumpUntil(*runtime, *requests, [&] {
            status->Tick();
            return Probes() >= count;
        });
    }
    // Game time in one frame, ticking the probe like the container does.
    void Advance(double seconds) {
        // The frame comes first so that the tick already sees the new game time.
        runtime->RunFrame(seconds);
        status->Tick();
    }
};

TEST_F(NetworkStatusTest, TheFirstGoodProbeAnnouncesTheNetwork) {
    EXPECT_FALSE(status->Available());
    status->Initialize();
    WaitForProbes(1);
    EXPECT_TRUE(status->Available());
    EXPECT_EQ(analytics->designEvents, (std::vector<DesignEvent>{DesignEvent::NetworkAvailable}));
    EXPECT_EQ(log.Entries().back().message, "Network status is now True");
}

TEST_F(NetworkStatusTest, AFirstFailingProbeSendsNothing) {
    Reachable(false);
    status->Initialize();
    WaitForProbes(1);
    EXPECT_FALSE(status->Available());
    // The status begins as unavailable, so a failed first probe changes nothing, and only changes
    // are announced.
    EXPECT_TRUE(analytics->designEvents.empty());
}

TEST_F(NetworkStatusTest, LosingTheNetworkIsAnnouncedOnce) {
    status->Initialize();
    WaitForProbes(1);
    Reachable(false);
    Advance(120.0);
    WaitForProbes(2);
    Advance(120.0);
    // Three probes but two events: the second probe turns the status to unavailable, and the third
    // finds it so already.
    WaitForProbes(3);
    EXPECT_FALSE(status->Available());
    EXPECT_EQ(analytics->designEvents,
              (std::vector<DesignEvent>{DesignEvent::NetworkAvailable, DesignEvent::NetworkUnavailable}));
}

TEST_F(NetworkStatusTest, ProbesAtStartThenOncePerIntervalOfGameTime) {
    status->Initialize();
    WaitForProbes(1);
    for (int i = 0; i < 11; ++i) Advance(10.0);  // 110 s more: not yet
    WaitForProbes(1);
    EXPECT_EQ(Probes(), 1);
    // This frame brings the total to 120 seconds since the first probe, and the second one starts.
    // The ten seconds after it add none, so the interval is counted afresh from the latest probe.
    Advance(10.0);
    WaitForProbes(2);
    for (int i = 0; i < 10; ++i) Advance(1.0);
    EXPECT_EQ(Probes(), 2);
}

TEST_F(NetworkStatusTest, AResumeProbesOnlyWhenTheIntervalHasPassedInGameTime) {
    status->Initialize();
    WaitForProbes(1);
    // Ten minutes in the background move no game time: the resume does not probe.
    runtime->Application().RaisePause(true);
    clock.Advance(600.0);
    runtime->Application().RaisePause(false);
    // Checked before another frame runs, while a probe started by the resume would still be
    // counted as active.
    EXPECT_EQ(requests->ActiveCount(), 0u);

    // Runs the frame directly and not through Advance, which would tick and start the probe
    // itself. That way the active request below can come only from the resume.
    runtime->RunFrame(130.0);  // the interval has passed in game time
    runtime->Application().RaisePause(true);
    runtime->Application().RaisePause(false);
    EXPECT_EQ(requests->ActiveCount(), 1u);
    WaitForProbes(2);
}

TEST_F(NetworkStatusTest, ARunningProbeDoesNotHoldBackTheNext) {
    settings->networkStatusInterval = 0;  // every check probes
    status->Initialize();
    status->Tick();
    // Initialize started one probe, and the tick started another with no frame in between for the
    // first to end.
    EXPECT_EQ(requests->ActiveCount(), 2u);
    WaitForProbes(2);
}

// "{ContentRoot}" stands for the content folder the game runs from: the default setup probes the
// shipped host's status file there, and no case opens libcurl (in a process of its own, as the
// other tests' processes may have opened it).
struct ContentRootProbe {
    const char* name;
    const char* address;
    // Whether the probe is given the content system; without it the placeholder cannot be
    // resolved.
    bool contentBound;
    // Whether status.txt is written into the content folder before the probe starts.
    bool statusFile;
    bool available;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in messages instead
// of the struct's raw bytes.
void PrintTo(const ContentRootProbe& c, std::ostream* os) { *os << c.name; }

class NetworkStatusContentRoot : public NetworkStatusTest, public ::testing::WithParamInterface<ContentRootProbe> {};

TEST_P(NetworkStatusContentRoot, ReadsTheContentFolderWithoutLibcurl) {
    // In this style the child process runs the test binary again from the start instead of
    // continuing from a fork, so it does not inherit a libcurl that an earlier test loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ContentRootProbe& c = GetParam();
    // The block runs in the child, so nothing it assigns is visible here and the exit code has to
    // carry the outcome: 1 for a wrong status or wrong events, 2 for a right result that loaded
    // libcurl, 0 for success. Ending with std::_Exit skips destructors and exit handlers, so
    // clean-up cannot alter that code.
    EXPECT_EXIT(
        {
            if (c.statusFile) TestSupport::WriteText(tmp / "content/status.txt", "ok\n");
            Engine::AppFiles files(tmp / "data");
            auto content = std::make_shared<Engine::ContentSystem>(tmp / "content/", files);
            auto& host = scene.CreateObject("ProbeHost");
            auto& processor = host.AddComponent<Pebblefen::Framework::Core::AsyncProcessor>();
            auto& lifecycle = host.AddComponent<Pebblefen::Framework::Core::ApplicationLifecycle>();
            settings->networkStatusUrl = c.address;
            status = std::make_shared<NetworkStatus>(
                analytics, settings, processor.SelfRef<Pebblefen::Framework::Core::AsyncProcessor>().Lock(),
                lifecycle.SelfRef<Pebblefen::Framework::Core::ApplicationLifecycle>().Lock(), requests, runtime,
                c.contentBound ? content : nullptr);
            status->Initialize();
            WaitForProbes(1);
            const auto expected =
                c.available ? std::vector<DesignEvent>{DesignEvent::NetworkAvailable} : std::vector<DesignEvent>{};
            if (status->Available() != c.available || analytics->designEvents != expected) std::_Exit(1);
            std::_Exit(Engine::CurlLibrary::IsLoaded() ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The second and third cases each take one thing away from the first: the file, or the content
// system while the file stays in place. Both must still end their probe, reported as unavailable,
// or the wait for it would not be met. The case name becomes part of the test name, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkStatusContentRoot,
    ::testing::Values(ContentRootProbe{"StatusFile", "{ContentRoot}/status.txt", true, true, true},
                      ContentRootProbe{"NoStatusFile", "{ContentRoot}/status.txt", true, false, false},
                      ContentRootProbe{"NoContentFolder", "{ContentRoot}/status.txt", false, true, false},
                      ContentRootProbe{"NoAddress", "", true, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
