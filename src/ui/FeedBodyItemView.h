#pragma once
// The news window's row: an entry's text, in rich text (its "<color=#…>" tags colour their
// words). The row grows to the text's wrapped lines.
//
// Template fields: "tapButton", "bodyText" (Text), "padding" (the row's height beyond its lines).
#include <string>

#include "platform/engine/Ref.h"
#include "ui/FeedTappableItem.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Ui {

class FeedBodyItemView : public FeedTappableItem {
public:
    std::string BodyText() const;
    void SetBodyText(const std::string& text);

    // How many lines `text` takes wrapped at `width` canvas units in `fontSize` (the UI font's
    // average advance; colour tags take no room).
    static int LineCount(const std::string& text, float width, float fontSize);

    // The list's width in canvas units, for a row not laid out yet.
    static constexpr float DefaultRowWidth = 900;

    Engine::Ref<Engine::Text> bodyText;
    float padding = 40;
};

}  // namespace Pebblefen::Ui
