#pragma once
// The automated test runner of a test launch: it logs whether the game was launched as a test
// scenario and which, and for the tutorial scenario (1) switches purchases and interstitials
// off and runs the tutorial test, which logs "Running Test1" and ends a frame later (it reports
// nothing back yet).
#include <memory>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}
namespace Pebblefen::Framework::Core {
class ITestSettings;
}

namespace Pebblefen::Debug {

struct TestScenario;

class AutoTestRunner final : public Di::IInitializable {
public:
    static constexpr int TutorialTestId = 1;

    class TutorialTest {
    public:
        static Async::Task<void> Run(Async::Scheduler& scheduler);
    };

    using Deps = Di::Deps<Framework::Core::ITestSettings, Async::Scheduler, Di::Optional<TestScenario>>;
    AutoTestRunner(std::shared_ptr<Framework::Core::ITestSettings> testSettings,
                   std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<TestScenario> scenario);

    void Initialize() override;
    void RunTests();

private:
    std::shared_ptr<Framework::Core::ITestSettings> testSettings_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<TestScenario> scenario_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Debug
