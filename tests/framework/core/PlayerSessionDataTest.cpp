// Session data: when a session begins, the one session-start event per session, and the facts
// it keeps for error reports.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "CoreServicesTestSupport.h"
#include "framework/core/ApplicationLifecycle.h"
#include "framework/core/PlayerSessionData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

using Pebblefen::Framework::Core::ApplicationLifecycle;
using Pebblefen::Framework::Core::Guid;
using Pebblefen::Framework::Core::PlayerSessionData;

namespace {

// Members are built in the order they are declared: the runtime needs the clock, the lifecycle
// component needs the scene, and the session needs both the lifecycle and the runtime. Moving one
// up would use a member before it exists.
class PlayerSessionDataTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    Engine::Scene& scene = runtime->Scenes().CreateScene("Level");
    ApplicationLifecycle& lifecycle =
        scene.CreateObject(ApplicationLifecycle::kObjectName).AddComponent<ApplicationLifecycle>();
    std::shared_ptr<PlayerSessionData> session =
        std::make_shared<PlayerSessionData>(std::shared_ptr<Pebblefen::Framework::Core::IApplicationLifecycle>(
                                                lifecycle.SelfRef<ApplicationLifecycle>().Lock()),
                                            runtime);
    CoreTest::RecordingAnalytics analytics;

    // The frame runs before Initialize, so game time is already 1.5 when the session begins. A
    // start time left at zero would then be caught.
    void SetUp() override {
        runtime->RunFrame(1.5);
        session->Initialize();
    }
    // Pauses, runs a 2 second frame and resumes, which moves game time from 1.5 to 3.5 and begins
    // a second session.
    void Resume() {
        runtime->Application().RaisePause(true);
        runtime->RunFrame(2.0);
        runtime->Application().RaisePause(false);
    }
};

TEST_F(PlayerSessionDataTest, StartingBeginsASessionAtTheCurrentGameTime) {
    EXPECT_FALSE(session->SessionGuid().IsEmpty());
    EXPECT_FLOAT_EQ(session->SessionStartTime(), 1.5f);
    EXPECT_TRUE(session->LastIncidentId().IsEmpty());
    // The two ad times start differently: the rewarded one at the earliest time the type can hold,
    // the interstitial one at the clock's present.
    EXPECT_EQ(session->LastRewardedAdWatchedTime(), Engine::UtcTime::min());
    EXPECT_EQ(session->LastInterstitialTime(), clock.UtcNow());
}

TEST_F(PlayerSessionDataTest, AResumeBeginsANewSessionAndAPauseDoesNot) {
    const Guid first = session->SessionGuid();
    // The steps of Resume are written out here because the id has to be compared between the pause
    // and the resume.
    runtime->Application().RaisePause(true);
    EXPECT_EQ(session->SessionGuid(), first);

    runtime->RunFrame(2.0);
    runtime->Application().RaisePause(false);
    EXPECT_NE(session->SessionGuid(), first);
    // The first session began at 1.5 and the frame run during the pause adds 2.0, so the new one
    // starts at 3.5.
    EXPECT_FLOAT_EQ(session->SessionStartTime(), 3.5f);
}

TEST_F(PlayerSessionDataTest, TheSessionStartEventIsSentOncePerSession) {
    session->LogSessionStart(analytics);
    // The second call in the same session must add nothing, which is why the size below is 1 and
    // not 2.
    session->LogSessionStart(analytics);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "SessionStart");
    EXPECT_EQ(analytics.events[0].parameters,
              (Pebblefen::Framework::Core::EventParameters{{"Value", session->SessionGuid().ToString()}}));

    Resume();
    session->LogSessionStart(analytics);
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[1].parameters.at(0).second, session->SessionGuid().ToString());
    // Comparing the two sent values shows that the resume both allowed another event and gave it a
    // new id.
    EXPECT_NE(analytics.events[1].parameters.at(0).second, analytics.events[0].parameters.at(0).second);
}

TEST_F(PlayerSessionDataTest, AdditionalParametersFollowTheSessionId) {
    const Pebblefen::Framework::Core::EventParameters extra{{"AssetVersion", "1.4.2.317_12"}, {"Offline", "1"}};
    session->LogSessionStart(analytics, &extra);
    ASSERT_EQ(analytics.events.size(), 1u);
    // The session id comes first and the extras keep the order they were passed in.
    EXPECT_EQ(analytics.events[0].parameters,
              (Pebblefen::Framework::Core::EventParameters{
                  {"Value", session->SessionGuid().ToString()}, {"AssetVersion", "1.4.2.317_12"}, {"Offline", "1"}}));
}

TEST_F(PlayerSessionDataTest, AnAdditionalValueParameterThrowsAndTheSessionCountsAsLogged) {
    const Pebblefen::Framework::Core::EventParameters extra{{"Value", "mine"}};
    // The session is marked as logged even though this call throws, so the plain call after it
    // sends nothing either. A caller that catches the error gets no start event for this session.
    EXPECT_THROW(session->LogSessionStart(analytics, &extra), std::invalid_argument);
    session->LogSessionStart(analytics);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(PlayerSessionDataTest, KeepsTheFactsErrorReportsAndCloudSavesCarry) {
    session->IncrementLowMemoryWarning();
    session->IncrementLowMemoryWarning();
    EXPECT_EQ(session->LowMemoryCount(), 2);

    const Guid incident = Guid::NewGuid();
    session->SetLastIncidentId(incident);
    EXPECT_EQ(session->LastIncidentId(), incident);

    session->SetMetadata({{"PlayerLevel", "3"}, {"AppVersion", "1.4.2"}});
    EXPECT_EQ(session->Metadata().at("PlayerLevel"), "3");
}

// Both services share one lifecycle and one runtime, so the differing ids show that each instance
// makes and holds its own.
TEST_F(PlayerSessionDataTest, TwoSessionServicesKeepTheirOwnSessions) {
    PlayerSessionData other(std::shared_ptr<Pebblefen::Framework::Core::IApplicationLifecycle>(
                                lifecycle.SelfRef<ApplicationLifecycle>().Lock()),
                            runtime);
    other.Initialize();
    EXPECT_NE(other.SessionGuid(), session->SessionGuid());
}

}  // namespace
