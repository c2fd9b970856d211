#pragma once
// The usual base of a record: keeps LastSaveTime and Version, so a record only writes its own
// fields.
//
//   class PlayerState final : public Pebblefen::Framework::Data::SaveData {
//   public:
//       int Coins = 0;
//       void WriteFields(nlohmann::json& out) const override { out["Coins"] = Coins; }
//       void ReadFields(const nlohmann::json& in) override { ReadField(in, "Coins", Coins); }
//   };
#include "framework/data/ISaveData.h"

namespace Pebblefen::Framework::Data {

class SaveData : public ISaveData {
public:
    SaveTime LastSaveTime() const override { return lastSaveTime_; }
    void SetLastSaveTime(SaveTime time) override { lastSaveTime_ = time; }
    int Version() const override { return version_; }
    void SetVersion(int version) override { version_ = version; }

    // Records compare field by field, these two included.
    bool operator==(const SaveData& other) const {
        return lastSaveTime_ == other.lastSaveTime_ && version_ == other.version_;
    }

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

private:
    SaveTime lastSaveTime_ = SaveTime::min();
    int version_ = 0;
};

}  // namespace Pebblefen::Framework::Data
