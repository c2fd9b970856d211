#pragma once
// The island's characters by who they are, for the storyteller and the character triggers: one
// character per id, the first that starts keeps the id. A character leaves when it is destroyed
// (the island goes), so the next island's character of that id can take it.
//
//   registry.Add(dialog);                               // at the character's start
//   if (auto* npc = registry.Find(DialogCharacter::Oki)) ...
#include <map>

#include "data/DialogCharacter.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Tasks {

class NpcDialog;

class NpcRegistry {
public:
    // False (and nothing changes) when a live character already holds its id.
    bool Add(NpcDialog& npc);
    // Only the entry held by `npc` itself goes.
    void Remove(NpcDialog& npc);
    // The live character with that id, or null.
    NpcDialog* Find(Data::DialogCharacter id) const;
    std::size_t Count() const { return npcs_.size(); }

private:
    std::map<Data::DialogCharacter, Engine::Ref<NpcDialog>> npcs_;
};

}  // namespace Pebblefen::Tasks
