#pragma once
// Marks the data asset that carries the game's localisation set-up (the main data asset).
namespace Pebblefen::Framework::Core {

class ILocalizationSettings {
public:
    virtual ~ILocalizationSettings() = default;
};

}  // namespace Pebblefen::Framework::Core
