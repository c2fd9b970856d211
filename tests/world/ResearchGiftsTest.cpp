// The research earned before research existed: paid once, as one reward row under keys of its
// own, for the tasks the player completed; the record's version raised with it, so a later
// start (or a player who earns it now) is never paid again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ResearchSession.h"
#include "data/records/TaskState.h"
#include "framework/data/PosixFileSystem.h"
#include "support/TempFolder.h"
#include "world/research/ResearchGifts.h"

namespace {

using namespace ResearchTest;
using Pebblefen::World::ResearchGifts;

// The two ids are used three ways: as completed tasks, behind "researchgift:" as the key a gift is
// claimed under, and behind "level:task:" as a key that must not block the gift.
constexpr const char* kFixOven = "Cafe-Zone01-03CafeKitchen-002FixOven";
constexpr const char* kRepairFloor = "Cafe-Zone01-04CafeLivingArea-001RepairFloor";

// One start of the game before any gift was given, and the single ledger row it should open. An
// empty keys list also means that GiveOwed must return false.
struct GiftCase {
    const char* name;
    std::vector<std::string> completed;
    std::vector<std::string> heldKeys;  // claimed before
    int version;                        // of the research record at start
    std::vector<std::string> keys;      // of the row opened; empty: none
    std::vector<std::string> rewards;   // their types
};

// The folder belongs to the fixture, so both runs of one case share its save files, while another
// case gets a new fixture and a new folder.
class ResearchGiftsTest : public ::testing::TestWithParam<GiftCase> {
protected:
    TestSupport::TempFolder folder;
};

TEST_P(ResearchGiftsTest, PaysWhatWasEarnedOnce) {
    const auto& c = GetParam();
    // Each call builds a Session and destroys it on return, so what the second call sees has come
    // through the save files. The ASSERT macros in here leave only the lambda: after a failure in
    // the first run the second still executes.
    auto run = [&](bool first) {
        Session s(folder.Path(), std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>());
        auto tasks = s.Manager<Pebblefen::Data::TaskState>();
        if (first) {
            tasks->Data().CompletedTasksHash.insert(c.completed.begin(), c.completed.end());
            // A claim opened with no rewards puts the key in the ledger without paying anything,
            // which is enough to make it count as held.
            for (const auto& key : c.heldKeys) ASSERT_TRUE(s.ledger->OpenClaim({}, {key}));
            s.State().SetVersion(c.version);
            // Both records were changed directly in memory, so they are written out here. The next
            // run does not seed them again and depends on what is on disk.
            tasks->ForceSave();
            s.research->ForceSave();
        }
        // Counted after the seeding, since each held key has already added a row that must not be
        // taken for a gift.
        const auto rowsBefore = s.ledgerRecord->Data().Rows.size();
        ResearchGifts gifts(s.research, tasks, s.ledger, s.io);
        const bool opened = gifts.GiveOwed();
        s.Settle();
        // The version is raised even when nothing was owed, as in NothingEarnedYet. A player who
        // completes the task afterwards is therefore past the gift. The max says that a higher
        // version is not lowered.
        EXPECT_EQ(s.State().Version(), std::max(c.version, ResearchGifts::GiftVersion));
        // On the second start no case may pay, whatever its keys say; on the first, only the cases
        // that expect no row end here.
        if (!first || c.keys.empty()) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(s.ledgerRecord->Data().Rows.size(), rowsBefore);
            return;
        }
        ASSERT_TRUE(opened);
        // The gift is the newest row. Its keys and reward types are compared as vectors, so their
        // order counts: in BothTasks the tome comes before the points.
        const auto& row = s.ledgerRecord->Data().Rows.back();
        EXPECT_EQ(row.ClaimKeys, c.keys);
        EXPECT_TRUE(row.IsPending()) << "presented with the waiting rows";
        std::vector<std::string> types;
        for (const auto& r : row.Rewards) types.push_back(r.Type);
        EXPECT_EQ(types, c.rewards);
    };
    run(true);
    run(false);  // the next start
}

// With a "level:task:" key held, FixOven is still paid, because only the "researchgift:" key is
// looked at. With the gift key of FixOven held, the row shrinks to RepairFloor's key and its one
// reward instead of being dropped whole.
INSTANTIATE_TEST_SUITE_P(Research, ResearchGiftsTest,
                         ::testing::Values(GiftCase{"BothTasks",
                                                    {kFixOven, kRepairFloor},
                                                    {},
                                                    0,
                                                    {std::string("researchgift:") + kFixOven,
                                                     std::string("researchgift:") + kRepairFloor},
                                                    {"ResearchTome", "Research"}},
                                           GiftCase{"TheTasksOwnKeyDoesNotCount",
                                                    {kFixOven},
                                                    {std::string("level:task:") + kFixOven},
                                                    0,
                                                    {std::string("researchgift:") + kFixOven},
                                                    {"ResearchTome"}},
                                           GiftCase{"AGiftKeyHeldIsNotPaidAgain",
                                                    {kFixOven, kRepairFloor},
                                                    {std::string("researchgift:") + kFixOven},
                                                    0,
                                                    {std::string("researchgift:") + kRepairFloor},
                                                    {"Research"}},
                                           GiftCase{"NothingEarnedYet", {}, {}, 0, {}, {}},
                                           GiftCase{"ARecordAlreadyRaised", {kFixOven, kRepairFloor}, {}, 1, {}, {}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

namespace {

// A file that can't be opened gives an empty string and no error, so the caller has to check for
// that.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A gift that names a task, dialog or tome the game does not ship would never be paid, or pay
// nothing.
TEST(ResearchGiftSources, NameShippedTasksDialogsAndTomes) {
    const std::filesystem::path data = std::filesystem::path(PF_CONTENT_DIR) / "Data";
    const std::string tasks = ReadText(data / "StoryDataLoader.yaml");
    const std::string tomes = ReadText(data / "GameData.yaml");
    const std::string story = ReadText(std::filesystem::path(PF_CONTENT_DIR) / "Dialog" / "en.ink");
    // Stops at once when a file could not be read; otherwise each source below would be reported
    // as a wrong name.
    ASSERT_FALSE(tasks.empty() || tomes.empty() || story.empty());
    for (const auto& source : ResearchGifts::Sources()) {
        if (!source.TaskId.empty()) {
            // The line break closes the match, so an id that is only the beginning of a longer
            // shipped name is not accepted.
            EXPECT_NE(tasks.find("CachedName: " + source.TaskId + "\n"), std::string::npos) << source.TaskId;
        } else {
            EXPECT_NE(story.find("=== " + source.DialogName + " ==="), std::string::npos) << source.DialogName;
        }
        for (const auto& reward : source.Rewards) {
            // Only tome rewards refer to an entry in the tome data; the other types have nothing
            // to look up there.
            if (reward.Type != Pebblefen::Data::RewardType::ResearchTome) continue;
            EXPECT_NE(tomes.find("- CachedName: " + reward.Name + "\n"), std::string::npos) << reward.Name;
        }
    }
}

}  // namespace
