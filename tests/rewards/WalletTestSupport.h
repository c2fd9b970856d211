/*
 * Sets up the currency tracker with its record, settings, bus and analytics, and listens to what
 * comes out. The constructor declares the wallet's three signals and subscribes to them, so
 * whatever the wallet fires ends up in the public vectors, while analytics collect in `command`.
 * Tests set balances and settings first, then call Wallet(), act, and read the vectors;
 * ForgetSignals() separates one phase from the next.
 */
#pragma once
// A wallet over a player record held in memory: the saves it asks for, every signal it fires
// and every analytics event it sends are written down for the test.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventAggregator.h"
#include "data/CurrencyData.h"
#include "data/records/PlayerState.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "rewards/CurrencyEventSender.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IWalletSettings.h"
#include "rewards/RewardsTestDoubles.h"

namespace WalletTest {

using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::PlayerState;
using Pebblefen::Rewards::CurrencyTracker;

using PlayerRecord = RewardsTest::CountingSaveManager<PlayerState>;
using RewardsTest::RecordingCommand;

// The starting balances are plain fields, read anew at each call, so a test can change them before
// the wallet asks.
class Settings final : public Pebblefen::Rewards::IWalletSettings {
public:
    int StartingGemBalance() override { return gems; }
    int StartingEnergyBalance() override { return energy; }
    int gems = 30;
    int energy = 100;
};

// The player record, the bus with the wallet's signals, analytics and the wallet, made on
// demand so a test can shape the record and the settings first.
class WalletWorld {
public:
    // A balance change as the achievements will count it: "Coins_Earned" 5, "Energy_Spent" 3.
    struct Stat {
        std::string Id;
        std::int64_t Amount = 0;
    };
    using BalanceChanged = Pebblefen::Rewards::CurrencyTracker::BalanceChangedSignal;
    using CurrencyEvent = Pebblefen::Rewards::CurrencyEventSender::CurrencyEventSignal;

    WalletWorld() {
        runtime.Scenes().CreateScene("Preloader");
        // Declared ahead of the subscriptions below and of any wallet, since both use these
        // signals on this bus.
        bus->DeclareSignal<CurrencyTracker::CurrencySignal>();
        bus->DeclareSignal<BalanceChanged>();
        bus->DeclareSignal<CurrencyEvent>();
        subs.push_back(bus->Subscribe<CurrencyTracker::CurrencySignal>(
            [this](const CurrencyTracker::CurrencySignal& s) { currencySignals.push_back(s); }));
        subs.push_back(bus->Subscribe<BalanceChanged>([this](const BalanceChanged& s) {
            // A change in Coins with Spent set is noted as "Coins_Spent", otherwise as
            // "Coins_Earned".
            stats.push_back({s.Currency + (s.Spent ? "_Spent" : "_Earned"), s.Amount});
        }));
        subs.push_back(bus->Subscribe<CurrencyEvent>([this](const CurrencyEvent& s) { currencyEvents.push_back(s); }));
        aggregator->Initialize();
    }
    // Runs while the timers, lifecycle and command the aggregator was given are still alive.
    ~WalletWorld() { aggregator->Dispose(); }

    CurrencyTracker& Wallet() {
        if (!wallet)
            wallet = std::make_shared<CurrencyTracker>(record, bus, command, aggregator, currencyData, settings);
        return *wallet;
    }
    // Replaces the whole map. A currency left out has no entry afterwards, and Stored() throws for
    // it until something writes one.
    void Balances(std::map<CurrencyType, double> balances) { record->record.Currencies = std::move(balances); }
    double Stored(CurrencyType currency) const { return record->record.Currencies.at(currency); }
    // The batched energy deltas, as the aggregator sends them.
    std::vector<AnalyticsTest::Sent> FlushedEnergyFlow() {
        // Pending deltas are sent first, then every EnergyFlow event so far is returned, including
        // those from earlier flushes.
        aggregator->FlushAll();
        std::vector<AnalyticsTest::Sent> out;
        for (const auto& s : command->sent)
            if (s.name == "EnergyFlow") out.push_back(s);
        return out;
    }
    int Sent(std::string_view name) const {
        int n = 0;
        for (const auto& s : command->sent) n += s.name == name;
        return n;
    }
    // Analytics already sent, the count of undelayed save requests and the balances themselves are
    // kept.
    void ForgetSignals() {
        currencySignals.clear();
        stats.clear();
        currencyEvents.clear();
        record->forced = 0;
        record->delayed.clear();
    }

    // The order matters from here: the runtime takes the clock, the timers take the runtime, and
    // the aggregator takes the command, lifecycle and timers.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<PlayerRecord> record = std::make_shared<PlayerRecord>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Wallet");
    std::shared_ptr<RecordingCommand> command = std::make_shared<RecordingCommand>();
    std::shared_ptr<AnalyticsTest::FakeLifecycle> lifecycle = std::make_shared<AnalyticsTest::FakeLifecycle>();
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Pebblefen::Core::EventAggregator> aggregator =
        std::make_shared<Pebblefen::Core::EventAggregator>(command, lifecycle, timers);
    std::shared_ptr<Pebblefen::Data::CurrencyData> currencyData = std::make_shared<Pebblefen::Data::CurrencyData>();
    std::shared_ptr<CurrencyTracker> wallet;

    std::vector<CurrencyTracker::CurrencySignal> currencySignals;
    std::vector<Stat> stats;
    std::vector<CurrencyEvent> currencyEvents;
    // Last, so the subscriptions go first on destruction, before the bus and the vectors their
    // handlers write to.
    std::vector<Di::Subscription> subs;
};

}  // namespace WalletTest
