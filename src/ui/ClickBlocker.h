#pragma once
// Marks a board tile or button whose taps a tutorial step holds back: while IsClickBlocked is
// set, the object it sits on ignores taps.
#include "platform/engine/Component.h"

namespace Pebblefen::Ui {

class ClickBlocker : public Engine::Component {
public:
    bool IsClickBlocked = false;
};

}  // namespace Pebblefen::Ui
