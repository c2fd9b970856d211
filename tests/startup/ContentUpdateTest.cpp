// A content variant changed on the backend while the player plays: after the next fetch of the
// remote settings the prompt comes at the minute's check, and Yes saves what was played (a save
// still waiting included), unloads the world and boots again into the island on the new variant.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/records/PlayerState.h"
#include "framework/core/Versioning.h"
#include "framework/data/FileIO.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/RecordType.h"
#include "framework/data/SaveManagerBase.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "startup/App.h"
#include "startup/AppTestSupport.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kYes = "UiRoot/pnlQuestionPopup/Window/btnYes";

// The first start up to the island; the settings fetched again at a pause and resume (frames,
// not game time, while paused: the crafting buildings stop game time then); the prompt answered
// Yes; the island again.
constexpr const char* kScript = R"(wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
advance 2
pause
wait-frames 30
resume
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 90
click UiRoot/pnlQuestionPopup/Window/btnYes
wait-scene Bootstrap 10
wait-scene GameHub 60
advance 1
quit
)";

int StoredXpPoints(const fs::path& data) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Pebblefen::Framework::Data::FileIO files(1, data, runtime.Scheduler());
    auto record = files.LoadOrCreateFromJson<Pebblefen::Data::PlayerState>(
        Pebblefen::Framework::Data::SaveManagerBase::GetDataFilePath(
            data, Pebblefen::Framework::Data::RecordTypeOf<Pebblefen::Data::PlayerState>(), 0));
    files.Drain();
    return record->XpPoints;
}

TEST(ContentUpdate, ANewVariantWhilePlayingAsksAndYesSavesThenBootsAgainOnIt) {
    TestSupport::SetLogQuiet(true);
    TestSupport::TempFolder tmp{"content-update"};
    const fs::path data = tmp / "data";
    std::ofstream(tmp / "script.txt") << kScript;
    Pebblefen::Startup::AppOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.fixedDt = 1.0 / 60;
    o.script = (tmp / "script.txt").string();
    std::vector<std::string> variants;
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) {
        if (e.message.rfind("AssetVariant is ", 0) == 0) variants.push_back(e.message.substr(16));
    });
    Pebblefen::Startup::App app(o);
    auto& scenes = app.GetRuntime().Scenes();
    ASSERT_TRUE(AppTest::StepUntil(app, [&] { return scenes.GetSceneByName("GameHub") != nullptr; }));

    // The backend names another variant for this version.
    const std::string version = AppTest::Global(app).Resolve<Pebblefen::Framework::Core::Versioning>()->PlayerVersion();
    fs::create_directories(data / "backend");
    std::ofstream(data / "backend" / "remote-config.json")
        << R"({"values": {"AssetVariant": ")" << version << R"(:winter"}})";

    // Played while the prompt shows: saved only in ten minutes, unless something saves first.
    ASSERT_TRUE(AppTest::StepUntil(
        app, [&] { return scenes.FindByPath(kYes) != nullptr; }, 10'000))
        << "no prompt for the new variant";
    auto player =
        AppTest::Global(app).Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>();
    player->Data().XpPoints = 77;
    player->RequestSave(600);

    ASSERT_TRUE(AppTest::StepUntil(
        app, [&] { return app.GetRuntime().QuitRequested(); }, 10'000));
    EXPECT_EQ(variants, (std::vector<std::string>{"default", "winter"})) << "booted again on the new variant";
    EXPECT_EQ(StoredXpPoints(data), 77) << "what was played before Yes was saved";
    TestSupport::SetLogQuiet(false);
}

}  // namespace
