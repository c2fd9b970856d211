#pragma once
// Small records for the save tests. They live in a named namespace because a record's full type
// name is its file name: SaveTest.Counter0.json.
#include <map>
#include <string>
#include <vector>

#include "framework/data/CorruptStatePolicy.h"
#include "framework/data/SaveData.h"

namespace SaveTest {

using Pebblefen::Framework::Data::SaveTime;

// A plain record: one number, for the throttle and the file layer.
class Counter final : public Pebblefen::Framework::Data::SaveData {
public:
    int Value = 0;
    std::string Padding;  // makes writes long enough to be cut in the middle

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const Counter& o) const {
        return Value == o.Value && Padding == o.Padding && LastSaveTime() == o.LastSaveTime() &&
               Version() == o.Version();
    }
};

// Every kind of field a record uses, for the two encodings.
struct Entry {
    std::string Name;
    double Weight = 0.0;
    bool operator==(const Entry&) const = default;
};

class Profile final : public Pebblefen::Framework::Data::SaveData {
public:
    enum class Kind { None = 0, Gold = 1, Gems = 2 };

    bool Agreed = false;
    std::int64_t Coins = 0;
    std::uint32_t Level = 1;
    float Volume = 0.5f;
    double Ratio = 0.0;
    Kind Favourite = Kind::None;
    std::string Name = "player";
    SaveTime LastBonus = SaveTime::min();
    std::vector<int> Islands;
    std::map<std::string, int> Highest;
    std::vector<Entry> Entries;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const Profile& o) const;
};

// Marked Recreate: an unreadable copy comes back with defaults.
class Settings final : public Pebblefen::Framework::Data::SaveData {
public:
    static constexpr Pebblefen::Framework::Data::CorruptStatePolicy CorruptState =
        Pebblefen::Framework::Data::CorruptStatePolicy::Recreate;
    bool SoundOn = true;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
};

// Its fields fail to encode while `failWrites` is set.
class Fragile final : public Pebblefen::Framework::Data::SaveData {
public:
    static inline bool failWrites = false;
    int Value = 0;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
};

}  // namespace SaveTest
