#pragma once
// The one source of time. Game logic never reads the wall clock directly: the engine, the
// frame loop and the time provider all ask an IClock, so tests step days in milliseconds.
#include <chrono>
#include <cstdint>

namespace Engine {

using UtcTime = std::chrono::system_clock::time_point;

class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic seconds since an arbitrary start; drives frame deltas.
    virtual double MonotonicSeconds() const = 0;
    // Current universal time.
    virtual UtcTime UtcNow() const = 0;
};

class SystemClock final : public IClock {
public:
    double MonotonicSeconds() const override;
    UtcTime UtcNow() const override;
};

// A clock that only moves when told to.
class ManualClock final : public IClock {
public:
    explicit ManualClock(UtcTime start = UtcTime(std::chrono::seconds(1'800'000'000)));
    double MonotonicSeconds() const override { return monotonic_; }
    UtcTime UtcNow() const override { return utc_; }
    void Advance(double seconds);
    void SetUtc(UtcTime t) { utc_ = t; }

private:
    double monotonic_ = 0.0;
    UtcTime utc_;
};

}  // namespace Engine
