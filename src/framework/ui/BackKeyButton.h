#pragma once
// Marks the button that the back key presses while its view is on top: the view's close,
// collect or continue button, whatever the player taps to leave it. A view template puts it on
// that button's object, beside the Button.
#include "platform/engine/Component.h"

namespace Pebblefen::Framework::Ui {

class BackKeyButton final : public Engine::Component {};

}  // namespace Pebblefen::Framework::Ui
