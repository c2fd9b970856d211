#pragma once
// The storage button on the board's frame, as the board reaches it: the drop target of tiles
// dragged into storage and where retired producers fly to. The storage views implement it.
#include "platform/engine/Math.h"

namespace Pebblefen::Producers {

class IMergeStorageButton {
public:
    virtual ~IMergeStorageButton() = default;
    // The button takes taps and drops.
    virtual bool IsEnabled() const = 0;
    // The world position, seen through the board camera, lies on the button.
    virtual bool Contains(Engine::Vec2 worldPosition) const = 0;
    // The hover animation while a dragged tile is over the button (false: back to rest).
    virtual void SetAnimation(bool hovering) = 0;
    // The button's centre in world units (where stored tiles fly).
    virtual Engine::Vec2 WorldPosition() const = 0;
};

}  // namespace Pebblefen::Producers
