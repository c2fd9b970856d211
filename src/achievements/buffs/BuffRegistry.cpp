/*
 * Keeps the running buffs in the saved record, which is the only list there is, and announces each
 * change. Starting and ending follow one order: change the list, save, then announce, so a
 * listener that queries the registry sees the new state. The one-second tick set up by Initialize
 * ends expired buffs through the same DeactivateBuff that owners call.
 */
#include "achievements/buffs/BuffRegistry.h"

#include <algorithm>
#include <chrono>

#include "achievements/buffs/BuffState.h"
#include "data/BuffData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

BuffRegistry::BuffRegistry(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Record> record,
                           std::shared_ptr<Framework::Core::IntervalTimers> timers,
                           std::shared_ptr<Framework::Core::ITimeProvider> time)
    : signals_(std::move(signals)), record_(std::move(record)), timers_(std::move(timers)), time_(std::move(time)) {}

// The tick callback captures this, so it has to be removed before the object goes.
BuffRegistry::~BuffRegistry() { Dispose(); }

void BuffRegistry::Initialize() {
    // A copy: a listener may end a buff while the saved ones are announced.
    const std::vector<Data::ActiveBuffFloat> saved = record_->Data().ActiveBuffs;
    for (const auto& buff : saved) Announce(buff, true);
    // Zero means no tick is registered; the check keeps a second Initialize from adding another.
    if (!tickListener_) tickListener_ = timers_->AddOnOneSecond([this] { CheckExpiry(); });
}

void BuffRegistry::Dispose() {
    if (tickListener_ && timers_) timers_->RemoveOnOneSecond(tickListener_);
    // Reset so that the destructor's Dispose after an explicit one removes nothing twice.
    tickListener_ = 0;
}

Framework::Data::SaveTime BuffRegistry::Now() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
}

void BuffRegistry::ActivateBuff(const Data::BuffData& data, const std::string& id) {
    Data::ActiveBuffFloat buff;
    buff.Type = data.Type;
    buff.Attribute = data.Attribute;
    buff.Value = data.Value;
    buff.Name = data.CachedName;
    // A duration below one minute means no expiry; 30 gives an expiry 30 minutes from now.
    buff.ExpiryTime =
        data.DurationMinutes < 1 ? Data::ActiveBuff::NeverExpires : Now() + std::chrono::minutes(data.DurationMinutes);
    buff.Id = id;
    record_->Data().ActiveBuffs.push_back(buff);
    record_->ForceSave();
    Announce(buff, true);
}

void BuffRegistry::DeactivateBuff(const std::string& id) {
    auto& buffs = record_->Data().ActiveBuffs;
    auto it = std::find_if(buffs.begin(), buffs.end(), [&](const Data::ActiveBuffFloat& b) { return b.Id == id; });
    if (it == buffs.end()) return;
    // Copied because erase invalidates the iterator and the announcement still needs the buff's
    // fields.
    const Data::ActiveBuffFloat removed = *it;
    buffs.erase(it);
    record_->ForceSave();
    Announce(removed, false);
}

const std::vector<Data::ActiveBuffFloat>& BuffRegistry::ActiveBuffs() const { return record_->Data().ActiveBuffs; }

std::string BuffRegistry::LatestRunningBuff() const {
    const auto& buffs = record_->Data().ActiveBuffs;
    return buffs.empty() ? std::string() : buffs.back().Name;
}

bool BuffRegistry::IsActive(const std::string& id) const {
    if (id.empty()) return false;
    const auto& buffs = record_->Data().ActiveBuffs;
    return std::any_of(buffs.begin(), buffs.end(), [&](const Data::ActiveBuffFloat& b) { return b.Id == id; });
}

bool BuffRegistry::IsActive(Data::BuffAttribute attribute, std::vector<Data::ActiveBuffFloat>& activeBuffs) const {
    // Cleared first, so a vector the caller reuses never keeps old entries.
    activeBuffs.clear();
    for (const auto& buff : record_->Data().ActiveBuffs)
        if (buff.Attribute == attribute) activeBuffs.push_back(buff);
    return !activeBuffs.empty();
}

float BuffRegistry::GetTimeRemainingSeconds(const Data::BuffData& data, const std::string& id) const {
    const auto& buffs = record_->Data().ActiveBuffs;
    auto it = std::find_if(buffs.begin(), buffs.end(), [&](const Data::ActiveBuffFloat& b) { return b.Id == id; });
    // An empty id is treated as not running, even if a buff was started under one. A 30-minute
    // definition then yields 1800 seconds.
    if (id.empty() || it == buffs.end()) return static_cast<float>(data.DurationMinutes) * 60.0f;
    return std::chrono::duration<float>(it->ExpiryTime - Now()).count();
}

void BuffRegistry::CheckExpiry() {
    const auto now = Now();
    for (const auto& buff : record_->Data().ActiveBuffs)
        if (buff.ExpiryTime < now) {
            // DeactivateBuff erases from the list being looped over, so the id is copied out first
            // and the loop is left right after the call; going on would use invalid iterators.
            const std::string id = buff.Id;
            DeactivateBuff(id);
            return;
        }
}

void BuffRegistry::Announce(const Data::ActiveBuff& buff, bool isActive) {
    // Counted first, so a buffable value read by a listener already sees the change.
    ++changes_;
    signals_->Fire(
        BuffActivationSignal{.Attribute = buff.Attribute, .Name = buff.Name, .IsActive = isActive, .Id = buff.Id});
    // The bus hears first, then the board's handlers, which get the attribute as text instead of
    // the enum.
    onChanged_.Raise(
        "BuffRegistry.OnBuffChanged",
        Board::BuffChange{
            .Attribute = Data::ToString(buff.Attribute), .Name = buff.Name, .IsActive = isActive, .Id = buff.Id});
}

}  // namespace Pebblefen::Achievements
