// The app's folders: where they are, names that may not leave them, crash-safe writes.
#include <gtest/gtest.h>

#include <map>

#include "ServiceTestSupport.h"
#include "platform/engine/AppFiles.h"

using namespace Engine;
using ServiceTest::TempFolder;

namespace {

// Each row gives ResolveDataDir a command line and an environment of its own, so the result does
// not hang on the HOME of whoever runs the tests.
struct DataDirCase {
    const char* legend;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string expected;
};

class AppFilesDataDir : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(AppFilesDataDir, PicksTheFolder) {
    const auto& c = GetParam();
    auto env = [&](const char* name) -> const char* {
        auto it = c.env.find(name);
        // A missing name gives null, as getenv does. The returned text stays valid because it
        // belongs to the row's map, not to a local copy.
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(AppFiles::ResolveDataDir(c.args, env), std::filesystem::path(c.expected)) << c.legend;
}

// legend | command line | environment | folder
INSTANTIATE_TEST_SUITE_P(
    Cases, AppFilesDataDir,
    ::testing::Values(
        DataDirCase{"flag and value", {"game", "--data-dir", "/d/x"}, {{"HOME", "/home/a"}}, "/d/x"},
        DataDirCase{"flag=value", {"game", "--data-dir=/d/y"}, {{"XDG_DATA_HOME", "/xdg"}}, "/d/y"},
        DataDirCase{"XDG_DATA_HOME", {"game"}, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/xdg/pebblefen"},
        DataDirCase{"relative XDG_DATA_HOME is ignored",
                    {},
                    {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/a"}},
                    "/home/a/.local/share/pebblefen"},
        DataDirCase{"HOME", {}, {{"HOME", "/home/b"}}, "/home/b/.local/share/pebblefen"}));

TEST(AppFiles, DataDirFlagWithoutAValueIsRefused) {
    // A flag with its value missing is an error in both spellings; it does not fall back to the
    // environment.
    EXPECT_THROW(AppFiles::ResolveDataDir({"game", "--data-dir"}), std::invalid_argument);
    EXPECT_THROW(AppFiles::ResolveDataDir({"game", "--data-dir="}), std::invalid_argument);
}

TEST(AppFiles, MakesItsFoldersUnderTheDataFolder) {
    TempFolder tmp("appfiles");
    // The test does not make "data" itself, so the directory checks below show that AppFiles does.
    AppFiles files(tmp / "data");
    EXPECT_TRUE(std::filesystem::is_directory(files.PersistentDataPath()));
    EXPECT_EQ(files.CachePath(), files.PersistentDataPath() / "cache");
    EXPECT_TRUE(std::filesystem::is_directory(files.CachePath()));
    EXPECT_TRUE(std::filesystem::is_directory(files.TemporaryPath()));
    EXPECT_EQ(files.MakeFolder("saves/slot1"), files.PersistentDataPath() / "saves" / "slot1");
    EXPECT_TRUE(std::filesystem::is_directory(files.PersistentDataPath() / "saves" / "slot1"));
    // Paths compare element by element without touching the disk, so "a/./b.json" would not equal
    // "a/b.json" if Resolve left the dot in.
    EXPECT_EQ(files.Resolve("a/./b.json"), files.PersistentDataPath() / "a" / "b.json");
}

class AppFilesRefusedName : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// A name is judged by where it ends up: "saves/../../x" goes down one level and up two. "a/.."
// climbs no higher than the folder itself but is refused too, since it names the folder and
// nothing inside it.
TEST_P(AppFilesRefusedName, RaisesAPathError) {
    auto [name, message] = GetParam();
    TempFolder tmp("appfiles");
    AppFiles files(tmp.Path());
    try {
        files.Resolve(name);
        FAIL() << name << " was accepted";
    } catch (const PathError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// name from outside data | error
INSTANTIATE_TEST_SUITE_P(
    Cases, AppFilesRefusedName,
    ::testing::Values(std::pair{"../secrets", "Path '../secrets' leaves its folder"},
                      std::pair{"saves/../../x", "Path 'saves/../../x' leaves its folder"},
                      std::pair{"a/..", "Path 'a/..' leaves its folder"},
                      std::pair{"/etc/passwd", "Path '/etc/passwd' is absolute: a name inside the folder is expected"},
                      std::pair{"", "Path '' is empty: a name inside the folder is expected"}));

TEST(AppFiles, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempFolder tmp("appfiles");
    // The test does not create "sub", so the first write has to make the parent folder as well.
    auto file = tmp / "sub/state.json";
    WriteFileAtomically(file, "first");
    WriteFileAtomically(file, "second, longer");
    EXPECT_EQ(ReadWholeFile(file), "second, longer");
    // The temporary file is named after the target with ".tmp" added. The next test blocks a write
    // by that same name, so a new suffix has to be changed in both places.
    EXPECT_FALSE(std::filesystem::exists(tmp / "sub/state.json.tmp"));
}

TEST(AppFiles, AtomicWriteIntoAnUnwritablePlaceThrowsAndKeepsTheOldFile) {
    TempFolder tmp("appfiles");
    auto file = tmp / "state.json";
    WriteFileAtomically(file, "kept");
    // A folder where the temporary file should go makes the write fail before the rename.
    std::filesystem::create_directories(tmp / "state.json.tmp");
    // filesystem_error derives from system_error, so a failure raised by the filesystem library
    // passes here as well.
    EXPECT_THROW(WriteFileAtomically(file, "lost"), std::system_error);
    EXPECT_EQ(ReadWholeFile(file), "kept");
}

}  // namespace
