// Key-value preferences: kinds, deletion, saving crash-safely, and surviving a torn file.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServiceTestSupport.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Preferences.h"

using namespace Engine;
using ServiceTest::TempFolder;
using TestSupport::LogCapture;

namespace {

// Exercises the key-value store by writing through one Preferences object and reading through
// another on the same file, so that the values come from disk and not from memory. Inner blocks
// end the writer before the reader opens, which matters because closing also writes unsaved
// changes. Torn, damaged or leftover files are laid down before the object is built, since loading
// happens in the constructor. A LogCapture likewise has to exist before the load whose errors it
// counts.
class PreferencesTest : public ::testing::Test {
protected:
    TempFolder tmp{"prefs"};
    // Built from tmp, so it has to stay declared after it.
    std::filesystem::path file = tmp / Preferences::FileName;
};

TEST_F(PreferencesTest, ValuesOfEachKindSurviveARestart) {
    {
        Preferences prefs(file);
        prefs.SetInt("FirebaseDependencyCheck", 0);
        // Compared for equality after the reload, so the float has to survive its text form
        // without losing a bit.
        prefs.SetFloat("Volume", 0.35f);
        prefs.SetString("LocalUserId", "u-42 \"quoted\" ü");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
    AppFiles files(tmp.Path());
    Preferences again(files);  // the same file: FileName in the files folder
    // The fallback 1 differs from the stored 0, so a lost key could not pass for the value.
    EXPECT_EQ(again.GetInt("FirebaseDependencyCheck", 1), 0);
    EXPECT_EQ(again.GetFloat("Volume"), 0.35f);
    EXPECT_EQ(again.GetString("LocalUserId"), "u-42 \"quoted\" ü");
    EXPECT_FALSE(std::filesystem::exists(tmp / "preferences.json.tmp"));
}

// A save cut short by a kill leaves "preferences.json.tmp": the next load removes it, whatever
// the file itself holds.
struct StaleTemporary {
    const char* name;
    // An empty optional means no file at all, which is a different case from a file with empty
    // text.
    std::optional<std::string> file;  // the preferences file's text; none: no file
    int volume;                       // what "Volume" reads after the load
};

class PreferencesStaleTemporary : public PreferencesTest, public ::testing::WithParamInterface<StaleTemporary> {};

TEST_P(PreferencesStaleTemporary, GoesOnceThePreferencesHaveLoaded) {
    const StaleTemporary& c = GetParam();
    if (c.file) TestSupport::WriteText(file, *c.file);
    // The leftover holds a Volume of 9, a value no case expects, so reading it by mistake would
    // show.
    TestSupport::WriteText(tmp / "preferences.json.tmp", R"({"Volume": 9, "half-writ)");
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("Volume", 0), c.volume);
    EXPECT_FALSE(std::filesystem::exists(tmp / "preferences.json.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesStaleTemporary,
                         ::testing::Values(StaleTemporary{"BesideAWholeFile", R"({"Volume": 3})", 3},
                                           StaleTemporary{"BesideATornFile", R"({"Vol)", 0},
                                           StaleTemporary{"WithNoFile", std::nullopt, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PreferencesTest, MissingKeysAndOtherKindsGiveTheFallback) {
    Preferences prefs(file);
    prefs.SetString("Name", "x");
    // Whole in value but a float in kind: GetInt gives its fallback for it, and after the reload
    // it still has to read as the float 2.
    prefs.SetFloat("Whole", 2.0f);
    EXPECT_EQ(prefs.GetInt("Absent", 7), 7);
    EXPECT_EQ(prefs.GetString("Absent"), "");
    EXPECT_EQ(prefs.GetInt("Name", -1), -1);
    EXPECT_EQ(prefs.GetInt("Whole", -1), -1);
    // A new kind replaces the key, also after a reload.
    prefs.SetInt("Name", 5);
    prefs.Save();
    Preferences again(file);
    EXPECT_EQ(again.GetInt("Name"), 5);
    // The string once held under this key is gone, so asking for a string now gives the fallback.
    EXPECT_EQ(again.GetString("Name", "none"), "none");
    EXPECT_EQ(again.GetFloat("Whole"), 2.0f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllAreSaved) {
    {
        Preferences prefs(file);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        prefs.Save();
        // Deleted after the save and not saved again: only the closing of this object can carry
        // the deletion to the file.
        prefs.DeleteKey("b");
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_TRUE(prefs.HasUnsavedChanges());
    }  // unsaved changes are written on close
    {
        Preferences prefs(file);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("b"));
        prefs.DeleteAll();
        prefs.Save();
    }
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PreferencesTest, SettingTheSameValueIsNoChange) {
    Preferences prefs(file);
    prefs.SetInt("a", 1);
    prefs.Save();
    prefs.SetInt("a", 1);
    // Deleting a key that is not there changes nothing, so it must not mark the preferences as
    // unsaved either.
    prefs.DeleteKey("absent");
    EXPECT_FALSE(prefs.HasUnsavedChanges());
}

// The parameter is the file's raw content. It is a std::string and not a C string because one case
// holds a zero byte.
class PreferencesDamagedFile : public PreferencesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PreferencesDamagedFile, LoadsEmptyWithOneErrorAndIsReplacedOnSave) {
    TestSupport::WriteText(file, GetParam());
    LogCapture log;
    {
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("LocalUserId"));
        // Loading reports the damage once and goes on with no keys; it does not throw.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        prefs.SetString("LocalUserId", "u1");
        EXPECT_TRUE(prefs.Save());
    }
    Preferences again(file);
    EXPECT_EQ(again.GetString("LocalUserId"), "u1");
    // The count still stands at 1 after the second load, so the saved file replaced the damaged
    // one and reads without an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// torn write | not an object | empty | binary noise
INSTANTIATE_TEST_SUITE_P(Cases, PreferencesDamagedFile,
                         ::testing::Values(std::string("{\"LocalUserId\": \"u0\", \"Las"), std::string("[1, 2, 3]"),
                                           std::string(""), std::string("\x00\xff\x13\x37", 4)));

TEST_F(PreferencesTest, AFailedSaveIsReportedAndKeptPending) {
    LogCapture log;
    Preferences prefs(tmp / "no-such-place" / "file.json");
    // A folder at the temporary name keeps the save from opening its temporary file there. This
    // also creates the parent folder, so nothing else stands in the way.
    std::filesystem::create_directories(tmp / "no-such-place" / "file.json.tmp");  // blocks the write
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    // The change stays pending after the failure, which lets the same Save succeed once the
    // obstacle is removed.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    std::filesystem::remove(tmp / "no-such-place" / "file.json.tmp");
    EXPECT_TRUE(prefs.Save());
}

}  // namespace
