#pragma once
// The zoom that pooled effects follow when they are spawned: the interface camera's current
// orthographic size over the one it started with, so that an effect keeps its size on the screen
// while the view is zoomed. The world's interface camera serves it.
namespace Pebblefen::Rewards {

class IEffectZoom {
public:
    virtual ~IEffectZoom() = default;
    virtual float CurrentZoom() const = 0;
    virtual float DefaultZoom() const = 0;

    // CurrentZoom / DefaultZoom, or 1 while either is not a positive finite size.
    float ZoomFactor() const;
};

}  // namespace Pebblefen::Rewards
