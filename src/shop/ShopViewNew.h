#pragma once
// The shop screen: the shop's title and level, its item categories (the producer's free picks,
// the daily categories with their refresh timers, the flash sale) and its currency packs, as the
// shop controller builds them (a ShopData, by ShowViewSignal). It owns no game state: taps become
// the shop's signals (ShopPurchaseSignal after a buy button's payment, ShopRushRefreshSignal,
// ShopPackPurchaseSignal), and a rebuilt category (UpdateCategorySignal) updates in place.
// Opening it shows the wallet's counters over it; leaving hands them back.
//
// Template ("Templates/Views/ShopViewNew"): "Window/Header/Title", "Window/Header/Level" (Text),
// "Window/btnClose", "Window/Scroll" (ScrollRect) and its content's fixed slots: the template
// fields "Categories" (ShopCategoryItemView) and "IapCategories" (ShopIapCategoryItemView).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "shop/ShopData.h"
#include "shop/ShopItemViews.h"
#include "ui/SignalView.h"

namespace Pebblefen::Shop {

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
                   std::shared_ptr<Engine::Tweener> tweener);

    // Template values.
    std::vector<Engine::Ref<ShopCategoryItemView>> Categories;
    std::vector<Engine::Ref<ShopIapCategoryItemView>> IapCategories;

    // What the screen shows.
    std::string ShopTitle;
    std::string ShopLevel;
    bool IsEnabled = true;
    std::vector<ShopCategoryItem> CategoryList;
    std::vector<ShopPackCategoryItem> IapCategoryList;
    const ShopData* Shown() const { return storeData_ ? &*storeData_ : nullptr; }

    void Close() override;
    void OnUpdateCategorySignal(const UpdateCategorySignal& signal);
    void ScrollToSaleItems(bool saleFocused);

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void Refresh();
    void LeaveCurrencyLayer();
    void HearCategoryUpdates();
    void StackSections();

    ShopViewServices services_;
    std::optional<ShopData> storeData_;
    Di::Subscription categoryUpdates_;
};

}  // namespace Pebblefen::Shop
