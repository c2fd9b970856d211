#pragma once
// Marks a view field that the markup must set (a grid's CellSize, a buy button's Reason). The
// view checks its marked fields when it initialises; an unset one is a load error naming the
// view class, its object and the field.
#include <string_view>

#include "platform/engine/Component.h"

namespace Pebblefen::Framework::Ui {

struct RequiredViewField {
    // Throws std::runtime_error "GridLayoutView 'Rewards': required field 'CellSize' is not set".
    static void Check(const Engine::Component& view, std::string_view field, bool isSet);
};

}  // namespace Pebblefen::Framework::Ui
