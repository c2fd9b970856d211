#pragma once
// A scheduler driven by hand: each Frame() advances real time by dt and game time by dt times
// the time scale, then runs one RunFrame. Log entries are captured instead of printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/base/LogEntry.h"
#include "support/LogCapture.h"

namespace AsyncTest {

class Frames {
public:
    explicit Frames(Async::Scheduler& s) : s_(s) {}
    void Frame(double dt = 0.25) {
        time_.realTime += dt;
        time_.gameTime += dt * scale;
        ++time_.frame;
        s_.RunFrame(time_);
    }
    const Async::FrameTime& Time() const { return time_; }
    double scale = 1.0;

private:
    Async::Scheduler& s_;
    Async::FrameTime time_;
};
using TestSupport::LogCapture;

// Sets a flag when destroyed: shows that a suspended frame was torn down.
struct DestroyFlag {
    explicit DestroyFlag(bool& flag) : flag_(&flag) {}
    DestroyFlag(const DestroyFlag&) = delete;
    DestroyFlag& operator=(const DestroyFlag&) = delete;
    ~DestroyFlag() { *flag_ = true; }
    bool* flag_;
};

class SchedulerTest : public ::testing::Test {
protected:
    LogCapture log;
    Async::Scheduler s;
    Frames frames{s};
    void Frame(double dt = 0.25) { frames.Frame(dt); }
    void Run(int n) {
        for (int i = 0; i < n; ++i) frames.Frame();
    }
    std::uint64_t FrameNo() const { return frames.Time().frame; }
};

}  // namespace AsyncTest
