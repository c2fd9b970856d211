/*
 * Fills a news row's label with the entry's date, formatted by FeedView::DateLine so that the
 * format is kept in one place; without a label nothing happens.
 */
#include "ui/FeedHeaderItemView.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/ui/Text.h"
#include "ui/FeedView.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(FeedHeaderItemView, "FeedHeaderItemView",
                        .Field("tapButton", FeedTappableItem::TapButtonOf<FeedHeaderItemView>())
                            .Field("headerText", &FeedHeaderItemView::headerText));

void FeedHeaderItemView::SetHeaderContent(const std::string& /*header*/, Framework::Data::SaveTime date) {
    if (auto* label = headerText.Get()) label->text = FeedView::DateLine(date);
}

}  // namespace Pebblefen::Ui
