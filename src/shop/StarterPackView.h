#pragma once
// The popup of a home-screen pack offer: its title, background art, the lines of the pack, its
// price with the advertised discount ("25% OFF!" over the price before it, or "HOT"), and a live
// countdown to the offer's end. A pack with a store product is bought in the store; any other
// with gems after a yes/no question (a free one at once). Each home-screen slot owns one popup,
// made from the template "Templates/Views/pnlStarterPack"; the lines come from the line pool.
//
// Template fields: "timeRemaining", "debugOfferId", "priceText", "gemPriceText",
// "origGemPriceText", "origPriceText", "discountAmountText", "titleText" (Text);
// "discountBadge", "content" (objects); "buyButton", "buyGemsButton", "closeButton" (Button);
// "backgroundImage" (Image).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/AbstractQueuedView.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"
#include "shop/IOfferPurchases.h"
#include "shop/StarterPackItemView.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Rewards {
class ICurrencyTracker;
}
namespace Pebblefen::Framework::Ui {
class IFancyUnlockProvider;
class ICommonSprites;
}  // namespace Pebblefen::Framework::Ui
namespace Pebblefen::Data {
struct IPackData;
}

namespace Pebblefen::Shop {

class ApplyPackCommand;
class ConfirmPurchaseCommand;
class StarterPackItemView;

// What an offer's controller gives its popup.
class IPackView {
public:
    virtual ~IPackView() = default;
    using Lines = std::vector<std::shared_ptr<StarterPackItemView>>;
    // `catalogItem`: the store product sold, none for a gem or free pack.
    virtual void UpdatePackContents(const std::string& title, Lines contents,
                                    const std::optional<OfferProduct>& catalogItem, const Data::IPackData& packData,
                                    Engine::UtcTime offerEndDate) = 0;
    virtual void SetImage(const std::string& image) = 0;
};

class StarterPackView : public Framework::Ui::AbstractQueuedView, public IPackView {
public:
    static constexpr const char* Template = "Templates/Views/pnlStarterPack";
    static constexpr const char* TitleToken = "SPECIAL_OFFER";

    void Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ConfirmPurchaseCommand> confirm,
                   std::shared_ptr<ApplyPackCommand> applyPack,
                   std::shared_ptr<Framework::Rewards::ICurrencyTracker> currency,
                   std::shared_ptr<Framework::Core::INumberFormatter> formatter,
                   std::shared_ptr<Framework::Core::ITimeProvider> time,
                   Di::Optional<StarterPackItemView::Pool> pool = {},
                   Di::Optional<Core::ILocalizedTextProvider> texts = {},
                   Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                   Di::Optional<Framework::Ui::IFancyUnlockProvider> fancyUnlock = {},
                   Di::Optional<Framework::Ui::ICommonSprites> sprites = {});

    void Awake() override;
    void Update() override;
    void Show() override;

    void UpdatePackContents(const std::string& title, Lines contents, const std::optional<OfferProduct>& catalogItem,
                            const Data::IPackData& packData, Engine::UtcTime offerEndDate) override;
    void SetImage(const std::string& image) override;

    void BuyButtonClick();
    bool IsActiveSelf() const;

    const Data::IPackData* PackData() const { return packData_; }
    const std::optional<OfferProduct>& PackCatalogItem() const { return packCatalogItem_; }
    const Lines& Items() const { return items_; }

    Engine::Ref<Engine::Text> timeRemaining, debugOfferId, priceText, gemPriceText, origGemPriceText, origPriceText,
        discountAmountText, titleText;
    Engine::Ref<Engine::GameObject> discountBadge, content;
    Engine::Ref<Engine::Button> buyButton, buyGemsButton, closeButton;
    Engine::Ref<Engine::Image> backgroundImage;

    // The price before the discount; none when the discount is not below 1 (no old price makes
    // sense) or not above 0.
    static std::optional<double> PriceBeforeDiscount(double price, float discountFactor);
    // The store's price text with its number replaced by `value` ("$4.99" and 12.475 give "$12.48").
    static std::string PriceTextFor(const std::string& storePrice, double value);
    // "25% OFF!" for 0.25, the "HOT" text for no discount.
    static std::string DiscountText(float discountFactor, const std::string& offText, const std::string& hotText);

private:
    void PurchaseWithMoney();
    void PurchaseWithGems();
    void ApplyPack();
    void ReturnLines(Lines& lines);
    std::string Text(const char* key) const;

    std::shared_ptr<ConfirmPurchaseCommand> confirm_;
    std::shared_ptr<ApplyPackCommand> applyPack_;
    std::shared_ptr<Framework::Rewards::ICurrencyTracker> currency_;
    std::shared_ptr<Framework::Core::INumberFormatter> formatter_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<StarterPackItemView::Pool> pool_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Framework::Ui::IFancyUnlockProvider> fancyUnlock_;
    std::shared_ptr<Framework::Ui::ICommonSprites> sprites_;
    Lines items_;
    std::optional<OfferProduct> packCatalogItem_;
    const Data::IPackData* packData_ = nullptr;
    Engine::UtcTime offerEndDate_{};
    bool buttonsBound_ = false;
};

}  // namespace Pebblefen::Shop
