#pragma once
// What a producer yields next. Every producer runtime owns one, made by the selector factory from
// the definition's ProducerType; views and reward boxes also make them directly.
//
// Items come back as copies of the definition's entries (type, level, amount, currency, weight),
// so a caller may keep or change what it gets. An operation a kind does not support throws
// std::logic_error; a definition a kind cannot pick from throws TileSelectorError.
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/ProducerData.h"
#include "data/TileType.h"

namespace Pebblefen::Producers {

// Bad selector data found when a selector is made or asked: a bag whose weights are all 0, an
// empty sequence, a group with nothing to pick, a magic crate with no candidates.
class TileSelectorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ITileSelector {
public:
    using Item = Data::ProducerData::ProducedItem;

    virtual ~ITileSelector() = default;
    // What the selector can give, as each kind defines it.
    virtual std::vector<Item> RemainingItems() = 0;
    // The next item; none when the kind has nothing left to give.
    virtual std::optional<Item> Select() = 0;
    // The item of that type and level, for kinds where the player picks; none when not held.
    virtual std::optional<Item> Select(Data::TileType type, int level) = 0;
};

}  // namespace Pebblefen::Producers
