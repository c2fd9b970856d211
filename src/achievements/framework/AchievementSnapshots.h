#pragma once
// The start values of running achievements, kept in the achievement record. The record holds
// each one by the marker interface and saves its kind's name beside it, so a snapshot loads back
// as the kind it was saved as.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/AchievementData.h"

namespace Pebblefen::Achievements {

class AchievementState;

class IAchievementSnapshot {
public:
    virtual ~IAchievementSnapshot() = default;
    // The kind's saved name ("TeskCore.Achievement.AchievementStatSnapshotLong").
    virtual const char* KindName() const = 0;
    virtual void WriteFields(nlohmann::json& out) const = 0;
    virtual void ReadFields(const nlohmann::json& in) = 0;
    virtual std::unique_ptr<IAchievementSnapshot> Clone() const = 0;
    virtual bool Equals(const IAchievementSnapshot& other) const = 0;

    // A new snapshot of the kind saved under `kindName`; null for a kind this build does not know.
    static std::unique_ptr<IAchievementSnapshot> Create(const std::string& kindName);
};

template <class TDefinition>
class AchievementSnapshotBase : public IAchievementSnapshot {
public:
    virtual void Initialize(AchievementState& saveData, const TDefinition& definition,
                            const TDefinition* parentDefinition) = 0;
};

template <class T>
class AchievementStatSnapshot : public AchievementSnapshotBase<Data::AchievementStatData<T>> {
public:
    T StartValue{};

    // Starts at the statistic's current value.
    void Initialize(AchievementState& saveData, const Data::AchievementStatData<T>& definition,
                    const Data::AchievementStatData<T>*) override {
        StartValue = GetSnapshotValue(saveData, definition);
    }
    // The statistic's current value, seeded with the definition's DefaultValue when no
    // achievement has read it yet.
    static T GetSnapshotValue(AchievementState& state, const Data::AchievementStatData<T>& definition);
};

// The kind the record stores: a child's start follows its parent chain.
class AchievementStatSnapshotLong final : public AchievementStatSnapshot<std::int64_t> {
public:
    static constexpr const char* SavedKind = "TeskCore.Achievement.AchievementStatSnapshotLong";

    void Initialize(AchievementState& saveData, const Data::AchievementStatData<std::int64_t>& definition,
                    const Data::AchievementStatData<std::int64_t>* parentDefinition) override;

    const char* KindName() const override { return SavedKind; }
    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    std::unique_ptr<IAchievementSnapshot> Clone() const override {
        return std::make_unique<AchievementStatSnapshotLong>(*this);
    }
    bool Equals(const IAchievementSnapshot& other) const override;
};

}  // namespace Pebblefen::Achievements
