// The round-trip time text the sync marks are kept in: written in UTC with seven fractional
// digits, read back to the same instant, and read with an offset or in local time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "framework/data/RoundTripTime.h"

namespace {

using Pebblefen::Framework::Data::RoundTripTime;
using namespace std::chrono;

// Builds the expected instants from UTC calendar fields. One tick is 100 ns, the weight of the
// seventh fractional digit, so 5'000'000 ticks are the .5 in a text.
Engine::UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, long long ticks = 0) {
    return Engine::UtcTime(duration_cast<Engine::UtcTime::duration>(
        sys_days(year(y) / mo / d).time_since_epoch() + hours(h) + minutes(mi) + seconds(s) +
        duration<long long, std::ratio<1, 10'000'000>>(ticks)));
}

TEST(RoundTripTime, WritesUtcWithSevenDigitsAndReadsTheSameInstantBack) {
    const auto t = At(2027, 1, 15, 8, 30, 5, 1234567);
    EXPECT_EQ(RoundTripTime::Format(t), "2027-01-15T08:30:05.1234567Z");
    EXPECT_EQ(RoundTripTime::Parse(RoundTripTime::Format(t)), t);
    // With ticks left at 0 the fraction is still written, as seven zeros.
    EXPECT_EQ(RoundTripTime::Format(At(1999, 12, 31, 23, 59, 59)), "1999-12-31T23:59:59.0000000Z");
}

struct ParseCase {
    const char* text;
    // Empty when the text must be refused.
    std::optional<Engine::UtcTime> instant;
};

class RoundTripParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RoundTripParse, ReadsOrRefuses) {
    EXPECT_EQ(RoundTripTime::Parse(GetParam().text), GetParam().instant) << GetParam().text;
}

// An offset is subtracted to reach UTC: 10:30:05 at +02:00 and 03:00:05 at -05:30 are both
// 08:30:05Z. The refused texts each break one rule: a day that does not exist, a space for the T,
// a point without digits, an eighth digit, a one-digit offset hour.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTripParse,
    ::testing::Values(ParseCase{"2027-01-15T08:30:05.1234567Z", At(2027, 1, 15, 8, 30, 5, 1234567)},
                      ParseCase{"2027-01-15T08:30:05Z", At(2027, 1, 15, 8, 30, 5)},
                      ParseCase{"2027-01-15T08:30:05.5Z", At(2027, 1, 15, 8, 30, 5, 5'000'000)},
                      ParseCase{"2027-01-15T10:30:05.0000000+02:00", At(2027, 1, 15, 8, 30, 5)},
                      ParseCase{"2027-01-15T03:00:05-05:30", At(2027, 1, 15, 8, 30, 5)}, ParseCase{"", std::nullopt},
                      ParseCase{"yesterday", std::nullopt}, ParseCase{"2027-02-30T08:30:05Z", std::nullopt},
                      ParseCase{"2027-01-15 08:30:05Z", std::nullopt}, ParseCase{"2027-01-15T08:30:05.Z", std::nullopt},
                      ParseCase{"2027-01-15T08:30:05.12345678Z", std::nullopt},
                      ParseCase{"2027-01-15T08:30:05+2:00", std::nullopt}));

TEST(RoundTripTime, TextWithoutAZoneIsLocalTime) {
    const char* was = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = was ? was : "";
    ::setenv("TZ", "EST5", 1);
    ::tzset();
    // EST5 is five hours behind UTC with no summer time, so 03:30:05 local is 08:30:05Z. EXPECT
    // rather than ASSERT lets the zone be restored after a mismatch.
    EXPECT_EQ(RoundTripTime::Parse("2027-01-15T03:30:05"), At(2027, 1, 15, 8, 30, 5));
    // An unset TZ and an empty one mean different things, so each is put back as it was.
    if (was)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
