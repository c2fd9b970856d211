#pragma once
// The news window's row: the date line above an entry whose "header" is set.
//
// Template fields: "tapButton", "headerText" (Text).
#include <string>

#include "framework/data/ISaveData.h"
#include "platform/engine/Ref.h"
#include "ui/FeedTappableItem.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Ui {

class FeedHeaderItemView : public FeedTappableItem {
public:
    // Shows the entry's date ("Dec 20 2026"); the header's own text is not shown.
    void SetHeaderContent(const std::string& header, Framework::Data::SaveTime date);

    Engine::Ref<Engine::Text> headerText;
};

}  // namespace Pebblefen::Ui
