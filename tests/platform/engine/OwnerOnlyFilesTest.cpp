// Files only the account running the game may read: the preferences and the device id are
// 0600 in a 0700 folder, and no write or narrowing of modes ever goes through a link planted
// beside them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ServiceTestSupport.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

class OwnerOnlyFiles : public ::testing::Test {
protected:
    ServiceTest::TempFolder tmp{"owner"};
    fs::path victim = tmp / "elsewhere" / "victim.txt";

    void SetUp() override {
        TestSupport::WriteText(victim, "not the game's");
        fs::permissions(victim, static_cast<fs::perms>(0644));
        fs::permissions(victim.parent_path(), static_cast<fs::perms>(0755));
    }
    void ExpectVictimUntouched() {
        EXPECT_EQ(TestSupport::ReadText(victim), "not the game's");
        EXPECT_EQ(ModeOf(victim), 0644u);
        EXPECT_EQ(ModeOf(victim.parent_path()), 0755u);
    }
};

// What may be found at a file's name or its temporary name when it is written.
struct Planted {
    const char* legend;
    std::function<void(const fs::path& file, const fs::path& victim)> plant;
};

class PlantedName : public OwnerOnlyFiles, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedName, IsReplacedByTheFileNeverWrittenThrough) {
    const fs::path file = tmp / "data" / "preferences.json";
    fs::create_directories(file.parent_path());
    GetParam().plant(file, victim);
    WriteOwnerOnlyFile(file, "{}");
    ExpectVictimUntouched();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(TestSupport::ReadText(file), "{}");
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "data" / "preferences.json.tmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedName,
    ::testing::Values(
        Planted{"LinkAtTheTemporaryName",
                [](const fs::path& file, const fs::path& v) { fs::create_symlink(v, file.string() + ".tmp"); }},
        Planted{"SecondNameAtTheTemporaryName",
                [](const fs::path& file, const fs::path& v) { fs::create_hard_link(v, file.string() + ".tmp"); }},
        Planted{"LinkAtTheFile", [](const fs::path& file, const fs::path& v) { fs::create_symlink(v, file); }},
        Planted{"ReadableLeftoverAtTheTemporaryName",
                [](const fs::path& file, const fs::path&) {
                    TestSupport::WriteText(file.string() + ".tmp", "old");
                    fs::permissions(file.string() + ".tmp", static_cast<fs::perms>(0644));
                }}),
    [](const auto& testInfo) { return testInfo.param.legend; });

TEST_F(OwnerOnlyFiles, PreferencesAndTheDeviceIdAreTheAccountsOnly) {
    AppFiles files(tmp / "data");
    Preferences prefs(files);
    prefs.SetString("LocalUserId", "u1");
    ASSERT_TRUE(prefs.Save());
    DeviceInfo device(files, {});
    EXPECT_EQ(ModeOf(files.PersistentDataPath()), 0700u);
    EXPECT_EQ(ModeOf(files.CachePath()), 0700u);
    EXPECT_EQ(ModeOf(files.TemporaryPath()), 0700u);
    EXPECT_EQ(ModeOf(prefs.File()), 0600u);
    EXPECT_EQ(ModeOf(files.Resolve(DeviceInfo::IdFileName)), 0600u);
}

TEST_F(OwnerOnlyFiles, FilesOfAnOlderVersionAreNarrowedAndKept) {
    const fs::path data = tmp / "data";
    TestSupport::WriteText(data / Preferences::FileName, "{\"LocalUserId\": \"u1\"}");
    TestSupport::WriteText(data / DeviceInfo::IdFileName, "0123456789abcdef0123456789abcdef\n");
    fs::permissions(data, static_cast<fs::perms>(0755));
    fs::permissions(data / Preferences::FileName, static_cast<fs::perms>(0644));
    fs::permissions(data / DeviceInfo::IdFileName, static_cast<fs::perms>(0644));

    AppFiles files(data);
    Preferences prefs(files);
    DeviceInfo device(files, {});
    EXPECT_EQ(prefs.GetString("LocalUserId"), "u1");
    EXPECT_EQ(device.DeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / Preferences::FileName), 0600u);
    EXPECT_EQ(ModeOf(data / DeviceInfo::IdFileName), 0600u);
}

// The temporaries that writes cut short left beside the device id and the preferences go once
// they have loaded; a link planted there goes as a name, its target stays.
TEST_F(OwnerOnlyFiles, StaleTemporariesGoAtLoadAndLinksAreNotFollowed) {
    const fs::path data = tmp / "data";
    TestSupport::WriteText(data / DeviceInfo::IdFileName, "0123456789abcdef0123456789abcdef\n");
    TestSupport::WriteText(data / (std::string(DeviceInfo::IdFileName) + ".tmp"), "0123");
    fs::create_symlink(victim, data / "preferences.json.tmp");
    AppFiles files(data);
    Preferences prefs(files);
    DeviceInfo device(files, {});
    EXPECT_EQ(device.DeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / (std::string(DeviceInfo::IdFileName) + ".tmp"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "preferences.json.tmp")));
    ExpectVictimUntouched();
}

TEST_F(OwnerOnlyFiles, ModesAreNeverNarrowedThroughALink) {
    // The preferences file is a link to a file elsewhere, the data folder a link to a folder
    // elsewhere (a data folder moved to another disk): both are used, neither target changed.
    fs::create_directory_symlink(victim.parent_path(), tmp / "data");
    fs::create_symlink(victim, tmp / "prefs.json");
    EXPECT_FALSE(RestrictToOwner(tmp / "prefs.json"));
    AppFiles files(tmp / "data");
    EXPECT_EQ(files.PersistentDataPath(), tmp / "data");
    ExpectVictimUntouched();
}

TEST_F(OwnerOnlyFiles, ASharedFolderIsNotNarrowed) {
    const fs::path shared = tmp / "shared";
    fs::create_directories(shared);
    fs::permissions(shared, static_cast<fs::perms>(01777));
    MakeOwnerOnlyFolder(shared);
    EXPECT_EQ(ModeOf(shared), 01777u);
}

}  // namespace
