/*
 * Keeps and presents the player's reward history. On the write side, grants, board events and
 * support gifts are filtered and appended to log_ through Add, which stores a source key and
 * reward data rather than finished text. On the read side, GetItems turns log entries, delivered
 * ledger rows and store purchases into titled items, so the wording is chosen at read time. Both
 * sides share one rule: a grant that matches a pending ledger row is not logged, because that row
 * yields the item itself once delivered.
 */
#include "rewards/RewardHistory.h"

#include <algorithm>
#include <array>
#include <exception>
#include <regex>

#include "core/ILocalizedTextProvider.h"
#include "data/records/RewardLedgerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "rewards/IPurchaseHistory.h"
#include "rewards/LedgerRewards.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Rewards {

using Data::RewardHistoryEntry;
using Data::RewardHistoryState;
using Data::RewardLedgerRow;

namespace {

// SourceFor reaches this table after its drop, shop, event and tip-jar checks; a match here is
// stored under the reason's own text, and a reason found nowhere is not recorded.
constexpr std::array<std::string_view, 10> kRecordedReasons = {
    "ShopPurchase",        "Tip Jar",     "DailyChallengeReward", "LevelUp",     "CommunityEvent", "EndgameEvent",
    "RankedEventRecovery", "WelcomeBack", "AreaReward",           "SurveyReward"};
// Tested before the event id, so a "GoldTile" grant made during an event stays out of the log too.
constexpr std::array<std::string_view, 11> kDroppedReasons = {
    "FillOrder", "OrderServed",          "GoldTile", "EnergyTile",    "GemTile",       "RandomRewardBox",
    "OpenPack",  "OpenPackNoCollection", "PackItem", "RemoteCommand", "TutorialAction"};
// Deliberately a shorter list than kDroppedReasons: an "OrderServed" grant is not logged directly,
// yet a delivered ledger row with that reason does appear.
constexpr std::array<std::string_view, 1> kDroppedLedgerReasons = {"TutorialAction"};
constexpr std::array<std::string_view, 2> kPackOpenReasons = {"OpenPack", "OpenPackNoCollection"};
// Written by SourceFor and FromRewardLedger and cut off again by SourceName, so all three must
// agree on it.
constexpr std::string_view kEventSourcePrefix = "Event:";

struct ReasonSource {
    std::string_view reason;
    std::string_view source;
};
// Turns a ledger reason into the key SourceName looks up: "Tip Jar" gives "TipJar", then
// "REWARD_HISTORY_SOURCE_TipJar". A reason without a row here leaves the origin empty, and the
// item gets the plain "received" title.
constexpr std::array<ReasonSource, 13> kLedgerReasonSources = {{{"WelcomeBack", "WelcomeBack"},
                                                                {"LevelUp", "LevelUp"},
                                                                {"SurveyReward", "Survey"},
                                                                {"OrderServed", "Order"},
                                                                {"BuyEnergy", "Energy"},
                                                                {"FillOrder", "OrderFill"},
                                                                {"WatchAdEnergy", "Ad"},
                                                                {"Tip Jar", "TipJar"},
                                                                {"TaskReward", "Level"},
                                                                {"ShopPurchase", "Shop"},
                                                                {"AreaReward", "Area"},
                                                                {"FortuneShop", "FortuneShop"},
                                                                {"AchievementClaimed", "Achievement"}}};

template <std::size_t N>
bool In(const std::array<std::string_view, N>& table, std::string_view text) {
    return std::find(table.begin(), table.end(), text) != table.end();
}

// Removes anything between angle brackets, then trims: " <b>Gold</b> " becomes "Gold". Text made
// of nothing but tags and blanks comes back empty, which the callers of Localize treat as no text.
std::string StripMarkup(const std::string& text) {
    static const std::regex kRichText("<[^>]+>");
    std::string out = std::regex_replace(text, kRichText, "");
    const auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // The early return above guarantees a non-blank character, so the last position is valid too.
    // For " Gold " first is 1 and last is 4, giving 4 characters.
    return out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsTracked(const Data::RewardData& reward) {
    Data::TileType type{};
    return reward.IsTile() && Data::TryParse(reward.Value, type) && Data::TileTypeExtensions::IsHistoryTracked(type);
}

}  // namespace

// info, texts and purchases may be null and are tested before use; log, ledger and clock are
// dereferenced unchecked and must be supplied.
RewardHistory::RewardHistory(std::shared_ptr<Framework::Data::ISaveManager<RewardHistoryState>> log,
                             std::shared_ptr<Framework::Data::ISaveManager<Data::RewardLedgerState>> ledger,
                             std::shared_ptr<Engine::IClock> clock, std::shared_ptr<RewardInfo> info,
                             std::shared_ptr<Core::ILocalizedTextProvider> texts,
                             Di::Optional<IPurchaseHistory> purchases)
    : log_(std::move(log)),
      ledger_(std::move(ledger)),
      clock_(std::move(clock)),
      info_(std::move(info)),
      texts_(std::move(texts)),
      purchases_(purchases.Shared()) {}

// The order of the checks decides the result: "LevelUp" with event id "e1" gives "Event:e1",
// without one it gives "LevelUp".
std::string RewardHistory::SourceFor(const Data::RewardData& reward, std::string_view reason,
                                     std::string_view eventId) {
    if (In(kDroppedReasons, reason) || reason.starts_with("Debug")) return {};
    // Decided before the event id is looked at, so a purchase is "Shop" or nothing. FromHistory
    // depends on this exact word to choose the "bought" title.
    if (reason == "ShopPurchase") return IsTracked(reward) ? "Shop" : "";
    if (!eventId.empty()) return std::string(kEventSourcePrefix) + std::string(eventId);
    if (reason == "Tip Jar") return "TipJar";
    if (In(kRecordedReasons, reason)) return std::string(reason);
    return {};
}

// Matches the id against both the row's transaction id and its own id. Only pending rows count, so
// the check has to run before the row is marked delivered; afterwards the same id no longer
// matches.
bool RewardHistory::IsLedgerGrant(std::string_view transactionId) const {
    // Without this, an empty id would match any pending row whose own TransactionId is empty.
    if (transactionId.empty() || transactionId == "None") return false;
    for (const auto& row : ledger_->Data().Rows)
        if (row.IsPending() && (row.TransactionId == transactionId || row.Id == transactionId)) return true;
    return false;
}

void RewardHistory::RecordGrant(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                                std::string_view eventId) {
    // Covers the ledger scan, the conversion and the write alike, so a std::exception from any of
    // them ends up in the log instead of in the granting code.
    try {
        if (IsLedgerGrant(transactionId)) return;
        const std::string source = SourceFor(reward, reason, eventId);
        if (!source.empty()) Add(RewardHistoryKind::Received, source, reward);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[RewardHistory] RecordGrant");
    }
}

// Dresses the tile up as a reward so that board events share the log format of grants. The type is
// stored by name, and the kind alone tells FromHistory which title to use.
void RewardHistory::RecordTile(RewardHistoryKind kind, Data::TileType type, int level) {
    if (!Data::TileTypeExtensions::IsHistoryTracked(type)) return;
    Data::RewardData reward;
    reward.Type = Data::RewardType::Tile;
    reward.Value = Data::ToString(type);
    reward.Level = level;
    Add(kind, "Board", reward);
}

// Skips the reason and tracking filters: a gift is recorded whatever its reward type.
void RewardHistory::RecordSupportGift(const Data::RewardData& reward) {
    Add(RewardHistoryKind::SupportGift, "Support", reward);
}

// The single point where log_ is changed. ToLedger here must stay the counterpart of FromLedger in
// FromHistory. The time is rounded down to the millisecond, so an entry is never stamped later
// than the clock reading, and the save is requested after the entry is in place.
void RewardHistory::Add(RewardHistoryKind kind, const std::string& source, const Data::RewardData& reward) {
    log_->Data().Add(kind, source, LedgerRewards::ToLedger(reward),
                     std::chrono::floor<std::chrono::milliseconds>(clock_->UtcNow()));
    log_->RequestSave();
}

// An entry exactly MaxAge old is still included; anything older is left out of the result but not
// deleted here.
std::vector<RewardHistoryItem> RewardHistory::GetItems(SaveTime nowUtc) const {
    const SaveTime cutoff = nowUtc - RewardHistoryState::MaxAge;
    std::vector<RewardHistoryItem> items;
    // Runs one build in its own try block and appends its items after it has returned. A record
    // that throws is logged and adds nothing, while the records around it still show.
    auto take = [&](auto&& build, const char* what) {
        try {
            auto built = build();
            items.insert(items.end(), std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
        } catch (const std::exception& e) {
            Engine::Log::Exception(e, std::string("[RewardHistory] ") + what);
        }
    };
    for (const auto& entry : log_->Data().Entries)
        if (entry.Utc >= cutoff) take([&] { return FromHistory(entry); }, "history entry");
    for (const auto& row : ledger_->Data().Rows)
        if (!row.IsPending() && row.DeliveredUtc >= cutoff) take([&] { return FromRewardLedger(row); }, "ledger row");
    // All purchases are built in a single call, so an exception among them drops the whole group
    // but keeps the log and ledger items.
    if (purchases_)
        take(
            [&] {
                std::vector<RewardHistoryItem> bought;
                for (const auto& purchase : purchases_->DeliveredPurchases()) {
                    // The rewards must not be empty, because front() is taken next.
                    if (purchase.DeliveredUtc < cutoff || purchase.Rewards.empty()) continue;
                    const Data::RewardData& first = purchase.Rewards.front();
                    bought.push_back({purchase.DeliveredUtc,
                                      Localize(purchase.Bought ? "REWARD_HISTORY_PURCHASED" : "REWARD_HISTORY_OFFER"),
                                      Describe(purchase.Rewards),
                                      first,
                                      true,
                                      {},
                                      purchase.Rewards});
                }
                return bought;
            },
            "store purchase");
    // Newest first; the view's day headings rely on this order. Items with equal times keep the
    // order they were added in: log entries, ledger rows, purchases.
    std::stable_sort(items.begin(), items.end(),
                     [](const RewardHistoryItem& a, const RewardHistoryItem& b) { return a.Utc > b.Utc; });
    return items;
}

// Returns no item or one, as a vector so that it fits the same take helper as the ledger rows.
std::vector<RewardHistoryItem> RewardHistory::FromHistory(const RewardHistoryEntry& entry) const {
    const std::vector<Data::RewardData> rewards = LedgerRewards::FromLedger(entry.Rewards);
    if (rewards.empty()) return {};
    const Data::RewardData& first = rewards.front();
    // Starts with just the first reward. Kinds that name it in the title leave it so, with an
    // empty Detail; kinds that list their rewards overwrite Detail and Rewards.
    RewardHistoryItem item{entry.Utc, {}, {}, first, true, {}, {first}};
    switch (entry.Kind) {
        case RewardHistoryKind::Opened: item.Title = Format("REWARD_HISTORY_OPENED", RewardName(first)); break;
        case RewardHistoryKind::MergedInto: item.Title = Format("REWARD_HISTORY_MERGED", RewardName(first)); break;
        case RewardHistoryKind::Sold: item.Title = Format("REWARD_HISTORY_SOLD", RewardName(first)); break;
        case RewardHistoryKind::SupportGift:
            item.Title = Localize("REWARD_HISTORY_SUPPORT_GIFT");
            item.Detail = Describe(rewards);
            item.Rewards = rewards;
            break;
        case RewardHistoryKind::Received:
            if (entry.Source == "Shop") {
                item.Title = Format("REWARD_HISTORY_BOUGHT", RewardName(first));
            } else {
                item.Title = Format("REWARD_HISTORY_RECEIVED_FROM", SourceName(entry.Source));
                item.Detail = Describe(rewards);
                item.Rewards = rewards;
            }
            break;
    }
    return {std::move(item)};
}

// A pack-opening row gives at most one item. Any other row gives one item for its rewards if at
// least one is not a box, plus one for each box.
std::vector<RewardHistoryItem> RewardHistory::FromRewardLedger(const RewardLedgerRow& row) const {
    const std::string& reason = row.Reason;
    if (In(kDroppedLedgerReasons, reason) || reason.starts_with("Debug")) return {};
    const std::vector<Data::RewardData> rewards = LedgerRewards::FromLedger(row.Rewards);
    if (rewards.empty()) return {};
    std::string origin;
    // An event id takes precedence over the reason when naming the origin.
    if (!row.EventId.empty()) {
        origin = SourceName(std::string(kEventSourcePrefix) + row.EventId);
    } else {
        for (const auto& mapping : kLedgerReasonSources)
            if (mapping.reason == reason) origin = SourceName(std::string(mapping.source));
    }
    auto mark = [&](const std::string& title) {
        return row.Recovered ? Format("REWARD_HISTORY_RECOVERED", title) : title;
    };

    std::vector<RewardHistoryItem> out;
    // Shows the packs that were opened, not the rewards that came out of them.
    if (In(kPackOpenReasons, reason)) {
        std::vector<std::string> containers;
        if (row.ContainerTile) containers.push_back(*row.ContainerTile);
        if (row.ExtraContainerTiles)
            containers.insert(containers.end(), row.ExtraContainerTiles->begin(), row.ExtraContainerTiles->end());
        // Equal packs are merged by type and level. For packs A, A, B the groups are A with
        // quantity 2 and B with 1, and parsed is 3, so the title counts 3 packs and the detail
        // reads "A x2, B".
        std::vector<Data::RewardData> groups;
        int parsed = 0;
        for (const auto& text : containers) {
            Data::TileType type{};
            int level = 0;
            if (!RewardLedger::TryParseContainerTile(text, type, level)) continue;
            ++parsed;
            auto same = std::find_if(groups.begin(), groups.end(), [&](const Data::RewardData& g) {
                return g.Value == Data::ToString(type) && g.Level == level;
            });
            if (same != groups.end()) {
                ++same->Quantity;
                continue;
            }
            Data::RewardData group;
            group.Type = Data::RewardType::CardPack;
            group.Value = Data::ToString(type);
            group.Level = level;
            group.Quantity = 1;
            groups.push_back(group);
        }
        // Reached when no container text could be parsed; front() below needs at least one group.
        if (groups.empty()) return {};
        RewardHistoryItem item{row.DeliveredUtc, {}, {}, groups.front(), true, {}, groups};
        // Tests the number of packs, not of groups: two equal packs form one group but still take
        // the plural title.
        if (parsed == 1) {
            item.Title = mark(Format("REWARD_HISTORY_OPENED", RewardName(groups.front())));
        } else {
            item.Title = mark(Format("REWARD_HISTORY_OPENED_PACKS", std::to_string(parsed)));
            item.Detail = Describe(groups);
        }
        out.push_back(std::move(item));
        return out;
    }
    const bool anyPlain = std::any_of(rewards.begin(), rewards.end(),
                                      [](const Data::RewardData& r) { return !RandomRewardBoxResolver::IsBox(r); });
    if (anyPlain) {
        const std::string title =
            origin.empty() ? Localize("REWARD_HISTORY_RECEIVED") : Format("REWARD_HISTORY_RECEIVED_FROM", origin);
        out.push_back({row.DeliveredUtc, mark(title), Describe(rewards), rewards.front(), true, {}, rewards});
    }
    // The "recovered" wording appears on the plain item when there is one, and on the box items
    // only when there is none, hence !anyPlain.
    OpenedBoxItems(rewards, row, row.DeliveredUtc, origin, !anyPlain, out);
    return out;
}

void RewardHistory::OpenedBoxItems(const std::vector<Data::RewardData>& rewards, const RewardLedgerRow& row,
                                   SaveTime when, const std::string& origin, bool decorate,
                                   std::vector<RewardHistoryItem>& out) const {
    // Counts boxes, not rewards, because ResolvedBoxContents has one entry per box. For rewards
    // plain, box, box the contents used are 0 and 1.
    int box = 0;
    for (const auto& reward : rewards) {
        if (!RandomRewardBoxResolver::IsBox(reward)) continue;
        std::vector<Data::RewardData> contents;
        // A box with no stored contents still gets its item, with an empty detail.
        if (static_cast<std::size_t>(box) < row.ResolvedBoxContents.size())
            contents = LedgerRewards::FromLedger(row.ResolvedBoxContents[static_cast<std::size_t>(box)]);
        std::string title = Format("REWARD_HISTORY_OPENED", RewardName(reward));
        if (decorate && row.Recovered) title = Format("REWARD_HISTORY_RECOVERED", title);
        // The added milliseconds fix the order after sorting: with the row at t, the boxes get t+1
        // and t+2, so the second box stands above the first and both above the plain item.
        out.push_back(
            {when + std::chrono::milliseconds(box + 1), title, Describe(contents), reward, true, origin, contents});
        ++box;
    }
}

std::string RewardHistory::Localize(std::string_view key) const {
    if (key.empty()) return {};
    const std::string text = texts_ ? texts_->GetLocalString(key) : "$" + std::string(key) + "$";
    // A text still wrapped in dollar signs, such as "$KEY$", counts as missing, and the line above
    // builds that same form when there is no provider. The size test keeps a lone "$" from
    // matching itself at both ends.
    if (text.empty() || (text.size() >= 2 && text.front() == '$' && text.back() == '$')) return {};
    return StripMarkup(text);
}

std::string RewardHistory::Format(std::string_view key, const std::string& argument) const {
    if (!texts_) return std::string(key) + " " + argument;
    return texts_->GetFormattedLocalString(key, argument);
}

// Tries the name tag, the reward's own name, a text for its type and finally the raw value. An
// exception from the tag lookup is swallowed so that the later choices still get their turn.
std::string RewardHistory::RewardName(const Data::RewardData& reward) const {
    if (info_) {
        try {
            if (auto name = Localize(info_->GetRewardNameTag(reward)); !name.empty()) return name;
        } catch (const std::exception&) {
        }
    }
    if (!reward.Name.empty()) return reward.Name;
    if (auto name = Localize("REWARD_HISTORY_TYPE_" + ToString(reward.Type)); !name.empty()) return name;
    // Xp ends in a fixed word because RewardLine puts the value in front: value "50" reads "50
    // XP", whereas returning the value would leave a bare "50".
    if (reward.Type != Data::RewardType::Xp) return reward.Value;
    return "XP";
}

// Tiles and packs show a count from 2 upwards, as in "Name x3"; the types in the first group show
// the name alone; the rest put the value before the name.
std::string RewardHistory::RewardLine(const Data::RewardData& reward) const {
    const std::string name = RewardName(reward);
    switch (reward.Type) {
        case Data::RewardType::BuildingUpgrade:
        case Data::RewardType::Decoration:
        case Data::RewardType::CollectionShard:
        case Data::RewardType::Cosmetic: return name;
        case Data::RewardType::Tile:
        case Data::RewardType::CardPack:
            return reward.Quantity < 2 ? name : name + " x" + std::to_string(reward.Quantity);
        default:
            if (reward.Value.empty()) return name;
            // Happens when RewardName fell back to the value; avoids "50 50".
            if (reward.Value == name) return reward.Value;
            return reward.Value + " " + name;
    }
}

std::string RewardHistory::Describe(const std::vector<Data::RewardData>& rewards) const {
    std::string out;
    for (const auto& r : rewards) {
        if (!out.empty()) out += ", ";
        out += RewardLine(r);
    }
    return out;
}

// Falls back to the raw key when no text exists, so an origin is never blank for a non-empty
// source. For events the fallback is the bare id: "Event:e1" gives "e1".
std::string RewardHistory::SourceName(const std::string& source) const {
    if (!source.starts_with(kEventSourcePrefix)) {
        const std::string name = Localize("REWARD_HISTORY_SOURCE_" + source);
        return name.empty() ? source : name;
    }
    // The events' titles come with the event schedule; until then an event is named generically.
    const std::string name = Localize("REWARD_HISTORY_SOURCE_Event");
    return name.empty() ? source.substr(kEventSourcePrefix.size()) : name;
}

}  // namespace Pebblefen::Rewards
