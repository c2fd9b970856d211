#pragma once
// Non-player characters with their dialog portraits, and the avatar's costume libraries.
#include <optional>
#include <string>
#include <vector>

#include "data/DialogCharacter.h"
#include "data/OrderedMap.h"

namespace Pebblefen::Data {

struct PortraitData {
    bool IsNpc = false;  // an NPC portrait is always drawn in its default costume
    DialogCharacter Character = DialogCharacter::None;
    DialogMood Mood = DialogMood::Normal;
    std::string Sprite;
    std::string Expression;
    std::string DefaultCostume;
    std::string Accessory;
};

struct NpcData {
    // Editor-side progress of the character's art; nothing at run time reads it.
    enum class State : std::int32_t { New = 0, Rigged = 1, Animated = 2, Wrapped = 3, Complete = 4 };

    State ArtState = State::New;
    DialogCharacter NpcId = DialogCharacter::None;
    std::string CharacterRigPrefab;  // carried
    std::string PortraitRigPrefab;
    std::string Name;  // friendly name used in dialogs
    std::string Icon;
    OrderedMap<std::string, std::string> Animations;  // carried
    std::string AnimatorController;
    std::string WrapperPrefab;
    std::optional<std::vector<Data::PortraitData>> PortraitData;

    // The first portrait of that mood, or null.
    const Data::PortraitData* FindPortrait(DialogMood mood) const;
};

std::string ToString(NpcData::State state);
bool TryParse(std::string_view text, NpcData::State& out);
constexpr const char* EnumTypeName(NpcData::State) { return "NpcData::State"; }

struct CostumeData {
    // The label of the default costume, from which every costume selection starts.
    static constexpr const char* Default = "Default";

    // Sprite library assets; each library's name is its costume label.
    std::vector<std::string> Libraries;

    // The first library with that label, or null.
    const std::string* GetLibrary(const std::string& label) const;
};

}  // namespace Pebblefen::Data
