#pragma once
// A progress bar: a background, a fill that covers FillAmount (0 to 1) of it and a label.
// ProgressBarNew is its twin for newer markup.
//
// Template (children bound by name): "Background" (Image), "Background/Fill" (Image),
// "Label" (Text, optional). Template fields: "FillAmount", "ProgressBackgroundColor",
// "ProgressForegroundColor", "ProgressLabelText", "ProgressBarHeight" (25), "ProgressBarWidth" (100).
#include <string>

#include "framework/ui/DeclarativeView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Framework::Ui {

class ProgressBar : public DeclarativeView {
public:
    float FillAmount = 0;
    Engine::Color ProgressBackgroundColor = Engine::Color::White();
    Engine::Color ProgressForegroundColor{0.36f, 0.66f, 0.36f, 1};
    std::string ProgressLabelText;
    float ProgressBarHeight = 25;
    float ProgressBarWidth = 100;

    void SetFillAmount(float amount);
    void SetLabel(const std::string& text);
    // Writes the fields into the bar's children.
    void Refresh();

    template <class T>
    static void AddFields(Engine::ComponentRegistry::Builder<T>& b) {
        b.Field("FillAmount", static_cast<float T::*>(&ProgressBar::FillAmount));
        b.Field("ProgressBackgroundColor", static_cast<Engine::Color T::*>(&ProgressBar::ProgressBackgroundColor));
        b.Field("ProgressForegroundColor", static_cast<Engine::Color T::*>(&ProgressBar::ProgressForegroundColor));
        b.Field("ProgressLabelText", static_cast<std::string T::*>(&ProgressBar::ProgressLabelText));
        b.Field("ProgressBarHeight", static_cast<float T::*>(&ProgressBar::ProgressBarHeight));
        b.Field("ProgressBarWidth", static_cast<float T::*>(&ProgressBar::ProgressBarWidth));
    }

protected:
    void Initialize() override { Refresh(); }
};

class ProgressBarNew final : public ProgressBar {};

}  // namespace Pebblefen::Framework::Ui
