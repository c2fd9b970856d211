#include "framework/core/SpriteManager.h"

#include "platform/engine/ComponentRegistry.h"

namespace Tesk::Core::Util {

void SpriteManager::Start() { UpdateSpriteSet(); }

void SpriteManager::UpdateSpriteSet() {
    if (CurrentSpriteSet) OnSpriteSetChanged.Raise("SpriteManager.OnSpriteSetChanged", *CurrentSpriteSet);
}

PF_COMPONENT(SpriteManager, "SpriteManager");

}  // namespace Tesk::Core::Util
