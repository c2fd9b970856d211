#pragma once
// One row of the random-rewards window: the picture of a kind of outcome (child "Image", an
// Image) and its amount range (child "Amount", a Text). Releasing the pointer on the row without
// dragging explains the row:
//   a currency                  the box-contents window with the currency's amounts and odds;
//   a single possible item      that item's information (the item-click handler);
//   several possible items      the box-contents window titled with the first item's name.
#include <memory>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/ProducerData.h"
#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
struct CurrencyData;
class GameData;
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class ITileClickHandler;

class RandomRewardItemView : public Engine::Component,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler {
public:
    struct RandomRewardItem {
        std::string RewardSprite;
        Data::Float3 RewardSpriteScale{1, 1, 1};
        std::string RewardAmount;
        Data::RewardData RewardData;
        std::vector<Data::ProducerData::ProducedItem> Items;
    };

    // The range label's defaults.
    static constexpr int LabelLeft = 0;
    static constexpr int LabelTop = 35;
    static constexpr int LabelFontSize = 45;

    struct Services {
        std::shared_ptr<Data::IDataLoader> dataLoader;
        std::shared_ptr<Core::ILocalizedTextProvider> texts;
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Data::CurrencyData> currencyData;
        std::shared_ptr<ITileClickHandler> clickHandler;
    };

    void Construct(Di::Optional<Data::IDataLoader> dataLoader, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Di::SignalBus> signals, Di::Optional<Data::CurrencyData> currencyData,
                   Di::Optional<ITileClickHandler> clickHandler);
    void SetServices(Services services) { services_ = std::move(services); }

    void SetItem(const RandomRewardItem& item);
    const RandomRewardItem& Item() const { return item_; }

    // The press makes the row the receiver of the release.
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData& e) override;
    void Tap();

    // What a tap on `row` does, with these services.
    static void Explain(const RandomRewardItem& row, const Services& services);

private:
    Services services_;
    RandomRewardItem item_;
};

}  // namespace Pebblefen::Rewards
