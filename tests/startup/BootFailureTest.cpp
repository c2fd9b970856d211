// Boots that meet broken content end where the player can see what happened: a newer catalog or
// package on the content host that does not read or verify costs nothing (the shipped catalog
// and content go on, the update is tried again next time, analytics hears of it), the error
// panel says what failed, and a first scene that can't be built is said, never a black window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "startup/App.h"
#include "startup/AppTestSupport.h"
#include "support/Files.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using AppTest::SceneOf;
using AppTest::StepUntil;

namespace {

class BootFailure : public ::testing::Test {
protected:
    // The two paths below are built from this folder, so it must stay the first member.
    TestSupport::TempFolder tmp{"boot-failure"};
    fs::path data = tmp / "data";
    fs::path content = tmp / "content";

    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        // Each test damages its own copy of the content, so the shipped folder stays whole for the
        // other tests.
        fs::copy(PF_CONTENT_DIR, content, fs::copy_options::recursive);
    }
    // The quiet setting is not part of the fixture object, so it has to be taken back for the
    // tests that run after this one.
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Every call names the same data and content folders, so two Apps built one after the other in
    // a test act as two boots of one installation.
    Pebblefen::Startup::AppOptions Options(bool headless = true) const {
        Pebblefen::Startup::AppOptions o;
        o.headless = headless;
        o.dataDir = data.string();
        o.contentDir = content.string();
        o.fixedDt = 1.0 / 60;
        return o;
    }
    // Counts the lines that contain the text, at most once a line. The needles include JSON quotes
    // and no spaces, so they rely on the events being written in compact form.
    std::size_t Events(const std::string& needle) const {
        std::istringstream in(TestSupport::ReadText(data / "backend" / "analytics-events.jsonl"));
        std::size_t n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    // Boots until the preload scene runs or the boot screen shows its error panel.
    static bool BootEnds(Pebblefen::Startup::App& app) {
        // True for either ending, so a caller still has to check which one it got. Waiting for
        // both lets a test fail at once with the panel's text instead of running into the step
        // limit.
        return StepUntil(app, [&] { return SceneOf(app, "Preloader") != nullptr || ErrorPanelShown(app); });
    }
    static bool ErrorPanelShown(Pebblefen::Startup::App& app) {
        auto* panel = app.GetRuntime().Scenes().FindByPath("Canvas/ErrorPanel");
        // The path names no scene, so the boot scene is required as well. The panel may exist
        // while hidden, hence the check that it is active.
        return SceneOf(app, "Bootstrap") && panel && panel->ActiveInHierarchy();
    }
    static std::string ErrorPanelText(Pebblefen::Startup::App& app) {
        auto* label = app.GetRuntime().Scenes().FindByPath("Canvas/ErrorPanel/txtConnection");
        auto* text = label ? label->GetComponent<Engine::Text>() : nullptr;
        // The placeholder lets this be streamed into a failure message even when no panel or label
        // exists.
        return text ? text->text : std::string("<none>");
    }
};

TEST_F(BootFailure, ANewerCatalogThatDoesNotReadLeavesTheShippedOneInUseAndIsTriedAgainNextBoot) {
    // The list is never closed, so the YAML parser has to reject the file.
    TestSupport::WriteText(content / "Remote" / "catalog.yaml", "version: 2\nentries: [oops\n");
    // The App lives inside the loop body, so the first is gone before the second starts. Only the
    // data folder links the two boots.
    for (int boot = 1; boot <= 2; ++boot) {
        Pebblefen::Startup::App app(Options());
        ASSERT_TRUE(BootEnds(app)) << "boot " << boot;
        EXPECT_NE(SceneOf(app, "Preloader"), nullptr) << "boot " << boot << " ends on: " << ErrorPanelText(app);
        app.Step(5);
    }
    // Two boots must give two reports. A count of 1 would mean that the second boot no longer
    // tried the update.
    EXPECT_EQ(Events("\"Reason\":\"ContentUpdate\""), 2u) << "reported at each boot that tried it";
    EXPECT_EQ(Events("\"AssetUpdate\""), 0u);
    EXPECT_FALSE(fs::exists(data / "cache" / "catalogs" / "catalog.yaml")) << "nothing of it is kept";
}

// The host's newer catalog names a package that is not a zip archive at all.
TEST_F(BootFailure, ANewerPackageThatDoesNotVerifyFallsBackToTheShippedContent) {
    // As long as the 512 bytes the catalog below states, so a wrong size can't be the reason for
    // refusing it; the content itself is no archive.
    const std::string junk(512, 'x');
    TestSupport::WriteText(content / "Remote" / "Preload2.zip", junk);
    TestSupport::WriteText(
        content / "Remote" / "catalog.yaml",
        "version: 2\n"
        "entries:\n"
        "  CosmeticStrings/en: {path: Text/CosmeticStrings/en.txt, type: text, groups: [CosmeticStrings, Preload], "
        "size: 207, hash: c2}\n"
        "  Dialog/Welcome: {path: Dialog/Welcome.txt, type: text, groups: [Dialog, Preload], size: 394, hash: d2}\n"
        "packages:\n"
        "  Preload: {zip: Preload2.zip, size: 512}\n");
    for (int boot = 1; boot <= 2; ++boot) {
        Pebblefen::Startup::App app(Options());
        ASSERT_TRUE(BootEnds(app)) << "boot " << boot;
        EXPECT_NE(SceneOf(app, "Preloader"), nullptr) << "boot " << boot << " ends on: " << ErrorPanelText(app);
        app.Step(5);
    }
    // Here the newer catalog reads well and its package is what fails, so the reason differs from
    // the test above. Again there is one report a boot.
    EXPECT_EQ(Events("\"Reason\":\"ContentDownload\""), 2u);
    EXPECT_FALSE(fs::exists(data / "cache" / "catalogs" / "catalog.yaml")) << "the newer catalog is not kept";
}

// Legend: what breaks, and the message the error panel shows for it.
struct PanelCase {
    // Also becomes the test's name suffix, where the framework accepts only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const fs::path& content)> breakIt;
    const char* message;
};

class ErrorPanelWording : public BootFailure, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ErrorPanelWording, SaysWhatFailed) {
    // The damage is done before the App is built, so the boot never sees the content whole.
    GetParam().breakIt(content);
    Pebblefen::Startup::App app(Options());
    ASSERT_TRUE(BootEnds(app));
    // BootEnds is also content with a boot that got through to the preload scene; this rules that
    // out before the wording is compared.
    ASSERT_TRUE(ErrorPanelShown(app)) << GetParam().name;
    EXPECT_EQ(ErrorPanelText(app), GetParam().message) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorPanelWording,
    ::testing::Values(PanelCase{"NoHostAnswers",
                                [](const fs::path& c) {
                                    // The only host left is a folder that does not exist under the
                                    // content root, so no host can answer and no network is
                                    // needed.
                                    TestSupport::WriteText(c / "Data" / "CdnConfig.yaml",
                                                           "Hosts: [\"{ContentRoot}/nowhere\"]\n");
                                },
                                "We could not reach the game's servers. Check your connection and try again."},
                      PanelCase{"TheDownloadFails", [](const fs::path& c) { fs::remove(c / "Remote" / "Preload.zip"); },
                                "The game's content could not be downloaded. Check your connection and try again."},
                      PanelCase{"APreloadIsMissing",
                                [](const fs::path& c) {
                                    std::string catalog = TestSupport::ReadText(c / "catalog.yaml");
                                    const std::string line =
                                        "  CostumeData: {path: Data/CostumeData.yaml, type: data, groups: [Preload]}\n";
                                    // The line must match the shipped catalog character for
                                    // character. If it is no longer found, erase gets npos and
                                    // throws std::out_of_range, so the case fails instead of
                                    // running on an undamaged catalog. Only the entry goes; the
                                    // data file itself stays.
                                    catalog.erase(catalog.find(line), line.size());
                                    TestSupport::WriteText(c / "catalog.yaml", catalog);
                                },
                                "The game's content could not be loaded. Please try again."}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(BootFailure, AFirstSceneThatCantBeBuiltEndsAHeadlessRunWithTheReason) {
    TestSupport::WriteText(content / "Scenes" / "Bootstrap.yaml", "scene: Bootstrap\nobjects: [oops\n");
    auto o = Options();
    // Bounds the run, so that a boot which wrongly carries on ends after 100 frames instead of
    // hanging the test.
    o.frames = 100;
    // Capturing starts before the App is built, so the message is caught whether construction or
    // Run prints it.
    testing::internal::CaptureStderr();
    Pebblefen::Startup::App app(o);
    const int code = app.Run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, Pebblefen::Startup::App::FirstSceneFailedExitCode);
    // Only the fixed start of the message is checked; the reason after the colon comes from the
    // parser and may be worded differently.
    EXPECT_NE(err.find("pebblefen: the first scene 'Bootstrap' could not be built: "), std::string::npos) << err;
}

TEST_F(BootFailure, AFirstSceneThatCantBeBuiltShowsTheErrorScreenInAWindow) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a window's video libraries keep allocations to the end, which the leak check counts";
#endif
    // Unlike the headless case this file is valid YAML. The scene fails later, because no
    // installer has that name.
    TestSupport::WriteText(content / "Scenes" / "Bootstrap.yaml",
                           "scene: Bootstrap\ncontext: {installers: [NoSuchInstaller]}\n");
    Pebblefen::Startup::App app(Options(/*headless=*/false));
    ASSERT_TRUE(StepUntil(
        app, [&] { return SceneOf(app, "Error") != nullptr; }, 10));
    EXPECT_NE(app.GetRuntime().Scenes().FindByPath("Canvas/btnRetry"), nullptr);
    // With a window there is a player to press the retry button, so the game must keep running;
    // the headless run above ends with an exit code instead.
    EXPECT_FALSE(app.GetRuntime().QuitRequested());
}

}  // namespace
