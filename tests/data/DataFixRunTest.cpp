// Data fixes where they run: the home island's files on disk, the save manager that runs a
// record's fixes in version order and stores the version reached, and the installer that binds
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FixTestSupport.h"
#include "data/fixes/DataFixInstaller.h"
#include "data/fixes/V001MergeHintDefaultFix.h"
#include "data/fixes/V001PlayerHomeStateFix.h"
#include "data/fixes/V001PlayerStatsFix.h"
#include "data/fixes/V001TaskHashFix.h"
#include "data/fixes/V002DialogTabDefaultFix.h"
#include "data/fixes/V002TaskAreaNameFix.h"
#include "data/records/CraftingState.h"
#include "framework/data/FakeFileIO.h"
#include "framework/data/SaveManager.h"
#include "framework/data/SaveTestSupport.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Pebblefen::Framework::Data;
using FixTest::Holding;
using Pebblefen::Data::PlayerState;
using Pebblefen::Data::SettingsState;
using Pebblefen::Data::TaskState;
using Files = std::map<std::string, std::string>;  // file name -> content

using TestSupport::ReadText;
using TestSupport::WriteText;

// ---- 2: the home island's files ------------------------------------------------------------
// W29/W21 and T29/T21 stand for the world and tilemap records of slots 29 and 21; a suffix
// names a companion.
std::string Expand(const std::string& shortName) {
    // The first three characters are the record and the rest is carried over as it is: W29.backup
    // becomes Pebblefen.Data.WorldState29.json.backup. Any first letter but W means a tilemap, and
    // a name shorter than three characters makes the second substr throw or yields a wrong slot.
    const std::string record = shortName.substr(0, 3);
    const std::string rest = shortName.substr(3);
    const std::string type = record[0] == 'W' ? "WorldState" : "TilemapState";
    return "Pebblefen.Data." + type + record.substr(1) + ".json" + rest;
}

// Both maps use the short names; the test expands them before writing and comparing.
struct HomeCase {
    const char* name;
    Files before, after;
};

class PlayerHomeStateFixTest : public ::testing::TestWithParam<HomeCase> {
protected:
    // Reads the whole folder, not just the expected names, so a file left behind or made by
    // mistake also shows up. The map sorts by name, which makes the unspecified order of the
    // directory walk irrelevant.
    Files FolderContents() const {
        Files out;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            out[entry.path().filename().string()] = ReadText(entry.path());
        return out;
    }
    TestSupport::TempFolder folder{"home-fix"};
};

TEST_P(PlayerHomeStateFixTest, MovesOrDeletesEachDataFileWithItsCompanions) {
    for (const auto& [file, content] : GetParam().before) WriteText(folder / Expand(file), content);
    auto files = std::make_shared<SaveTest::FakeFileIO>();
    // Points the fake at the real folder, so the fix moves and deletes the files written above.
    files->folder = folder.Path();
    PlayerState player;
    // Any value other than the default would do; the check at the end shows that the fix works on
    // files and leaves the record it is given alone.
    player.CurrentLand = 2;
    Pebblefen::Data::V001PlayerHomeStateFix(files).Apply(player);

    Files expected;
    for (const auto& [file, content] : GetParam().after) expected[Expand(file)] = content;
    EXPECT_EQ(FolderContents(), expected);
    EXPECT_EQ(player.CurrentLand, 2);
}

// The old pair moves when both slot 29 records exist and slot 21 has neither. A record of either
// type in slot 21 is enough to keep that slot and delete the old files. A lone old record stays
// where it is. A companion in slot 21 without its record does not count as one: it is cleared
// away, so that a stale backup or version does not end up beside the moved file.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerHomeStateFixTest,
    ::testing::Values(HomeCase{"BothOldFilesMoveWithTheirCompanions",
                               {{"W29", "world"},
                                {"W29.version", "0"},
                                {"W29.backup", "old world"},
                                {"W29.backup.version", "1"},
                                {"T29", "tiles"},
                                {"T29.version", "1"}},
                               {{"W21", "world"},
                                {"W21.version", "0"},
                                {"W21.backup", "old world"},
                                {"W21.backup.version", "1"},
                                {"T21", "tiles"},
                                {"T21.version", "1"}}},
                      HomeCase{"AStaleCompanionAtTheNewSlotGoes",
                               {{"W29", "world"}, {"T29", "tiles"}, {"W21.backup", "stale"}, {"T21.version", "0"}},
                               {{"W21", "world"}, {"T21", "tiles"}}},
                      HomeCase{"ANewSlotRecordWinsAndTheOldSetsAreDeleted",
                               {{"W29", "old"},
                                {"W29.version", "1"},
                                {"W29.backup", "older"},
                                {"T29", "old tiles"},
                                {"T29.backup.version", "1"},
                                {"W21", "new"},
                                {"W21.version", "1"}},
                               {{"W21", "new"}, {"W21.version", "1"}}},
                      HomeCase{"OnlyTheNewTilemapIsEnough", {{"W29", "old"}, {"T21", "new"}}, {{"T21", "new"}}},
                      HomeCase{"OneOldFileAloneStays",
                               {{"W29", "old"}, {"W29.version", "1"}},
                               {{"W29", "old"}, {"W29.version", "1"}}},
                      HomeCase{"NothingThere", {}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- The save manager running the fixes -------------------------------------------------------
class FixRunTest : public ::testing::Test {
protected:
    // Puts the record into the fake before the manager is built, because the constructor is what
    // loads it and runs the fixes. When this returns, the data is final and any write is already
    // in the fake's list, so tests can check both without another call.
    template <class T>
    std::unique_ptr<SaveManager<T>> Load(std::unique_ptr<T> stored, std::vector<std::shared_ptr<IDataFix<T>>> fixes) {
        files->stored = std::move(stored);
        return std::make_unique<SaveManager<T>>(errors, files, Di::All<IDataFix<T>>(std::move(fixes)), errorEvents,
                                                Di::Named<int, "saveSlot">{0}, clock, budget);
    }
    // Uses at(), so asking for a write that did not happen throws instead of reading past the end.
    nlohmann::json Written(std::size_t i) const { return nlohmann::json::parse(files->writes.at(i).json); }

    TestSupport::LogCapture log;
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<SaveTest::FakeFileIO> files = std::make_shared<SaveTest::FakeFileIO>();
    std::shared_ptr<SaveTest::FakeExceptionHandler> errors = std::make_shared<SaveTest::FakeExceptionHandler>();
    std::shared_ptr<Pebblefen::Framework::Core::ErrorEvents> errorEvents =
        std::make_shared<Pebblefen::Framework::Core::ErrorEvents>();
    std::shared_ptr<PauseFlushBudget> budget = std::make_shared<PauseFlushBudget>();
};

std::vector<std::shared_ptr<IDataFix<SettingsState>>> SettingsFixes() {
    // Bound out of order: the manager sorts them.
    return {std::make_shared<Pebblefen::Data::V002DialogTabDefaultFix>(),
            std::make_shared<Pebblefen::Data::V001MergeHintDefaultFix>()};
}

// From version 0 both fixes run and the merge hints come on. From version 1 the first fix is
// skipped, so the hints stay off as stored.
struct SettingsCase {
    int storedVersion;
    bool mergeHintsAfter;
};
class SettingsFixRunTest : public FixRunTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFixRunTest, FixesAboveTheStoredVersionRunAndTheVersionReachedIsWritten) {
    auto stored = std::make_unique<SettingsState>();
    // Both settings start off, so each one found on afterwards was switched by its fix.
    stored->IsMergeHintsEnabled = false;
    stored->IsPastDialogTabEnabled = false;
    stored->SetVersion(GetParam().storedVersion);
    auto manager = Load(std::move(stored), SettingsFixes());

    EXPECT_TRUE(manager->Data().IsPastDialogTabEnabled);
    EXPECT_EQ(manager->Data().IsMergeHintsEnabled, GetParam().mergeHintsAfter);
    EXPECT_EQ(manager->Data().Version(), 2);
    // One write even when two fixes ran: the record is saved after the last of them, with the
    // highest version.
    ASSERT_EQ(files->writes.size(), 1u);
    EXPECT_EQ(Written(0).at("Version"), 2);
    EXPECT_EQ(Written(0).at("IsPastDialogTabEnabled"), true);
}

INSTANTIATE_TEST_SUITE_P(Versions, SettingsFixRunTest,
                         ::testing::Values(SettingsCase{0, true}, SettingsCase{1, false}));

TEST_F(FixRunTest, AFullyFixedRecordIsNeitherChangedNorWritten) {
    auto stored = std::make_unique<SettingsState>();
    stored->IsMergeHintsEnabled = false;
    // Equal to the highest fix version, so nothing is due. The hints stay off, as the player may
    // have chosen, and the file is not touched.
    stored->SetVersion(2);
    auto manager = Load(std::move(stored), SettingsFixes());
    EXPECT_FALSE(manager->Data().IsMergeHintsEnabled);
    EXPECT_TRUE(files->writes.empty());
}

TEST_F(FixRunTest, TaskSetsAreRebuiltBeforeAreaTitlesAreMapped) {
    auto stored = std::make_unique<TaskState>();
    stored->CompletedTasks = {"Cafe-Zone01-01Cafe-001ClearDoor"};
    stored->CompletedAreas = {"A Fresh Start"};
    // Handed over with the second version first. Sorted, the first fix fills the hash set from the
    // list of completed tasks, then the second turns the title A Fresh Start into its area key,
    // and the record ends at version 2.
    auto manager = Load<TaskState>(std::move(stored), {std::make_shared<Pebblefen::Data::V002TaskAreaNameFix>(),
                                                       std::make_shared<Pebblefen::Data::V001TaskHashFix>()});
    const TaskState& tasks = manager->Data();
    EXPECT_EQ(tasks.CompletedTasksHash, (std::set<std::string>{"Cafe-Zone01-01Cafe-001ClearDoor"}));
    EXPECT_EQ(tasks.CompletedAreas, (std::vector<std::string>{"Cafe-Zone01-01Cafe_AreaName"}));
    EXPECT_EQ(Written(0).at("Version"), 2);
}

TEST_F(FixRunTest, AFixThatThrowsStopsItsManagerBeingMade) {
    // The stat fix reads the player record; a manager whose record is unreadable throws.
    auto player = Holding(PlayerState{});
    // Set before the fix is built, so its first read of the player record throws, whether that
    // happens in its constructor or later.
    player->unreadable = true;
    std::vector<std::shared_ptr<IDataFix<Pebblefen::Data::PlayerStats>>> fixes = {
        std::make_shared<Pebblefen::Data::V001PlayerStatsFix>(player, Holding(Pebblefen::Data::TaskState{}),
                                                              Holding(Pebblefen::Data::MergeGridState{}),
                                                              Holding(Pebblefen::Data::CollectionState{}))};
    // The type is spelled out because it cannot be deduced from nullptr. The exception leaves the
    // manager's constructor, so no manager exists, and the check below shows that no half-fixed
    // record was written.
    EXPECT_THROW(Load<Pebblefen::Data::PlayerStats>(nullptr, std::move(fixes)), std::logic_error);
    EXPECT_TRUE(files->writes.empty());
}

// ---- The installer ----------------------------------------------------------------------
TEST(DataFixInstaller, IsRegisteredByName) { EXPECT_TRUE(Di::InstallerRegistry::Global().Has("DataFixInstaller")); }

TEST(DataFixInstaller, BindsEachRecordsFixesInTheirOrder) {
    Di::Container c("Preload");
    // Some fixes take the task record's manager or the file access in their constructors, so both
    // are bound before anything is resolved.
    c.Bind<ISaveManager<Pebblefen::Data::TaskState>>().FromInstance(Holding(Pebblefen::Data::TaskState{}));
    c.Bind<IFileIO>().FromInstance(std::make_shared<SaveTest::FakeFileIO>());
    c.Install<Pebblefen::Data::DataFixInstaller>();
    std::vector<int> versions;
    // The versions come out in binding order, which shows that the installer binds them in
    // ascending order and leaves out none of the three.
    for (const auto& fix : c.ResolveAll<IDataFix<Pebblefen::Data::CraftingState>>()) versions.push_back(fix->Version());
    EXPECT_EQ(versions, (std::vector<int>{1, 2, 3}));
    // The list is used again for the player record, so the crafting versions have to go first.
    versions.clear();
    for (const auto& fix : c.ResolveAll<IDataFix<PlayerState>>()) versions.push_back(fix->Version());
    EXPECT_EQ(versions, (std::vector<int>{1, 2}));
}

}  // namespace
