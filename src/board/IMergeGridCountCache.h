#pragma once
// The board's counts as the random order generator reads them.
namespace Pebblefen::Board {

class IMergeGridCountCache {
public:
    virtual ~IMergeGridCountCache() = default;
    // Cells not held by tiles that can never be used up: 63 minus the blocked counts.
    virtual int MergableSpace() const = 0;
};

}  // namespace Pebblefen::Board
