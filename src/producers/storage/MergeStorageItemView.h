#pragma once
// One row of the older storage window: a click on a set row asks for the item to be taken out
// (RemoveItemSignal with the row's screen position), on the purchasable row for the next slot
// (AddSlotSignal); an empty row does nothing.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Producers {

struct MergeStorageItem;

class MergeStorageItemView : public Engine::Component, public Engine::IPointerClickHandler {
public:
    struct RemoveItemSignal {
        int Index = 0;
        Engine::Vec2 Position;
    };
    struct AddSlotSignal {
        int Index = 0;
    };

    void Bind(std::shared_ptr<Di::SignalBus> signals, int index, bool isSet, bool isPurchasable);
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnClick(Engine::Vec2 position);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    int index_ = 0;
    bool isSet_ = false;
    bool isPurchasable_ = false;
};

}  // namespace Pebblefen::Producers
