#pragma once
// The news window's row between two entries: a line, nothing to tap.
#include "platform/engine/Component.h"

namespace Pebblefen::Ui {

class FeedSeparatorItemView : public Engine::Component {};

}  // namespace Pebblefen::Ui
