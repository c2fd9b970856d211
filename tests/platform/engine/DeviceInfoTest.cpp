// Device facts: the device id is made once and kept; the language comes from LANG.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "platform/engine/DeviceInfo.h"

using namespace Engine;
using ServiceTest::TempFolder;

namespace {

TEST(DeviceInfo, TheDeviceIdIsMadeOnceAndKept) {
    TempFolder tmp("device");
    AppFiles files(tmp.Path());
    // The two objects share nothing but the files folder, so the id can reach the second one only
    // through what the first one stored there.
    DeviceInfo first(files, {"1.4.2", "312"});
    const std::string id = first.DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    DeviceInfo second(files, {"1.4.2", "312"});
    EXPECT_EQ(second.DeviceUniqueIdentifier(), id);

    // Another files folder is another install.
    TempFolder other("device");
    AppFiles otherFiles(other.Path());
    EXPECT_NE(DeviceInfo(otherFiles, {}).DeviceUniqueIdentifier(), id);
}

TEST(DeviceInfo, ADamagedIdFileIsReplaced) {
    TempFolder tmp("device");
    AppFiles files(tmp.Path());
    TestSupport::WriteText(files.Resolve(DeviceInfo::IdFileName), "not an id");
    // Set up before the DeviceInfo is made, so that a warning is caught whether the constructor or
    // the first request for the id reads the damaged file.
    ServiceTest::LogCapture log;
    DeviceInfo info(files, {});
    EXPECT_EQ(info.DeviceUniqueIdentifier().size(), 32u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // A further object gets the same id, which shows that the replacement was written back and not
    // just kept in memory.
    EXPECT_EQ(DeviceInfo(files, {}).DeviceUniqueIdentifier(), info.DeviceUniqueIdentifier());
}

TEST(DeviceInfo, ReportsTheBuildAndTheMachine) {
    TempFolder tmp("device");
    AppFiles files(tmp.Path());
    DeviceInfo info(files, {"1.4.2", "312"}, [](const char* name) -> const char* {
        // Compared as a string because name is a bare pointer. Names other than LANG give null,
        // like unset variables.
        return std::string(name) == "LANG" ? "de_DE.UTF-8" : nullptr;
    });
    EXPECT_EQ(info.AppVersion(), "1.4.2");
    EXPECT_EQ(info.BuildNumber(), "312");
    EXPECT_STREQ(info.Platform(), "Linux");
    EXPECT_EQ(info.Language(), "de");
    // rfind with position 0 can match at the very start only, so this is a prefix test.
    EXPECT_EQ(info.OperatingSystem().rfind("Linux ", 0), 0u) << info.OperatingSystem();
    EXPECT_FALSE(info.DeviceModel().empty());
    EXPECT_GT(info.SystemMemorySize(), 0);
    EXPECT_GE(info.ProcessorCount(), 1);
}

class DeviceLanguage : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// The language is the part before the first "_", "." or "@", in lower case: "th_TH.utf8@calendar"
// gives "th" and "DE" gives "de". "C" and "POSIX" name no language and give an empty string, as
// "C.UTF-8" does.
TEST_P(DeviceLanguage, FromLocale) {
    EXPECT_EQ(DeviceInfo::LanguageFromLocale(GetParam().first), GetParam().second) << GetParam().first;
}

// LANG | language
INSTANTIATE_TEST_SUITE_P(Cases, DeviceLanguage,
                         ::testing::Values(std::pair{"en_US.UTF-8", "en"}, std::pair{"fr_FR", "fr"},
                                           std::pair{"th_TH.utf8@calendar", "th"}, std::pair{"DE", "de"},
                                           std::pair{"fil_PH", "fil"}, std::pair{"C", ""}, std::pair{"C.UTF-8", ""},
                                           std::pair{"POSIX", ""}, std::pair{"", ""}));

}  // namespace
