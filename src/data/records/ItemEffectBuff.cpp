/*
 * Saves an item effect with its activation time and computes how long it still runs, as a value
 * that goes negative after the end.
 */
#include "data/records/ItemEffectBuff.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<ItemEffectBuff> V>
void Fields(Io&& io, V& v) {
    io("ActivationTime", v.ActivationTime);
    io("Effect", v.Effect);
    io("IsPassive", v.IsPassive);
}

}  // namespace

void ItemEffectBuff::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void ItemEffectBuff::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

std::chrono::milliseconds ItemEffectBuff::TimeRemaining(Framework::Data::SaveTime now) const {
    using std::chrono::milliseconds;
    // A never-set activation time would overflow the subtraction; it counts as long expired.
    if (ActivationTime == Framework::Data::SaveTime::min()) return milliseconds::min();
    // The product is taken in double and then cut to whole milliseconds, so 90 seconds become
    // 90000.
    const auto duration = std::chrono::duration_cast<milliseconds>(
        std::chrono::duration<double, std::milli>(static_cast<double>(Effect.durationInSeconds) * 1000.0));
    return ActivationTime + duration - now;
}

bool ItemEffectBuff::operator==(const ItemEffectBuff& other) const {
    // Effects are compared by their saved JSON, so an effect member that the record writer leaves
    // out cannot make two buffs differ.
    return Framework::Data::SaveData::operator==(other) && ActivationTime == other.ActivationTime &&
           IsPassive == other.IsPassive && RecordJson::Write(Effect) == RecordJson::Write(other.Effect);
}

}  // namespace Pebblefen::Data
