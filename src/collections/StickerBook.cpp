/*
 * Tracks which stickers are claimed, pays gems for a claim and tells listeners whether any
 * discovered sticker is still unclaimed. Discovery comes from the player's highest level per tile
 * type, claims from per-level flags in the sticker record. A claim signal runs through
 * ClaimSticker, which ties the ledger row, the payout and the flag together before the unclaimed
 * state is worked out again. Initialize must fill the category map first, because that check walks
 * it.
 */
#include "collections/StickerBook.h"

#include <algorithm>
#include <optional>

#include "board/BoardSignals.h"
#include "collections/StickerBookStatus.h"
#include "collections/StickerBookView.h"
#include "core/IServerSettings.h"
#include "data/GameData.h"
#include "data/RewardData.h"
#include "data/StickerBookData.h"
#include "data/records/PlayerState.h"
#include "data/records/StickerBookState.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"

namespace Pebblefen::Collections {

StickerBook::StickerBook(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::StickerBookData> data,
                         std::shared_ptr<StickerRecord> record, std::shared_ptr<PlayerRecord> player,
                         std::shared_ptr<Data::GameData> gameData, std::shared_ptr<StickerBookStatus> status,
                         std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<Rewards::RewardLedger> ledger,
                         std::shared_ptr<Rewards::RewardLanding> landing, Di::All<Rewards::RewardGranter> granters,
                         Di::Optional<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)),
      data_(std::move(data)),
      record_(std::move(record)),
      player_(std::move(player)),
      gameData_(std::move(gameData)),
      status_(std::move(status)),
      settings_(std::move(settings)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)),
      granters_(std::move(granters)),
      commits_(std::move(commits)) {}

void StickerBook::Initialize() {
    // The map comes before the first signal; with it empty, the check would report nothing
    // unclaimed.
    PopulateCategoryTileSets();
    SignalUnclaimedStickers();
    subscriptions_.push_back(signals_->Subscribe<ShowStickerBookSignal>([this] { ShowStickerBook(); }));
    subscriptions_.push_back(
        signals_->Subscribe<ClaimStickerSignal>([this](const ClaimStickerSignal& s) { ClaimSticker(s); }));
    // These two signals are subscribed to only where they are declared, so the book also works in
    // a setup without them. Either event can change the unclaimed state.
    if (signals_->IsDeclared<Board::MaxTileUpdatedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Board::MaxTileUpdatedSignal>([this] { SignalUnclaimedStickers(); }));
    if (signals_->IsDeclared<Tasks::TaskMarker::TaskCompletedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { SignalUnclaimedStickers(); }));
}

// A later category of the same name replaces an earlier one.
void StickerBook::PopulateCategoryTileSets() {
    categoryTileTypes_.clear();
    if (!data_) return;
    for (const auto& category : data_->Categories) categoryTileTypes_[category.Name] = category.TileTypes;
}

// The key identifies one sticker in the ledger, and level 3 of a type ends in ":3". Changing the
// format would stop FindClaimRow from matching rows opened under the old one.
std::string StickerBook::ClaimKey(Data::TileType type, int level) {
    return "sticker:" + Data::ToString(type) + ":" + std::to_string(level);
}

bool StickerBook::IsDiscovered(const Reached& reached, Data::TileType type, int level) {
    auto it = reached.find(type);
    return it != reached.end() && it->second >= level;
}

// A type without flags, or a level past the stored ones, counts as unclaimed: with 4 flags stored,
// level 6 gives false instead of reading out of range.
bool StickerBook::IsClaimed(const Claimed& claimed, Data::TileType type, int level) {
    auto it = claimed.find(type);
    return it != claimed.end() && level >= 0 && static_cast<std::size_t>(level) < it->second.size() &&
           it->second[static_cast<std::size_t>(level)];
}

// The stored value is the highest level reached, so every level from 0 up to it counts as
// discovered. Reaching 2 checks 0, 1 and 2, while a type with no entry is skipped because not even
// level 0 has been reached.
bool StickerBook::HasUnclaimedStickers(const std::vector<Data::TileType>& types, const Reached& reached,
                                       const Claimed& claimed) {
    for (auto type : types) {
        auto reachedIt = reached.find(type);
        if (reachedIt == reached.end()) continue;
        for (int level = 0; level <= reachedIt->second; ++level)
            if (!IsClaimed(claimed, type, level)) return true;
    }
    return false;
}

bool StickerBook::HasUnclaimedStickers() const {
    const auto& reached = player_->Data().MaxTileTypeLevel;
    const auto& claimed = record_->Data().ClaimedStickers;
    return std::any_of(categoryTileTypes_.begin(), categoryTileTypes_.end(),
                       [&](const auto& entry) { return HasUnclaimedStickers(entry.second, reached, claimed); });
}

void StickerBook::SignalUnclaimedStickers() {
    // While the book is missing a status or inactive nothing is fired, not even false, so
    // listeners keep their last value.
    if (!status_ || !status_->IsActive()) return;
    signals_->Fire(UnclaimedStickersSignal{HasUnclaimedStickers()});
}

// Without server settings each sticker pays 1 gem.
int StickerBook::GemRewardAmount() const { return settings_ ? settings_->GetCachedValue<int>(GemSetting) : 1; }

StickerBook::StickerBookViewData StickerBook::ViewData() const {
    // Apart from the gem amount, the view gets pointers to the live data, not copies, so the data
    // must outlive the view's use of it.
    return {.Data = data_.get(),
            .CategoryTileTypes = &categoryTileTypes_,
            .MaxTileTypeLevel = &player_->Data().MaxTileTypeLevel,
            .ClaimedStickers = &record_->Data().ClaimedStickers,
            .GemRewardAmount = GemRewardAmount()};
}

void StickerBook::ShowStickerBook() {
    signals_->Fire(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<StickerBookView>(), .Data = ViewData()});
}

StickerBook::ClaimResult StickerBook::ClaimSticker(const ClaimStickerSignal& signal) {
    // Levels start at 0, so a top merge level of 8 means 9 stickers. Without game data the count
    // is 0 and only levels within stored flags can pass.
    const int count = gameData_ ? gameData_->GetMaxMergeLevel(signal.Type) + 1 : 0;
    auto& claimed = record_->Data().ClaimedStickers;
    // Uses find, so a refused claim leaves no empty entry for the type in the record.
    auto it = claimed.find(signal.Type);
    const std::size_t stored = it == claimed.end() ? 0 : it->second.size();
    // A level of the chain as it is now, or one inside the flags kept from when it was longer.
    const std::size_t size = std::max(stored, static_cast<std::size_t>(std::max(count, 0)));
    if (signal.Level < 0 || static_cast<std::size_t>(signal.Level) >= size) {
        Engine::Log::Error("[StickerBook] No sticker of level " + std::to_string(signal.Level) + " in tile set " +
                           Data::ToString(signal.Type) + " (" + std::to_string(count) + " tiles)");
        return ClaimResult::Refused;
    }
    if (IsClaimed(claimed, signal.Type, signal.Level)) return ClaimResult::AlreadyClaimed;
    // The granter is looked up before anything is written, so a refusal here leaves the ledger and
    // the flags untouched. The first one that handles currency is used.
    Rewards::RewardGranter* granter = nullptr;
    for (const auto& g : granters_)
        if (g && g->HandlesType() == Data::RewardType::Currency) {
            granter = g.get();
            break;
        }
    if (!granter) {
        Engine::Log::Error("[StickerBook] No rewarder found for type Currency; the sticker stays unclaimed");
        return ClaimResult::Refused;
    }
    Data::RewardData gems;
    gems.Type = Data::RewardType::Currency;
    gems.Currency = Data::CurrencyType::Gems;
    gems.Value = std::to_string(GemRewardAmount());
    gems.Quantity = 1;
    const std::string key = ClaimKey(signal.Type, signal.Level);
    {
        // The ledger's row, the gems and the sticker's flag in one write.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        // The commit scope lasts until the closing brace, so every step of the claim falls inside
        // it and the callback below runs after it.
        if (commits_) commit.emplace(commits_->BeginCommit());
        // An existing row under this key is used again, so a claim that was opened earlier doesn't
        // get a second row.
        std::optional<std::string> rowId = ledger_->FindClaimRow(key);
        if (!rowId) {
            Rewards::RewardSet set;
            set.Rewards = {gems};
            set.Reason = Reason;
            rowId = ledger_->OpenClaim(set, {key});
        }
        // Index 0 is the gems, the only reward in the set.
        if (rowId) landing_->Land(*rowId, 0, [&] { granter->GrantReward(gems, Reason, "None", "", ""); });
        auto& flags = claimed[signal.Type];
        // Flags only grow, so those of a once longer chain are kept. With 3 stored and a size of
        // 9, six false flags are added before the level is set.
        if (flags.size() < size) flags.resize(size, false);
        flags[static_cast<std::size_t>(signal.Level)] = true;
        record_->ForceSave();
        // The row is marked delivered only after the payout step and the flag.
        if (rowId) ledger_->MarkDelivered(*rowId);
    }
    if (signal.OnClaim) signal.OnClaim();
    // Fired once the flag is set, so claiming the last open sticker reports false.
    SignalUnclaimedStickers();
    return ClaimResult::Claimed;
}

// The handler gets no details of the change, and the owner is handed to the bus along with the
// subscription.
Di::Subscription StickerBook::OnStickerCategoryChanged(std::function<void()> heard, Di::SubscriptionOwner owner) {
    return signals_->Subscribe<StickerBookView::CategoryChanged>(
        [heard = std::move(heard)](const StickerBookView::CategoryChanged&) { heard(); }, std::move(owner));
}

}  // namespace Pebblefen::Collections
