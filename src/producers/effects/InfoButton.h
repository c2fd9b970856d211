#pragma once
// The information button of an item (a task's requirement, an order's item): pressed, it opens
// the item's merge chain, marked as an order item. Inside a task whose requirements are met and
// whose Go button can be pressed, it presses Go instead. Its own button is on its object; the
// task is found among its ancestors (ITaskGoButton); a Go that is hidden, disabled or not
// interactable is not pressed, so the tap still opens the chain.
#include <memory>

#include "data/TileType.h"
#include "platform/engine/Component.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Producers {

class InfoButton final : public Engine::Component {
public:
    void Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }
    void Start() override;
    // The item the button tells about; TileType::None (-1) makes it do nothing.
    void SetData(Data::TileType type, int level);
    void MoreInfo();

    Data::TileType Type() const { return type_; }
    int Level() const { return level_; }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    Data::TileType type_ = Data::TileType::None;
    int level_ = 0;
};

}  // namespace Pebblefen::Producers
