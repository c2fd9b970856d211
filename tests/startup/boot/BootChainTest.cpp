// The boot chain's runner: its steps in their order, a step that stops the chain, and a step
// that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/CoreServicesTestSupport.h"
#include "framework/core/ICrashReporter.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/SceneManager.h"
#include "startup/App.h"
#include "startup/boot/BootChain.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootTestSupport.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace {

using Pebblefen::Startup::BootChain;
using Pebblefen::Startup::BootFailure;
using Pebblefen::Startup::BootRun;
using Pebblefen::Startup::IBootStep;
using Pebblefen::Startup::StepOutcome;

// Drives a BootChain of scripted steps on a hand-driven engine and checks which steps ran, what
// the screen was asked to show and what the crash reporter received. Each scripted step writes its
// name to the fixture's list, which Step() hands out by reference, and Run() wires the chain and
// plays frames until it ends. Screen, crash reporter and list belong to the fixture, so a test
// reads them after Run() has destroyed the chain. The last test boots a whole headless App instead
// and compares the names of the steps its container binds.
class RecordingCrashes final : public Pebblefen::Framework::Core::ICrashReporter {
public:
    void RecordException(std::string_view name, std::string_view message, std::string_view) override {
        // Joins both parts so that one comparison checks them together. The views are copied into
        // a string because the text behind them need not outlive the call.
        reports.push_back(std::string(name) + ": " + std::string(message));
    }
    void Log(std::string_view) override {}
    void SetUserId(std::string_view) override {}
    std::vector<std::string> reports;
};

class ScriptedStep final : public IBootStep {
public:
    enum class Does { Continue, Stop, Throw };
    ScriptedStep(std::string name, Does does, std::vector<std::string>& ran)
        : name_(std::move(name)), does_(does), ran_(ran) {}
    std::string_view Name() const override { return name_; }
    Async::Task<StepOutcome> Run(BootRun&) override {
        // Recorded before the outcome is decided, so a step that stops or throws still counts as
        // run.
        ran_.push_back(name_);
        // The co_return below makes Run a coroutine, so this exception goes to the task's promise
        // and not straight out of the call.
        if (does_ == Does::Throw) throw std::runtime_error(name_ + " broke");
        co_return does_ == Does::Stop ? StepOutcome::Stop : StepOutcome::Continue;
    }

private:
    std::string name_;
    Does does_;
    std::vector<std::string>& ran_;
};

class BootChainTest : public ::testing::Test {
protected:
    BootTest::Engine engine;
    BootTest::RecordingScreen screen;
    BootTest::KeyTexts texts;
    RecordingCrashes crashes;
    std::vector<std::string> ran;

    void SetUp() override { TestSupport::SetLogQuiet(true); }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // All steps of a test share `ran`, so the order of its entries is the order of the runs across
    // the whole chain.
    std::shared_ptr<IBootStep> Step(const char* name, ScriptedStep::Does does) {
        return std::make_shared<ScriptedStep>(name, does, ran);
    }
    void Run(std::vector<std::shared_ptr<IBootStep>> steps) {
        auto errors = std::make_shared<Pebblefen::Startup::BootErrorReport>(
            TestSupport::Lend<Pebblefen::Core::ILocalizedTextProvider>(texts),
            std::make_shared<CoreTest::RecordingAnalytics>(),
            Di::Optional<Pebblefen::Framework::Core::ICrashReporter>(
                TestSupport::Lend<Pebblefen::Framework::Core::ICrashReporter>(crashes)));
        BootChain chain(Di::All<IBootStep>(std::move(steps)), errors);
        BootRun run{screen, "Preloader", {}, {}};
        // Chain and run come in as parameters because a coroutine keeps its parameters in its own
        // frame, while captures stay in the lambda object. The 0 only gives RunToEnd a value to
        // return: an optional holding 0 still counts as true, so the assertion fails when the
        // frames run out, not on the value.
        ASSERT_TRUE(engine.RunToEnd([](BootChain& c, BootRun& r) -> Async::Task<int> {
            co_await c.Run(r);
            co_return 0;
        }(chain, run)))
            << "the chain never ended";
    }
};

TEST_F(BootChainTest, EveryStepRunsInOrderToTheEnd) {
    using D = ScriptedStep::Does;
    Run({Step("a", D::Continue), Step("b", D::Continue), Step("c", D::Continue)});
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(screen.errors.empty());
}

TEST_F(BootChainTest, AStepThatStopsEndsTheChainOnWhatItShowed) {
    using D = ScriptedStep::Does;
    Run({Step("a", D::Continue), Step("b", D::Stop), Step("c", D::Continue)});
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(screen.errors.empty()) << "the stopping step shows its own screen";
}

TEST_F(BootChainTest, AStepThatFailsIsReportedAndEndsOnTheErrorPanel) {
    using D = ScriptedStep::Does;
    Run({Step("a", D::Continue), Step("b", D::Throw), Step("c", D::Continue)});
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // Comparing whole lists also proves that the failure was shown once.
    EXPECT_EQ(screen.errors, std::vector<BootFailure>{BootFailure::Unexpected});
    EXPECT_EQ(screen.statuses, std::vector<std::string>{"ERROR_OCCURRED"});
    // The report's name is "Exception", not the thrown type, and the message is the step's own
    // text.
    EXPECT_EQ(crashes.reports, std::vector<std::string>{"Exception: b broke"});
}

// The steps and their order, as the boot container binds them.
TEST(BootChainOrder, TheBootSceneRunsTheStepsInTheBootsOrder) {
    TestSupport::TempFolder tmp{"boot-order"};
    TestSupport::SetLogQuiet(true);
    Pebblefen::Startup::AppOptions o;
    o.headless = true;
    o.dataDir = (tmp / "data").string();
    o.fixedDt = 1.0 / 60;
    Pebblefen::Startup::App app(o);
    app.Step(2);
    auto* boot = app.Contexts().ContainerOf("Bootstrap");
    // Ends the test here if the boot scene has no container, since the next lines dereference it.
    ASSERT_NE(boot, nullptr);
    std::vector<std::string> names;
    for (const auto& step : boot->Resolve<BootChain>()->Steps()) names.emplace_back(step->Name());
    // Names and order are checked at once, so adding, renaming or moving a bound step means
    // changing this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"LocalState", "BootTexts", "ContentHost", "RemoteSettings",
                                               "DependencyCheck", "SignIn", "Providers", "LaunchReport",
                                               "LocalPlayerId", "SaveGate", "ContentConfiguration", "BootExperiments",
                                               "ContentUpdate", "ContentDownload", "Preloads", "PreloadScene"}));
    TestSupport::SetLogQuiet(false);
}

}  // namespace
