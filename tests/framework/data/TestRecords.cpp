/*
 * Turns the save tests' records into JSON and back, one named field at a time. Each record pairs
 * WriteFields with ReadFields, and the two must use the same key and the same member, or a value
 * is lost on the way back. Entry takes another path: it is a plain struct converted by free
 * functions, so that Profile can hold a list of it. A field added to Profile belongs in both
 * methods and in its equality, or the round-trip tests won't notice it.
 */
#include "TestRecords.h"

#include <stdexcept>

#include "framework/data/SaveJson.h"

namespace SaveTest {

using Pebblefen::Framework::Data::ReadField;
using Pebblefen::Framework::Data::ReadValue;
using Pebblefen::Framework::Data::WriteField;

void Counter::WriteFields(nlohmann::json& out) const {
    Pebblefen::Framework::Data::WriteField(out, "Value", Value);
    Pebblefen::Framework::Data::WriteField(out, "Padding", Padding);
}

void Counter::ReadFields(const nlohmann::json& in) {
    Pebblefen::Framework::Data::ReadField(in, "Value", Value);
    Pebblefen::Framework::Data::ReadField(in, "Padding", Padding);
}

// nlohmann finds this pair by argument-dependent lookup, so both must stay in Entry's namespace.
// The nested braces become an object, not an array, because each inner pair starts with a string:
// {"Name": "x", "Weight": 2.0}.
void to_json(nlohmann::json& out, const Entry& e) { out = {{"Name", e.Name}, {"Weight", e.Weight}}; }
void from_json(const nlohmann::json& in, Entry& e) {
    Pebblefen::Framework::Data::ReadField(in, "Name", e.Name);
    Pebblefen::Framework::Data::ReadField(in, "Weight", e.Weight);
}

void Profile::WriteFields(nlohmann::json& out) const {
    Pebblefen::Framework::Data::WriteField(out, "Agreed", Agreed);
    Pebblefen::Framework::Data::WriteField(out, "Coins", Coins);
    Pebblefen::Framework::Data::WriteField(out, "Level", Level);
    Pebblefen::Framework::Data::WriteField(out, "Volume", Volume);
    Pebblefen::Framework::Data::WriteField(out, "Ratio", Ratio);
    Pebblefen::Framework::Data::WriteField(out, "Favourite", Favourite);
    Pebblefen::Framework::Data::WriteField(out, "Name", Name);
    Pebblefen::Framework::Data::WriteField(out, "LastBonus", LastBonus);
    Pebblefen::Framework::Data::WriteField(out, "Islands", Islands);
    Pebblefen::Framework::Data::WriteField(out, "Highest", Highest);
    Pebblefen::Framework::Data::WriteField(out, "Entries", Entries);
}

void Profile::ReadFields(const nlohmann::json& in) {
    Pebblefen::Framework::Data::ReadField(in, "Agreed", Agreed);
    Pebblefen::Framework::Data::ReadField(in, "Coins", Coins);
    Pebblefen::Framework::Data::ReadField(in, "Level", Level);
    Pebblefen::Framework::Data::ReadField(in, "Volume", Volume);
    Pebblefen::Framework::Data::ReadField(in, "Ratio", Ratio);
    Pebblefen::Framework::Data::ReadField(in, "Favourite", Favourite);
    Pebblefen::Framework::Data::ReadField(in, "Name", Name);
    Pebblefen::Framework::Data::ReadField(in, "LastBonus", LastBonus);
    Pebblefen::Framework::Data::ReadField(in, "Islands", Islands);
    Pebblefen::Framework::Data::ReadField(in, "Highest", Highest);
    Pebblefen::Framework::Data::ReadField(in, "Entries", Entries);
}

bool Profile::operator==(const Profile& o) const {
    // Volume and Ratio are compared exactly, with no tolerance, so an encoding that rounds them
    // makes two profiles unequal. The save time and version come from the base class and count
    // too.
    return Agreed == o.Agreed && Coins == o.Coins && Level == o.Level && Volume == o.Volume && Ratio == o.Ratio &&
           Favourite == o.Favourite && Name == o.Name && LastBonus == o.LastBonus && Islands == o.Islands &&
           Highest == o.Highest && Entries == o.Entries && LastSaveTime() == o.LastSaveTime() &&
           Version() == o.Version();
}

void Settings::WriteFields(nlohmann::json& out) const {
    Pebblefen::Framework::Data::WriteField(out, "SoundOn", SoundOn);
}
void Settings::ReadFields(const nlohmann::json& in) { Pebblefen::Framework::Data::ReadField(in, "SoundOn", SoundOn); }

void Fragile::WriteFields(nlohmann::json& out) const {
    // Throws before touching `out`, so a failed write leaves no "Value" behind. The flag is
    // static: it applies to each Fragile and stays set until a test clears it.
    if (failWrites) throw std::runtime_error("Fragile can't be written");
    Pebblefen::Framework::Data::WriteField(out, "Value", Value);
}
void Fragile::ReadFields(const nlohmann::json& in) { Pebblefen::Framework::Data::ReadField(in, "Value", Value); }

}  // namespace SaveTest
