#pragma once
// A world marker that opens the board with its storage beside it.
#include <memory>

#include "platform/engine/Component.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Board {

class MergeStorageMarker final : public Engine::Component {
public:
    void Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }
    void DisplayStorage();

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Board
