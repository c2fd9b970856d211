/*
 * Stores a buff's three fields as JSON, reads them back under the same keys, and works out how
 * long the buff still runs.
 */
#include "data/records/ActiveBuff_old.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

using RecordJson::Get;
using RecordJson::Put;

void ActiveBuff_old::WriteFields(nlohmann::json& out) const {
    Put(out, "ActivationTime", ActivationTime);
    Put(out, "Effect", Effect);
    Put(out, "IsPassive", IsPassive);
}

void ActiveBuff_old::ReadFields(const nlohmann::json& in) {
    Get(in, "ActivationTime", ActivationTime);
    Get(in, "Effect", Effect);
    Get(in, "IsPassive", IsPassive);
}

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

std::chrono::milliseconds ActiveBuff_old::TimeRemaining(Tesk::Core::Save::SaveTime now) const {
    using std::chrono::milliseconds;
    // A never-set activation time would overflow the subtraction; it counts as long expired.
    if (ActivationTime == Tesk::Core::Save::SaveTime::min()) return milliseconds::min();
    const auto duration = std::chrono::duration_cast<milliseconds>(
        std::chrono::duration<double, std::milli>(static_cast<double>(Effect.durationInSeconds) * 1000.0));
    // Negative once the buff has run out: 30 seconds started 40 seconds ago give 30000 - 40000 =
    // -10000 ms.
    return ActivationTime + duration - now;
}

// Effects are compared by the JSON written for them, so a difference that isn't written doesn't
// count.
bool ActiveBuff_old::operator==(const ActiveBuff_old& other) const {
    return SaveData::operator==(other) && ActivationTime == other.ActivationTime && IsPassive == other.IsPassive &&
           RecordJson::Write(Effect) == RecordJson::Write(other.Effect);
}

}  // namespace Pebblefen::Data
