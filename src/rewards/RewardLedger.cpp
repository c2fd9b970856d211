/*
 * Turns a reward set into a saved row, shows it through the view queue and closes it once its
 * popup is done. A claim passes Holder, which refuses a key some row already has, then CreateRow,
 * Open and, unless the caller shows the set itself, Present. RewardLanding advances the granted
 * count in the same rows. Row pointers may not survive rows being added or pruned, so ids are
 * carried across calls that can do either. ReplayUndelivered picks up rows still pending, and
 * presentedThisRun_ keeps it from repeating what this run has shown.
 */
#include "rewards/RewardLedger.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/Guid.h"
#include "framework/core/ICrashReporter.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/LedgerRewards.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLanding.h"

namespace Pebblefen::Rewards {

using Data::RewardLedgerRowState;
using Data::RewardLedgerState;
using Framework::Data::SaveTime;

namespace {

std::string NewId() { return Framework::Core::Guid::NewGuid().ToString(); }

// Only ASCII letters change. presentedThisRun_ is filled and searched with this form, so ids that
// differ only in case count as one row.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Join(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        if (!out.empty()) out += ',';
        out += k;
    }
    return out;
}

std::string ContainerText(Data::TileType type, int level) { return Data::ToString(type) + ":" + std::to_string(level); }

}  // namespace

RewardLedger::RewardLedger(std::shared_ptr<LedgerRecord> record, std::shared_ptr<IRewardViewQueue> views,
                           std::shared_ptr<RandomRewardBoxResolver> boxes, std::shared_ptr<RewardLanding> landing,
                           std::shared_ptr<Engine::IClock> clock,
                           std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                           std::shared_ptr<Core::ILocalizedTextProvider> texts,
                           Di::Optional<Framework::Core::ICrashReporter> crashReporter)
    : record_(std::move(record)),
      views_(std::move(views)),
      boxes_(std::move(boxes)),
      landing_(std::move(landing)),
      clock_(std::move(clock)),
      analytics_(std::move(analytics)),
      texts_(std::move(texts)),
      crashReporter_(std::move(crashReporter)) {}

RewardLedgerState& RewardLedger::State() const { return record_->Data(); }

namespace {

// A ranked event's tiers and rank are looked for by its recovery up to 30 days past its end: their
// rows are kept that long after delivery, so a recovery whose own marks a crash lost still finds
// them and does not pay again.
bool HoldsRankedEventKey(const Data::RewardLedgerRow& row) {
    return std::any_of(row.ClaimKeys.begin(), row.ClaimKeys.end(),
                       [](const std::string& key) { return RewardClaimKeys::IsRankedEventKey(key); });
}

}  // namespace

SaveTime RewardLedger::Now() const { return std::chrono::floor<std::chrono::milliseconds>(clock_->UtcNow()); }

void RewardLedger::Initialize() {
    if (State().Prune(Now(), HoldsRankedEventKey) > 0) record_->ForceSave();
    // The callback holds the ledger weakly, so the queue does not keep it alive. weak_from_this
    // needs a shared_ptr to own the ledger already, which rules out doing this in the constructor.
    std::weak_ptr<RewardLedger> self = weak_from_this();
    views_->AddOnPresentFailed([self](const std::string& rowId) {
        if (auto ledger = self.lock()) ledger->MarkPresentFailed(rowId);
    });
}

// For example, none, "a", "", "b", "a" gives "a", "b".
std::vector<std::string> RewardLedger::FilterKeys(const ClaimKeys& keys) {
    std::vector<std::string> out;
    for (const auto& key : keys) {
        if (!key || key->empty()) continue;
        if (std::find(out.begin(), out.end(), *key) == out.end()) out.push_back(*key);
    }
    return out;
}

// Keys are tried in their given order and the first one held decides. An empty list finds nothing,
// so a claim without keys is not refused here.
const RewardLedger::Row* RewardLedger::Holder(const std::vector<std::string>& keys) const {
    for (const auto& key : keys)
        if (const Row* row = State().FindByClaimKey(key)) return row;
    return nullptr;
}

bool RewardLedger::HasClaim(std::string_view key) const { return State().HasClaim(key); }

std::optional<std::string> RewardLedger::FindClaimRow(std::string_view key) const {
    const Row* row = State().FindByClaimKey(key);
    return row ? std::optional<std::string>(row->Id) : std::nullopt;
}

std::optional<RewardSet> RewardLedger::RowSet(std::string_view rowId) const {
    const Row* row = State().Find(rowId);
    return row ? std::optional<RewardSet>(ShownSet(*row)) : std::nullopt;
}

bool RewardLedger::IsPending(std::string_view rowId) const {
    const Row* row = State().Find(rowId);
    return row && row->IsPending();
}

bool RewardLedger::Grant(const RewardSet& set, const ClaimKeys& keys, std::function<void()> onClosed,
                         std::string_view popupType, bool recovered) {
    std::vector<std::string> filtered = FilterKeys(keys);
    // Refusal comes before CreateRow, so a repeated claim rolls no boxes and writes no row;
    // onClosed is dropped without running.
    if (const Row* holder = Holder(filtered)) {
        Engine::Log::Info("[RewardLedger] claim " + Join(filtered) + " already has row " + holder->Id + " (" +
                          Pebblefen::Data::ToString(holder->State) + "); nothing granted");
        return false;
    }
    Row row = CreateRow(set, std::move(filtered), popupType, recovered);
    auto commit = landing_->BeginCommit();  // the row and its first showing in one write
    const std::string id = Open(std::move(row));
    Present(id, std::move(onClosed));
    return true;
}

// The row is saved with no showing counted in PresentAttempts. After a restart presentedThisRun_
// starts empty, so a row the caller did not deliver is then open to replay.
std::optional<std::string> RewardLedger::OpenClaim(const RewardSet& set, const ClaimKeys& keys) {
    std::vector<std::string> filtered = FilterKeys(keys);
    if (const Row* holder = Holder(filtered)) {
        Engine::Log::Info("[RewardLedger] claim " + Join(filtered) + " already has row " + holder->Id + " (" +
                          Pebblefen::Data::ToString(holder->State) + "); nothing granted");
        return std::nullopt;
    }
    const std::string id = Open(CreateRow(set, std::move(filtered), {}, false));
    presentedThisRun_.insert(Lower(id));  // the caller shows it: replay must not
    return id;
}

RewardLedger::Row RewardLedger::CreateRow(const RewardSet& set, std::vector<std::string> keys,
                                          std::string_view popupType, bool recovered) {
    Row row;
    row.Id = NewId();
    row.ClaimKeys = std::move(keys);
    row.Reason = set.Reason;
    row.TitleKey = set.TitleKey;
    row.TitleText = set.Title;
    row.EventId = set.EventId;
    row.EventInstanceId = set.EventInstanceId;
    // The text "None" counts as no id; Open then puts the row's own id in its place.
    row.TransactionId = set.TransactionId == "None" ? std::string() : set.TransactionId;
    row.Rewards = LedgerRewards::ToLedger(set.Rewards);
    if (set.HasNewIndexes) row.NewIndexes = set.NewIndexes;
    if (set.ContainerTileType != Pebblefen::Data::TileType::None)
        row.ContainerTile = ContainerText(set.ContainerTileType, set.ContainerTileLevel);
    if (!popupType.empty() && popupType != MultiRewardViewName) row.ViewType = std::string(popupType);
    row.Recovered = recovered;
    row.CreatedUtc = Now();
    // Each box is rolled once, now; every later showing shows and grants what is saved.
    std::size_t box = 0;
    for (const auto& reward : set.Rewards) {
        if (!RandomRewardBoxResolver::IsBox(reward)) continue;
        // box counts boxes alone, not all rewards, which keeps the saved lists in step with the
        // boxes. With a coin, box A, box B and one list passed in, A takes that list and B is
        // rolled.
        const bool given = set.HasResolvedBoxContents && box < set.ResolvedBoxContents.size();
        const std::vector<Pebblefen::Data::RewardData> contents =
            given ? set.ResolvedBoxContents[box] : boxes_->Roll(reward);
        row.ResolvedBoxContents.push_back({LedgerRewards::ToLedger(contents)});
        ++box;
    }
    return row;
}

std::string RewardLedger::Open(Row row) {
    // The id is settled first because the key and the transaction id fall back to it. Row "r1"
    // without keys or transaction ends up with key "r1" and transaction "r1", so it too can be
    // found by a claim key.
    if (row.Id.empty()) row.Id = NewId();
    if (row.ClaimKeys.empty()) row.ClaimKeys = {row.Id};
    if (row.TransactionId.empty()) row.TransactionId = row.Id;
    row.State = RewardLedgerRowState::Pending;
    if (row.CreatedUtc == SaveTime::min()) row.CreatedUtc = Now();
    State().Rows.push_back(std::move(row));
    record_->ForceSave();  // the set is a saved pending row before anything of it is granted
    const Row& opened = State().Rows.back();
    Log(opened, "Pending");
    return opened.Id;
}

bool RewardLedger::PresentOpened(std::string_view rowId, std::function<void()> onClosed) {
    const Row* row = State().Find(rowId);
    if (!row || !row->IsPending()) return false;
    // presentedThisRun_ is not consulted: OpenClaim has already put the id there, which is why
    // ReplayUndelivered would pass over this row.
    Present(row->Id, std::move(onClosed));
    return true;
}

void RewardLedger::Present(const std::string& rowId, std::function<void()> onClosed) {
    Row* row = State().Find(rowId);
    if (!row) return;
    presentedThisRun_.insert(Lower(row->Id));
    // The attempt is counted and saved before the popup is requested. A showing that ends in a
    // crash thus still counts, and a row that crashes each time reaches the limit in
    // ReplayUndelivered instead of being shown at every start.
    ++row->PresentAttempts;
    record_->ForceSave();
    IRewardViewQueue::Request request;
    request.ViewType = ResolveViewType(*row);
    request.Set = ShownSet(*row);
    request.LedgerRowId = row->Id;
    if (auto packs = PackBreakdown(*row)) request.Packs = std::move(*packs);
    std::weak_ptr<RewardLedger> self = weak_from_this();
    // The id is captured by value, since rowId may refer into the row itself. Delivery is marked
    // before onClosed runs, so the callback no longer finds the row pending; if the ledger is
    // gone, the callback still runs.
    request.OnClose = [self, rowId, onClosed = std::move(onClosed)] {
        if (auto ledger = self.lock()) ledger->MarkDelivered(rowId);
        if (onClosed) onClosed();
    };
    request.Priority = request.ViewType == MultiRewardViewName ? 0 : 100;
    views_->Invoke(std::move(request));  // may land at once and open further rows: no row reference past here
}

// A saved name other than the crystal-ball view falls back to the multi-reward view, so an
// unfamiliar name still gets a popup.
std::string RewardLedger::ResolveViewType(const Row& row) {
    return row.ViewType && *row.ViewType == CrystalBallView ? CrystalBallView : MultiRewardViewName;
}

RewardSet RewardLedger::ShownSet(const Row& row) const {
    RewardSet set;
    set.Rewards = LedgerRewards::FromLedger(row.Rewards);
    set.HasResolvedBoxContents = true;
    for (const auto& list : row.ResolvedBoxContents) set.ResolvedBoxContents.push_back(LedgerRewards::FromLedger(list));
    if (row.NewIndexes) {
        set.NewIndexes = *row.NewIndexes;
        set.HasNewIndexes = true;
    }
    set.Reason = row.Reason;
    set.TitleKey = row.TitleKey;
    set.TransactionId = row.TransactionId;
    set.EventId = row.EventId;
    set.EventInstanceId = row.EventInstanceId;
    // With a title key the text is looked up at each showing; the saved text serves when the key
    // is empty or there is no text provider.
    set.Title = !row.TitleKey.empty() && texts_ ? texts_->GetLocalString(row.TitleKey) : row.TitleText;
    Pebblefen::Data::TileType type{};
    int level = 0;
    if (row.ContainerTile && TryParseContainerTile(*row.ContainerTile, type, level)) {
        set.ContainerTileType = type;
        set.ContainerTileLevel = level;
    }
    return set;
}

bool RewardLedger::Extend(std::string_view rowId, const std::vector<Pebblefen::Data::RewardData>& rewards,
                          const std::vector<int>& newIndexes, const ClaimKeys& keys, const std::vector<Pack>& packs) {
    Row* row = State().Find(rowId);
    // The refusals all come before the first change, so a refused call leaves the row as it was.
    if (!row || !row->IsPending()) return false;
    // Contents are rolled in CreateRow only; a box added here would have no saved list.
    if (std::any_of(rewards.begin(), rewards.end(),
                    [](const Pebblefen::Data::RewardData& r) { return RandomRewardBoxResolver::IsBox(r); }))
        return false;
    std::vector<std::string> filtered = FilterKeys(keys);
    if (const Row* holder = Holder(filtered)) {
        Engine::Log::Info("[RewardLedger] claim " + Join(filtered) + " already has row " + holder->Id + " (" +
                          Pebblefen::Data::ToString(holder->State) + "); row " + row->Id + " not extended");
        return false;
    }
    // Positions in newIndexes count from the start of the added rewards. With 3 rewards already in
    // the row, 0 and 2 become 3 and 5.
    const int offset = static_cast<int>(row->Rewards.size());
    for (const auto& r : rewards) row->Rewards.push_back(LedgerRewards::ToLedger(r));
    if (!row->NewIndexes) row->NewIndexes.emplace();
    for (int index : newIndexes) row->NewIndexes->push_back(index + offset);
    row->ClaimKeys.insert(row->ClaimKeys.end(), filtered.begin(), filtered.end());
    if (!row->ExtraContainerTiles) row->ExtraContainerTiles.emplace();
    for (const auto& p : packs) row->ExtraContainerTiles->push_back(ContainerText(p.Type, p.Level));
    // The first count covers what the row held before its first extension. Three rewards extended
    // by a pack of 2 give 3, 2; a further pack of 4 gives 3, 2, 4, because offset goes in only
    // while the list is missing or empty.
    if (!row->PackRewardCounts || row->PackRewardCounts->empty()) row->PackRewardCounts = std::vector<int>{offset};
    for (const auto& p : packs) row->PackRewardCounts->push_back(p.Count);
    record_->ForceSave();
    Log(*row, "Extended");
    return true;
}

std::optional<std::vector<RewardLedger::Pack>> RewardLedger::Packs(std::string_view rowId) const {
    const Row* row = State().Find(rowId);
    if (!row) return std::nullopt;
    return PackBreakdown(*row);
}

bool RewardLedger::TryClaimLanding(std::string_view rowId, int index) {
    return landing_->TryClaimLanding(rowId, index);
}

void RewardLedger::MarkDelivered(std::string_view rowId) {
    Row* row = State().Find(rowId);
    // A repeated close stops here, so DeliveredUtc keeps the time of the first one.
    if (!row || !row->IsPending()) return;
    row->State = RewardLedgerRowState::Delivered;
    row->DeliveredUtc = Now();
    const Row delivered = *row;  // pruning may move it
    State().Prune(Now(), HoldsRankedEventKey);
    record_->ForceSave();
    Log(delivered, "Delivered");
}

// Only reports. The row stays pending with its attempt already counted by Present, and since its
// id is in presentedThisRun_, replay leaves it for a later run.
void RewardLedger::MarkPresentFailed(std::string_view rowId) {
    const Row* row = State().Find(rowId);
    if (!row || !row->IsPending()) return;
    const std::string line = "[RewardLedger] present failed for row " + row->Id + " (" + row->Reason + "), attempt " +
                             std::to_string(row->PresentAttempts);
    if (crashReporter_) crashReporter_->Log(line);
    Engine::Log::Warning(line);
}

void RewardLedger::ReplayUndelivered() {
    std::vector<Row*> pending = State().Undelivered();
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Row* a, const Row* b) { return a->CreatedUtc < b->CreatedUtc; });
    // Ids are gathered up front because presenting a row can open or prune others, after which
    // these pointers may no longer hold. Each pass looks its row up again and skips one that has
    // gone or been delivered meanwhile.
    std::vector<std::string> ids;
    for (const Row* row : pending)
        if (!presentedThisRun_.contains(Lower(row->Id))) ids.push_back(row->Id);

    for (const auto& id : ids) {
        Row* row = State().Find(id);
        if (!row || !row->IsPending()) continue;
        // Copied for the catch block, where the row may no longer exist.
        const std::string reason = row->Reason;
        // Caught per row, so a standard exception from one does not keep the later ones from being
        // shown.
        try {
            // With the limit of three, a row at 2 attempts is shown once more and one at 3 is
            // closed. The closed row keeps its claim keys, so the same claim is still refused
            // while the row is kept.
            if (row->PresentAttempts >= RewardLedgerState::MaxPresentAttempts) {
                row->State = RewardLedgerRowState::Delivered;
                row->Note = RewardLedgerState::PresentFailedNote;
                row->DeliveredUtc = Now();
                record_->ForceSave();
                Log(*row, "GaveUp");
                continue;
            }
            row->Recovered = true;
            Log(*row, "Replay");
            // Sent before Present, so "Type" holds the attempts made earlier, without the one
            // about to start.
            analytics_->Invoke(Core::PebblefenEvents::RewardReplayed, {{"Reason", row->Reason},
                                                                       {"TransactionId", row->TransactionId},
                                                                       {"EventId", row->EventId},
                                                                       {"EventInstanceId", row->EventInstanceId},
                                                                       {"Value", std::to_string(row->GrantedCount)},
                                                                       {"Level", std::to_string(ItemCount(*row))},
                                                                       {"Type", std::to_string(row->PresentAttempts)}});
            Present(id, {});
        } catch (const std::exception& e) {
            if (crashReporter_) {
                crashReporter_->Log("[RewardLedger] replay failed for row " + id + " (" + reason + ")");
                crashReporter_->RecordException("RewardLedgerReplay", e.what(), "");
            }
            Engine::Log::Exception(e, "[RewardLedger] replay of row " + id);
        }
    }
}

// Reads back what ContainerText writes. Both outputs are reset at once and set only when both
// halves parse, so a failure leaves None and 0. A second colon is refused: "PackCrystalBall:1:2"
// fails.
bool RewardLedger::TryParseContainerTile(std::string_view text, Pebblefen::Data::TileType& type, int& level) {
    type = Pebblefen::Data::TileType::None;
    level = 0;
    if (text.empty()) return false;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) return false;
    const std::string_view typeText = text.substr(0, colon), levelText = text.substr(colon + 1);
    Pebblefen::Data::TileType parsedType{};
    if (!Pebblefen::Data::TryParse(typeText, parsedType)) {
        // A type that is not a known name may be a whole number. The parse has to end at the last
        // character, so "12" passes and "12x" does not.
        int number = 0;
        auto [p, ec] = std::from_chars(typeText.data(), typeText.data() + typeText.size(), number);
        if (typeText.empty() || ec != std::errc() || p != typeText.data() + typeText.size()) return false;
        parsedType = static_cast<Pebblefen::Data::TileType>(number);
    }
    int parsedLevel = 0;
    auto [p, ec] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), parsedLevel);
    if (levelText.empty() || ec != std::errc() || p != levelText.data() + levelText.size()) return false;
    type = parsedType;
    level = parsedLevel;
    return true;
}

std::optional<std::vector<RewardLedger::Pack>> RewardLedger::PackBreakdown(const Row& row) {
    // A row opened without a container has no first pack to count from, so even after Extend it
    // gives none.
    if (!row.ExtraContainerTiles || !row.PackRewardCounts || !row.ContainerTile) return std::nullopt;
    std::vector<std::string> containers{*row.ContainerTile};
    containers.insert(containers.end(), row.ExtraContainerTiles->begin(), row.ExtraContainerTiles->end());
    // The row's own container plus the extra ones must match the counts one for one: with one
    // extra container, counts 3, 2 pass and a single count gives none.
    if (containers.size() <= 1 || containers.size() != row.PackRewardCounts->size()) return std::nullopt;
    std::vector<Pack> packs;
    for (std::size_t i = 0; i < containers.size(); ++i) {
        Pack pack;
        if (!TryParseContainerTile(containers[i], pack.Type, pack.Level)) return std::nullopt;
        pack.Count = (*row.PackRewardCounts)[i];
        packs.push_back(pack);
    }
    return packs;
}

// A box counts itself and its contents: a coin and a box holding two items make 4, the number of
// landings RewardLanding::Order yields for them.
int RewardLedger::ItemCount(const Row& row) {
    std::size_t count = row.Rewards.size();
    for (const auto& list : row.ResolvedBoxContents)
        if (list.Items) count += list.Items->size();
    return static_cast<int>(count);
}

void RewardLedger::Log(const Row& row, std::string_view transition) {
    Engine::Log::Info("[RewardLedger] " + std::string(transition) + " row " + row.Id + " reason=" + row.Reason +
                      " keys=" + Join(row.ClaimKeys) + " granted=" + std::to_string(row.GrantedCount));
}

}  // namespace Pebblefen::Rewards
