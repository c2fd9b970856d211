// The pointer image follows the primary mouse button: the "down" picture while it is held, the
// "up" one otherwise, hotspot (16, 16); a touch is not the mouse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ui/CustomCursor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SystemPointer.h"
#include "platform/ui/UiSystem.h"
#include "support/Lend.h"

using Pebblefen::Framework::Ui::CustomCursor;

namespace {

// Each call builds a new sprite, so the two pictures differ as pointers although their pixels are
// the same; the tests compare by pointer.
std::shared_ptr<Engine::Sprite> Picture() {
    return Engine::Sprite::Whole(Engine::Texture::FromPixels(32, 32, std::vector<std::uint32_t>(32 * 32, 0xFFFFFFFFu)));
}

class CustomCursorTest : public ::testing::Test {
protected:
    // Both sprites are registered and both names set before Construct and before the first frame,
    // so neither step can meet a name the library does not know.
    void SetUp() override {
        sprites.Add("Cursor/Up", up);
        sprites.Add("Cursor/Down", down);
        cursor = &runtime.Scenes().CreateScene("UserInterface").CreateObject("Cursor").AddComponent<CustomCursor>();
        cursor->cursorUp = "Cursor/Up";
        cursor->cursorDown = "Cursor/Down";
        cursor->Construct(TestSupport::Lend(ui), TestSupport::Lend(sprites), TestSupport::Lend(pointer));
    }
    // Applies the event first and then runs one frame, so the image read afterwards already
    // reflects it. The id defaults to the mouse; another id plays a finger.
    void Press(Engine::PointerPhase phase, int id = Engine::InputDevices::kMousePointer) {
        ui.Devices().Apply({phase, {100, 100}, id, {}}, false);
        runtime.RunFrame(0.02);
    }

    // Declared in order of use: the runtime refers to the clock, and the UI system to the runtime
    // and the sprites, so destruction in reverse order leaves no dangling reference.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::SystemPointer pointer;
    std::shared_ptr<Engine::Sprite> up = Picture(), down = Picture();
    CustomCursor* cursor = nullptr;
};

TEST_F(CustomCursorTest, ThePressedPictureShowsWhileTheButtonIsHeld) {
    runtime.RunFrame(0.02);
    EXPECT_EQ(pointer.Image(), up);
    EXPECT_EQ(pointer.Hotspot(), (Engine::Vec2{16, 16}));
    Press(Engine::PointerPhase::Down);
    EXPECT_EQ(pointer.Image(), down);
    runtime.RunFrame(0.02);
    EXPECT_EQ(pointer.Image(), down) << "still held";
    Press(Engine::PointerPhase::Up);
    EXPECT_EQ(pointer.Image(), up);
    // Up on the first frame, down on the press, up on the release: three changes. The extra frame
    // with the button held adds none.
    EXPECT_EQ(pointer.Changes(), 3) << "set only when it changes";
}

TEST_F(CustomCursorTest, AFingerOnTheTouchscreenLeavesTheMousePointerAlone) {
    // No frame ran before this one, so the "up" picture is set by the same frame that handles the
    // touch.
    Press(Engine::PointerPhase::Down, 3);
    EXPECT_EQ(pointer.Image(), up);
}

}  // namespace
