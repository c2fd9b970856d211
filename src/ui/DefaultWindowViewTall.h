#pragma once
// The tall form of the window chrome: the same fields and children, without a scroll margin.
#include "ui/DefaultWindowView.h"

namespace Pebblefen::Ui {

class DefaultWindowViewTall : public DefaultWindowView {};

}  // namespace Pebblefen::Ui
