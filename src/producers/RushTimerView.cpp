/*
 * Slides a popup up into place, then enables its button and turns a press into a gem payment or a
 * direct action. Initialize has to run before SetData, which places the window relative to the
 * position recorded there. SetData starts the slide, Update advances it frame by frame, and
 * SpeedUp uses up the data.
 */
#include "producers/RushTimerView.h"

#include <algorithm>

#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/SpendGemsCommand.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Producers {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

void RushTimerView::Initialize() {
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Cost");
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, SpeedUpButton)
        .onClick.AddListener([this] { SpeedUp(); }, Lifetime());
    // The resting place is read before SetData shifts the window, so a later SetData does not add
    // one offset to another.
    windowAt_ = Framework::Ui::RequireChild(*this, "Window").GetTransform().anchoredPosition;
    WindowTitle = Title;
    Ui::DefaultWindowView::Initialize();
}

void RushTimerView::SetData(const std::any& data) {
    // The pointer form of any_cast yields null for another type instead of throwing; the earlier
    // data and slide then stay as they were.
    const auto* rush = std::any_cast<RushViewData>(&data);
    if (!rush) {
        Engine::Log::Error("RushTimerView " + ViewName() + " was given no RushViewData");
        return;
    }
    data_ = *rush;
    GemCost = data_.GemCost;
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Cost").text = std::to_string(GemCost);
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, SpeedUpButton).interactable = false;
    Framework::Ui::RequireChild(*this, "Window").GetTransform().anchoredPosition =
        windowAt_ - Engine::Vec2{0, SlideDistance};
    slide_ = 0;
}

void RushTimerView::Update() {
    Ui::DefaultWindowView::Update();
    if (slide_ < 0) return;
    slide_ += GetRuntime().GetTime().deltaTime;
    const float t = static_cast<float>(std::min(1.0, slide_ / SlideSeconds));
    // Quadratic ease-out: at 0.15 s t is 0.5 and eased is 0.75, which leaves the window 100 units
    // below its place. At t = 1 the offset is exactly 0.
    const float eased = 1 - (1 - t) * (1 - t);
    Framework::Ui::RequireChild(*this, "Window").GetTransform().anchoredPosition =
        windowAt_ - Engine::Vec2{0, SlideDistance * (1 - eased)};
    if (t >= 1) {
        slide_ = -1;
        EnableButton();
    }
}

void RushTimerView::EnableButton() {
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, SpeedUpButton).interactable = true;
}

bool RushTimerView::IsButtonEnabled() const {
    return Framework::Ui::RequireChildComponent<Engine::Button>(*this, SpeedUpButton).interactable;
}

void RushTimerView::SpeedUp() {
    // Copied and cleared before closing, so a second press finds a price of 0 and no action, and
    // pays nothing twice.
    const RushViewData data = data_;
    data_ = {};
    Close();
    // A price is paid through the gem payment; the action runs only when it went through.
    if (data.GemCost > 0 && !data.PaysItself) {
        if (auto* signals = Signals())
            signals->Fire(Rewards::SpendGemsCommand::Signal{data.GemCost, data.Reason, data.OnRush});
        return;
    }
    if (data.OnRush) data.OnRush();
}

PF_SIGNAL_VIEW(RushTimerView, "RushTimerView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::Producers
