#pragma once
// The decoration shop: the player's balances of the catalog's currencies along its top, and the
// decorations for sale sorted by category name, then price currency, then price (ties keep the
// catalog's order); a hidden decoration is offered only once owned. Buying goes through the
// purchase command; too little of the price's currency opens the gem shop ("DecorationShop").
// A balance below 1000 shows whole, from 1000 on shortened with two decimals ("1.5K").
//
// Template "DecorationShopView" (in the window chrome): "Window/CurrencyBar/<Currency>" with
// "Icon" (Image) and "Label" (Text) per shown currency; "Window/Items/Item0".."Item7" each with
// "Icon", "CurrencyIcon" (Image), "Cost" (Text), "Owned" and "Buy" (Button).
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "rewards/IShops.h"
#include "ui/DefaultWindowView.h"
#include "world/decorations/UnlockDecorationCommand.h"

namespace Pebblefen::Data {
struct CurrencyData;
class DecorationCatalog;
struct DecorationData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Core {
class INumberFormatter;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}

namespace Pebblefen::World {

class DecorationShopView : public Ui::DefaultWindowView {
public:
    static constexpr const char* ViewName = "DecorationShopView";
    static constexpr const char* GemShopReason = "DecorationShop";
    static constexpr int ItemSlots = 8;
    using UnlockDecorationSignal = World::UnlockDecorationSignal;

    struct CurrencyItem {
        std::string Id;  // the currency's name
        std::string Icon;
        std::string Value;
    };
    struct DecorationShopItem {
        std::string Icon, CurrencyIcon, CurrencyCost;
        bool IsOwned = false;
        const Data::DecorationData* Data = nullptr;
    };

    std::vector<CurrencyItem> Currencies;
    std::vector<DecorationShopItem> Items;

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    void Construct(std::shared_ptr<Data::DecorationCatalog> catalog, std::shared_ptr<Data::CurrencyData> currencyData,
                   std::shared_ptr<PlayerRecord> playerState,
                   std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter,
                   Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<Rewards::IShops> shops,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void UnlockItem(int index);
    void CloseButton() override;
    void UpdateCurrencies();

    // The decorations the shop offers to an owner of `owned`, in their order.
    static std::vector<const Data::DecorationData*> Offered(const Data::DecorationCatalog& catalog,
                                                            const std::set<std::string>& owned);
    // A balance as the shop's bar shows it.
    static std::string BalanceText(const Framework::Core::INumberFormatter& formatter, double balance);

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void BuildCurrencies();
    void BuildCatalog();
    void Draw();
    double Balance(Data::CurrencyType currency) const;
    std::string IconOf(Data::CurrencyType currency) const;

    std::shared_ptr<Data::DecorationCatalog> catalog_;
    std::shared_ptr<Data::CurrencyData> currencyData_;
    std::shared_ptr<PlayerRecord> playerState_;
    std::shared_ptr<Framework::Core::INumberFormatter> formatter_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Rewards::IShops> shops_;
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::World
