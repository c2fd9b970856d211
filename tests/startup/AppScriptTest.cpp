// The game run in-process, headless, driven by the same automation steps as the binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "startup/App.h"

namespace {

class AppScript : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        dir = std::filesystem::temp_directory_path() /
              ("pebblefen-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Engine::Log::SetQuiet(false);
        std::filesystem::remove_all(dir);
    }
    int RunScript(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        Pebblefen::AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.fixedDt = 1.0 / 60;
        o.frames = 2000;
        o.script = (dir / "script.txt").string();
        Pebblefen::App app(o);
        return app.Run();
    }
};

TEST_F(AppScript, BootPanelFillsAndReportsReady) {
    EXPECT_EQ(RunScript("wait-scene Bootstrap\n"
                        "expect-text Canvas/Panel/Status \"Starting…\"\n"
                        "advance 2\n"
                        "expect-text Canvas/Panel/Status Ready\n"
                        "screenshot " + (dir / "ready.png").string() + "\n"),
              0);
    EXPECT_TRUE(std::filesystem::exists(dir / "ready.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "device-id")) << "the files folder is the data dir";
}

TEST_F(AppScript, FailingStepEndsTheRunWithOne) {
    EXPECT_EQ(RunScript("wait-scene Bootstrap\nexpect-text Canvas/Panel/Status Done\n"), 1);
}

}  // namespace
