/*
 * Holds a news row's closing line in a text label; with no label bound, reading gives an empty
 * string and writing does nothing. The inherited tap button is registered through TapButtonOf as
 * this class's own field.
 */
#include "ui/FeedFooterItemView.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/ui/Text.h"
#include "ui/FeedView.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(FeedFooterItemView, "FeedFooterItemView",
                        .Field("tapButton", FeedTappableItem::TapButtonOf<FeedFooterItemView>())
                            .Field("footerText", &FeedFooterItemView::footerText));

std::string FeedFooterItemView::FooterText() const { return footerText.Get() ? footerText->text : std::string(); }

void FeedFooterItemView::SetFooterText(const std::string& text) {
    if (auto* label = footerText.Get()) label->text = text;
}

}  // namespace Pebblefen::Ui
