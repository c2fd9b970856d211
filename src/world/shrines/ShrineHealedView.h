#pragma once
// The overlay that celebrates a healed shrine, over its board: it fades in (its canvas group's
// alpha rises by 0.05 at every fixed step, 20 steps), then the sunshine behind it comes on. Its
// first button continues: the caller's continuation runs once and the button forgets it. Hiding
// it is the caller's business. One sits on the board's canvas (Templates/ShrineHealedView).
#include <functional>

#include "board/IShrineHealedView.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::World {

class ShrineHealedView : public Engine::Component, public Board::IShrineHealedView {
public:
    using Interfaces = Di::Interfaces<Board::IShrineHealedView>;
    static constexpr float AlphaStep = 0.05f;

    Engine::Ref<Engine::GameObject> SunshineEffect;

    void Activate(std::function<void()> onContinue) override;
    void Hide() override;

private:
    Async::Task<void> FadeIn();
};

}  // namespace Pebblefen::World
