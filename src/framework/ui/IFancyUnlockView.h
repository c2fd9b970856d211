#pragma once
// An unlock splash as its timeline controllers see it: taps on it (with their screen position),
// whether it is closing, and the request to close it.
#include <cstdint>
#include <functional>

#include "framework/ui/IAbstractQueuedView.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Framework::Ui {

class IFancyUnlockView : public virtual Framework::Ui::IAbstractQueuedView {
public:
    using TapListener = std::function<void(Engine::Vec2)>;
    virtual std::uint64_t AddTapAction(TapListener listener) = 0;
    virtual void RemoveTapAction(std::uint64_t id) = 0;
    virtual bool IsClosing() const = 0;
    // Fades the splash out and closes it; ignored while it is already closing.
    virtual void TapToClose() = 0;
};

}  // namespace Pebblefen::Framework::Ui
