/*
 * Turns a data document into a list of slot and sprite pairs, then looks sprites up by a linear
 * scan in document order. A missing or null list reads as an empty set, so the failure comes
 * later, from GetSprite.
 */
#include "framework/core/SpriteSet.h"

#include "framework/core/BaseGameData.h"
#include "platform/base/Value.h"

namespace Pebblefen::Framework::Core {

SpriteSet SpriteSet::Read(const Engine::Value& doc) {
    if (!doc.IsMap()) doc.Fail("SpriteSet", "expected a map");
    SpriteSet set;
    const Engine::Value* list = doc.Find("SpriteList");
    if (!list || list->IsNull()) return set;
    if (!list->IsList()) list->Fail("SpriteList", "expected a list");
    for (const auto& item : list->Items()) {
        if (!item.IsMap()) item.Fail("SpriteList", "expected a map");
        const std::int64_t id = item.GetInt("Id");
        // Checked before the cast; the slots run from 0 to 15 without gaps, so two bounds suffice:
        // 15 passes, 16 fails.
        if (id < static_cast<int>(SpriteId::Background) || id > static_cast<int>(SpriteId::WelcomeBackCloseButton))
            item.At("Id").Fail("Id", "not a sprite slot");
        set.SpriteList.push_back({static_cast<SpriteId>(id), item.GetString("Sprite")});
    }
    return set;
}

const std::string& SpriteSet::GetSprite(SpriteId id) const {
    for (const auto& value : SpriteList)
        if (value.Id == id) return value.Sprite;
    throw MissingDataEntryError("The sprite set has no sprite for slot " + std::to_string(static_cast<int>(id)));
}

}  // namespace Pebblefen::Framework::Core
