// The start-up dependency check: it only logs, and never fails its caller.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/BackendDependencies.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/ServiceTestSupport.h"

using Pebblefen::Framework::Core::AnalyticsParameter;
using Pebblefen::Framework::Core::BackendDependencies;
using Pebblefen::Framework::Core::DependencyStatus;

namespace {

// A backend client whose dependency check answers as told, or throws.
class CheckingBackend : public Pebblefen::Framework::Core::IAnalyticsBackend {
public:
    DependencyStatus status = DependencyStatus::Available;
    // Takes precedence over status: when set, the check throws and no status is returned.
    bool throws = false;

    void LogEvent(std::string_view, const std::vector<AnalyticsParameter>&) override {}
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    // The co_return makes this a coroutine, so the exception is raised inside its body and handed
    // to the task's promise. The caller meets it through the task, as with a real asynchronous
    // failure.
    Async::Task<DependencyStatus> CheckDependencies() override {
        if (throws) throw std::runtime_error("client library not found");
        co_return status;
    }
    Async::Task<std::string> GetAppInstanceId() override { co_return std::string(); }
};

class BackendDependenciesTest : public ::testing::Test {
protected:
    Async::Scheduler scheduler;
    ServiceTest::LogCapture log;
    // Shared with the object under test, so a test can still change the answer after the fixture
    // is built, as long as it does so before Check.
    std::shared_ptr<CheckingBackend> backend = std::make_shared<CheckingBackend>();
    BackendDependencies dependencies{backend};

    void Check() {
        // The double has nothing to wait for, so the whole check is done by the time Start returns
        // and no scheduler step is needed. The assertion also covers the failing case: a check
        // that throws must still end as a completed task.
        auto handle = scheduler.Start(dependencies.CheckDependencies());
        ASSERT_TRUE(handle.IsCompleted());
    }
    // Picks the messages at error level in the order they were logged. Comparing the whole list,
    // as the tests do, also proves that no second error was written.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level == Engine::LogLevel::Error) out.push_back(e.message);
        return out;
    }
};

TEST_F(BackendDependenciesTest, UsableDependenciesLogNothing) {
    Check();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BackendDependenciesTest, AnUnusableClientIsLoggedWithItsStatus) {
    backend->status = DependencyStatus::UnavailableUpdateRequired;
    Check();
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableUpdateRequired"}));
}

TEST_F(BackendDependenciesTest, AFailingCheckIsLoggedAndTheCallerGoesOn) {
    // The exception's own text must follow the fixed prefix, so the cause is not lost although the
    // caller sees no failure.
    backend->throws = true;
    Check();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Error initializing firebase: client library not found"}));
}

}  // namespace
