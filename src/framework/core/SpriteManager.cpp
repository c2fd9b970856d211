/*
 * Passes the chosen sprite set to listeners by reference; assigning CurrentSpriteSet alone raises
 * nothing until UpdateSpriteSet is called.
 */
#include "framework/core/SpriteManager.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Framework::Core {

void SpriteManager::Start() { UpdateSpriteSet(); }

void SpriteManager::UpdateSpriteSet() {
    if (CurrentSpriteSet) OnSpriteSetChanged.Raise("SpriteManager.OnSpriteSetChanged", *CurrentSpriteSet);
}

PF_COMPONENT(SpriteManager, "SpriteManager");

}  // namespace Pebblefen::Framework::Core
