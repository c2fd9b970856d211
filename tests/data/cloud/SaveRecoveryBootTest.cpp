// The corrupt-save handler: unreadable files noted once each, one restart for a frame's failures,
// and the cloud attempt kept for the process until a world has loaded.
#include <gtest/gtest.h>

#include "data/cloud/SaveRecoveryBoot.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace {

using Pebblefen::Data::SaveRecoveryBoot;

// Log quieting is set outside the fixture object, so the destructor has to undo it or later tests
// in the process would run quiet too. Members follow their dependencies: tmp before prefs, clock
// before runtime, and both shared objects before recovery.
class SaveRecoveryBootTest : public ::testing::Test {
protected:
    SaveRecoveryBootTest() { TestSupport::SetLogQuiet(true); }
    ~SaveRecoveryBootTest() override { TestSupport::SetLogQuiet(false); }

    TestSupport::TempFolder tmp{"save-recovery"};
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    std::shared_ptr<Engine::Preferences> prefs = std::make_shared<Engine::Preferences>(tmp / "preferences.json");
    SaveRecoveryBoot recovery{prefs, runtime};
    // Boot scene loads carried out, counted where the scene file is read.
    int loads = 0;
    // Replaces the scene source with an empty Bootstrap scene, so a restart can finish without a
    // scene file and each read counts as one load.
    void CountLoads() {
        runtime->Scenes().SetSceneSource([this](const std::string& name) {
            EXPECT_EQ(name, "Bootstrap");
            ++loads;
            return Engine::ParseJson(R"({"scene": "Bootstrap", "objects": []})", "Bootstrap");
        });
    }
};

// Three reports name two files. The list keeps the order of first report, drops the folders and
// joins the names with a semicolon; it is read through a fresh Preferences, so it must already be
// on disk. The load is counted once the frame has run.
TEST_F(SaveRecoveryBootTest, TwoRecordsInOneFrameGiveOneRestartAndBothNamesOnce) {
    CountLoads();
    recovery.OnUnreadable("Pebblefen.Data.PlayerState", tmp / "saves" / "Pebblefen.Data.PlayerState0.json");
    recovery.OnUnreadable("Pebblefen.Scripts.Data.TaskState", tmp / "saves" / "Pebblefen.Scripts.Data.TaskState0.json");
    recovery.OnUnreadable("Pebblefen.Data.PlayerState", tmp / "saves" / "Pebblefen.Data.PlayerState0.json");
    EXPECT_EQ(Engine::Preferences(tmp / "preferences.json").GetString("SaveRecoveryFiles"),
              "Pebblefen.Data.PlayerState0.json;Pebblefen.Scripts.Data.TaskState0.json");
    EXPECT_EQ(recovery.UnreadableFiles(),
              (std::vector<std::string>{"Pebblefen.Data.PlayerState0.json", "Pebblefen.Scripts.Data.TaskState0.json"}));
    EXPECT_TRUE(recovery.IsPending());
    runtime->RunFrame(0.016);
    EXPECT_EQ(loads, 1);
    // This file is already on the list, yet the report must still restart: the limit of one
    // restart belongs to the frame, not to the file name.
    recovery.OnUnreadable("Pebblefen.Data.PlayerState", tmp / "saves" / "Pebblefen.Data.PlayerState0.json");
    runtime->RunFrame(0.016);
    EXPECT_EQ(loads, 2) << "a later frame's failure restarts again";
}

// Follows the states in order. A report makes recovery pending without marking a cloud attempt;
// Recovered clears the pending list from the saved preferences and sets the mark; Completed
// removes the mark. No frame is run, so no scene needs to load here.
TEST_F(SaveRecoveryBootTest, RecoveredMarksTheAttemptUntilAWorldHasLoaded) {
    recovery.OnUnreadable("Pebblefen.Data.PlayerState", "Pebblefen.Data.PlayerState0.json");
    EXPECT_FALSE(recovery.CloudAttempted());
    recovery.Recovered();
    EXPECT_FALSE(recovery.IsPending());
    EXPECT_TRUE(recovery.CloudAttempted());
    EXPECT_FALSE(Engine::Preferences(tmp / "preferences.json").HasKey("SaveRecoveryFiles"));
    recovery.Completed();
    EXPECT_FALSE(recovery.CloudAttempted());
}

// The folder and the extension go before the last dot is looked for, otherwise the result would be
// "json". "/saves/Pebblefen.Scripts.Data.TaskState0.json" becomes
// "Pebblefen.Scripts.Data.TaskState0", then "TaskState0", with its digit kept. A name with no dot
// left is returned whole.
TEST(SaveRecoveryBootNames, AStateNameIsTheFileNameAfterItsLastDotWithoutTheExtension) {
    EXPECT_EQ(SaveRecoveryBoot::StateName("Pebblefen.Data.PlayerState0.json"), "PlayerState0");
    EXPECT_EQ(SaveRecoveryBoot::StateName("/saves/Pebblefen.Scripts.Data.TaskState0.json"), "TaskState0");
    EXPECT_EQ(SaveRecoveryBoot::StateName("Plain.json"), "Plain");
    EXPECT_EQ(SaveRecoveryBoot::StateName("NoExtension"), "NoExtension");
}

}  // namespace
