#pragma once
// A UI without a window: runtime, sprites and the UI system on a 1080 x 1920 screen, so one
// canvas unit is one pixel with the default scaler. Scenes come from inline YAML.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "support/LogCapture.h"

namespace UiTest {

class UiFixture : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};

    TestSupport::LogCapture quietLog;  // the log prints nothing while the fixture lives

    void SetUp() override { ui.SetScreenSize({1080, 1920}); }

    // `objects` is the scene's object list in YAML.
    Engine::Scene& Load(const std::string& objects, const std::string& name = "Test") {
        auto& s = runtime.Scenes().LoadSceneNow(Engine::ParseYaml("objects:\n" + objects, name + ".yaml"), name,
                                                Engine::LoadSceneMode::Additive);
        ui.Layout();
        return s;
    }
    Engine::GameObject& Obj(const std::string& path) {
        auto* o = runtime.Scenes().FindByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string HitName(Engine::Vec2 p) {
        auto* o = ui.Raycast(p);
        return o ? o->Name() : "-";
    }
    // Routes input at once (as the next input phase would).
    void Frame() { runtime.RunFrame(1.0 / 60); }
};

// A file name of the running test's own, so tests running side by side never share one.
inline std::string TempPath(const std::string& stem) {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + stem + "_" + (info ? info->name() : "none") + "_" + std::to_string(::getpid()) +
           ".png";
}

inline ::testing::AssertionResult RectNear(const Engine::Rect& a, const Engine::Rect& b, float tolerance = 0.01f) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.w - b.w) <= tolerance &&
        std::abs(a.h - b.h) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect {" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << "} is not {"
                                         << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}";
}

// A root canvas at the reference resolution with an event system beside it.
inline std::string CanvasScene(const std::string& children, int sortingOrder = 0, const std::string& name = "Canvas") {
    return "  - name: EventSystem\n"
           "    components: [{type: EventSystem}]\n"
           "  - name: " +
           name +
           "\n"
           "    components: [{type: Canvas, sortingOrder: " +
           std::to_string(sortingOrder) +
           "}, {type: CanvasScaler}]\n"
           "    children:\n" +
           children;
}

}  // namespace UiTest
