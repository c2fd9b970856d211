/*
 * Reads the optional launch scenario once at initialisation, logs it, and starts the tutorial test
 * on the scheduler when the number matches.
 */
#include "debug/testing/AutoTestRunner.h"

#include <string>

#include "debug/testing/TestScenario.h"
#include "framework/core/ITestSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"

namespace Pebblefen::Debug {

// The coroutine keeps only a reference to the scheduler, which must outlive it.
Async::Task<void> AutoTestRunner::TutorialTest::Run(Async::Scheduler& scheduler) {
    Engine::Log::Info("Running Test1");
    co_await scheduler.NextFrame();
}

AutoTestRunner::AutoTestRunner(std::shared_ptr<Framework::Core::ITestSettings> testSettings,
                               std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<TestScenario> scenario)
    : testSettings_(std::move(testSettings)), scheduler_(std::move(scheduler)), scenario_(scenario.Shared()) {}

void AutoTestRunner::Initialize() {
    // The scenario is null in a launch that binds none, so the pointer is tested before its flag.
    const bool testing = scenario_ && scenario_->IsTestingScenario;
    Engine::Log::Info(std::string("TestLab IsTestingScenario ") + (testing ? "True" : "False"));
    if (!testing) return;
    Engine::Log::Info("TestLab Scenario Number " + std::to_string(scenario_->Number));
    if (scenario_->Number == TutorialTestId) RunTests();
}

void AutoTestRunner::RunTests() {
    // Both switches are set before the test starts, so no step of it runs without them. The alive_
    // token ties the task to this runner's lifetime.
    testSettings_->SetIgnorePurchases(true);
    testSettings_->SetDisableInterstitials(true);
    scheduler_->Start(TutorialTest::Run(*scheduler_), alive_, "AutoTestRunner.TutorialTest");
}

}  // namespace Pebblefen::Debug
