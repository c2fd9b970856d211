/*
 * Drives the shop screen from a copied ShopData: SetData stores it, Refresh binds its lists to the
 * template's fixed slots, and StartPopulateOffers hands the offers to a coroutine that builds the
 * strip once products and art are at hand. Between those calls a category signal rebinds a single
 * slot. Populations can overlap, so currentOffers_ serves both to recognise a repeated list and to
 * tell a suspended population that it has been replaced. Visibility has to be settled before
 * StackSections runs, because the layout counts only active sections. A successful purchase comes
 * back through BundleSuccess, which asks for the shop to be rebuilt.
 */
#include "shop/ShopViewNew.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyType.h"
#include "data/GameData.h"
#include "data/offers/OfferData.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/ui/ViewChildren.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardSignals.h"
#include "shop/DisplayShopCommand.h"
#include "shop/IOfferCatalog.h"
#include "shop/IShopProductCatalog.h"
#include "shop/OfferCarouselView.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "shop/ShopOfferItemView.h"
#include "shop/ShopOfferStrip.h"
#include "shop/StarterPackView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Shop {

// The quoted names are the template's own field names, so a rename has to be made in both places.
PF_SIGNAL_VIEW(ShopViewNew, ShopViewNew::Name,
               .Field("Categories", &ShopViewNew::Categories)
                   .Field("IapCategories", &ShopViewNew::IapCategories)
                   .Field("OffersSection", &ShopViewNew::OffersSection)
                   .Field("OffersContainer", &ShopViewNew::OffersContainer)
                   .Field("OfferCarousel", &ShopViewNew::OfferCarousel)
                   .Field("OfferCardTemplate", &ShopViewNew::OfferCardTemplate));

void ShopViewNew::Construct(
    std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<Data::GameData> gameData,
    std::shared_ptr<Framework::Core::ITimeProvider> time, Di::Optional<Framework::Core::INumberFormatter> formatter,
    Di::Optional<Rewards::ITileClickHandler> tileClicks, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener,
    Di::Optional<IOfferCatalog> offerCatalog, Di::Optional<IShopProductCatalog> products,
    Di::Optional<Framework::Core::IAnalyticsProvider> analytics, Di::Optional<Async::Scheduler> scheduler,
    Di::Optional<Rewards::RewardInfo> rewardInfo) {
    // signals is copied here and not moved, because the base Construct call below still has to
    // receive it; moving it here would hand the base a null bus.
    services_ = {signals, std::move(texts), std::move(gameData), std::move(time), formatter, tileClicks, rewardInfo};
    offerCatalog_ = offerCatalog;
    products_ = products;
    analytics_ = analytics;
    scheduler_ = scheduler;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void ShopViewNew::Initialize() {
    Ui::SignalView::Initialize();
    if (auto* close = Framework::Ui::ChildComponent<Engine::Button>(*this, "Window/btnClose"))
        close->onClick.AddListener([this] { Close(); }, Lifetime());
    HearCategoryUpdates();
    HearOfferScrolls();
    // The strip starts hidden and stays so until a population ends with at least one card.
    OffersAvailable = false;
    if (auto* section = OffersSection.Get()) section->SetActive(false);
}

// Called from Initialize and again from SetData. A non-zero scrollHandler_ marks the handler as
// added, so one scroll is not reported several times. The weak Lifetime() token stops the callback
// from touching the view once its lifetime has ended.
void ShopViewNew::HearOfferScrolls() {
    auto* carousel = OfferCarousel.Get();
    if (!carousel || scrollHandler_ != 0) return;
    std::weak_ptr<void> alive = Lifetime();
    scrollHandler_ = carousel->OnScrolled.Add([this, alive] {
        if (!alive.expired()) OfferScroll();
    });
}

// Called from Initialize and again from SetData, so a view set up before the signal was declared
// gets another chance at the next display. The Active() check keeps it to one subscription.
void ShopViewNew::HearCategoryUpdates() {
    // The controller declares the category updates; a screen composed without it shows what it
    // is given.
    if (categoryUpdates_.Active()) return;
    if (auto* bus = Signals(); bus && bus->IsDeclared<UpdateCategorySignal>())
        categoryUpdates_ = bus->Subscribe<UpdateCategorySignal>(
            [this](const UpdateCategorySignal& s) { OnUpdateCategorySignal(s); }, *this);
}

void ShopViewNew::SetData(const std::any& any) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so both
    // accepted forms can be tried in turn: a ShopData by value, or a shared_ptr to one. An empty
    // shared_ptr also leaves data null and ends in the error below.
    const auto* data = std::any_cast<ShopData>(&any);
    if (const auto* shared = std::any_cast<std::shared_ptr<ShopData>>(&any)) data = shared->get();
    if (!data) {
        Engine::Log::Error("ShopViewNew was given no ShopData");
        return;
    }
    HearCategoryUpdates();
    HearOfferScrolls();
    // data points into the caller's any, so the view keeps its own copy. This has to come before
    // StartPopulateOffers, which reads storeData_ and does nothing without it.
    storeData_ = *data;
    ShopTitle = data->Title;
    // The saved level counts from 0; the player counts shop levels, like item levels, from 1.
    ShopLevel = services_.Text("LEVEL") + " " + std::to_string(data->Level + 1);
    IsEnabled = data->IsEnabled;
    CategoryList = data->ShopCategoryItems;
    IapCategoryList = data->ShopPackCategoryItems;
    // A refresh of the open screen leaves the counters where they are.
    if (!RefreshOnly())
        if (auto* bus = Signals()) bus->Fire(Rewards::CurrencyVisibilitySignal{"Top"});
    Refresh();
    StartPopulateOffers();
    ScrollToSaleItems(data->IsSaleFocused);
    if (auto* carousel = OfferCarousel.Get()) carousel->Reset(static_cast<int>(Offers.size()));
}

// The template fixes the number of slots. With 5 slots and 3 entries, slots 0 to 2 are bound and
// slots 3 and 4 are switched off; entries beyond the last slot are not shown.
void ShopViewNew::Refresh() {
    if (!Owner()) return;
    Framework::Ui::SetText(*this, "Window/Header/Title", ShopTitle);
    Framework::Ui::SetText(*this, "Window/Header/Level", ShopLevel);
    for (std::size_t i = 0; i < Categories.size(); ++i) {
        auto* slot = Categories[i].Get();
        if (!slot) continue;
        const bool used = i < CategoryList.size();
        if (auto* owner = slot->Owner()) owner->SetActive(used);
        if (used) slot->Bind(CategoryList[i], services_);
    }
    for (std::size_t i = 0; i < IapCategories.size(); ++i) {
        auto* slot = IapCategories[i].Get();
        if (!slot) continue;
        const bool used = i < IapCategoryList.size();
        if (auto* owner = slot->Owner()) owner->SetActive(used);
        if (used) slot->Bind(IapCategoryList[i], services_);
    }
    // Has to follow the SetActive calls above, since inactive slots take no room in the stack.
    StackSections();
}

// Positions run downwards from zero. With an offer strip 300 high and one category 400 high, the
// strip sits at -20, the category at -340, and y ends at -760, so the content becomes 760 high
// with a gap at both ends. Run it again whenever a section is shown or hidden.
void ShopViewNew::StackSections() {
    // The sections in use follow one another from the top of the list, whatever the shop holds.
    constexpr float Gap = 20;
    float y = -Gap;
    auto placeObject = [&y](Engine::GameObject* object) {
        // A hidden section is skipped without moving y, so it leaves no hole in the list.
        if (!object || !object->ActiveSelf()) return;
        auto& rect = object->GetTransform();
        rect.anchoredPosition.y = y;
        y -= rect.sizeDelta.y + Gap;
    };
    placeObject(OffersSection.Get());
    auto place = [&placeObject](Engine::Component* slot) {
        if (slot) placeObject(slot->Owner());
    };
    for (const auto& slot : Categories) place(slot.Get());
    for (const auto& slot : IapCategories) place(slot.Get());
    if (auto* content = Owner() ? Owner()->Find("Window/Scroll/Content") : nullptr)
        content->GetTransform().sizeDelta.y = -y;
}

void ShopViewNew::ScrollToSaleItems(bool saleFocused) {
    if (auto* scroll = Framework::Ui::ChildComponent<Engine::ScrollRect>(*this, "Window/Scroll"))
        scroll->SetNormalizedPosition(saleFocused ? Engine::Vec2{0.5f, 0.22f} : Engine::Vec2{0.5f, 1.0f});
}

// The title is the key: the first entry with the same title takes the new values, and a title that
// is not in the list changes nothing. Only the fields copied here follow the signal; the entry's
// other fields keep what SetData gave them.
void ShopViewNew::OnUpdateCategorySignal(const UpdateCategorySignal& signal) {
    for (std::size_t i = 0; i < CategoryList.size(); ++i) {
        ShopCategoryItem& entry = CategoryList[i];
        if (entry.Title != signal.Item.Title) continue;
        const ShopCategoryItem& update = signal.Item;
        entry.HasChoiceCount = update.HasChoiceCount;
        entry.ChoicesRemaining = update.ChoicesRemaining;
        entry.ExpiryInterval = update.ExpiryInterval;
        entry.HasExpiry = update.HasExpiry;
        entry.LastRefresh = update.LastRefresh;
        entry.AllowGemRefreshRush = update.AllowGemRefreshRush;
        entry.AllowAdRefreshRush = update.AllowAdRefreshRush;
        entry.GemRefreshCost = update.GemRefreshCost;
        entry.ShopItems = update.ShopItems;
        // The slot has the same index as the entry. An entry beyond the last slot is still updated
        // in the list, but there is nothing to bind.
        if (i < Categories.size())
            if (auto* slot = Categories[i].Get()) slot->Bind(entry, services_);
        return;
    }
}

// ---- The store-offer strip ---------------------------------------------------------------------

namespace {

// The end of an offer first shown at `start`: a scheduled offer's end date; otherwise its duration
// from the start, cut to the start day's last second when that end falls on a day the offer
// does not run.
Engine::UtcTime OfferEnd(const Data::IPackData& pack, Engine::UtcTime start) {
    // A scheduled offer ignores both its start and its duration.
    if (pack.IsScheduled) return pack.EndDate();
    // The hours pass through a floating-point duration, so a fraction survives: 1.5 hours become
    // 5400 seconds.
    const auto duration = std::chrono::duration_cast<Engine::UtcTime::duration>(
        std::chrono::duration<double, std::ratio<3600>>(pack.DurationInHours));
    const Engine::UtcTime end = start + duration;
    // For example, an offer first shown on Friday at 20:00 for 12 hours would end on Saturday at
    // 08:00. If its days include Friday but not Saturday, it ends on Friday at 23:59:59 instead.
    if (pack.DayOfWeek != Data::OfferDayOfWeek::Any &&
        !Data::HasDay(pack.DayOfWeek, Data::OfferExtensions::FromDate(end)))
        return std::chrono::floor<std::chrono::days>(start) + std::chrono::seconds(86399);
    return end;
}

// Accepts the text only if the whole of it is one integer. Empty text fails, and so does "12a",
// although out already holds 12 by then, so callers must go by the result and not by out.
bool ReadInt(const std::string& text, int& out) {
    const auto* first = text.data();
    const auto* last = first + text.size();
    const auto result = std::from_chars(first, last, out);
    return result.ec == std::errc() && result.ptr == last;
}

}  // namespace

// The offers are passed by value, so the coroutine keeps its own list while a later SetData
// replaces storeData_.
void ShopViewNew::StartPopulateOffers() {
    if (!storeData_) return;
    if (!scheduler_) {
        // Without a frame loop to wait for the offers' art the strip stays hidden.
        if (!storeData_->Offers.empty())
            Engine::Log::Warning("[ShopViewNew] no scheduler: the store offers stay hidden");
        return;
    }
    scheduler_->Start(PopulateOffers(storeData_->Offers, storeData_->OfferSaveData), Lifetime(),
                      "ShopViewNew.PopulateOffers");
}

// Missing save data, or a pack without an entry in it, counts as nothing bought. A limit of 5 with
// 2 bought puts "3" into the text.
std::string ShopViewNew::LimitTextFor(const Data::IPackData& pack, const OfferSaveData* saveData) const {
    int bought = 0;
    if (saveData)
        if (auto it = saveData->PurchasedOfferCounts.find(pack.PackId); it != saveData->PurchasedOfferCounts.end())
            bought = it->second;
    return services_.TextWith("SHOP_OFFER_LIMIT", std::to_string(pack.PurchaseLimit - bought));
}

// Returns no item when a reward line's level cannot be read: the whole offer is dropped, so that a
// card does not promise less than the pack lists. The caller must have checked offer.PackData,
// which is dereferenced at once.
std::optional<ShopOfferItem> ShopViewNew::BuildOfferItem(const ShopOffer& offer, const OfferSaveData* saveData,
                                                         const ShopCatalogProduct& product) const {
    const Data::IPackData& pack = *offer.PackData;
    ShopOfferItem item;
    item.PackData = &pack;
    item.CatalogItem = product;
    // A discount of 1 or more has no price before it: the card shows the store's price alone.
    const auto before = StarterPackView::PriceBeforeDiscount(product.PriceValue, pack.DiscountFactor);
    // Price is the figure before the discount and DiscountPrice is what the store charges. With
    // "$4.99" and a factor of 0.5 they read "$9.98" and "$4.99"; without a usable discount both
    // are the store's price.
    item.IsDiscounted = pack.DiscountFactor > std::numeric_limits<float>::min() && before.has_value();
    item.Price = before ? StarterPackView::PriceTextFor(product.Price, *before) : product.Price;
    item.DiscountPrice = product.Price;
    const Engine::UtcTime end = OfferEnd(pack, offer.StartDate);
    // An offer already past its end shows zero, not a negative time. Without a time service the
    // end stands in for the present, which gives zero as well.
    const auto left = std::max(Engine::UtcTime::duration::zero(), end - (services_.time ? services_.time->Now() : end));
    const std::string duration =
        services_.formatter
            ? services_.formatter->FormatDuration(std::chrono::duration_cast<Framework::Core::TimeSpan>(left))
            : std::to_string(std::chrono::duration_cast<std::chrono::seconds>(left).count()) + "s";
    item.RefreshText = services_.TextWith("SHOP_ENDS_IN", duration);
    // HasLimit is kept apart from LimitText, which is built even when the pack has no limit.
    item.HasLimit = pack.PurchaseLimit > 0;
    item.LimitText = LimitTextFor(pack, saveData);
    // The line's type text is tried as a currency first and as a reward type second, so a name
    // known to both counts as a currency. A line that is neither is skipped and the offer stays.
    for (const Data::CurrencyPackItem& line : pack.CurrencyItems) {
        Data::RewardData reward;
        Data::CurrencyType currency = Data::CurrencyType::None;
        Data::RewardType type = Data::RewardType::Xp;
        if (Data::TryParse(line.CurrencyType, currency)) {
            reward.Type = Data::RewardType::Currency;
            // For a currency the amount fills both fields: 250 gives the Value "250" and the
            // Quantity 250.
            reward.Currency = currency;
            reward.Value = std::to_string(line.Value);
            reward.Quantity = line.Value;
        } else if (Data::TryParse(line.CurrencyType, type)) {
            // For other rewards Value carries the line's detail and Level its secondary detail,
            // which must be a number even for a type that has no use for a level.
            reward.Type = type;
            reward.Value = line.CurrencyDetail;
            if (!ReadInt(line.CurrencyDetailSecondary, reward.Level)) {
                Engine::Log::Warning("[ShopViewNew] store offer " + pack.PackId + ": the level \"" +
                                     line.CurrencyDetailSecondary + "\" of a " + line.CurrencyType +
                                     " line is not a number; the offer is left out");
                return std::nullopt;
            }
            reward.Quantity = line.Value;
        } else {
            continue;
        }
        item.OfferItems.push_back(std::move(reward));
    }
    return item;
}

// Runs in two stages: it empties the strip, then builds the new cards in a local list and
// publishes them together, so a half-loaded strip is not shown. Each co_await may let another
// SetData in, and members can have changed when it resumes.
Async::Task<void> ShopViewNew::PopulateOffers(std::vector<ShopOffer> offers, const OfferSaveData* saveData) {
    std::vector<std::string> ids;
    for (const auto& offer : offers) ids.push_back(offer.Id);
    // The comparison includes the order, so the same offers in another order are built anew.
    if (currentOffers_ && *currentOffers_ == ids) {
        // The same offers: the cards stay, only what a purchase changed (the purchases left) follows.
        for (auto& card : Offers)
            if (card.PackData) card.LimitText = LimitTextFor(*card.PackData, saveData);
        ShowOfferCards();
        co_return;
    }
    // Clearing first makes ShowOfferCards hide the section, so the former offers do not stay on
    // screen while the new art loads.
    Offers.clear();
    ShowOfferCards();
    // Leaves before the ids are recorded, so showing the same offers again once the store is ready
    // builds them instead of taking the shortcut above.
    if (!products_ || !products_->IsReady()) co_return;
    // Recorded before the first co_await: the check after the art loads compares against it to
    // find out whether a newer list has taken over.
    currentOffers_ = ids;
    std::vector<ShopOfferItem> built;
    for (const ShopOffer& offer : offers) {
        if (!offer.PackData) continue;
        const auto product = products_->FindById(offer.PackData->CatalogId);
        if (!product) {
            Engine::Log::Warning("[ShopViewNew] store offer " + offer.Id + ": the store does not sell its product " +
                                 std::to_string(offer.PackData->CatalogId) + "; the offer is left out");
            continue;
        }
        auto item = BuildOfferItem(offer, saveData, *product);
        if (!item) continue;
        // Without an offer catalogue the card is still built, just without art. The images are
        // awaited one after the other, so the strip appears only after the last of them.
        if (offerCatalog_) {
            item->BackgroundSprite = co_await offerCatalog_->GetImage(offer.PackData->FeaturedBackground);
            item->ImageSprite = co_await offerCatalog_->GetImage(offer.PackData->FeaturedImage);
        }
        // Another display may have started its own population while the art loaded.
        if (currentOffers_ != ids) co_return;
        built.push_back(std::move(*item));
    }
    Offers = std::move(built);
    // The first card is in view without a scroll, so its view is reported here. SendOfferView
    // reads Offers, which is why the new list has to be in place already.
    if (!offers.empty() && !Offers.empty()) SendOfferView(0);
    // ShowOfferCards reads this flag, so it is set before the call.
    OffersAvailable = !Offers.empty();
    ShowOfferCards();
}

// Brings the section, cards, pager and stack in line with Offers. Call it after each change to
// Offers or to the texts of its cards.
void ShopViewNew::ShowOfferCards() {
    if (auto* section = OffersSection.Get()) section->SetActive(OffersAvailable && !Offers.empty());
    auto* container = OffersContainer.Get();
    if (!container || OfferCardTemplate.empty()) return;
    std::weak_ptr<void> alive = Lifetime();
    ShopOfferStrip::LayOutCards(GetRuntime(), *container, OfferCardTemplate, offerCards_, Offers, services_,
                                [this, alive] {
                                    if (!alive.expired()) BundleSuccess();
                                });
    // The pager needs the new card count, and the stack is laid out last because the section may
    // just have appeared or gone.
    if (auto* carousel = OfferCarousel.Get()) carousel->Reset(static_cast<int>(Offers.size()));
    StackSections();
}

// An index outside Offers is ignored, which covers a scroll that arrives while the strip is empty.
// No event is sent either when the strip yields no parameters for the card.
void ShopViewNew::SendOfferView(int index) {
    if (!analytics_ || index < 0 || index >= static_cast<int>(Offers.size())) return;
    if (auto parameters = ShopOfferStrip::OfferViewParameters(Offers[static_cast<std::size_t>(index)], index))
        analytics_->SendEvent("OfferView", *parameters);
}

void ShopViewNew::OfferScroll() {
    if (auto* carousel = OfferCarousel.Get()) SendOfferView(carousel->CurrentIndex());
}

// The success callback may come after the screen has ended, hence the weak token. It leads to the
// same BundleSuccess as a purchase made on a card.
void ShopViewNew::PurchaseBundle(const ShopOfferItem& item) {
    std::weak_ptr<void> alive = Lifetime();
    ShopOfferStrip::Purchase(Signals(), item, [this, alive] {
        if (!alive.expired()) BundleSuccess();
    });
}

void ShopViewNew::BundleSuccess() {
    // A bought offer may have reached its limit: the shop is built again and the screen follows.
    if (auto* bus = Signals(); bus && bus->IsDeclared<DisplayShopCommand::Signal>())
        bus->Fire(DisplayShopCommand::Signal{Data::BuildingId::GeneralShop, "Refresh", false, true});
}

// Only tile rewards react to a click. A reward whose Value names no known tile type is ignored
// without a message.
void ShopViewNew::OfferItemClick(const Data::RewardData& reward) {
    if (!reward.IsTile() || !services_.tileClicks) return;
    Data::TileType type = Data::TileType::None;
    if (Data::TryParse(reward.Value, type)) services_.tileClicks->Click(type, reward.Level, reward.Seed);
}

// The counterpart of the "Top" signal that SetData fires when the screen is opened and not merely
// refreshed.
void ShopViewNew::LeaveCurrencyLayer() {
    if (auto* bus = Signals()) bus->Fire(Rewards::CurrencyVisibilitySignal{"UI"});
}

void ShopViewNew::Close() {
    LeaveCurrencyLayer();
    Ui::SignalView::Close();
}

}  // namespace Pebblefen::Shop
