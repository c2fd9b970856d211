#pragma once
// The timed buffs. A buff definition runs under an id its owner chooses until its expiry passes
// or its owner ends it; while it runs it changes every buffable value of its attribute (the
// fox's walking speed, the merge tiles' bonus-item chance). The running buffs are saved at once
// on every change, so they survive a restart.
//
// Each start and end is announced (BuffActivationSignal on the bus, and to the board through
// its port). At start every saved buff is announced as running, even one whose time passed while
// the game was closed; the one-second tick then ends at most one expired buff per tick, the
// first in start order. Times are the device clock's (the game's clock): moving it forward ends
// buffs early, moving it back prolongs them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/IActiveBuffs.h"
#include "data/IBuffRegistry.h"
#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Achievements {

class BuffState;

class BuffRegistry final : public Data::IBuffRegistry,
                           public Board::IActiveBuffs,
                           public Di::IInitializable,
                           public Di::IDisposable {
public:
    // A buff started (IsActive) or ended.
    struct BuffActivationSignal {
        Data::BuffAttribute Attribute = Data::BuffAttribute::MovementSpeed;
        std::string Name;
        bool IsActive = false;
        std::string Id;
    };

    using Interfaces = Di::Interfaces<Data::IBuffRegistry, Board::IActiveBuffs>;
    using Record = Framework::Data::ISaveManager<BuffState>;
    using Deps = Di::Deps<Di::SignalBus, Record, Framework::Core::IntervalTimers, Framework::Core::ITimeProvider>;
    BuffRegistry(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Record> record,
                 std::shared_ptr<Framework::Core::IntervalTimers> timers,
                 std::shared_ptr<Framework::Core::ITimeProvider> time);
    ~BuffRegistry() override;

    // Announces every saved buff as running, then checks expiry on every one-second tick.
    void Initialize() override;
    void Dispose() override;

    // Starts `data` under `id` (nothing is checked first: buffs of one attribute stack, and a
    // definition or even an id may run several times).
    void ActivateBuff(const Data::BuffData& data, const std::string& id) override;
    // Ends the first running buff with `id`; nothing for an unknown id.
    void DeactivateBuff(const std::string& id) override;
    // Whether a running buff has exactly this id (never for the empty id).
    bool IsActive(const std::string& id) const override;
    bool IsActive(Data::BuffAttribute attribute, std::vector<Data::ActiveBuffFloat>& activeBuffs) const override;
    // The seconds until the buff with `id` expires (negative just after, enormous for one
    // without a duration); the definition's whole duration for an id not running.
    float GetTimeRemainingSeconds(const Data::BuffData& data, const std::string& id) const override;
    const std::uint64_t& ActivationChanges() const override { return changes_; }

    // The running buffs in start order.
    const std::vector<Data::ActiveBuffFloat>& ActiveBuffs() const;

    bool RunsBuffs() const override { return true; }
    std::string LatestRunningBuff() const override;
    ListenerId AddOnBuffChanged(Handler handler) override { return onChanged_.Add(std::move(handler)); }
    void RemoveOnBuffChanged(ListenerId id) override { onChanged_.Remove(id); }

    // The expiry step of one tick: ends the first buff whose expiry is past.
    void CheckExpiry();

private:
    void Announce(const Data::ActiveBuff& buff, bool isActive);
    Framework::Data::SaveTime Now() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Record> record_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Framework::Core::EventHandlers<const Board::BuffChange&> onChanged_;
    std::uint64_t changes_ = 0;
    std::uint64_t tickListener_ = 0;
};

}  // namespace Pebblefen::Achievements
