// The app's memory as the operating system counts it.
#include "core/DeviceMemoryUtil.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace {
using Pebblefen::Core::DeviceMemoryUtil;

// Rss and Pss_Anon stand beside Pss with other numbers, so a parser that matched the wrong or only
// a similar label would return a different size.
constexpr const char* Rollup =
    "55d1c000-7ffd3000 ---p 00000000 00:00 0                          [rollup]\n"
    "Rss:               20480 kB\n"
    "Pss:               12345 kB\n"
    "Pss_Anon:           8000 kB\n";

TEST(DeviceMemoryUtilTest, TheProportionalSetSizeIsReadInKilobytes) {
    // 12345 kB times 1024 gives 12,641,280 bytes.
    EXPECT_EQ(DeviceMemoryUtil::ParseProportionalSetSize(Rollup), 12345LL * 1024);
}

// Missing label, no digits, and a number too large for 64 bits all give -1, not zero or a clipped
// value. Resident pages need a second column, so "1000" alone fails too.
TEST(DeviceMemoryUtilTest, TextWithoutAReadableSizeGivesMinusOne) {
    EXPECT_EQ(DeviceMemoryUtil::ParseProportionalSetSize(""), -1);
    EXPECT_EQ(DeviceMemoryUtil::ParseProportionalSetSize("Rss: 10 kB\n"), -1);
    EXPECT_EQ(DeviceMemoryUtil::ParseProportionalSetSize("Pss: lots kB\n"), -1);
    EXPECT_EQ(DeviceMemoryUtil::ParseProportionalSetSize("Pss: 99999999999999999999 kB\n"), -1);
    EXPECT_EQ(DeviceMemoryUtil::ParseResidentPages("", 4096), -1);
    EXPECT_EQ(DeviceMemoryUtil::ParseResidentPages("1000", 4096), -1);
}

TEST(DeviceMemoryUtilTest, WithoutTheRollupTheResidentPagesCount) {
    TestSupport::TempFolder folder("devmem");
    std::ofstream(folder / "statm") << "5000 300 100 10 0 900 0\n";
    // The page size is the machine's own, so only divisibility by the 300 pages can be checked
    // here. With a given size of 4096 the result is exact: 1,228,800 bytes.
    const auto bytes = DeviceMemoryUtil::GetAppMemoryBytes(folder / "missing", folder / "statm");
    EXPECT_EQ(bytes % 300, 0);
    EXPECT_GT(bytes, 0);
    EXPECT_EQ(DeviceMemoryUtil::ParseResidentPages("5000 300 100", 4096), 300LL * 4096);
}

TEST(DeviceMemoryUtilTest, AFailedQueryGivesMinusOne) {
    TestSupport::TempFolder folder("devmem");
    EXPECT_EQ(DeviceMemoryUtil::GetAppMemoryBytes(folder / "missing", folder / "missing-too"), -1);
}

TEST(DeviceMemoryUtilTest, ThisProcessHasSomeMemory) { EXPECT_GT(DeviceMemoryUtil::GetAppMemoryBytes(), 0); }

}  // namespace
