/*
 * Checks what SendAnalyticsCommand passes on to the analytics adapter for plain events and for
 * errors. Invoke adds the session stamp to the caller's parameters and sends them; InvokeError
 * fills a message template, sends each distinct message once up to a cap, and gives the unfilled
 * template as the reason. The fixture shares its fakes with the command, so a test sets play time
 * and session data on them and reads the outcome from the recorded events.
 */
#include "core/SendAnalyticsCommand.h"

#include <gtest/gtest.h>

#include "core/PebblefenEvents.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "platform/engine/Runtime.h"
#include "support/QuietLog.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Core::PebblefenEvents;
using Pebblefen::Core::SendAnalyticsCommand;
using Pebblefen::Framework::Core::EventParameters;

// Reports whatever the test last wrote to seconds, so play time does not depend on the clock.
class FakePlayTime : public Pebblefen::Core::IPlayTimeSource {
public:
    float TotalPlayTimeSeconds() const override { return seconds; }
    float seconds = 0;
};

class SendAnalyticsCommandTest : public ::testing::Test {
protected:
    SendAnalyticsCommandTest() { TestSupport::SetLogQuiet(true); }
    // The quiet setting lies outside the fixture, so it is switched back here; otherwise it would
    // carry over into later tests.
    ~SendAnalyticsCommandTest() override { TestSupport::SetLogQuiet(false); }

    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    std::shared_ptr<RecordingAdapter> analytics = std::make_shared<RecordingAdapter>();
    std::shared_ptr<FakeSessionData> session = std::make_shared<FakeSessionData>();
    std::shared_ptr<FakePlayTime> playTime = std::make_shared<FakePlayTime>();
    // Declared last because it is built from the shared pointers above, which must already be
    // filled.
    SendAnalyticsCommand command{analytics, session, runtime, Di::Optional<Pebblefen::Core::IPlayTimeSource>(playTime)};
};

TEST_F(SendAnalyticsCommandTest, EveryEventIsStampedWithTheSessionAndReachesTheFacadeOnce) {
    playTime->seconds = 3600.5f;
    runtime->RunFrame(0.25);
    runtime->RunFrame(0.25);
    // Placing the session start 2.5 s before the current game time makes SessionTime 2.5 whatever
    // the clock reads. Both 2.5 and 3600.5 are exact as floats, so the expected texts carry no
    // rounding noise.
    session->sessionStart = static_cast<float>(runtime->GetTime().time) - 2.5f;
    command.SetInGrandOpening(true);
    EventParameters parameters{{"Type", "Wood"}};
    command.Invoke(PebblefenEvents::TileDrop, parameters);

    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "TileDrop");
    EXPECT_EQ(analytics->events[0].parameters, (EventParameters{{"Type", "Wood"},
                                                                {"IsGrandOpening", "True"},
                                                                {"PlayTimePlayer", "3600.5"},
                                                                {"SessionId", session->sessionGuid.ToString()},
                                                                {"SessionTime", "2.5"}}));
    EXPECT_EQ(parameters.size(), 5u);  // the caller's map keeps the stamp
}

// The stamp fills in only keys that are absent. The caller's SessionId stays and three more keys
// join it, which makes 4.
TEST_F(SendAnalyticsCommandTest, AKeyTheCallerSetIsKept) {
    EventParameters parameters{{"SessionId", "mine"}};
    command.Invoke(PebblefenEvents::OrderFilled, parameters);
    EXPECT_EQ(analytics->events[0].Get("SessionId"), "mine");
    EXPECT_EQ(analytics->events[0].Get("IsGrandOpening"), "False");
    EXPECT_EQ(analytics->events[0].parameters.size(), 4u);
}

// Repeats are judged by the filled-in text: "Missing Producer (Tree,3)" comes twice and is sent
// once, while "(Tree,4)" counts as new. With the message without parameters, four calls give three
// events. The constant template as reason lets events of one kind be grouped.
TEST_F(SendAnalyticsCommandTest, ErrorsGoOutOncePerFilledInMessageWithTheTemplateAsReason) {
    EventParameters first{{"producerType", "Tree"}, {"producerLevel", "3"}};
    command.InvokeError("Missing Producer ({producerType},{producerLevel})", &first);
    EventParameters same{{"producerType", "Tree"}, {"producerLevel", "3"}};
    command.InvokeError("Missing Producer ({producerType},{producerLevel})", &same);
    EventParameters other{{"producerType", "Tree"}, {"producerLevel", "4"}};
    command.InvokeError("Missing Producer ({producerType},{producerLevel})", &other);
    // A null parameter map is allowed; the reason is still sent.
    command.InvokeError("No parameters at all", nullptr);

    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(analytics->events[0].name, "ErrorLog");
    EXPECT_EQ(analytics->events[0].Get("reason"), "Missing Producer ({producerType},{producerLevel})");
    EXPECT_EQ(analytics->events[0].Get("producerLevel"), "3");
    EXPECT_EQ(analytics->events[1].Get("producerLevel"), "4");
    EXPECT_EQ(analytics->events[2].Get("reason"), "No parameters at all");
}

// Unlike the session keys, a reason set by the caller does not survive.
TEST_F(SendAnalyticsCommandTest, AnEarlierReasonIsReplacedByTheTemplate) {
    EventParameters parameters{{"reason", "old"}, {"position", "3,4"}};
    command.InvokeError("Found phantom tile at position {position}", &parameters);
    EXPECT_EQ(analytics->events[0].Get("reason"), "Found phantom tile at position {position}");
}

TEST_F(SendAnalyticsCommandTest, The501stDistinctErrorOfARunIsNeitherLoggedNorSent) {
    LogCapture log;
    // Uses up the whole cap with messages that differ in their number, so "Broken last" is the
    // first one beyond it.
    for (std::size_t i = 0; i < SendAnalyticsCommand::MaxDistinctErrorsPerSession; ++i) {
        EventParameters p{{"n", std::to_string(i)}};
        command.InvokeError("Broken {n}", &p);
    }
    EventParameters last{{"n", "last"}};
    command.InvokeError("Broken {n}", &last);
    EXPECT_EQ(analytics->events.size(), SendAnalyticsCommand::MaxDistinctErrorsPerSession);
    EXPECT_FALSE(log.Has(Engine::LogLevel::Warning, "Broken last"));
    // Shows that the capture does see such warnings, so the missing "Broken last" means something.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Broken 499"));
}

}  // namespace
