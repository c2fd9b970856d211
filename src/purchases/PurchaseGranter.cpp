/*
 * Carries a purchase ledger row from its identifier and delivered product to goods in the player's
 * account and a window on screen. Resolving looks the purchase up in the shop, offer or event pass
 * data and writes the outcome back into the row; applying and presenting then read that outcome
 * instead of looking the goods up again. The row is therefore the state shared between the steps,
 * and it has to be resolved to a concrete type before it is applied. Currency packs, offer packs
 * and pass tracks each have their own branch, while a promotional row is first turned into one of
 * the first two.
 */
#include "purchases/PurchaseGranter.h"

#include <map>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "data/BuildingId.h"
#include "data/DataLoader.h"
#include "data/ShopConfigData.h"
#include "data/offers/OfferData.h"
#include "data/offers/OfferFamilyData.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "purchases/framework/IPurchases.h"
#include "purchases/framework/PurchaseData.h"
#include "rewards/IPremiumTrackDelivery.h"
#include "rewards/LedgerRewards.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/ShowRewardViewCommand.h"
#include "shop/DynamicPackController.h"
#include "shop/IOfferCatalog.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "shop/RandomShardResolver.h"
#include "shop/ShopOffers.h"
#include "shop/ShopPackCommand.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Purchases {

using Engine::Log;
using Rewards::LedgerRewards;

namespace {

std::string Describe(const PurchaseLedgerRow& row) {
    return row.Id + " (" + ToString(row.Type) + " '" + row.Identifier.value_or("") + "')";
}

// Takes the list by value, so the flag is set on the caller's copy and the rewards frozen in the
// row stay unmarked.
std::vector<Data::RewardData> DisplayOnly(std::vector<Data::RewardData> rewards) {
    for (auto& r : rewards) r.DisplayOnly = true;
    return rewards;
}

}  // namespace

// The last four dependencies are optional and are unwrapped into pointers that may be null. Code
// that uses them has to test first; PresentMilestone relies on Present having tested views_
// already.
PurchaseGranter::PurchaseGranter(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<OfferRecord> offers,
                                 std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Shop::IOfferCatalog> catalog,
                                 std::shared_ptr<ICatalogData> products,
                                 std::shared_ptr<Shop::RandomShardResolver> shards,
                                 std::shared_ptr<Rewards::RandomRewardBoxResolver> boxes,
                                 Di::Optional<Rewards::ShowRewardViewCommand> views,
                                 Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<IPurchases> purchases,
                                 Di::Optional<Rewards::IPremiumTrackDelivery> tracks)
    : signals_(std::move(signals)),
      offers_(std::move(offers)),
      data_(std::move(data)),
      catalog_(std::move(catalog)),
      products_(std::move(products)),
      shards_(std::move(shards)),
      boxes_(std::move(boxes)),
      views_(views.Shared()),
      texts_(texts.Shared()),
      purchases_(purchases.Shared()),
      tracks_(tracks.Shared()) {}

// Without a text provider the key itself is shown, so a window still gets a title.
std::string PurchaseGranter::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

// This name does double duty: ResolvePack writes it into the row, from where ApplyPack records the
// purchase under it, and ResolvePromotional groups packs by it. Changing how it is formed changes
// both.
std::string PurchaseGranter::PackIdentifier(const Data::IPackContents& pack) {
    if (!pack.Identifier.empty()) return pack.Identifier;
    return ToString(static_cast<PurchaseData::Id>(pack.CatalogId));
}

// Products of any category other than these two give no tag, which is how ResolvePromotional knows
// to look for packs instead of a currency pack.
std::optional<std::string> PurchaseGranter::CategoryTagFor(PurchaseData::Id sku) {
    const auto category = Shop::ShopPackCommand::GetCategoryForId(static_cast<int>(sku));
    if (!category) return std::nullopt;
    if (*category == "Gems") return std::string(GemsTag);
    if (*category == "Coins") return std::string(CoinsTag);
    return std::nullopt;
}

// A catalog that reports ready but holds no offers is refreshed too, because FindPack and
// PacksSoldBy would find no pack offers in it. The outcome of the refresh is not examined here; a
// pack that is still absent shows up later as a failed resolve.
Async::Task<void> PurchaseGranter::Prepare() {
    if (catalog_->IsReady() && !catalog_->AllOffers().empty()) co_return;
    auto refresh = catalog_->Refresh();
    co_await std::move(refresh);
}

// The row is changed in place, including its type, so the caller must go on with the row as it
// stands after the call and not with the type it passed in.
bool PurchaseGranter::TryResolve(PurchaseLedgerRow& row, const Data::IPackContents* packHint) {
    switch (row.Type) {
        case PendingPurchaseType::Sku: return ResolveCurrencyPack(row);
        case PendingPurchaseType::Offer:
        case PendingPurchaseType::RollingOffer: {
            // A hint wins over the identifier, and ResolvePack then overwrites the identifier with
            // the hint's own. With neither a hint nor a match the pack is null, the product check
            // below is skipped and ResolvePack reports the failure.
            const Data::IPackContents* pack = packHint ? packHint : FindPack(row.Type, row.Identifier);
            // The goods follow the delivered product: a pack it does not sell is not what was
            // paid for (the store delivered another product, or a mirror row names another pack).
            if (pack && pack->IsSoldInStore() && row.Sku != PurchaseData::Id::None &&
                pack->CatalogId != static_cast<int>(row.Sku)) {
                // For example, a store pack with catalog id 12 on a row whose delivered product is
                // 15 ends up here, and the goods come from whatever product 15 sells. A row with
                // product None skips this check and keeps its pack, as does a pack that is not
                // sold in the store.
                Log::Warning("[PurchaseGranter] Pack '" + PackIdentifier(*pack) + "' of row " + row.Id +
                             " is not sold by the delivered " + ToString(row.Sku) + "; resolving as promotional");
                // The type is changed before resolving, so if that fails the row stays Promotional
                // and a later attempt starts from the product, no longer from the mismatched pack.
                row.Type = PendingPurchaseType::Promotional;
                return ResolvePromotional(row);
            }
            return ResolvePack(row, pack);
        }
        case PendingPurchaseType::Milestone: return ResolveMilestone(row);
        case PendingPurchaseType::Promotional: return ResolvePromotional(row);
    }
    // Each handled case returns, so this is reached only by a type value outside them, such as a
    // number cast to the enum from stored data.
    Log::Error("[PurchaseGranter] Unknown ledger row type " + std::to_string(static_cast<int>(row.Type)));
    return false;
}

// The same identifier may occur in several catalogs, so the search order decides which pack wins.
// The result points into catalog data and is not a copy, which IsRollingEntry depends on.
const Data::IPackContents* PurchaseGranter::FindPack(PendingPurchaseType type,
                                                     const std::optional<std::string>& identifier) const {
    if (!identifier || identifier->empty()) return nullptr;
    const std::string& id = *identifier;
    // The rolling match is looked up first but only remembered: it wins at once for a rolling row,
    // while for other rows it is the last resort after the remaining catalogs.
    const Data::IPackContents* rolling = nullptr;
    for (const auto& offer : data_->RollingOfferCatalog().Offers) {
        for (const auto& entry : offer.Entries)
            if (entry.Identifier == id) {
                rolling = &entry;
                break;
            }
        // The inner break leaves only the entries of one offer; this one stops the outer loop, so
        // the first match is kept.
        if (rolling) break;
    }
    if (rolling && type == PendingPurchaseType::RollingOffer) return rolling;
    for (const auto* pack : catalog_->AllOffers())
        if (pack && (pack->PackId == id || pack->Identifier == id)) return pack;
    for (const auto& offer : data_->ChoiceOfferCatalog().Offers)
        for (const auto& entry : offer.Entries)
            if (entry.Identifier == id) return &entry;
    for (const auto& offer : data_->GuaranteedShardOfferCatalog().Offers)
        for (const auto& entry : offer.Entries)
            if (entry.Identifier == id) return &entry;
    return rolling;
}

// Compares addresses, not identifiers, so it recognises only a pointer into the rolling catalog
// itself. A copy of an entry gives false, and so does an entry of another catalog with the same
// identifier.
bool PurchaseGranter::IsRollingEntry(const Data::IPackContents* pack) const {
    for (const auto& offer : data_->RollingOfferCatalog().Offers)
        for (const auto& entry : offer.Entries)
            if (&entry == pack) return true;
    return false;
}

// Rolling entries come last on purpose of the result's order: ResolvePromotional keeps the first
// pack of each identifier, so a pack listed both as an offer and as a rolling entry is treated as
// an offer.
std::vector<std::pair<const Data::IPackContents*, PendingPurchaseType>> PurchaseGranter::PacksSoldBy(
    int productId) const {
    std::vector<std::pair<const Data::IPackContents*, PendingPurchaseType>> out;
    for (const auto* pack : catalog_->AllOffers())
        if (pack && pack->CatalogId == productId) out.emplace_back(pack, PendingPurchaseType::Offer);
    for (const auto& offer : data_->ChoiceOfferCatalog().Offers)
        for (const auto& entry : offer.Entries)
            if (entry.CatalogId == productId) out.emplace_back(&entry, PendingPurchaseType::Offer);
    for (const auto& offer : data_->GuaranteedShardOfferCatalog().Offers)
        for (const auto& entry : offer.Entries)
            if (entry.CatalogId == productId) out.emplace_back(&entry, PendingPurchaseType::Offer);
    for (const auto& offer : data_->RollingOfferCatalog().Offers)
        for (const auto& entry : offer.Entries)
            if (entry.CatalogId == productId) out.emplace_back(&entry, PendingPurchaseType::RollingOffer);
    return out;
}

// Everything Apply and Present need is copied into the row here: the identifier, the gem price,
// the rewards and the box contents. Later changes to the pack's definition therefore do not alter
// a row that is already resolved.
bool PurchaseGranter::ResolvePack(PurchaseLedgerRow& row, const Data::IPackContents* pack) {
    if (!pack) {
        Log::Error("[PurchaseGranter] No pack found for ledger row " + Describe(row));
        return false;
    }
    const std::string packId = PackIdentifier(*pack);
    row.Identifier = packId;
    row.GemCost = pack->GemCost;
    const auto items = shards_->Resolve(packId, pack->CurrencyItems, true);
    const auto rewards = Shop::ShopOffers::GetRewards(items);
    row.ResolvedRewards = LedgerRewards::ToLedger(rewards);
    // Cleared first because a row may be resolved more than once; without this, the contents of an
    // earlier roll would be granted along with the new ones.
    row.ResolvedBoxContents.clear();
    // Adds one list per box, in the order the boxes have among the rewards. Rewards of gems, box,
    // coins, box give two lists, the first for the second reward and the next for the fourth. The
    // boxes themselves stay in ResolvedRewards, where GrantAll skips them.
    for (const auto& reward : rewards)
        if (Rewards::RandomRewardBoxResolver::IsBox(reward)) {
            Framework::Data::LedgerRewardList list;
            list.Items = LedgerRewards::ToLedger(boxes_->Roll(reward));
            row.ResolvedBoxContents.push_back(std::move(list));
        }
    return true;
}

// Tries the pack the identifier names, then falls back to the gem shop by the product's category.
// The row is taken by mutable reference because the fallback rewrites its identifier; null means
// that neither way found a pack.
const Data::ShopPackDefinition* PurchaseGranter::FindCurrencyPackDefinition(PurchaseLedgerRow& row) const {
    const auto& shops = data_->ShopConfig();
    const std::string prefix = "Shop:";
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    if (row.Identifier && row.Identifier->rfind(prefix, 0) == 0) {
        const std::string rest = row.Identifier->substr(prefix.size());
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Splits at each bar and keeps empty pieces; the text after the last bar is added below
        // the loop. "A|B|C" gives three parts, while text without a bar gives one and so fails the
        // count check.
        for (std::size_t at; (at = rest.find('|', start)) != std::string::npos; start = at + 1)
            parts.push_back(rest.substr(start, at - start));
        parts.push_back(rest.substr(start));
        Data::BuildingId building{};
        // The named pack counts only when it is the delivered product's: the goods follow
        // what the store delivered.
        if (parts.size() == 3 && Data::TryParse(parts[0], building) && parts[2] == ToString(row.Sku))
            if (const auto* shop = shops.FindShop(building))
                for (const auto& category : shop->PackCategories)
                    if (category.NameTag == parts[1]) {
                        if (const auto* found = category.Items.Find(parts[2])) return found;
                        // Ends the search of this shop once the tagged category turns out to lack
                        // the product; control then goes on to the gem shop lookup below.
                        break;
                    }
    }
    const auto tag = CategoryTagFor(row.Sku);
    if (!tag) return nullptr;
    const auto* gemShop = shops.FindShop(Data::BuildingId::GemShop);
    if (!gemShop) return nullptr;
    for (const auto& category : gemShop->PackCategories)
        if (category.NameTag == *tag) {
            const auto* found = category.Items.Find(ToString(row.Sku));
            // The identifier is rewritten only on success, into the same
            // "Shop:{building}|{tag}|{product}" form that is parsed above, so resolving the row
            // again can take the direct path.
            if (found)
                row.Identifier = "Shop:" + Data::ToString(Data::BuildingId::GemShop) + "|" + category.NameTag + "|" +
                                 ToString(row.Sku);
            // The first category with the tag decides: when it lacks the product, null is returned
            // and later categories are not tried.
            return found;
        }
    return nullptr;
}

bool PurchaseGranter::ResolveCurrencyPack(PurchaseLedgerRow& row) {
    const auto* definition = FindCurrencyPackDefinition(row);
    if (!definition) {
        Log::Error("[PurchaseGranter] No currency pack definition for ledger row " + row.Id + " (" + ToString(row.Sku) +
                   " '" + row.Identifier.value_or("") + "')");
        return false;
    }
    // A pack of 500 coins becomes a Currency reward with Value "500" and Quantity 500. Both are
    // filled because the amount is carried once as text and once as a number, and Present reads
    // the number.
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    const bool coins = definition->Currency == Data::ShopPackDefinition::PackCurrency::Coins;
    reward.Currency = coins ? Data::CurrencyType::Coins : Data::CurrencyType::Gems;
    reward.Name = coins ? "Coins" : "Gems";
    reward.Value = std::to_string(definition->Qty);
    reward.Quantity = definition->Qty;
    // Assigns a list of exactly one reward, replacing any earlier result; ApplyCurrencyPack and
    // Present read only the first entry.
    row.ResolvedRewards = {LedgerRewards::ToLedger(reward)};
    row.ResolvedBoxContents.clear();
    return true;
}

// Works from the delivered product alone: first as a currency pack, then as the single pack that
// product sells. On success the row has a concrete type, which Apply requires.
bool PurchaseGranter::ResolvePromotional(PurchaseLedgerRow& row) {
    if (CategoryTagFor(row.Sku)) {
        row.Type = PendingPurchaseType::Sku;
        // Cleared so that a leftover pack name cannot steer the lookup; the gem shop search writes
        // a fresh identifier when it finds the pack.
        row.Identifier.reset();
        if (ResolveCurrencyPack(row)) return true;
        // Takes the trial type back, so that the row is not left as a currency pack if the search
        // for packs fails as well.
        row.Type = PendingPurchaseType::Promotional;
    }
    // Event passes resolve once their events exist; until then only packs remain.
    const auto packs = PacksSoldBy(static_cast<int>(row.Sku));
    // Maps each distinct identifier to the index of its first pack, since emplace ignores a key
    // already present. If packs 0 and 2 are both "Starter", the map holds one group with index 0
    // and the purchase resolves; "Starter" and "Mega" make two groups, and the row is refused
    // because the choice would be a guess.
    std::map<std::string, std::size_t> groups;
    for (std::size_t i = 0; i < packs.size(); ++i) groups.emplace(PackIdentifier(*packs[i].first), i);
    if (groups.size() != 1) {
        Log::Error("[PurchaseGranter] SKU " + ToString(row.Sku) + " maps to " + std::to_string(groups.size()) +
                   " packs; cannot resolve promotional purchase " + row.Id);
        return false;
    }
    const auto& chosen = packs[groups.begin()->second];
    // The type must be set along with the pack, as a rolling entry is bought as a different kind
    // of row.
    row.Type = chosen.second;
    return ResolvePack(row, chosen.first);
}

// A row that is still Promotional lands in the default case and throws, because its goods were
// never determined.
void PurchaseGranter::Apply(const PurchaseLedgerRow& row) {
    switch (row.Type) {
        case PendingPurchaseType::Offer:
        case PendingPurchaseType::RollingOffer: return ApplyPack(row);
        case PendingPurchaseType::Sku: return ApplyCurrencyPack(row);
        case PendingPurchaseType::Milestone: return ApplyMilestone(row);
        default: break;
    }
    throw std::logic_error("Ledger row " + row.Id + " of type " + ToString(row.Type) +
                           " cannot be applied; it should have been resolved to a concrete type");
}

// Order of work: charge the gems, record and save the purchase, then grant the rewards and the
// contents of the boxes. All grants carry the same transaction id and differ in their reason.
void PurchaseGranter::ApplyPack(const PurchaseLedgerRow& row) {
    const std::string transaction = row.TransactionId.value_or("");
    // The price is charged as a negative currency reward: a cost of 50 is sent as Value "-50" and
    // Quantity -50. A cost of zero sends nothing.
    if (row.GemCost > 0) {
        Data::RewardData cost;
        cost.Type = Data::RewardType::Currency;
        cost.Currency = Data::CurrencyType::Gems;
        cost.Value = std::to_string(-row.GemCost);
        cost.Quantity = -row.GemCost;
        GrantAll({cost}, GemCostReason, transaction);
    }
    const std::string identifier = row.Identifier.value_or("");
    auto& offers = offers_->Data();
    // The list gains an entry for each purchase, repeats included, while the counter totals them:
    // buying "Starter" twice leaves two entries and adds 2 to its count.
    offers.PurchasedOfferIds.push_back(identifier);
    ++offers.PurchasedOfferCounts[identifier];
    offers_->ForceSave();
    GrantAll(LedgerRewards::FromLedger(row.ResolvedRewards), PackReason, transaction);
    for (const auto& box : row.ResolvedBoxContents) GrantAll(LedgerRewards::FromLedger(box), BoxReason, transaction);
}

// Both checks throw before anything is granted, so a row with unusable rewards leaves the balance
// untouched.
void PurchaseGranter::ApplyCurrencyPack(const PurchaseLedgerRow& row) {
    if (row.ResolvedRewards.empty()) throw std::logic_error("Currency pack row " + row.Id + " has no resolved reward");
    auto reward = LedgerRewards::FromLedger(row.ResolvedRewards.front());
    if (reward.Currency != Data::CurrencyType::Coins && reward.Currency != Data::CurrencyType::Gems)
        throw std::logic_error("Unsupported currency type " + Data::ToString(reward.Currency) + " on row " + row.Id);
    GrantAll({reward}, reward.Currency == Data::CurrencyType::Coins ? CoinPackReason : GemPackReason,
             row.TransactionId.value_or(""));
    // Fired after the grant, so that listeners refresh once the currency has been handed out.
    signals_->Fire(Shop::DynamicPackController::RefreshSignal{});
    signals_->Fire(Shop::RefreshOffersTabSignal{});
}

// Each reward has its own try block, so one that throws does not keep the rest from being granted.
// The exception goes no further than the log, and the caller gets no sign of it.
void PurchaseGranter::GrantAll(const std::vector<Data::RewardData>& rewards, const std::string& reason,
                               const std::string& transactionId) {
    for (const auto& reward : rewards) {
        if (Rewards::RandomRewardBoxResolver::IsBox(reward)) continue;  // its frozen contents follow
        try {
            signals_->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{reward, reason, transactionId, "", ""});
        } catch (const std::exception& e) {
            Log::Exception(e, "[PurchaseGranter] Skipped " + Data::ToString(reward.Type) + " reward '" + reward.Value +
                                  "' (" + reason + ", transaction " + transactionId + ")");
        }
    }
}

// Each path either passes onClosed to a window or calls it directly, so a caller waiting for it is
// not left hanging when there is nothing to show.
void PurchaseGranter::Present(const PurchaseLedgerRow& row, std::function<void()> onClosed) {
    signals_->Fire(Ui::SignalView::CloseViewSignal{Ui::ViewType::Of<Ui::MessageView>(), {}});
    if (row.Type == PendingPurchaseType::Milestone && views_) return PresentMilestone(row, std::move(onClosed));
    if (!views_) {
        if (onClosed) onClosed();
        return;
    }
    Ui::SignalView::ShowViewSignal signal;
    signal.ViewToShow = Ui::ViewType::Of<Rewards::MultiRewardView>();
    signal.OverlayClickClosesView = false;
    if (row.Type == PendingPurchaseType::Sku && !row.ResolvedRewards.empty()) {
        const auto reward = LedgerRewards::FromLedger(row.ResolvedRewards.front());
        auto data = std::make_shared<Rewards::MultiRewardView::DisplayOnlyData>();
        data->Title = Text("PURCHASE_SUCCESSFUL_TITLE");
        std::string icon;
        // The icon is optional: without the store service or the product's data, it stays empty
        // and the window is still shown with the amount.
        if (purchases_)
            if (auto definition = purchases_->GetPurchaseData(row.Sku)) icon = definition->Icon();
        const bool coins = reward.Currency == Data::CurrencyType::Coins;
        data->Items.push_back({icon, std::to_string(reward.Quantity) + " " + Text(coins ? CoinsTag : GemsTag)});
        data->TransactionId = row.TransactionId.value_or("");
        data->LedgerRowId = row.Id;
        data->OnClose = std::move(onClosed);
        signal.Data = data;
        views_->Invoke(std::move(signal));
        return;
    }
    // Rows of another kind, or packs without rewards, have nothing to display, so the purchase
    // counts as closed at once.
    if ((row.Type != PendingPurchaseType::Offer && row.Type != PendingPurchaseType::RollingOffer) ||
        row.ResolvedRewards.empty()) {
        if (onClosed) onClosed();
        return;
    }
    Rewards::RewardSet set;
    set.Rewards = DisplayOnly(LedgerRewards::FromLedger(row.ResolvedRewards));
    for (const auto& box : row.ResolvedBoxContents)
        set.ResolvedBoxContents.push_back(DisplayOnly(LedgerRewards::FromLedger(box)));
    set.HasResolvedBoxContents = true;
    // Collects the positions of shards within the reward list: gems, shard, coins, shard gives 1
    // and 3. The indexes refer to set.Rewards, so that list must not be reordered afterwards.
    for (std::size_t i = 0; i < set.Rewards.size(); ++i)
        if (set.Rewards[i].Type == Data::RewardType::CollectionShard) set.NewIndexes.push_back(static_cast<int>(i));
    set.HasNewIndexes = !set.NewIndexes.empty();
    set.Title = Text("PURCHASE_SUCCESS");
    set.Reason = PackReason;
    set.TransactionId = row.TransactionId.value_or("");
    auto data = std::make_shared<Rewards::MultiRewardView::DisplayAndRewardData>(std::move(set));
    data->LedgerRowId = row.Id;
    data->OnClose = std::move(onClosed);
    signal.Data = data;
    views_->Invoke(std::move(signal));
}

// ---- Premium tracks of an event pass ---------------------------------------------------------

PurchaseGranter::MilestoneIdentifier PurchaseGranter::ParseMilestoneIdentifier(const std::string& identifier) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = identifier.find('|', start)) != std::string::npos; start = at + 1)
        parts.push_back(identifier.substr(start, at - start));
    parts.push_back(identifier.substr(start));
    MilestoneIdentifier id;
    // Returns with an empty event name, which the callers treat as a row that names no event.
    if (parts.size() < 2) return id;
    id.EventName = parts[0];
    id.Deluxe = parts[1] == "Deluxe" || parts[1] == "1";
    id.HadVip = parts.size() > 2 && parts[2] == "HadVip";
    return id;
}

// HadVip matters only for Deluxe, where it separates an upgrade from a direct purchase; a Vip row
// gives the same reason either way.
std::string PurchaseGranter::MilestoneReason(const MilestoneIdentifier& id) {
    if (!id.Deluxe) return VipReason;
    return id.HadVip ? DeluxeUpgradeReason : DeluxeReason;
}

// An empty reward list still counts as resolved, since the track itself is part of the purchase;
// PresentMilestone has a window for that case.
bool PurchaseGranter::ResolveMilestone(PurchaseLedgerRow& row) {
    const auto id = ParseMilestoneIdentifier(row.Identifier.value_or(""));
    const auto goods = tracks_ && !id.EventName.empty() ? tracks_->Resolve(id.EventName, id.Deluxe) : std::nullopt;
    if (!goods) {
        Log::Error("[PurchaseGranter] No milestone event found for ledger row " + row.Id + " ('" +
                   row.Identifier.value_or("") + "')");
        return false;
    }
    // Rewritten in full form, with the Vip state taken from the pass and not from the incoming
    // text. "Spring|1" for a player who holds Vip becomes "Spring|Deluxe|HadVip". Freezing it here
    // lets ApplyMilestone and PresentMilestone agree on the reason even after ownership has
    // changed.
    row.Identifier = id.EventName + "|" + (id.Deluxe ? "Deluxe" : "Vip") + "|" + (goods->HadVip ? "HadVip" : "NoVip");
    row.ResolvedRewards = LedgerRewards::ToLedger(goods->Rewards);
    row.ResolvedBoxContents.clear();
    return true;
}

// The event name and the pass are checked before anything changes, so a throw from either check
// leaves ownership and rewards as they were.
void PurchaseGranter::ApplyMilestone(const PurchaseLedgerRow& row) {
    const auto id = ParseMilestoneIdentifier(row.Identifier.value_or(""));
    if (id.EventName.empty())
        throw std::logic_error("Milestone row " + row.Id + " has no event name in its identifier");
    if (!tracks_) throw std::logic_error("Milestone row " + row.Id + " cannot be applied without the event pass");
    // The entries first (saved at once), then the bonus: both are one step of the pipeline,
    // which marks the row applied right after.
    tracks_->ApplyOwnership(id.EventName, id.Deluxe);
    GrantAll(LedgerRewards::FromLedger(row.ResolvedRewards), MilestoneReason(id), row.TransactionId.value_or(""));
}

void PurchaseGranter::PresentMilestone(const PurchaseLedgerRow& row, std::function<void()> onClosed) {
    const auto id = ParseMilestoneIdentifier(row.Identifier.value_or(""));
    auto rewards = DisplayOnly(LedgerRewards::FromLedger(row.ResolvedRewards));
    const auto looks = tracks_ && !id.EventName.empty() ? tracks_->Looks(id.EventName) : std::nullopt;
    const std::string transaction = row.TransactionId.value_or("");
    // Holds copies of all it shows, because the unlock window may call it after this method has
    // returned and the row reference is gone. It also keeps a plain pointer to the granter, which
    // must still exist at that time. Copying onClosed leaves the original usable for the branch
    // below.
    auto showRewards = [this, rowId = row.Id, rewards, reason = MilestoneReason(id), transaction,
                        onClosed](std::string title) {
        Ui::SignalView::ShowViewSignal signal;
        signal.ViewToShow = Ui::ViewType::Of<Rewards::MultiRewardView>();
        signal.OverlayClickClosesView = false;
        Rewards::RewardSet set;
        set.Rewards = rewards;
        set.Title = std::move(title);
        set.Reason = reason;
        set.TransactionId = transaction;
        auto data = std::make_shared<Rewards::MultiRewardView::DisplayAndRewardData>(std::move(set));
        data->LedgerRowId = rowId;
        data->OnClose = onClosed;
        signal.Data = data;
        views_->Invoke(std::move(signal));
    };
    // A track without immediate rewards would give an empty window, so the pass itself is shown as
    // the single item, with its icon if the event's looks are known.
    if (rewards.empty()) {
        Ui::SignalView::ShowViewSignal signal;
        signal.ViewToShow = Ui::ViewType::Of<Rewards::MultiRewardView>();
        signal.OverlayClickClosesView = false;
        auto data = std::make_shared<Rewards::MultiRewardView::DisplayOnlyData>();
        data->Title = Text("PURCHASE_SUCCESSFUL_TITLE");
        data->Items.push_back({looks ? looks->PremiumTrackIcon : std::string(), Text("PREMIUM_PASS")});
        data->TransactionId = transaction;
        data->LedgerRowId = row.Id;
        data->OnClose = std::move(onClosed);
        signal.Data = data;
        views_->Invoke(std::move(signal));
        return;
    }
    // The unlock window goes first and opens the reward window through the callback. When it
    // returns false, or the event has no looks, the rewards are shown directly. Looks can be
    // present only if tracks_ is set, so the pointer needs no test of its own.
    if (looks && tracks_->ShowUnlockWindow(id.EventName, id.Deluxe, id.HadVip, rewards,
                                           [showRewards] { showRewards(std::string()); }))
        return;
    showRewards(Text("PURCHASE_SUCCESSFUL_TITLE"));
}

}  // namespace Pebblefen::Purchases
