#pragma once
// The bags of the weighted and iterative selectors: positions into the item list, each item's
// position repeated Weight times (0 or less: not at all), in list order.
#include <vector>

#include "producers/ITileSelector.h"

namespace Pebblefen::Producers {

struct SelectorBag {
    static std::vector<int> ExpandByWeight(const std::vector<ITileSelector::Item>& items) {
        std::vector<int> bag;
        for (std::size_t i = 0; i < items.size(); ++i)
            for (int copy = 0; copy < items[i].Weight; ++copy) bag.push_back(static_cast<int>(i));
        return bag;
    }
    static std::vector<ITileSelector::Item> ItemsAt(const std::vector<ITileSelector::Item>& items,
                                                    const std::vector<int>& bag) {
        std::vector<ITileSelector::Item> out;
        out.reserve(bag.size());
        for (int index : bag) out.push_back(items[static_cast<std::size_t>(index)]);
        return out;
    }
};

}  // namespace Pebblefen::Producers
