// The widget gallery scene loads, lays out and draws without a diagnostic, and reacts.
#include <gtest/gtest.h>

#include <cstdio>

#include "UiTestSupport.h"
#include "platform/base/Log.h"
#include "platform/ui/Display.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace Engine;

namespace {

// Loads the gallery scene into a headless display, takes a screenshot, then works a toggle and a
// scrolling list with pointer input while collecting every log entry of warning level or above.
class Gallery : public UiTest::UiFixture {};

TEST_F(Gallery, LoadsDrawsAndReacts) {
    std::vector<std::string> problems;
    // Listening starts before the scene is loaded, so that warnings from loading and the first
    // layout count too.
    auto hook = Log::Listen([&](const LogEntry& e) {
        if (e.level >= LogLevel::Warning) problems.push_back(e.message);
    });
    DisplayOptions o;
    o.headless = true;
    Display display(runtime, ui, o);
    runtime.Scenes().LoadSceneNow(LoadYamlFile(PF_CONTENT_DIR "/Scenes/UiGallery.yaml", "Scenes/UiGallery.yaml"),
                                  "Scenes/UiGallery", LoadSceneMode::Single);
    Frame();
    std::string error;
    std::string shot = UiTest::TempPath("ui_gallery");
    EXPECT_TRUE(display.Screenshot(shot, error)) << error;
    std::remove(shot.c_str());

    auto* toggle = Obj("Canvas/Sound").GetComponent<Toggle>();
    ui.Input().Click(ui.ScreenRectOf(Obj("Canvas/Sound/Box"))->Center());
    auto list = *ui.ScreenRectOf(Obj("Canvas/List"));
    // Dragging from near the bottom edge to near the top scrolls the list down, which takes its
    // normalized y below 1, the top.
    ui.Input().Down({list.Center().x, list.y + list.h - 20});
    ui.Input().Move({list.Center().x, list.y + 20});
    ui.Input().Up({list.Center().x, list.y + 20});
    Frame();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_LT(Obj("Canvas/List").GetComponent<ScrollRect>()->NormalizedPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(Obj("Canvas/Volume").GetComponent<Slider>()->value, 0.6f);
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
