/*
 * Keeps one reference per character id; the character behind it may have gone since, so each
 * lookup asks the reference again.
 */
#include "tasks/npc/NpcRegistry.h"

#include "tasks/npc/NpcDialog.h"

namespace Pebblefen::Tasks {

bool NpcRegistry::Add(NpcDialog& npc) {
    auto it = npcs_.find(npc.NpcId);
    // An entry whose character is gone counts as free and is overwritten below.
    if (it != npcs_.end() && it->second.Get()) return false;
    npcs_[npc.NpcId] = npc.SelfRef<NpcDialog>();
    return true;
}

void NpcRegistry::Remove(NpcDialog& npc) {
    auto it = npcs_.find(npc.NpcId);
    if (it == npcs_.end()) return;
    // A dead entry is erased whoever asks.
    if (auto* held = it->second.Get(); held && held != &npc) return;
    npcs_.erase(it);
}

NpcDialog* NpcRegistry::Find(Data::DialogCharacter id) const {
    auto it = npcs_.find(id);
    return it == npcs_.end() ? nullptr : it->second.Get();
}

}  // namespace Pebblefen::Tasks
