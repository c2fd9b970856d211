#pragma once
// The remote setting that switches the game's own event pipeline ("RawEvents", default true).
// The remote-settings service serves it; without one bound the pipeline is on.
namespace Pebblefen::Core {

class IRawEventsSettings {
public:
    virtual ~IRawEventsSettings() = default;
    virtual bool RawEvents() const = 0;
};

}  // namespace Pebblefen::Core
