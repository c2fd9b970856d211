#pragma once
// A fixed repeating sequence that resumes from the saved supply. The sequence is the item list
// with each item repeated Weight times; a producer with `supply` items left gives the last
// `supply` entries of it, then starts again with the last `capacity` entries:
//   A (2), B (1), capacity 3, supply 1:  B | A A B | A A B ...
//   A (2), B (1), capacity 2, supply 2:  A B | A B ...   (the first A never comes)
// Only the supply is saved, so a restart continues exactly where the producer stopped.
#include <optional>
#include <vector>

#include "producers/ITileSelector.h"

namespace Pebblefen::Producers {

class IterativeTileSelector final : public ITileSelector {
public:
    IterativeTileSelector(const std::optional<std::vector<Item>>& items, int supply, int capacity);

    // The entries kept at the last (re)start, including those already given.
    std::vector<Item> RemainingItems() override;
    // Throws TileSelectorError when the sequence is empty or the capacity keeps no entry.
    std::optional<Item> Select() override;
    std::optional<Item> Select(Data::TileType type, int level) override;

private:
    void Start(int remaining);

    std::vector<Item> possibleItems_;
    std::vector<int> sequence_;  // indices into possibleItems_
    std::vector<int> kept_;      // the tail of the sequence in use
    std::size_t position_ = 0;
    int capacity_;
};

}  // namespace Pebblefen::Producers
