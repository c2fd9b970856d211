#pragma once
// The news window's row: the closing line of an entry.
//
// Template fields: "tapButton", "footerText" (Text).
#include <string>

#include "framework/data/ISaveData.h"
#include "platform/engine/Ref.h"
#include "ui/FeedTappableItem.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Ui {

class FeedFooterItemView : public FeedTappableItem {
public:
    std::string FooterText() const;
    void SetFooterText(const std::string& text);

    Engine::Ref<Engine::Text> footerText;
};

}  // namespace Pebblefen::Ui
