/*
 * Builds a task in two layers: the constructor copies the fields the definition already carries,
 * then reads the others by key from the raw source record. A key that is missing or null leaves
 * the member as it was. Overrides set later lie beside the authored lists, which stay untouched
 * and return when an override is empty.
 */
#include "tasks/TaskData.h"

#include <type_traits>

namespace Pebblefen::Tasks {

namespace {
// Accepts a map with x, y and z or a list of exactly three numbers; any other shape fails under
// the field's name.
Data::Float3 ReadFloat3(const Engine::Value& v, std::string_view field) {
    if (v.IsMap())
        return {static_cast<float>(v.GetDouble("x")), static_cast<float>(v.GetDouble("y")),
                static_cast<float>(v.GetDouble("z"))};
    if (!v.IsList() || v.Items().size() != 3) v.Fail(field, "expected three numbers");
    return {v.Items()[0].AsFloat(field), v.Items()[1].AsFloat(field), v.Items()[2].AsFloat(field)};
}

template <class T>
void Take(const Engine::Value& source, std::string_view key, T& out) {
    const Engine::Value* v = source.Find(key);
    if (!v || v->IsNull()) return;
    // The member's type picks the conversion at compile time. A string field holding something
    // other than a scalar is read as a record and takes its Name entry.
    if constexpr (std::is_same_v<T, bool>)
        out = v->AsBool(key);
    else if constexpr (std::is_same_v<T, int>)
        out = static_cast<int>(v->AsInt(key));
    else if constexpr (std::is_same_v<T, std::string>)
        out = v->IsScalar() ? v->Text(key) : v->GetString("Name");
    else
        out = ReadFloat3(*v, key);
}
}  // namespace

TaskData::TaskData(const Data::StoryTaskDefinition& d)
    : PrerequisiteTaskId(d.PrerequisiteTaskId),
      PrerequisiteTaskId2(d.PrerequisiteTaskId2),
      TaskRequirements(d.TaskRequirements),
      TaskRewards(d.TaskRewards),
      AreaNameId(d.AreaNameId),
      CompletesIsland(d.CompletesIsland),
      IsGridTask(d.IsGridTask),
      cachedName_(d.CachedName),
      requirements_(d.TaskRequirements) {
    const Engine::Value& s = d.Source;
    // Without a source map the copied fields stand, PrerequisiteTaskId included; the clearing
    // below is only for a map that lacks the key.
    if (!s.IsMap()) return;
    // An absent first prerequisite stays absent (never met); the definition side wrote "None"
    // for it only when the record said so.
    if (!s.Find("PrerequisiteTaskId")) PrerequisiteTaskId.clear();
    Take(s, "TaskMarkerPositionOverride", TaskMarkerPositionOverride);
    Take(s, "TaskMarkerPosition", TaskMarkerPosition);
    Take(s, "ZoneId", ZoneId);
    Take(s, "TaskNameId", TaskNameId);
    Take(s, "IsSecret", IsSecret);
    Take(s, "IsRepeatable", IsRepeatable);
    Take(s, "CooldownHours", CooldownHours);
    Take(s, "RequiresActivation", RequiresActivation);
    Take(s, "RandomizeRequirements", RandomizeRequirements);
    Take(s, "RandomizeRewards", RandomizeRewards);
    Take(s, "Portrait", Portrait);
    Take(s, "CompletionDialog", CompletionDialog);
    Take(s, "Grid", Grid);
}

void TaskData::SetRequirements(std::vector<Data::TaskRequirement> requirements) {
    overrideRequirements_ = std::move(requirements);
    // Assigning into the same vector keeps references to the list valid, but not references or
    // iterators to its elements.
    requirements_ = overrideRequirements_.empty() ? TaskRequirements : overrideRequirements_;
}

const std::vector<Data::RewardData>& TaskData::Rewards() const {
    // Unlike Requirements, this may return a different list after SetRewards, so callers should
    // ask again instead of keeping the reference.
    return overrideRewards_ && !overrideRewards_->empty() ? *overrideRewards_ : TaskRewards;
}

bool TaskData::HasSpecialRequirements() const {
    // Goes through Requirements, so a drawn override decides here and not the authored list.
    for (const auto& r : Requirements()) {
        if (r.IsCurrency() && r.Currency() == Data::CurrencyType::Magic) return true;
        if (r.IsTile() && (r.Type() == Data::TileType::Magic || r.Type() == Data::TileType::MagicShard)) return true;
    }
    return false;
}

}  // namespace Pebblefen::Tasks
