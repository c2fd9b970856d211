#pragma once
// Helpers for the engine service tests: a scratch folder per test, captured log entries, and a
// frame pump that drives web requests until a condition holds (bounded: no test can hang).
#include <gtest/gtest.h>
#include <unistd.h>
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"

namespace ServiceTest {

using TempFolder = TestSupport::TempFolder;

using TestSupport::LogCapture;
using TestSupport::ReadText;
using TestSupport::WriteText;

// Runs frames (waiting for socket activity between them) until `done` holds; fails the test
// when it never does.
inline void PumpUntil(Engine::Runtime& runtime, Engine::WebRequests& requests, const std::function<bool()>& done,
                      int maxFrames = 1000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        requests.WaitForActivity(20);
        runtime.RunFrame(0.02);
    }
    ASSERT_TRUE(done()) << "still not done after " << maxFrames << " frames";
}

}  // namespace ServiceTest
