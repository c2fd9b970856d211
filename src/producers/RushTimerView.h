#pragma once
// The small popup that offers to speed something up for gems (a shop category's refresh, a world
// spawner's recharge). Its buy button is enabled once the window has slid in. Speeding up closes
// the popup and pays: a price above 0 through the gem payment with the reason given in the data,
// the action (OnRush) only once the gems are taken (with too few the gem shop opens and nothing
// runs); a price of 0 runs the action at once. An owner that pays the price itself, in one save
// with what the rush gives (a forage spot), sets PaysItself: the action then runs at once.
//
// Template: the window chrome ("Window", "Window/Title", "Window/btnClose"), "Window/Cost" (Text),
// "Window/btnSpeedUp" (Button, the SpendGemsButton).
#include <any>
#include <functional>
#include <string>

#include "ui/DefaultWindowView.h"

namespace Pebblefen::Producers {

class RushTimerView : public Ui::DefaultWindowView {
public:
    static constexpr const char* SpeedUpButton = "Window/btnSpeedUp";
    static constexpr const char* Title = "Speed up?";
    struct RushViewData {
        int GemCost = 0;
        std::function<void()> OnRush;
        std::string Reason = "Rushed Timer";
        bool PaysItself = false;
    };

    int GemCost = 0;

    static constexpr double SlideSeconds = 0.3;
    static constexpr float SlideDistance = 400;

    void SpeedUp();
    void EnableButton();
    bool IsButtonEnabled() const;
    // The slide-in, from below.
    void Update() override;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    RushViewData data_;
    double slide_ = -1;  // seconds into the slide-in; negative when none runs
    Engine::Vec2 windowAt_;
};

}  // namespace Pebblefen::Producers
