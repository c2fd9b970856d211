#pragma once
// View field types for time values: a span and a date with time, each reading as its plain
// value. (The shop's category view binds its expiry interval and last refresh time with them.)
#include <chrono>

namespace Pebblefen::Framework::Ui {

class TimeSpanField {
public:
    using Span = std::chrono::duration<double>;
    TimeSpanField() = default;
    TimeSpanField(Span value) : value_(value) {}  // NOLINT: implicit on purpose
    operator Span() const { return value_; }      // NOLINT: implicit on purpose
    Span Value() const { return value_; }

private:
    Span value_{0};
};

class DateTimeField {
public:
    using Time = std::chrono::system_clock::time_point;
    DateTimeField() = default;
    DateTimeField(Time value) : value_(value) {}  // NOLINT: implicit on purpose
    operator Time() const { return value_; }      // NOLINT: implicit on purpose
    Time Value() const { return value_; }

private:
    Time value_{};
};

}  // namespace Pebblefen::Framework::Ui
