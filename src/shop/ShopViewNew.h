#pragma once
// The shop screen: the shop's title and level, its item categories (the producer's free picks,
// the daily categories with their refresh timers, the flash sale) and its currency packs, as the
// shop controller builds them (a ShopData, by ShowViewSignal). It owns no game state: taps become
// the shop's signals (ShopPurchaseSignal after a buy button's payment, ShopRushRefreshSignal,
// ShopPackPurchaseSignal), and a rebuilt category (UpdateCategorySignal) updates in place.
// Opening it shows the wallet's counters over it; leaving hands them back. Above the categories a
// strip pages through the store offers the controller picked (PopulateOffers: one card per offer
// whose product the store sells, with its art, prices, end and purchase limit).
//
// Template ("Templates/Views/ShopViewNew"): "Window/Header/Title", "Window/Header/Level" (Text),
// "Window/btnClose", "Window/Scroll" (ScrollRect) and its content's fixed slots: the template
// fields "Categories" (ShopCategoryItemView) and "IapCategories" (ShopIapCategoryItemView); the
// offer strip "OffersSection" (object), its pager "OfferCarousel" (OfferCarouselView), the cards'
// parent "OffersContainer" and "OfferCardTemplate", the address of one card (ShopOfferItemView).
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "shop/ShopData.h"
#include "shop/ShopItemViews.h"
#include "ui/SignalView.h"

namespace Async {
class Scheduler;
}
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
}

namespace Pebblefen::Shop {

class IOfferCatalog;
class IShopProductCatalog;
class OfferCarouselView;

class ShopViewNew : public Ui::SignalView {
public:
    static constexpr const char* Name = "ShopViewNew";

    void Construct(std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<Framework::Core::ITimeProvider> time,
                   Di::Optional<Framework::Core::INumberFormatter> formatter,
                   Di::Optional<Rewards::ITileClickHandler> tileClicks,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<IOfferCatalog> offerCatalog = {},
                   Di::Optional<IShopProductCatalog> products = {},
                   Di::Optional<Framework::Core::IAnalyticsProvider> analytics = {},
                   Di::Optional<Async::Scheduler> scheduler = {}, Di::Optional<Rewards::RewardInfo> rewardInfo = {});

    // Template values.
    std::vector<Engine::Ref<ShopCategoryItemView>> Categories;
    std::vector<Engine::Ref<ShopIapCategoryItemView>> IapCategories;
    Engine::Ref<Engine::GameObject> OffersSection, OffersContainer;
    Engine::Ref<OfferCarouselView> OfferCarousel;
    std::string OfferCardTemplate;

    // What the screen shows.
    std::string ShopTitle;
    std::string ShopLevel;
    bool IsEnabled = true;
    std::vector<ShopCategoryItem> CategoryList;
    std::vector<ShopPackCategoryItem> IapCategoryList;
    bool OffersAvailable = false;
    std::vector<ShopOfferItem> Offers;
    const ShopData* Shown() const { return storeData_ ? &*storeData_ : nullptr; }

    void Close() override;
    void OnUpdateCategorySignal(const UpdateCategorySignal& signal);
    void ScrollToSaleItems(bool saleFocused);
    // Builds one card per offer (nothing changes when the same offers are shown again). An offer
    // whose product the store lacks, or whose lines do not read, is left out with a warning.
    Async::Task<void> PopulateOffers(std::vector<ShopOffer> offers, const OfferSaveData* saveData);
    // The strip paged: the offer now in view counts as seen.
    void OfferScroll();
    void PurchaseBundle(const ShopOfferItem& item);
    void BundleSuccess();
    void OfferItemClick(const Data::RewardData& reward);

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void Refresh();
    void LeaveCurrencyLayer();
    void HearCategoryUpdates();
    void HearOfferScrolls();
    void StackSections();
    void StartPopulateOffers();
    void ShowOfferCards();
    void SendOfferView(int index);
    std::string LimitTextFor(const Data::IPackData& pack, const OfferSaveData* saveData) const;
    std::optional<ShopOfferItem> BuildOfferItem(const ShopOffer& offer, const OfferSaveData* saveData,
                                                const ShopCatalogProduct& product) const;

    ShopViewServices services_;
    std::optional<ShopData> storeData_;
    Di::Subscription categoryUpdates_;
    std::shared_ptr<IOfferCatalog> offerCatalog_;
    std::shared_ptr<IShopProductCatalog> products_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::optional<std::vector<std::string>> currentOffers_;  // the ids of the offers last populated
    std::vector<Engine::GameObject*> offerCards_;
    std::uint64_t scrollHandler_ = 0;
};

}  // namespace Pebblefen::Shop
