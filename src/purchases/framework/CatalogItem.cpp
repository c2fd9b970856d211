#include "purchases/framework/CatalogItem.h"

namespace Pebblefen::Purchases {

std::string CatalogItem::CleanTitle(std::string_view title) {
    // An innermost pair is a "(" followed by a ")" with no bracket of either kind between.
    std::string out;
    out.reserve(title.size());
    std::size_t i = 0;
    while (i < title.size()) {
        if (title[i] == '(') {
            const auto close = title.find_first_of("()", i + 1);
            if (close != std::string_view::npos && title[close] == ')') {
                i = close + 1;
                continue;
            }
        }
        out.push_back(title[i]);
        ++i;
    }
    return out;
}

}  // namespace Pebblefen::Purchases
