/*
 * Sets a news row's text and estimates the row's height from it, without measuring glyphs.
 * SetBodyText takes the label's width from the laid-out row, LineCount turns text and width into a
 * number of lines, and the row's height follows from lines and font size.
 */
#include "ui/FeedBodyItemView.h"

#include <algorithm>
#include <cmath>

#include "core/Extensions.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(FeedBodyItemView, "FeedBodyItemView",
                        .Field("tapButton", FeedTappableItem::TapButtonOf<FeedBodyItemView>())
                            .Field("bodyText", &FeedBodyItemView::bodyText)
                            .Field("padding", &FeedBodyItemView::padding));

std::string FeedBodyItemView::BodyText() const { return bodyText.Get() ? bodyText->text : std::string(); }

// At width 900 and font size 40 a character counts as 24.8 units, so 36 fit a line; a paragraph of
// 100 characters gives 112 / 36, rounded up to 4 lines. An empty paragraph still takes one.
int FeedBodyItemView::LineCount(const std::string& text, float width, float fontSize) {
    const std::string plain = Engine::RichText::Strip(text);
    const float advance = fontSize * 0.62f;
    const int perLine = std::max(1, static_cast<int>(width / std::max(advance, 1.0f)));
    int lines = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = plain.find('\n', start);
        const std::string paragraph = plain.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int characters = 0;
        // Counts UTF-8 characters, not bytes: continuation bytes have 10 as their top bits and are
        // skipped.
        for (unsigned char c : paragraph)
            if ((c & 0xC0) != 0x80) ++characters;
        // Words move whole to the next line: a little more than the bare count.
        lines += std::max(1, static_cast<int>(std::ceil(characters * 1.12f / perLine)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void FeedBodyItemView::SetBodyText(const std::string& text) {
    auto* label = bodyText.Get();
    if (!label) return;
    label->text = text;
    label->richText = true;
    auto* row = Owner();
    auto* labelObject = label->Owner();
    if (!row || !labelObject) return;
    // The label spans the row less its margins: the row's laid-out width gives the line length
    // (the list's usual width before the row is on a canvas).
    const Engine::Rect laidOut = Core::Extensions::TransformBoundsTo(row, *row);
    const float rowWidth = laidOut.w > 0 ? laidOut.w : DefaultRowWidth;
    // For a label stretched across the row, sizeDelta.x is negative by its margins, so adding it
    // narrows the width.
    const float width = rowWidth + labelObject->GetTransform().sizeDelta.x;
    const int lines = LineCount(text, width > 0 ? width : rowWidth, label->fontSize);
    // Four lines at font size 40 with padding 40 give 4 * 40 * 1.17 + 40 = 227.2.
    row->GetTransform().sizeDelta.y = lines * label->fontSize * 1.17f + padding;
}

}  // namespace Pebblefen::Ui
