/*
 * Hands out the bar view's MainBar object, or null without a bar.
 */
#include "hud/BottomBarArea.h"

#include "hud/BottomBarView.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Hud {

Engine::GameObject* BottomBarArea::MainBarRect() const { return bar_ ? bar_->MainBar.Get() : nullptr; }

}  // namespace Pebblefen::Hud
