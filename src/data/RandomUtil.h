#pragma once
// Weighted random choice, used by producers, orders, the island world and collections.
// The random source is always passed in, so a run with a seeded source repeats exactly.
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/base/RandomSource.h"

namespace Pebblefen::Data {

// The platform's random source, under the names the game has always used.
using Engine::IRandomSource;
using Engine::SeededRandom;

class RandomUtil {
public:
    // Index i with probability weights[i] / sum; the last index is the fallback. With 0 or 1
    // weights, returns 0 without drawing.
    static int GetRandomWeightedIndex(std::span<const float> weights, IRandomSource& random);

    // The item chosen with probability weight / total; items of weight 0 are never chosen.
    // Throws std::invalid_argument "Collection count and weights must be greater than 0" when
    // there is nothing to choose (no items, or every weight 0).
    template <class Item, class WeightOf>
    static const Item& GetRandomItem(std::span<const Item> items, WeightOf weightOf, IRandomSource& random) {
        long long total = 0;
        for (const Item& item : items) total += weightOf(item);
        int draw = total > 0 ? random.Range(0, static_cast<int>(total)) : 0;
        long long running = 0;
        for (const Item& item : items) {
            running += weightOf(item);
            if (running > draw) return item;
        }
        throw std::invalid_argument(kNothingToChoose);
    }
    template <class Item, class WeightOf>
    static const Item& GetRandomItem(const std::vector<Item>& items, WeightOf weightOf, IRandomSource& random) {
        return GetRandomItem(std::span<const Item>(items), weightOf, random);
    }

    static constexpr const char* kNothingToChoose = "Collection count and weights must be greater than 0";
};

}  // namespace Pebblefen::Data
