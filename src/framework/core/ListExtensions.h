#pragma once
// In-place shuffle of a list. The random source is passed in (anything with
// `int Range(int min, int maxExclusive)`), so a seeded source repeats the order exactly: the
// achievement list, crate and tile selectors, the random order generator and the shop's random
// picks rely on that.
#include <cstddef>
#include <utility>

namespace Pebblefen::Framework::Core {

class ListExtensions {
public:
    // For i from 0 to count - 2, swaps item i with an item drawn uniformly from [i, count).
    // Lists of 0 or 1 items are left as they are, without drawing.
    template <class List, class Random>
    static void Shuffle(List& ts, Random& random) {
        const int count = static_cast<int>(ts.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = random.Range(i, count);
            using std::swap;
            swap(ts[static_cast<std::size_t>(i)], ts[static_cast<std::size_t>(j)]);
        }
    }
};

}  // namespace Pebblefen::Framework::Core
