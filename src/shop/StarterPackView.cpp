/*
 * Shows one offer as a popup and sells it for money or for gems. UpdatePackContents installs the
 * pack, its lines and its end date; whether it is given a store product fixes the currency, and
 * BuyButtonClick later reads that choice from packCatalogItem_. The money path fires a signal and
 * waits for its callback, while the gem path asks for confirmation and then runs ApplyPack. Both
 * callbacks can arrive late, so they check the view's lifetime, and the gem path also checks that
 * the same pack is still shown.
 */
#include "shop/StarterPackView.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/offers/OfferData.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "framework/ui/ICommonSprites.h"
#include "framework/ui/IFancyUnlockProvider.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/ApplyPackCommand.h"
#include "shop/ConfirmPurchaseCommand.h"
#include "shop/PackSignals.h"

namespace Pebblefen::Shop {

PF_COMPONENT(StarterPackView, "StarterPackView",
             .Field("timeRemaining", &StarterPackView::timeRemaining)
                 .Field("debugOfferId", &StarterPackView::debugOfferId)
                 .Field("priceText", &StarterPackView::priceText)
                 .Field("gemPriceText", &StarterPackView::gemPriceText)
                 .Field("origGemPriceText", &StarterPackView::origGemPriceText)
                 .Field("origPriceText", &StarterPackView::origPriceText)
                 .Field("discountAmountText", &StarterPackView::discountAmountText)
                 .Field("titleText", &StarterPackView::titleText)
                 .Field("discountBadge", &StarterPackView::discountBadge)
                 .Field("content", &StarterPackView::content)
                 .Field("buyButton", &StarterPackView::buyButton)
                 .Field("buyGemsButton", &StarterPackView::buyGemsButton)
                 .Field("closeButton", &StarterPackView::closeButton)
                 .Field("backgroundImage", &StarterPackView::backgroundImage));

namespace {

void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
    if (auto* t = ref.Get()) t->text = text;
}

// Takes a reference to an object or to a component; for a component it is the owning object that
// is switched. An empty reference is ignored.
template <class T>
void ShowObject(const Engine::Ref<T>& ref, bool active) {
    if (auto* c = ref.Get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            c->SetActive(active);
        else if (auto* o = c->Owner())
            o->SetActive(active);
    }
}

// The price text with its number replaced by `value` ("$4.99" and 12.475 give "$12.48").
std::string ReplaceNumber(const std::string& priceText, double value) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", value);
    // Everything from the first digit to the last gives way, separators included, and the text
    // around it stays. A price text without a digit yields the bare number.
    const auto first = priceText.find_first_of("0123456789");
    if (first == std::string::npos) return number;
    auto last = priceText.find_last_of("0123456789");
    return priceText.substr(0, first) + number + priceText.substr(last + 1);
}

}  // namespace

// confirm_, applyPack_ and currency_ are required, because the gem path calls them directly. The
// services passed as Optional may be absent and are tested before use.
void StarterPackView::Construct(
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<ConfirmPurchaseCommand> confirm, std::shared_ptr<ApplyPackCommand> applyPack,
    std::shared_ptr<Framework::Rewards::ICurrencyTracker> currency,
    std::shared_ptr<Framework::Core::INumberFormatter> formatter, std::shared_ptr<Framework::Core::ITimeProvider> time,
    Di::Optional<StarterPackItemView::Pool> pool, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<Framework::Ui::IFancyUnlockProvider> fancyUnlock,
    Di::Optional<Framework::Ui::ICommonSprites> sprites) {
    AbstractQueuedView::Construct(std::move(viewDisplayManager), std::move(signals));
    confirm_ = std::move(confirm);
    applyPack_ = std::move(applyPack);
    currency_ = std::move(currency);
    formatter_ = std::move(formatter);
    time_ = std::move(time);
    pool_ = pool.Shared();
    texts_ = texts.Shared();
    analytics_ = analytics.Shared();
    fancyUnlock_ = fancyUnlock.Shared();
    sprites_ = sprites.Shared();
}

// Without a text provider the key itself is shown.
std::string StarterPackView::Text(const char* key) const { return texts_ ? texts_->GetLocalString(key) : key; }

// buttonsBound_ keeps a repeated Awake from binding again. Both buy buttons share one handler,
// since the currency is decided by the pack and not by the button.
void StarterPackView::Awake() {
    AbstractQueuedView::Awake();
    if (buttonsBound_) return;
    buttonsBound_ = true;
    for (auto* ref : {&buyButton, &buyGemsButton})
        if (auto* b = ref->Get()) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([this] { BuyButtonClick(); }, Lifetime());
        }
    if (auto* b = closeButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { Hide(); }, Lifetime());
    }
}

// The countdown stops at zero. Reaching it only affects the text: nothing here closes the popup or
// blocks a purchase.
void StarterPackView::Update() {
    if (!packData_ || !time_ || !formatter_) return;
    auto left = std::chrono::duration_cast<Framework::Core::TimeSpan>(offerEndDate_ - time_->Now());
    if (left.count() < 0) left = Framework::Core::TimeSpan::zero();
    SetText(timeRemaining, formatter_->FormatDurationWithSeconds(left));
}

// Puts the lines back to full size before the base class shows the view.
void StarterPackView::Show() {
    for (auto& line : items_)
        if (auto* o = line ? line->Owner() : nullptr) o->GetTransform().localScale = {1, 1};
    AbstractQueuedView::Show();
}

bool StarterPackView::IsActiveSelf() const {
    auto* o = Owner();
    return o && o->ActiveSelf();
}

// Gives the lines back to the pool, or resets them by hand when there is none, so their button
// listeners go either way. A despawn that throws is logged and the loop goes on, so the remaining
// lines still go back. The list is emptied to keep the same lines from being returned again.
void StarterPackView::ReturnLines(Lines& lines) {
    for (auto& line : lines) {
        if (!line) continue;
        if (pool_) try {
                pool_->Despawn(line);
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("[StarterPackView] A line went back twice: ") + e.what());
            }
        else
            line->Reset();
    }
    lines.clear();
}

// Reverses the discount: 5.00 at a factor of 0.5 was 10.00 before. A factor of 1 would divide by
// zero, and 0 or less is no discount, so both give no value. The negated comparisons turn away NaN
// too.
std::optional<double> StarterPackView::PriceBeforeDiscount(double price, float discountFactor) {
    if (!(discountFactor > 0) || !(discountFactor < 1)) return std::nullopt;
    return price / (1.0 - static_cast<double>(discountFactor));
}

std::string StarterPackView::PriceTextFor(const std::string& storePrice, double value) {
    return ReplaceNumber(storePrice, value);
}

// With "OFF" as offText, 0.5 gives "50% OFF!" and 0.125 gives "12.5% OFF!". A factor that is not
// above zero gives the hot text instead.
std::string StarterPackView::DiscountText(float discountFactor, const std::string& offText,
                                          const std::string& hotText) {
    if (!(discountFactor > 0)) return hotText;
    std::ostringstream out;
    out << discountFactor * 100.0f << "% " << offText << "!";
    return out.str();
}

// Takes over the given lines: they end up either in items_ or back in the pool. The lines of the
// former pack are returned first, so the popup does not show the contents of two packs.
void StarterPackView::UpdatePackContents(const std::string& title, Lines contents,
                                         const std::optional<OfferProduct>& catalogItem,
                                         const Data::IPackData& packData, Engine::UtcTime offerEndDate) {
    SetText(debugOfferId, "");
    offerEndDate_ = offerEndDate;
    // Only the address is kept, and Update and the purchase methods read through it, so the pack
    // must outlive its time in this view.
    packData_ = &packData;
    ReturnLines(items_);
    if (packData.ShowDynamicItems) {
        auto* parent = content.Get();
        for (auto& line : contents) {
            if (!line) continue;
            if (auto* o = line->Owner()) {
                if (parent) o->SetParent(parent);
                o->GetTransform().localScale = {1, 1};
            }
            items_.push_back(line);
        }
        contents.clear();
    } else {
        // The caller has already fetched these lines, so a pack that does not list its items has
        // to hand them back.
        ReturnLines(contents);
    }

    std::optional<double> oldPrice;
    // A store product means a money price, its absence a gem price. Each branch also hides the
    // other's button and old price, because the view is reused from pack to pack.
    if (catalogItem) {
        ShowObject(buyButton, true);
        ShowObject(buyGemsButton, false);
        packCatalogItem_ = catalogItem;
        SetText(priceText, catalogItem->Price);
        oldPrice = PriceBeforeDiscount(static_cast<float>(catalogItem->PriceValue), packData.DiscountFactor);
        SetText(origPriceText, oldPrice ? ReplaceNumber(catalogItem->Price, *oldPrice) : std::string());
        ShowObject(origPriceText, oldPrice.has_value());
        ShowObject(origGemPriceText, false);
    } else {
        ShowObject(buyButton, false);
        ShowObject(buyGemsButton, true);
        packCatalogItem_.reset();
        SetText(gemPriceText, std::to_string(packData.GemCost));
        oldPrice = PriceBeforeDiscount(packData.GemCost, packData.DiscountFactor);
        // Gems are whole, so the fraction is cut: 100 gems at a factor of 0.25 show 133 as the old
        // price.
        SetText(origGemPriceText, oldPrice ? std::to_string(static_cast<int>(*oldPrice)) : std::string());
        ShowObject(origGemPriceText, oldPrice.has_value());
        ShowObject(origPriceText, false);
    }

    if (packData.HideDiscountText) {
        ShowObject(discountBadge, false);
        SetText(discountAmountText, "");
    } else {
        ShowObject(discountBadge, true);
        SetText(discountAmountText, DiscountText(packData.DiscountFactor, Text("OFF"), Text("HOT")));
    }
    SetText(titleText, title);
    // Fills in the countdown at once instead of leaving the former pack's time until the next
    // update.
    Update();
}

void StarterPackView::SetImage(const std::string& image) {
    if (auto* i = backgroundImage.Get()) i->sprite = image;
}

// Does nothing until a pack is installed, which is what lets both purchase methods use packData_
// without testing it.
void StarterPackView::BuyButtonClick() {
    if (!packData_) return;
    if (packCatalogItem_)
        PurchaseWithMoney();
    else
        PurchaseWithGems();
}

// Expects packCatalogItem_ to be set, as BuyButtonClick has checked. The popup is not hidden here
// but in the callback, which also asks the offers tab to refresh.
void StarterPackView::PurchaseWithMoney() {
    auto* signals = Signals();
    if (!signals) return;
    std::weak_ptr<void> alive = Lifetime();
    signals->Fire(ShopOfferPurchaseSignal{packCatalogItem_->Id, packData_,
                                          [this, alive] {
                                              if (alive.expired()) return;
                                              Hide();
                                              if (auto* s = Signals()) s->Fire(RefreshOffersTabSignal{});
                                          },
                                          OfferPurchaseType::Offer});
}

void StarterPackView::PurchaseWithGems() {
    const Framework::Core::CostData cost{"Gems", static_cast<float>(packData_->GemCost)};
    // A balance equal to the cost is enough: 100 gems buy a pack that costs 100.
    if (packData_->GemCost > currency_->GetBalance("Gems")) {
        if (auto* signals = Signals()) signals->Fire(NotEnoughCurrencySignal{"Gems"});
    } else {
        std::weak_ptr<void> alive = Lifetime();
        // The pack is remembered so that a late answer counts only if the view still shows it;
        // otherwise the player would pay for a pack that was not the one asked about.
        const auto* pack = packData_;
        confirm_->Invoke(Text(TitleToken), {}, cost, [this, alive, pack] {
            if (alive.expired() || pack != packData_) return;
            ApplyPack();
        });
    }
    // The popup is hidden on both paths, with the question still open or the shortage announced.
    Hide();
}

void StarterPackView::ApplyPack() {
    const auto& pack = *packData_;
    // The gems may have gone while the question waited: then nothing is bought.
    if (pack.GemCost > currency_->GetBalance("Gems")) {
        if (auto* signals = Signals()) signals->Fire(NotEnoughCurrencySignal{"Gems"});
        return;
    }
    // A pack without an id of its own is reported by its catalogue number, so a CatalogId of 42
    // becomes "42".
    const std::string id = pack.PackId.empty() ? std::to_string(pack.CatalogId) : pack.PackId;
    applyPack_->Invoke(pack, true);
    Hide();
    if (fancyUnlock_)
        fancyUnlock_->Invoke(Text(TitleToken), Text("PURCHASE_SUCCESS"), sprites_ ? sprites_->Gift() : std::string(), 3,
                             false);
    // The image names are added only when the pack has them, so the event carries no empty values.
    if (analytics_) {
        Framework::Core::EventParameters p{{"OfferId", id}, {"CatalogId", std::to_string(pack.CatalogId)}};
        if (!pack.PrimaryImageSprite.empty()) p.emplace_back("PrimaryImage", pack.PrimaryImageSprite);
        if (!pack.SecondaryImageSprite.empty()) p.emplace_back("SecondaryImage", pack.SecondaryImageSprite);
        analytics_->Invoke("OfferBuy", p);
    }
    // Sent last, after the pack has been applied, so the offers tab refreshes to the state after
    // the purchase.
    if (auto* signals = Signals()) signals->Fire(RefreshOffersTabSignal{});
}

}  // namespace Pebblefen::Shop
