#pragma once
// What a consumed tile pays, decided before the tile leaves the board, and the paying itself.
//
// A tapped consumable (coins, gems, energy, experience, social points, sunshine, event points)
// first resolves what it credits: a random item draws one of its listed amounts (an empty list
// pays its plain amount, with a warning); coins, gems, energy and experience go to the wallet
// and the player's experience; social points fill the tip jar, or turn into energy while the
// jar is off or full; sunshine credits nothing (it cleans slime); any other kind credits the
// first currency whose definition names it. A kind no currency names is refused: the tile stays
// where it is and the refusal is logged.
//
// Paying happens in the frame the tile leaves the board, in one save commit with the board's
// record, so a stop at any moment finds the tile either still on the board and unpaid, or gone
// and paid. The balance bar keeps showing the old figure (a CurrencyDisplayHold under the
// consumption's key) until the flying coins land; Release lifts that hold.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/ConsumeData.h"
#include "data/CurrencyType.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
struct CurrencyData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
class ExperienceTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class ITipJar;

class TileConsumption {
public:
    enum class Target { Wallet, Energy, Experience, TipJar, Nothing };
    // One consumption, resolved.
    struct Plan {
        // What the effect shows (an energy record for social points the jar does not take).
        Data::ConsumeData Record;
        Target Credit = Target::Nothing;
        Data::CurrencyType Currency = Data::CurrencyType::None;
        std::string Reason;
        // The display hold's key; empty when the bar does not count the currency.
        std::string HoldKey;
    };

    using Deps =
        Di::Deps<Di::SignalBus, Rewards::CurrencyTracker, Data::CurrencyData, Engine::IRandomSource,
                 Di::Optional<Rewards::ExperienceTracker>, Di::Optional<ITipJar>, Framework::Data::ISaveCommits>;
    TileConsumption(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                    std::shared_ptr<Data::CurrencyData> currencies, std::shared_ptr<Engine::IRandomSource> random,
                    Di::Optional<Rewards::ExperienceTracker> experience = {}, std::shared_ptr<ITipJar> tipJar = {},
                    std::shared_ptr<Framework::Data::ISaveCommits> commits = {});

    // The record a tap pays: one of the random amounts, or the item's own record.
    Data::ConsumeData DrawRecord(const Data::ConsumeData& consume);
    // What the record credits; none (logged) when nothing may credit it.
    std::optional<Plan> Resolve(const Data::ConsumeData& record);
    // Removes the tile (the caller's `remove`, which saves the board) and credits the plan, as
    // one commit; the bar holds the credited amount until Release.
    void RemoveAndCredit(const Plan& plan, const std::function<void()>& remove);
    // The coins have landed: the bar shows the new balance.
    void Release(const Plan& plan);

private:
    void Credit(const Plan& plan);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Data::CurrencyData> currencies_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::shared_ptr<Rewards::ExperienceTracker> experience_;
    std::shared_ptr<ITipJar> tipJar_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::uint64_t next_ = 0;
};

}  // namespace Pebblefen::Board
