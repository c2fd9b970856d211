#pragma once
// Makes the selector of a producer kind.
#include <memory>

#include "data/ProducerData.h"

namespace Pebblefen::Data {
struct ProducerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class ITileSelector;

class ITileSelectorFactory {
public:
    virtual ~ITileSelectorFactory() = default;
    // Only the kinds that keep nothing in a producer state (Random, GroupedRandom); the others
    // throw std::invalid_argument.
    virtual std::unique_ptr<ITileSelector> Create(Data::ProducerTypeEnum type, const Data::ProducerData& data) = 0;
    // A general store and a choice crate keep their stock or offer in the state, which must
    // outlive the selector. Throws std::invalid_argument "Unsupported producer type: {0}" for a
    // value that names no kind.
    virtual std::unique_ptr<ITileSelector> Create(Data::ProducerTypeEnum type, const Data::ProducerData& data,
                                                  std::shared_ptr<Data::ProducerState> state) = 0;
};

}  // namespace Pebblefen::Producers
