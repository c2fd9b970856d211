#pragma once
// A headless user-interface scene with the question popup and the popup dialog placed in it
// (from the test templates below), the display queue, the overlay and an event system, so
// tests can fire the dialog signals and press the buttons, by code or through hit testing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/ICurrencyFormatter.h"
#include "framework/ui/PopupDialogView.h"
#include "framework/ui/QuestionPopupView.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"

namespace DialogsTest {

// Gems in full, anything else unsupported, as the game's formatter does for these tests.
struct GemsFormatter final : Pebblefen::Framework::Core::ICurrencyFormatter {
    std::string FormatCurrency(float value, const std::string& currency) const override {
        if (currency != "Gems") throw std::invalid_argument("Currency not supported: " + currency);
        return std::to_string(static_cast<int>(value));
    }
};

// The question popup's template as the shipped one lays it out, without localised labels.
std::string QuestionPopupTemplate();
std::string PopupDialogTemplate();

class DialogScene : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene (its container starts, the dialogs subscribe).
    void Start();
    void Frames(int count = 2);

    template <class S>
    void Fire(const S& signal) {
        Container().Bus().Fire(signal);
    }

    Di::Container& Container() const;
    Pebblefen::Framework::Ui::ViewDisplayManager& Manager() const;
    Pebblefen::Framework::Ui::SharedOverlayView& Overlay();
    Pebblefen::Framework::Ui::QuestionPopupView& Question();
    Pebblefen::Framework::Ui::PopupDialogView& Dialog();
    Engine::GameObject& Obj(const std::string& path);
    // Whether the object is on screen (active in the hierarchy).
    bool On(const std::string& path);
    void Press(const std::string& path);
    // Names of the queued views bottom to top, the ones that are on marked "*".
    std::vector<std::string> Queue();

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::map<std::string, std::string> templates;
    // More objects under the declarative root (YAML list items, indented by six spaces).
    std::string extraViews;
    std::unique_ptr<Di::SceneContextRunner> runner;
};

}  // namespace DialogsTest
