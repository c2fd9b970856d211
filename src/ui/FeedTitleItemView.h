#pragma once
// The news window's row: an entry's title on a coloured band. The band keeps the colour of the
// row's template unless the entry names one that reads as a colour (TryParseHtmlColor).
//
// Template fields: "tapButton", "titleText" (Text), "titleBackground" (Image).
#include <string>

#include "platform/engine/Ref.h"
#include "ui/FeedTappableItem.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Ui {

class FeedTitleItemView : public FeedTappableItem {
public:
    std::string TitleText() const;
    void SetTitleText(const std::string& text);
    // False (the band unchanged) for text that is not a colour.
    bool SetBackgroundColor(const std::string& colorString);

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Image> titleBackground;
};

}  // namespace Pebblefen::Ui
