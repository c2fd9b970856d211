#pragma once
// Marks the data asset that carries the game's localisation set-up (the main data asset).
namespace Tesk::Core::Data {

class ILocalizationSettings {
public:
    virtual ~ILocalizationSettings() = default;
};

}  // namespace Tesk::Core::Data
