/*
 * Keeps property values in a flat list that is searched from the front, with one entry per id. An
 * entry has a slot for each kind of value; setters create it on first use, and getters return a
 * default when the id is absent.
 */
#include "platform/ui/MaterialPropertyBlock.h"

#include "platform/ui/Sprite.h"

namespace Engine {

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(std::uint32_t id) const {
    for (const auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

// The reference lasts only until another entry is added, since growing the vector can move the
// entries.
MaterialPropertyBlock::Entry& MaterialPropertyBlock::At(std::uint32_t id) {
    for (auto& e : entries_)
        if (e.id == id) return e;
    entries_.push_back({id, 0, {}, nullptr});
    return entries_.back();
}

void MaterialPropertyBlock::SetFloat(std::uint32_t id, float value) { At(id).number = value; }
void MaterialPropertyBlock::SetVector(std::uint32_t id, Rect value) { At(id).vector = value; }
void MaterialPropertyBlock::SetTexture(std::uint32_t id, std::shared_ptr<Sprite> picture) {
    At(id).picture = std::move(picture);
}

float MaterialPropertyBlock::GetFloat(std::uint32_t id, float fallback) const {
    const Entry* e = Find(id);
    // The fallback covers a missing entry only: an id set solely through SetVector or SetTexture
    // yields its number slot, 0.
    return e ? e->number : fallback;
}

Rect MaterialPropertyBlock::GetVector(std::uint32_t id) const {
    const Entry* e = Find(id);
    return e ? e->vector : Rect{};
}

const std::shared_ptr<Sprite>& MaterialPropertyBlock::GetTexture(std::uint32_t id) const {
    // A lasting null pointer, so that a missing id can still be answered by reference.
    static const std::shared_ptr<Sprite> none;
    const Entry* e = Find(id);
    return e ? e->picture : none;
}

}  // namespace Engine
