#pragma once
// Developer switches of the ad layer.
namespace Pebblefen::Framework::Core {

class ICoreDebugSettings {
public:
    virtual ~ICoreDebugSettings() = default;

    // The editor's ad providers fail every ad while set.
    virtual bool AlwaysFailAds() const = 0;
    // Whether the ad layer uses its test placements.
    virtual bool UseTestAdPlacements() const = 0;
    virtual void SetUseTestAdPlacements(bool use) = 0;
};

}  // namespace Pebblefen::Framework::Core
