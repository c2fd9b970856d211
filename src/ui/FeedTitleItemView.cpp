/*
 * Fills one title row of the news window, its text and its band colour, through template
 * references that may be unset: the setters then change nothing and the getter gives an empty
 * string.
 */
#include "ui/FeedTitleItemView.h"

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/ui/HtmlColor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(FeedTitleItemView, "FeedTitleItemView",
                        .Field("tapButton", FeedTappableItem::TapButtonOf<FeedTitleItemView>())
                            .Field("titleText", &FeedTitleItemView::titleText)
                            .Field("titleBackground", &FeedTitleItemView::titleBackground));

std::string FeedTitleItemView::TitleText() const { return titleText.Get() ? titleText->text : std::string(); }

void FeedTitleItemView::SetTitleText(const std::string& text) {
    if (auto* label = titleText.Get()) label->text = text;
}

bool FeedTitleItemView::SetBackgroundColor(const std::string& colorString) {
    Engine::Color color;
    if (!Engine::TryParseHtmlColor(colorString, color)) {
        Engine::Log::Info("[Feed] Not a colour: " + colorString);
        return false;
    }
    // True means the text read as a colour, even when the template has no band to paint.
    if (auto* band = titleBackground.Get()) band->color = color;
    return true;
}

}  // namespace Pebblefen::Ui
