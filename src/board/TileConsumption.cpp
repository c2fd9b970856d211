/*
 * Turns a consumed tile's record into a payment in steps that share one Plan. DrawRecord settles a
 * random amount, Resolve picks the target, currency and hold key, RemoveAndCredit takes the tile
 * away and pays, and Release ends the display hold. Resolve does not look at IsRandom, so a random
 * record has to pass through DrawRecord first. The same plan must reach both RemoveAndCredit and
 * Release, since its key ties the hold to its release.
 */
#include "board/TileConsumption.h"

#include "board/ITipJar.h"
#include "data/CurrencyData.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ExperienceTracker.h"

namespace Pebblefen::Board {

using Type = Data::ConsumeData::ConsumeType;

TileConsumption::TileConsumption(std::shared_ptr<Di::SignalBus> signals,
                                 std::shared_ptr<Rewards::CurrencyTracker> wallet,
                                 std::shared_ptr<Data::CurrencyData> currencies,
                                 std::shared_ptr<Engine::IRandomSource> random,
                                 Di::Optional<Rewards::ExperienceTracker> experience, std::shared_ptr<ITipJar> tipJar,
                                 std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)),
      wallet_(std::move(wallet)),
      currencies_(std::move(currencies)),
      random_(std::move(random)),
      experience_(experience.Shared()),
      tipJar_(tipJar),
      commits_(commits) {}

// The result is a copy with IsRandom cleared and the list emptied, so drawing from it again
// returns it unchanged and the amount cannot change between showing and paying.
Data::ConsumeData TileConsumption::DrawRecord(const Data::ConsumeData& consume) {
    if (!consume.IsRandom) return consume;
    Data::ConsumeData record = consume;
    record.IsRandom = false;
    record.RandomAmounts.clear();
    if (consume.RandomAmounts.empty()) {
        Engine::Log::Warning("[TileConsumption] A random " + ToString(consume.Type) +
                             " item lists no amounts: it pays its amount " + std::to_string(consume.Amount));
        return record;
    }
    // The result indexes the list directly, so the upper bound has to be exclusive. With amounts
    // 5, 10, 20 the call is Range(0, 3), and a draw of 1 pays 10.
    const int k = random_->Range(0, static_cast<int>(consume.RandomAmounts.size()));
    record.Amount = consume.RandomAmounts[static_cast<std::size_t>(k)];
    return record;
}

// Changes no balance, so a refusal leaves nothing to undo. Credit relies on the checks made here
// and does not repeat them for the experience tracker or the tip jar.
std::optional<TileConsumption::Plan> TileConsumption::Resolve(const Data::ConsumeData& record) {
    Plan plan{.Record = record};
    switch (record.Type) {
        case Type::Gold:
            plan.Credit = Target::Wallet;
            plan.Currency = Data::CurrencyType::Coins;
            plan.Reason = "GoldTile";
            break;
        case Type::Gem:
            plan.Credit = Target::Wallet;
            plan.Currency = Data::CurrencyType::Gems;
            plan.Reason = "GemTile";
            break;
        case Type::Energy:
            plan.Credit = Target::Energy;
            plan.Currency = Data::CurrencyType::Energy;
            plan.Reason = "EnergyTile";
            break;
        case Type::Experience:
            if (!experience_) {
                Engine::Log::Error("[TileConsumption] No experience here: the Experience item stays");
                return std::nullopt;
            }
            // Currency stays None, so this plan gets no hold key and no reason.
            plan.Credit = Target::Experience;
            break;
        case Type::Sunshine:
            // Sunshine cleans slime and pays nothing.
            plan.Credit = Target::Nothing;
            break;
        case Type::Social:
            if (tipJar_ && tipJar_->IsActive() && !tipJar_->IsComplete()) {
                plan.Credit = Target::TipJar;
                plan.Currency = Data::CurrencyType::Social;
            } else {
                // The jar takes nothing now: the social item turns into energy.
                plan.Record.Type = Type::Energy;
                // Only the type changes; the amount carries over, so a social record of 5 with a
                // full jar pays 5 energy.
                plan.Credit = Target::Energy;
                plan.Currency = Data::CurrencyType::Energy;
                plan.Reason = "EnergyTile";
            }
            break;
        default: {
            const auto found = currencies_->FindByConsumeType(record.Type);
            if (!found) {
                Engine::Log::Error("[TileConsumption] No currency is credited by " + ToString(record.Type) +
                                   ": the item stays");
                return std::nullopt;
            }
            plan.Credit = Target::Wallet;
            plan.Currency = found->first;
            plan.Reason = Data::ToString(record.Type);
        }
    }
    // The test is on the currency, not the consume type, so social points turned into energy are
    // held too, as is a default-case kind that maps to one of these three. The counter rises
    // before use, giving Consume-1, Consume-2 and so on, which keeps the keys of overlapping
    // consumptions apart within this object.
    if (plan.Currency == Data::CurrencyType::Coins || plan.Currency == Data::CurrencyType::Gems ||
        plan.Currency == Data::CurrencyType::Energy)
        plan.HoldKey = "Consume-" + std::to_string(++next_);
    return plan;
}

void TileConsumption::RemoveAndCredit(const Plan& plan, const std::function<void()>& remove) {
    // The board's record and the balance are written as one: never the tile gone and unpaid,
    // never paid and still there.
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    // The scope lives until the function returns, so it spans both the removal and the credit.
    // Without a commit service the two still run in this order, but not grouped.
    if (commits_) commit.emplace(commits_->BeginCommit());
    remove();
    Credit(plan);
}

void TileConsumption::Credit(const Plan& plan) {
    const int amount = plan.Record.Amount;
    // The hold goes out before the balance changes; the other way round the bar could show the new
    // figure early.
    if (!plan.HoldKey.empty() && signals_->IsDeclared<Rewards::CurrencyDisplayHold::HoldSignal>())
        signals_->Fire(Rewards::CurrencyDisplayHold::HoldSignal{plan.HoldKey, {{plan.Currency, amount}}});
    switch (plan.Credit) {
        case Target::Wallet:
            if (plan.Currency == Data::CurrencyType::Coins)
                wallet_->ModifyBalance(static_cast<float>(amount), plan.Reason, "None");
            else if (plan.Currency == Data::CurrencyType::Gems)
                wallet_->ModifyGems(amount, plan.Reason, "None");
            else
                wallet_->ModifyBalance(plan.Currency, static_cast<float>(amount), plan.Reason, "None");
            break;
        case Target::Energy: wallet_->ModifyEnergy(amount, plan.Reason, "None"); break;
        case Target::Experience: experience_->AddExperience(amount); break;
        case Target::TipJar: tipJar_->Increment(amount); break;
        case Target::Nothing: break;
    }
}

// A plan without a key never placed a hold, so there is nothing to lift.
void TileConsumption::Release(const Plan& plan) {
    if (plan.HoldKey.empty() || !signals_->IsDeclared<Rewards::CurrencyDisplayHold::ReleaseSignal>()) return;
    signals_->Fire(Rewards::CurrencyDisplayHold::ReleaseSignal{plan.HoldKey, Data::CurrencyType::None, 0, true});
}

}  // namespace Pebblefen::Board
