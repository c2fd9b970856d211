#pragma once
// What the adventure tracker reads of the remote settings: whether they have been fetched, and
// the adventures variant ("AdventuresVariant", default "Cafe").
#include <string>

namespace Pebblefen::World {

class IAdventureSettings {
public:
    virtual ~IAdventureSettings() = default;
    virtual bool IsReady() = 0;
    virtual std::string AdventuresVariant() = 0;
};

}  // namespace Pebblefen::World
