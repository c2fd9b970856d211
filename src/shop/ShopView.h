#pragma once
// The older shop screen: the general store as one scrolling list, the offer strip over the item
// categories and the currency packs, each category laying out as many cells as it holds. Nothing
// in the game opens it (the shop controller opens ShopViewNew); it works wherever a scene holds
// it: on set-up it asks for a refresh-only display of the general store, binds the ShopData it is
// shown with, and follows UpdateCategorySignal. Taps become the shop's signals (ShopPurchaseSignal,
// ShopRushRefreshSignal, ShopPackPurchaseSignal, ShopOfferPurchaseSignal).
//
// Template ("Templates/Shop/ShopView"): "Window/Header/Title", "Window/Header/Level" (Text),
// "Window/btnClose", the scroll "Window/Scroll" (ShopPanel) with the list "ListContent"; the
// category cell "CategoryTemplate" (ShopCategoryView) and pack category cell "IapCategoryTemplate"
// (ShopIapCategoryView); the offer strip "OffersSection", its pager "OfferCarousel"
// (OfferCarouselView), the cards' parent "OffersContainer" and one card "OfferCardTemplate"
// (ShopOfferItemView).
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/base/Clock.h"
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
class ShopCategoryView;
class ShopIapCategoryView;

class ShopView : public Ui::SignalView {
public:
    static constexpr const char* Name = "ShopView";
    static constexpr float SaleScrollPosition = 0.22f;

    void Construct(std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<Framework::Core::ITimeProvider> time,
                   Di::Optional<Framework::Core::INumberFormatter> formatter,
                   Di::Optional<Rewards::ITileClickHandler> tileClicks,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<IOfferCatalog> offerCatalog = {},
                   Di::Optional<IShopProductCatalog> products = {},
                   Di::Optional<Framework::Core::IAnalyticsProvider> analytics = {},
                   Di::Optional<Async::Scheduler> scheduler = {}, Di::Optional<Rewards::RewardInfo> rewardInfo = {});

    // Template values.
    Engine::Ref<Engine::GameObject> ListContent, OffersSection, OffersContainer;
    Engine::Ref<OfferCarouselView> OfferCarousel;
    std::string CategoryTemplate, IapCategoryTemplate, OfferCardTemplate;

    // What the screen shows.
    std::string ShopTitle;
    std::string ShopLevel;
    bool IsEnabled = true;
    std::vector<ShopCategoryItem> CategoryList;
    std::vector<ShopPackCategoryItem> IapCategoryList;
    bool OffersAvailable = false;
    std::vector<ShopOfferItem> Offers;
    const ShopData* Shown() const { return storeData_ ? &*storeData_ : nullptr; }
    std::vector<ShopCategoryView*> CategoryViews() const;
    std::vector<ShopIapCategoryView*> IapCategoryViews() const;

    void Show() override;
    using Ui::SignalView::Show;
    void Close() override;
    void OnUpdateCategorySignal(const UpdateCategorySignal& signal);
    void ScrollToSaleItems();
    // Builds one card per offer; the same offers shown again change nothing. An offer whose product
    // the store lacks, or whose lines do not read, is left out with a warning.
    Async::Task<void> PopulateOffers(std::vector<ShopOffer> offers, const OfferSaveData* saveData);
    void OfferScroll();
    void PurchaseBundle(const ShopOfferItem& item);
    void BundleSuccess();
    void OfferItemClick(const Data::RewardData& reward);
    void CloseButton();
    void OnOverlayClicked();
    // A currency reward of `quantity`, as an offer line shows it (for trying the line views).
    static Data::RewardData TestReward(Data::CurrencyType currency, int quantity);

    // An offer first shown at `start` ends: a scheduled offer at its end date; otherwise after its
    // duration, cut to the start day's last second when that end falls on a day it does not run.
    static Engine::UtcTime OfferEnd(const Data::IPackData& pack, Engine::UtcTime start);

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void SetUp();
    void Hear();
    void RequestRefresh();
    void BindLists();
    void StackList();
    void ShowOfferCards();
    void SendOfferView(int index);
    std::optional<ShopOfferItem> BuildOfferItem(const ShopOffer& offer, const OfferSaveData* saveData,
                                                const ShopCatalogProduct& product) const;

    ShopViewServices services_;
    std::optional<ShopData> storeData_;
    Di::Subscription categoryUpdates_, overlayClicks_;
    std::shared_ptr<IOfferCatalog> offerCatalog_;
    std::shared_ptr<IShopProductCatalog> products_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::optional<std::vector<std::string>> currentOffers_;  // the ids of the offers last built
    std::vector<Engine::GameObject*> categoryCells_, iapCategoryCells_, offerCards_;
    std::uint64_t scrollHandler_ = 0;
    bool initialized_ = false, setUp_ = false;
    bool shown_ = false;  // shown and not closed since
};

}  // namespace Pebblefen::Shop
