#pragma once
// A full-screen window split into a view port and the content below it.
//
// Template fields: the full window's, "ViewPortHeight", "ContentHeight".
#include "ui/FullWindow.h"

namespace Pebblefen::Ui {

class SplitWindow : public FullWindow {
public:
    float ViewPortHeight = 0;
    float ContentHeight = 0;
};

}  // namespace Pebblefen::Ui
