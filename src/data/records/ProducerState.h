#pragma once
// The saved, changing state of one producer. It lives inside the record of whatever owns the
// producer (a board item, storage, a forage point, a shop, the tip jar); the owner saves it.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/ProducerData.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

struct ProducerState {
    enum class UnlockStatusType : std::int32_t { None = 0, Locked = 1, Unlocking = 2, Unlocked = 3 };

    // A state read from a save: what a saved field lacks keeps these values.
    ProducerState() = default;
    // A producer that comes into being: it waits for its recharge items and a powered one for its
    // power (supply 0), any other starts full; a producer with an unlock price starts locked. The
    // owner sets Seed afterwards where the producer is a seeded crate.
    explicit ProducerState(const ProducerData& data);

    int Supply = 0;
    Framework::Data::SaveTime LastRechargeStartTime = Framework::Data::SaveTime::min();
    // A saved state without an unlock status reads as unlocked.
    UnlockStatusType UnlockStatus = UnlockStatusType::Unlocked;
    Framework::Data::SaveTime UnlockStartTime = Framework::Data::SaveTime::min();
    std::int64_t ForageCount = 0;
    std::vector<ProducerData::RequiredRechargeItem> RequiredRechargeItems;
    // What a selector must remember across restarts; absent for most producers.
    std::optional<std::vector<ProducerData::ProducedItem>> SelectorState;
    float PowerLevel = 0;
    int Seed = 0;

    bool operator==(const ProducerState& other) const;
};

}  // namespace Pebblefen::Data
