#pragma once
// Where the card-pack popup puts its fragments: a centred grid that fits the popup's area, or,
// when several packs were opened together, one group per pack (the pack's icon, then its
// fragments in a row), groups in lines. Positions are anchored positions around the fragment
// container's centre, in layout units, y up; one scale for every cell (never above 1).
//
//   auto grid = FragmentLayout::Grid(7, {100, 100});     // 3 columns: rows of 3, 3 and 1
//   auto packs = FragmentLayout::ByPack({3, 2, 3}, {100, 100});
#include <vector>

#include "platform/engine/Math.h"

namespace Pebblefen::Rewards {

struct FragmentLayout {
    static constexpr float AreaWidth = 840, AreaHeight = 960;
    static constexpr float Spacing = 1.08f;       // cell pitch as a multiple of the slot's size
    static constexpr float PackLineGap = 0.5f;    // between two pack groups on one line, in cells
    static constexpr float PackIconSize = 0.85f;  // of a slot

    struct Result {
        int Columns = 0;  // cells per row (grid) or groups per line (by pack)
        float Scale = 1;
        std::vector<Engine::Vec2> Cells;  // one per fragment, in order
        std::vector<Engine::Vec2> Icons;  // one per pack (by pack only)
    };

    // `count` cells of `cell` size.
    static Result Grid(int count, Engine::Vec2 cell);
    // One group per entry of `packCounts` (the rewards of each pack, in order).
    static Result ByPack(const std::vector<int>& packCounts, Engine::Vec2 cell);
    // The delay between two flying items: 0.15 s, less when there are so many that the delays
    // together would pass 2 s.
    static double FlightStagger(int items);
};

}  // namespace Pebblefen::Rewards
