/*
 * Creates, fills, saves and compares the start values against which statistic achievements measure
 * progress. A snapshot without a parent starts at the current statistic, while a chain link builds
 * on its parent's snapshot, so the parent's should be in the record first.
 */
#include "achievements/framework/AchievementSnapshots.h"

#include "achievements/framework/AchievementState.h"
#include "framework/data/SaveJson.h"

namespace Pebblefen::Achievements {

std::unique_ptr<IAchievementSnapshot> IAchievementSnapshot::Create(const std::string& kindName) {
    // A new kind needs its own branch here, or its saved entries cannot be created on load.
    if (kindName == AchievementStatSnapshotLong::SavedKind) return std::make_unique<AchievementStatSnapshotLong>();
    return nullptr;
}

template <>
std::int64_t AchievementStatSnapshot<std::int64_t>::GetSnapshotValue(
    AchievementState& state, const Data::AchievementStatData<std::int64_t>& definition) {
    // try_emplace leaves an existing value alone and otherwise inserts the default, so even this
    // read can add an entry to the record.
    auto [it, inserted] = state.AchievementStats.try_emplace(definition.StatId, definition.DefaultValue);
    return it->second;
}

void AchievementStatSnapshotLong::Initialize(AchievementState& saveData,
                                             const Data::AchievementStatData<std::int64_t>& definition,
                                             const Data::AchievementStatData<std::int64_t>* parent) {
    if (!parent) {
        StartValue = GetSnapshotValue(saveData, definition);
        return;
    }
    // A chain link counts from where its parent's target ends.
    auto it = saveData.AchievementSnapshots.find(parent->AchievementId);
    // A missing, null or differently typed parent snapshot gives null here, and the parent is then
    // taken to start at the statistic's current value. With a saved parent start of 100 and a
    // target of 50, the child starts at 150; a statistic already at 170 gives it 20 at once.
    const auto* saved = it == saveData.AchievementSnapshots.end()
                            ? nullptr
                            : dynamic_cast<const AchievementStatSnapshotLong*>(it->second.get());
    if (saved)
        StartValue = saved->StartValue + parent->TargetAmount;
    else
        StartValue = GetSnapshotValue(saveData, *parent) + parent->TargetAmount;
}

void AchievementStatSnapshotLong::WriteFields(nlohmann::json& out) const {
    Framework::Data::WriteField(out, "StartValue", StartValue);
}

void AchievementStatSnapshotLong::ReadFields(const nlohmann::json& in) {
    Framework::Data::ReadField(in, "StartValue", StartValue);
}

bool AchievementStatSnapshotLong::Equals(const IAchievementSnapshot& other) const {
    const auto* o = dynamic_cast<const AchievementStatSnapshotLong*>(&other);
    return o && o->StartValue == StartValue;
}

}  // namespace Pebblefen::Achievements
