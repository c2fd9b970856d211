#include "TestRecords.h"

#include <stdexcept>

#include "framework/data/SaveJson.h"

namespace SaveTest {

using Tesk::Core::Save::ReadField;
using Tesk::Core::Save::ReadValue;
using Tesk::Core::Save::WriteField;

void Counter::WriteFields(nlohmann::json& out) const {
    WriteField(out, "Value", Value);
    WriteField(out, "Padding", Padding);
}

void Counter::ReadFields(const nlohmann::json& in) {
    ReadField(in, "Value", Value);
    ReadField(in, "Padding", Padding);
}

void to_json(nlohmann::json& out, const Entry& e) { out = {{"Name", e.Name}, {"Weight", e.Weight}}; }
void from_json(const nlohmann::json& in, Entry& e) {
    ReadField(in, "Name", e.Name);
    ReadField(in, "Weight", e.Weight);
}

void Profile::WriteFields(nlohmann::json& out) const {
    WriteField(out, "Agreed", Agreed);
    WriteField(out, "Coins", Coins);
    WriteField(out, "Level", Level);
    WriteField(out, "Volume", Volume);
    WriteField(out, "Ratio", Ratio);
    WriteField(out, "Favourite", Favourite);
    WriteField(out, "Name", Name);
    WriteField(out, "LastBonus", LastBonus);
    WriteField(out, "Islands", Islands);
    WriteField(out, "Highest", Highest);
    WriteField(out, "Entries", Entries);
}

void Profile::ReadFields(const nlohmann::json& in) {
    ReadField(in, "Agreed", Agreed);
    ReadField(in, "Coins", Coins);
    ReadField(in, "Level", Level);
    ReadField(in, "Volume", Volume);
    ReadField(in, "Ratio", Ratio);
    ReadField(in, "Favourite", Favourite);
    ReadField(in, "Name", Name);
    ReadField(in, "LastBonus", LastBonus);
    ReadField(in, "Islands", Islands);
    ReadField(in, "Highest", Highest);
    ReadField(in, "Entries", Entries);
}

bool Profile::operator==(const Profile& o) const {
    return Agreed == o.Agreed && Coins == o.Coins && Level == o.Level && Volume == o.Volume && Ratio == o.Ratio &&
           Favourite == o.Favourite && Name == o.Name && LastBonus == o.LastBonus && Islands == o.Islands &&
           Highest == o.Highest && Entries == o.Entries && LastSaveTime() == o.LastSaveTime() &&
           Version() == o.Version();
}

void Settings::WriteFields(nlohmann::json& out) const { WriteField(out, "SoundOn", SoundOn); }
void Settings::ReadFields(const nlohmann::json& in) { ReadField(in, "SoundOn", SoundOn); }

void Fragile::WriteFields(nlohmann::json& out) const {
    if (failWrites) throw std::runtime_error("Fragile can't be written");
    WriteField(out, "Value", Value);
}
void Fragile::ReadFields(const nlohmann::json& in) { ReadField(in, "Value", Value); }

}  // namespace SaveTest
