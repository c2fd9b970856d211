/*
 * Puts a portrait into a slot, reusing one already there and otherwise copying the template and
 * centring it.
 */
#include "social/AvatarPortraits.h"

#include "framework/ui/ViewInstantiator.h"
#include "platform/engine/GameObject.h"
#include "social/ProfilePortraitLarge.h"

namespace Pebblefen::Social {

Ui::AvatarPortrait* AvatarPortraits::Attach(Engine::GameObject& slot, bool showOwnAvatar) {
    // A portrait found here is returned as it stands; showOwnAvatar is applied only to a new copy.
    if (auto* existing = slot.GetComponentInChildren<Ui::AvatarPortrait>(true)) return existing;
    // Made switched off, so its own-avatar setting is in place before it starts.
    auto& copy = instantiator_->Instantiate(TemplateAddress, slot, true);
    auto* portrait = copy.GetComponent<ProfilePortraitLarge>();
    // Null tells the caller that the copy carries no ProfilePortraitLarge.
    if (!portrait) return nullptr;
    portrait->ShowOwnAvatar = showOwnAvatar;
    auto& t = copy.GetTransform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = slot.GetTransform().sizeDelta;
    copy.SetActive(true);
    return portrait;
}

}  // namespace Pebblefen::Social
