/*
 * Keeps a reward list per order, by unique id, and brings it up to date in place each time it is
 * asked for. Each kind of reward has its own condition: it is added when the condition holds and
 * erased when it no longer does. Some kinds keep the amount they were added with, others are
 * rewritten on each request. The list is dropped when the order is filled. Item rewards are
 * granted from the same list through the ledger, under a claim key made from the order's id.
 */
#include "orders/OrderRewards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/CheckedRound.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/CardPackEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/TaskState.h"
#include "orders/DuelPointRewards.h"
#include "orders/ICosmeticEventRecords.h"
#include "orders/IOrderEventRewards.h"
#include "orders/IOrderRewardsSettings.h"
#include "orders/IStoryEvents.h"
#include "orders/OrderSignals.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Orders {

namespace {

// These tests tell the kinds apart inside one list. Each step of GetRewards erases or updates by
// its own test, so a test that also matched another kind would remove that kind's rewards too.
bool IsCoins(const Data::RewardData& r) {
    return r.Type == Data::RewardType::Currency && r.Currency == Data::CurrencyType::Coins;
}
// Recognises the gift by its value; the level is not compared.
bool IsGift(const Data::RewardData& r) {
    return r.Type == Data::RewardType::Tile && r.Value == OrderRewards::SocialGiftValue;
}
bool IsCardPack(const Data::RewardData& r) { return r.Type == Data::RewardType::CardPack; }
bool IsPassPoints(const Data::RewardData& r) {
    return r.Type == Data::RewardType::Currency && r.Currency == Data::CurrencyType::PassPoints;
}
bool IsOrderPoints(const Data::RewardData& r) {
    return r.Type == Data::RewardType::Currency && r.Currency == Data::CurrencyType::OrderPoints;
}
bool IsCosmeticPoints(const Data::RewardData& r) {
    return r.Type == Data::RewardType::Currency && r.Currency == Data::CurrencyType::CosmeticProgressionPoints;
}
bool IsEndgamePoints(const Data::RewardData& r) {
    return r.Type == Data::RewardType::Currency && r.Currency == Data::CurrencyType::EndgamePoints;
}
bool IsThriftPoints(const Data::RewardData& r) {
    return r.Type == Data::RewardType::Currency && r.Currency == Data::CurrencyType::ThriftShopPoints;
}
bool IsDuelPoints(const Data::RewardData& r) {
    return r.Type == Data::RewardType::Currency && r.Currency == Data::CurrencyType::DuelPoints;
}

// Rounds up, so 12.5 gives 13. Results that are negative, not finite or too large give 0, because
// converting them to int would be undefined. The largest int becomes 2147483648 as a float, which
// is why the comparison is >= and not >.
int CeilToInt(float product) {
    if (!std::isfinite(product)) return 0;
    const float up = std::ceil(product);
    if (up < 0.0f || up >= static_cast<float>(std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(up);
}

// Adds the reward when none of its kind is there, or sets the one there to it (its name and
// amount follow every request); removes every one of its kind when it does not apply.
template <class Is>
void KeepUpdated(std::vector<Data::RewardData>& list, bool applies, Is is, const Data::RewardData& reward) {
    if (!applies) {
        std::erase_if(list, is);
        return;
    }
    // Only the first match is updated, and it keeps its place in the list and its other fields.
    auto it = std::find_if(list.begin(), list.end(), is);
    if (it == list.end()) {
        list.push_back(reward);
    } else {
        it->Name = reward.Name;
        it->Value = reward.Value;
    }
}

// Value is text, so the amount is written as a decimal string.
Data::RewardData Points(Data::CurrencyType currency, const char* name, int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = currency;
    r.Name = name;
    r.Value = std::to_string(amount);
    return r;
}

// Adds the reward when none of its kind is there (applies) or removes every one of its kind.
template <class Is>
void Keep(std::vector<Data::RewardData>& list, bool applies, Is is, const Data::RewardData& reward) {
    // A reward already there keeps its old amount: a list made with 50 coins still says 50 if the
    // same order id is later asked about with 60.
    const bool present = std::any_of(list.begin(), list.end(), is);
    if (!applies) {
        std::erase_if(list, is);
        return;
    }
    if (!present) list.push_back(reward);
}

}  // namespace

OrderRewards::OrderRewards(std::shared_ptr<Di::SignalBus> signals,
                           std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                           std::shared_ptr<Framework::Data::ISaveManager<Data::CardPackEventState>> cardPackEvent,
                           std::shared_ptr<Rewards::RewardLedger> ledger, Di::Optional<IStoryEvents> storyEvents,
                           Di::Optional<IOrderEventRewards> eventRewards,
                           Di::Optional<ICosmeticEventRecords> cosmeticEvents,
                           Di::Optional<Framework::Data::ISaveManager<Data::BonusButtonEventState>> bonusButton,
                           Di::Optional<IOrderRewardsSettings> settings,
                           Di::Optional<Framework::Data::ISaveManager<Data::EndgameEventState>> endgame,
                           Di::Optional<DuelPointRewards> duelPoints)
    : signals_(std::move(signals)),
      tasks_(std::move(tasks)),
      cardPackEvent_(std::move(cardPackEvent)),
      ledger_(std::move(ledger)),
      storyEvents_(std::move(storyEvents)),
      eventRewards_(std::move(eventRewards)),
      cosmeticEvents_(std::move(cosmeticEvents)),
      bonusButton_(std::move(bonusButton)),
      settings_(std::move(settings)),
      endgame_(std::move(endgame)),
      duelPoints_(std::move(duelPoints)) {
    // The handler captures this, so the subscription kept in filled_ must not outlive the object.
    // Once an order is filled, asking for its rewards again builds a new list from the conditions
    // of that moment.
    filled_ = signals_->Subscribe<FillOrderSignal>(
        [this](const FillOrderSignal& s) { RemoveOrder(s.OrderData.Order.UniqueId); });
}

// Has to carry the value IsGift looks for; otherwise GetRewards would add another gift on each
// request.
Data::RewardData OrderRewards::SocialGiftReward() {
    Data::RewardData gift;
    gift.Type = Data::RewardType::Tile;
    gift.Value = SocialGiftValue;
    gift.Level = 0;
    return gift;
}

bool OrderRewards::PaysCoins() const {
    // Without the story data the story is taken to go on.
    return !storyEvents_ || !storyEvents_->IsStoryDone();
}

// An instance that is set but empty counts as no event.
bool OrderRewards::IsCardPackEventActive() const {
    const auto& instance = cardPackEvent_->Data().ActiveEventInstance;
    return instance && !instance->empty();
}

int OrderRewards::ScaledPoints(float multiplier, int goldReward) {
    return CeilToInt(multiplier * static_cast<float>(goldReward));
}

// The bonus is a fraction added on top, and rounding comes last: multiplier 0.5, 100 gold and a
// bonus of 0.25 give 50 * 1.25 = 62.5, so 63.
int OrderRewards::CosmeticPoints(float multiplier, int goldReward, std::optional<float> bonus) {
    const float base = multiplier * static_cast<float>(goldReward);
    return CeilToInt(bonus ? base * (*bonus + 1.0f) : base);
}

// The product is rounded to float before it is widened. For 0.55f and 100 that gives exactly 55,
// while a product taken in double would lie slightly above 55 and could round up to one point
// more.
std::optional<int> OrderRewards::EndgamePoints(float multiplier, int goldReward) {
    return Board::RoundUp(static_cast<double>(multiplier * static_cast<float>(goldReward)));
}

std::optional<int> OrderRewards::EndgamePoints(int goldReward) const {
    // No value means no reward of this kind, which is different from a reward of 0 points.
    if (!endgame_ || !endgame_->Data().IsActive()) return std::nullopt;
    return EndgamePoints(settings_ ? settings_->EndgamePointMultiplier() : 0.55f, goldReward);
}

bool OrderRewards::IsBonusButtonActive() const {
    if (!bonusButton_) return false;
    const auto& instance = bonusButton_->Data().ActiveEventInstance;
    return instance && !instance->empty();
}

const std::vector<Data::RewardData>& OrderRewards::GetRewards(const Data::MerchantOrderData& order) {
    // The first request creates an empty list, and the steps below edit it in place. The caller
    // gets a reference to this cached list: the next request for the same order may change it, and
    // RemoveOrder destroys it.
    auto& list = rewardsCache_[order.UniqueId];

    Data::RewardData coins;
    coins.Type = Data::RewardType::Currency;
    coins.Currency = Data::CurrencyType::Coins;
    coins.Name = std::to_string(order.GoldReward) + " Gold";
    coins.Value = std::to_string(order.GoldReward);
    Keep(list, PaysCoins(), IsCoins, coins);

    Keep(list, order.IsSocial, IsGift, SocialGiftReward());

    // The season pass's points, set again on every request (a deluxe track bought meanwhile adds).
    const auto pass = eventRewards_ ? eventRewards_->SeasonPassPointsReward(order.PassPoints) : std::nullopt;
    // Updated in place when present, so the amount changes without the reward moving in the list.
    if (!pass) {
        std::erase_if(list, IsPassPoints);
    } else if (auto it = std::find_if(list.begin(), list.end(), IsPassPoints); it != list.end()) {
        it->Value = pass->Value;
        it->Name = pass->Name;
    } else {
        list.push_back(*pass);
    }

    // The end-of-content event's points, added once while it runs.
    const std::optional<int> endgame = EndgamePoints(order.GoldReward);
    // The 0 stands in only to build the object; without a value Keep erases this kind and does not
    // add it.
    Data::RewardData endgamePoints = Points(Data::CurrencyType::EndgamePoints, "", endgame.value_or(0));
    endgamePoints.Name = std::to_string(endgame.value_or(0)) + " Points";
    Keep(list, endgame.has_value(), IsEndgamePoints, endgamePoints);

    // Added once and then left alone, like the coins; the empty reward is never added, because it
    // is passed only when the condition is false.
    const auto points = eventRewards_ ? eventRewards_->RewardTrackPointsReward(order.GoldReward) : std::nullopt;
    Keep(list, points.has_value(), IsOrderPoints, points.value_or(Data::RewardData{}));

    // The reward-track tiles apply only while their event runs with milestones left: then a list
    // that holds the event's tile reward keeps it as it is, and one without gets it. Every other
    // item reward but the gift goes (card packs are rewards of their own kind).
    const auto tiles = eventRewards_ ? eventRewards_->RewardTrackTileReward(order.GoldReward) : std::nullopt;
    const auto isEventTile = [&tiles](const Data::RewardData& r) {
        return tiles && r.Type == Data::RewardType::Tile && r.Value == tiles->Value;
    };
    // Erasing comes before adding, so when the event's tile changes from one value to another, the
    // old one goes and the new one is appended in the same request. Only values are compared: an
    // entry with the same value but another level stays.
    std::erase_if(list, [&isEventTile](const Data::RewardData& r) {
        return r.Type == Data::RewardType::Tile && !IsGift(r) && !isEventTile(r);
    });
    if (tiles && std::none_of(list.begin(), list.end(), isEventTile)) list.push_back(*tiles);

    // The order's packs go in together. One pack already in the list means they were added before,
    // so repeated requests do not double them.
    const bool packs = IsCardPackEventActive() && !order.CardPackRewards.empty();
    if (!packs) {
        std::erase_if(list, IsCardPack);
    } else if (std::none_of(list.begin(), list.end(), IsCardPack)) {
        list.insert(list.end(), order.CardPackRewards.begin(), order.CardPackRewards.end());
    }

    // The cosmetic events pay only orders that take part in them, and only with their settings.
    const bool cosmeticOrder = order.IsCosmeticRewardsAvailable && settings_ && cosmeticEvents_;
    // The order of the conditions matters: cosmeticOrder has checked that the settings and the
    // event records exist before they are used here and below.
    const bool cosmetic = cosmeticOrder && cosmeticEvents_->IsCosmeticProgressionActive();
    int cosmeticPoints = 0;
    if (cosmetic) {
        const std::optional<float> bonus =
            IsBonusButtonActive() ? std::optional<float>(settings_->BonusButtonEventPercentage()) : std::nullopt;
        cosmeticPoints = CosmeticPoints(settings_->CosmeticProgressionPointMultiplier(), order.GoldReward, bonus);
    }
    // Applies while the event is active, even if the amount came out as 0; the list then holds a
    // reward worth "0".
    KeepUpdated(list, cosmetic, IsCosmeticPoints,
                Points(Data::CurrencyType::CosmeticProgressionPoints, "Cosmetic Points", cosmeticPoints));

    // The event being active is not enough: the settings must also name this exact currency. The
    // button bonus does not enter into these points.
    const bool thrift =
        cosmeticOrder && cosmeticEvents_->IsThriftShopActive() && settings_->ThriftShopCurrency() == "ThriftShopPoints";
    const int thriftPoints = thrift ? ScaledPoints(settings_->ThriftShopPointMultiplier(), order.GoldReward) : 0;
    KeepUpdated(list, thrift, IsThriftPoints,
                Points(Data::CurrencyType::ThriftShopPoints, "Thrift Shop Points", thriftPoints));

    // Duel points while a duel is being raced.
    const auto duel = duelPoints_ ? duelPoints_->RewardFor(order.GoldReward) : std::nullopt;
    // Rewritten on each request and erased once no reward is offered.
    KeepUpdated(list, duel.has_value(), IsDuelPoints, duel.value_or(Data::RewardData{}));
    return list;
}

void OrderRewards::RemoveOrder(const std::string& uniqueId) { rewardsCache_.erase(uniqueId); }

// Depends on the id alone, so the check and the grant below refer to the same claim.
std::string OrderRewards::ItemRewardsClaimKey(const std::string& uniqueId) {
    return *Rewards::RewardClaimKeys::Key("order", uniqueId);
}

std::vector<Data::RewardData> OrderRewards::ItemRewards(const std::vector<Data::RewardData>& rewards) {
    std::vector<Data::RewardData> items;
    for (const auto& r : rewards)
        if (r.IsTile()) items.push_back(r);
    return items;
}

// Asks the ledger and not the cached list, so the answer still holds after the list was dropped.
bool OrderRewards::AreItemRewardsGranted(const std::string& uniqueId) const {
    return ledger_->HasClaim(ItemRewardsClaimKey(uniqueId));
}

bool OrderRewards::GrantItemRewards(const Data::MerchantOrderData& order) {
    // Brings the list up to date first, so the items granted are those that apply now. They are
    // copied out, and the grant does not depend on the cached list staying in place.
    auto items = ItemRewards(GetRewards(order));
    if (items.empty()) return false;
    Rewards::RewardSet set;
    set.TitleKey = ItemRewardsTitleKey;
    set.Reason = ItemRewardsReason;
    set.Rewards = std::move(items);
    // False can mean that there were no item rewards or that the ledger answered false;
    // AreItemRewardsGranted tells whether the claim exists.
    return ledger_->Grant(set, {ItemRewardsClaimKey(order.UniqueId)});
}

}  // namespace Pebblefen::Orders
