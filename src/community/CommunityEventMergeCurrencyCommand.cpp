/*
 * Turns merges on the board into currency for the running group event. A merge signal passes the
 * tile filters, the configured strategy sets an amount, and a coroutine plays the flight to the
 * event button before it credits the score and grants the personal tiers reached. The strategy
 * comes from a cached copy of the server settings, rebuilt when they change. The tile filter is
 * filled only once an event is active, so merges before that pay nothing.
 */
#include "community/CommunityEventMergeCurrencyCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "board/CheckedRound.h"
#include "board/MergeGridVfx.h"
#include "community/IEventScoreTarget.h"
#include "core/EventAggregator.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/TileConfigData.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "rewards/ITileParticles.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Community {

namespace {

// Returns a view into the caller's text, which must outlive it. Text of nothing but whitespace
// comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Accepts a whole decimal int with optional surrounding whitespace: " +12 " gives 12, while "12a",
// "+" and a number beyond int fail. The plus is stripped by hand because from_chars does not take
// one. After a failure out may still have been written ("12a" leaves 12), so callers must look at
// the result first.
bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first, as this form of std::equal reads as many characters from b as
    // a has. The casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

CommunityEventMergeCurrencyCommand::CommunityEventMergeCurrencyCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    Di::All<IEventScoreTarget> targets, std::shared_ptr<Data::DataLoader> definitions,
    std::shared_ptr<Engine::IRandomSource> random, Di::Optional<Core::IServerSettings> settings,
    Di::Optional<Board::MergeGridVfx> vfx, Di::Optional<Core::EventAggregator> aggregator,
    Di::Optional<Ui::AudioClips> clips, Di::Optional<Board::Later<Orders::IEventButtonStrip>> strip,
    Di::Optional<Rewards::ITileParticles> particles)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      targets_(std::move(targets)),
      definitions_(std::move(definitions)),
      random_(std::move(random)),
      serverSettings_(std::move(settings)),
      vfx_(std::move(vfx)),
      aggregator_(std::move(aggregator)),
      clips_(std::move(clips)),
      strip_(std::move(strip)),
      particles_(std::move(particles)) {
    // Only these four are required. The optional services are tested where they are used, so
    // without them the currency still counts, just without effects, sound or analytics.
    if (!signals_ || !scheduler_ || !definitions_ || !random_)
        throw std::invalid_argument(
            "The merge currency needs the signal bus, the scheduler, the definitions and a random source");
    RefreshSettingsCache();
}

CommunityEventMergeCurrencyCommand::~CommunityEventMergeCurrencyCommand() { Dispose(); }

void CommunityEventMergeCurrencyCommand::Initialize() {
    std::weak_ptr<void> owner(alive_);
    merged_ = signals_->Subscribe<Board::OnMergeSignal>([this](const Board::OnMergeSignal& s) { Invoke(s); }, owner);
    activity_ = signals_->Subscribe<CommunityEventSignals::EventActivityChangedSignal>(
        [this](const CommunityEventSignals::EventActivityChangedSignal& s) { OnEventActivityChanged(s); }, owner);
    if (serverSettings_)
        settingsListener_ =
            serverSettings_->AddOnSettingsUpdated([this](Core::IServerSettings&) { RefreshSettingsCache(); });
    // Read again after the listener is added: a settings change between construction and this
    // point would otherwise go unnoticed until the next one.
    RefreshSettingsCache();
    // An event that became active before this command started has announced it already.
    if (GetActiveTarget()) LoadEventTiles();
}

void CommunityEventMergeCurrencyCommand::Dispose() {
    merged_ = {};
    activity_ = {};
    // The destructor calls Dispose too. Zeroing the id afterwards keeps a second call from
    // removing the listener twice.
    if (serverSettings_ && settingsListener_) serverSettings_->RemoveOnSettingsUpdated(settingsListener_);
    settingsListener_ = 0;
}

// ---- Settings --------------------------------------------------------------------------------------

void CommunityEventMergeCurrencyCommand::RefreshSettingsCache() {
    if (!serverSettings_) return;
    // Built aside and moved in at the end, so merges see either the old settings or the complete
    // new ones, also if a read throws. Without a settings service the defaults of settings_ stay
    // in force.
    Settings s;
    s.Strategy = ParseStrategy(serverSettings_->GetCachedValue<std::string>(StrategySetting));
    s.CurrencyByLevel =
        ParseDeterministicCurrencyByLevel(serverSettings_->GetCachedValue<std::string>(LevelTableSetting));
    s.LinearMinLevel = serverSettings_->GetCachedValue<int>(MinLevelSetting);
    s.LinearScalingFactor = serverSettings_->GetCachedValue<int>(ScalingFactorSetting);
    settings_ = std::move(s);
}

// Takes a strategy's name in any letter case or its number as text. Empty or unknown text falls
// back to RandomChance.
CommunityEventMergeCurrencyCommand::MergeCurrencyStrategy CommunityEventMergeCurrencyCommand::ParseStrategy(
    std::string_view text) {
    text = Trim(text);
    struct Name {
        const char* name;
        MergeCurrencyStrategy value;
    };
    for (const Name& n : {Name{"RandomChance", MergeCurrencyStrategy::RandomChance},
                          Name{"DeterministicLevelTable", MergeCurrencyStrategy::DeterministicLevelTable},
                          Name{"LinearFormula", MergeCurrencyStrategy::LinearFormula}})
        if (EqualsIgnoringCase(text, n.name)) return n.value;
    int number = -1;
    // The range test keeps the cast within the three known strategies; "7" or "-1" falls through
    // to the default.
    if (ParseInt(text, number) && number >= 0 && number <= 2) return static_cast<MergeCurrencyStrategy>(number);
    return MergeCurrencyStrategy::RandomChance;
}

// Reads "level:amount" pairs separated by commas: "2:1, 4:3" gives {2:1, 4:3}. A malformed pair is
// logged and skipped while the others still count, so "2:1,x,4:3" gives the same table. Empty text
// gives an empty table, with which no level pays.
std::map<int, int> CommunityEventMergeCurrencyCommand::ParseDeterministicCurrencyByLevel(std::string_view text) {
    std::map<int, int> table;
    if (Trim(text).empty()) return table;
    std::size_t start = 0;
    // The last piece sets start to one past the size, which ends the loop. A trailing comma leaves
    // start equal to the size, which substr still accepts, and the empty piece is skipped without
    // a warning.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        if (Trim(piece).empty()) continue;
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos || piece.find(':', colon + 1) != std::string_view::npos) {
            Engine::Log::Warning("Invalid deterministic community currency config entry '" + std::string(piece) + "'.");
            continue;
        }
        int level = 0, amount = 0;
        if (!ParseInt(piece.substr(0, colon), level) || !ParseInt(piece.substr(colon + 1), amount)) {
            Engine::Log::Warning("Unable to parse deterministic community currency config entry '" +
                                 std::string(piece) + "'.");
            continue;
        }
        // A level listed twice keeps its last amount. Negative amounts are stored as they are and
        // become 0 in GetDeterministicAmount.
        table[level] = amount;
    }
    return table;
}

// ---- Amounts -----------------------------------------------------------------------------------------

int CommunityEventMergeCurrencyCommand::GetDeterministicAmount(const std::map<int, int>& table, int level) {
    if (level < 0) return 0;
    auto it = table.find(level);
    return it == table.end() ? 0 : std::max(0, it->second);
}

// Pays the tile's value times the levels above the minimum, divided by the factor. With minLevel
// 2, factor 300 and value 300, level 6 gives 300 * 3 / 300 = 3. Level 3 passes the first test but
// multiplies by 0, so level 4 is the first that can pay.
int CommunityEventMergeCurrencyCommand::GetLinearCurrencyAmount(int level, int minLevel, int factor,
                                                                int valueModifier) {
    if (static_cast<long long>(level) - 1 < minLevel) return 0;
    if (factor < 1) {
        Engine::Log::Warning("CommunityEventLinearScalingFactor is invalid (" + std::to_string(factor) +
                             "). Using default 300.");
        factor = DefaultScalingFactor;
    }
    // The product can pass 32 bits with large value modifiers: taken in 64.
    const std::int64_t product =
        static_cast<std::int64_t>(valueModifier) * (static_cast<std::int64_t>(level) - 1 - minLevel);
    // RoundUp gives an optional; an empty one pays 0, and so does a negative result.
    const auto amount = Board::RoundUp(static_cast<double>(product) / static_cast<double>(factor));
    return amount ? std::max(0, *amount) : 0;
}

int CommunityEventMergeCurrencyCommand::GetCurrencyAmount(const Board::OnMergeSignal& signal,
                                                          IEventScoreTarget& target) {
    switch (settings_.Strategy) {
        case MergeCurrencyStrategy::RandomChance:
            // The draw goes up to 1, so a chance of 1 pays on every merge.
            return random_->RangeInclusive(0.0f, 1.0f) > target.CurrencySpawnChance()
                       ? 0
                       : target.CurrencyIncrementAmount();
        case MergeCurrencyStrategy::DeterministicLevelTable:
            return GetDeterministicAmount(settings_.CurrencyByLevel, signal.Level);
        case MergeCurrencyStrategy::LinearFormula: {
            // Repeats the test in GetLinearCurrencyAmount so that merges too low to pay skip the
            // tile lookup, which can throw and log a warning.
            if (static_cast<long long>(signal.Level) - 1 < settings_.LinearMinLevel) return 0;
            int value = 0;
            try {
                value = definitions_->TileConfig().GetTileData(signal.Type, signal.Level).ValueModifier;
            } catch (const std::exception& e) {
                Engine::Log::Warning("Failed to get tile data for " + Data::ToString(signal.Type) + " level " +
                                     std::to_string(signal.Level) + ": " + e.what());
                return 0;
            }
            return GetLinearCurrencyAmount(signal.Level, settings_.LinearMinLevel, settings_.LinearScalingFactor,
                                           value);
        }
    }
    return 0;
}

// ---- Merges ---------------------------------------------------------------------------------------------

IEventScoreTarget* CommunityEventMergeCurrencyCommand::GetActiveTarget() const {
    // Takes the first active target in the order they were injected. The pointer does not own;
    // targets_ keeps the object alive as long as this command exists.
    for (const auto& target : targets_)
        if (target && target->IsActive()) return target.get();
    return nullptr;
}

void CommunityEventMergeCurrencyCommand::OnEventActivityChanged(
    const CommunityEventSignals::EventActivityChangedSignal& signal) {
    // The tile set is left filled when an event ends, since Invoke asks for an active target
    // before it looks at the set.
    if (!signal.IsActive) return;
    LoadEventTiles();
    if (auto* target = GetActiveTarget()) target->RefreshEventScores();
}

void CommunityEventMergeCurrencyCommand::LoadEventTiles() {
    const auto types = definitions_->TileConfig().GetEventTileTypes();
    eventTiles_ = std::set<Data::TileType>(types.begin(), types.end());
    std::string line = "Event Tiles: ";
    for (std::size_t i = 0; i < types.size(); ++i) line += (i ? ", " : "") + Data::ToString(types[i]);
    Engine::Log::Info(line);
}

// Tests run before anything is shown, so a merge that pays nothing has no sound or text either.
// The amount is fixed here: a settings change during the flight does not alter what the player saw
// announced.
void CommunityEventMergeCurrencyCommand::Invoke(const Board::OnMergeSignal& signal) {
    auto* target = GetActiveTarget();
    if (!target) return;
    if (!eventTiles_.count(signal.Type)) return;
    const auto& excluded = definitions_->TileConfig().BubbleConfig.ExcludedTileTypes;
    if (std::find(excluded.begin(), excluded.end(), signal.Type) != excluded.end()) return;
    const int amount = GetCurrencyAmount(signal, *target);
    if (amount <= 0) return;
    scheduler_->Start(SpawnEventCurrency(target, signal, amount), Async::Lifetime(alive_), "CommunityEvent.Currency");
}

// The signal is taken by value because the coroutine goes on after the merge's handlers have
// returned and a reference would dangle.
Async::Task<void> CommunityEventMergeCurrencyCommand::SpawnEventCurrency(IEventScoreTarget* target,
                                                                         Board::OnMergeSignal signal, int amount) {
    // Kept as a local so that it can still be asked after the wait, when this object and its
    // members may be gone.
    std::weak_ptr<int> alive = alive_;
    if (clips_)
        if (auto* sound = clips_->ShrineTileAnimation.Get()) sound->Play();
    if (vfx_) {
        auto particles = vfx_->SpawnParticles(1, signal.FromPosition, target->CurrencySprite(), false);
        std::shared_ptr<Rewards::ITileParticles> taker = particles_.Shared();
        // The arrival callback captures the particle service and the handle instead of this, so a
        // landing particle can be despawned even if the command no longer exists. The handle is
        // resolved again on arrival, as the object may have been destroyed on the way.
        for (auto& p : particles)
            if (auto* object = p.Get())
                vfx_->AnimateParticle(*object, true, true, target->EventButtonWorldPosition(), 0.8f, [taker, p] {
                    if (auto* arrived = p.Get(); arrived && taker) taker->Despawn(*arrived);
                });
        vfx_->SpawnTextEffect("+" + std::to_string(amount), signal.FromPosition, 0);
    }
    // The score is added only after this wait, so the button's progress does not move ahead of the
    // flying particle.
    co_await scheduler_->Delay(LandingWait);
    if (alive.expired()) co_return;
    Complete(*target, amount);
}

void CommunityEventMergeCurrencyCommand::Complete(IEventScoreTarget& target, int amount) {
    // No value means that nothing was credited, so no reward, refresh or analytics follows. An
    // empty list is different: the score rose without reaching a tier, and the refresh and the
    // credit event still happen.
    const auto reached = target.IncrementEventScore(amount);
    if (!reached) return;
    const Engine::Vec2 from = target.EventButtonWorldPosition();
    auto* strip = strip_ ? strip_->Get() : nullptr;
    const Engine::Vec2 to = strip ? strip->GridTopPosition() : Engine::Vec2{};
    // One merge can pass several tiers; with 0 and 1 in the list both are granted, in that order.
    for (int index : *reached) {
        const auto tier = target.GetPersonalRewardItem(index);
        target.GrantPersonalReward(index, tier.Reward, from, to);
        if (vfx_) scheduler_->Start(vfx_->PlayParticleStreams(tier.Reward, 2.0f), Async::Lifetime(alive_));
    }
    // Comes after the grants so that the button shows the state they leave behind. The credit
    // event below reports the amount with the score that already includes it.
    target.RefreshEventScores();
    if (aggregator_)
        aggregator_->BatchEvent("CurrencyCredit", "CommunityEvent", amount, target.GetActiveEventScore(), "None");
}

}  // namespace Pebblefen::Community
