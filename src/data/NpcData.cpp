/*
 * Reads NPCs, their portraits and the costume libraries, and looks up portraits by mood and
 * libraries by label. Both lookups scan in list order and return a pointer into the owning list,
 * or null, so a result lasts only while that list is unchanged.
 */
#include "data/NpcData.h"

#include <algorithm>

#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
using S = NpcData::State;
constexpr EnumName<S> kStates[] = {
    {S::New, "New"},         {S::Rigged, "Rigged"},     {S::Animated, "Animated"},
    {S::Wrapped, "Wrapped"}, {S::Complete, "Complete"},
};
}  // namespace

std::string ToString(NpcData::State state) { return EnumToText<S>(kStates, state); }
bool TryParse(std::string_view text, NpcData::State& out) { return EnumFromText<S>(kStates, text, out); }

const PortraitData* NpcData::FindPortrait(DialogMood mood) const {
    // Inside this body PortraitData is the member, not the type of that name. An absent list and
    // an empty one both end in null.
    if (!PortraitData) return nullptr;
    auto it = std::find_if(PortraitData->begin(), PortraitData->end(), [&](const auto& p) { return p.Mood == mood; });
    return it == PortraitData->end() ? nullptr : &*it;
}

// The match is exact, including case. The result points at the stored entry and not at the label
// passed in.
const std::string* CostumeData::GetLibrary(const std::string& label) const {
    auto it = std::find(Libraries.begin(), Libraries.end(), label);
    return it == Libraries.end() ? nullptr : &*it;
}

void Read(RecordReader& r, PortraitData& out) {
    r.Field("IsNpc", out.IsNpc);
    r.Field("Character", out.Character);
    r.Field("Mood", out.Mood);
    r.Field("Sprite", out.Sprite);
    r.Field("Expression", out.Expression);
    r.Field("DefaultCostume", out.DefaultCostume);
    r.Field("Accessory", out.Accessory);
}

// Only NpcId is required, the id by which other definitions refer to the character.
void Read(RecordReader& r, NpcData& out) {
    r.Field("ArtState", out.ArtState);
    r.Required("NpcId", out.NpcId);
    r.Field("CharacterRigPrefab", out.CharacterRigPrefab);
    r.Field("PortraitRigPrefab", out.PortraitRigPrefab);
    r.Field("Name", out.Name);
    r.Field("Icon", out.Icon);
    r.Field("Animations", out.Animations);
    r.Field("AnimatorController", out.AnimatorController);
    r.Field("WrapperPrefab", out.WrapperPrefab);
    r.Field("PortraitData", out.PortraitData);
}

void Read(RecordReader& r, CostumeData& out) {
    r.Field("Libraries", out.Libraries);
    // Costume selection starts from the default label, so a list without it is rejected here, an
    // empty list included.
    if (!out.GetLibrary(CostumeData::Default))
        r.Fail("Libraries", "the costume libraries need the default costume \"Default\"");
}

}  // namespace Pebblefen::Data
