#pragma once
// The default splash timeline's behaviour: a tap more than 0.25 s into the timeline closes the
// splash; at its end the timeline holds on its last frame and either closes the splash by itself
// (auto-dismiss) or shows the dismiss button, which also shows whenever auto-dismiss is off and
// the timeline is past 0.25 s.
//
// Template fields: "dismissButton" (path of the button's object).
#include <cstdint>

#include "framework/ui/PlayableDirectorController.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Framework::Ui {

class DefaultFancyAnimController final : public PlayableDirectorController {
public:
    enum Parameters : int { AutoDismiss = 0 };
    static constexpr double TapDelay = 0.25;

    void PrepareToPlay(Engine::TimelinePlayer& timeline, IFancyUnlockView& splash) override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override { Unsubscribe(); }
    void ScreenTap(Engine::Vec2 position);

    Engine::Ref<Engine::GameObject> dismissButton;

private:
    void Unsubscribe();

    Engine::Ref<Engine::TimelinePlayer> director_;
    IFancyUnlockView* fancyView_ = nullptr;
    std::weak_ptr<void> fancyViewAlive_;
    std::uint64_t tapId_ = 0;
    bool autoDismiss_ = false;
};

}  // namespace Pebblefen::Framework::Ui
