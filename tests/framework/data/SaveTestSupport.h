#pragma once
// Shared pieces of the save tests: a fresh folder per test, captured log lines, a hand-driven
// scheduler, and fakes of the core services saving talks to.
#include <gtest/gtest.h>
#include "support/FakeLifecycle.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalytics.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/ICorruptStateHandler.h"
#include "platform/async/Scheduler.h"

namespace SaveTest {

// A new empty folder under the system's temporary folder, removed again at the end.
using TempFolder = TestSupport::TempFolder;

using TestSupport::ReadText;
using TestSupport::WriteText;

using TestSupport::LogCapture;

// The main thread's frame loop, by hand.
class Frames {
public:
    explicit Frames(Async::Scheduler& s) : s_(s) {}
    void Frame() {
        ++time_.frame;
        time_.realTime += 0.016;
        time_.gameTime += 0.016;
        s_.RunFrame(time_);
    }

private:
    Async::Scheduler& s_;
    Async::FrameTime time_;
};

class FakeExceptionHandler final : public Pebblefen::Framework::Core::IExceptionHandler {
public:
    struct Logged {
        std::string condition;
        std::string what;
    };
    void FatalErrorScreen(std::string_view reason, std::string_view message) override {
        fatal.emplace_back(std::string(reason), std::string(message));
    }
    void LogException(std::string_view condition, const std::exception& x) override {
        logged.push_back({std::string(condition), x.what()});
    }
    std::vector<std::pair<std::string, std::string>> fatal;
    std::vector<Logged> logged;
};
using FakeAnalytics = TestSupport::RecordingAnalytics;
using TestSupport::FakeLifecycle;

class FakeCorruptStateHandler final : public Pebblefen::Framework::Data::ICorruptStateHandler {
public:
    void OnUnreadable(std::string_view stateType, const std::filesystem::path& filePath) override {
        calls.emplace_back(std::string(stateType), filePath);
    }
    std::vector<std::pair<std::string, std::filesystem::path>> calls;
};

}  // namespace SaveTest
