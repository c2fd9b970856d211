/*
 * Edits the player record's map of unlocked cosmetics, stamped with the clock's time, and saves at
 * once after each change. The three items differ in how they treat an id already there: the
 * granting ones use emplace, which leaves its time alone, while the reset overwrites it. The
 * sub-menu also looks up a picture per entitlement, which may be set directly or arrive later from
 * an asynchronous load.
 */
#include "debug/items/BaseDebugCosmetic.h"

#include "data/AvatarCustomizationData.h"
#include "data/CosmeticsData.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "social/AvatarPartCatalog.h"
#include "social/IAvatarSprites.h"

namespace Pebblefen::Debug {

namespace {

// Cut to whole milliseconds, the precision the record's times are given in here.
Framework::Data::SaveTime Now(const DebugCosmeticServices& s) {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(s.clock->UtcNow());
}

}  // namespace

void DebugGrantAllCosmetics::Invoke() {
    Engine::Log::Info("Granting all cosmetic entitlements...");
    auto& unlocked = s_.player->Data().UnlockedCustomizations;
    int added = 0;
    // Only real insertions are counted. With 5 entitlements, 2 of them owned, and 1 other id in
    // the map, the log says 3 granted and a total of 6.
    for (const auto& id : s_.definitions->AvatarCustomizationData().Entitlements)
        if (unlocked.emplace(id, Now(s_)).second) ++added;
    s_.player->ForceSave();
    Engine::Log::Info("Granted " + std::to_string(added) +
                      " cosmetic entitlements (Total: " + std::to_string(unlocked.size()) + ")");
}

void DebugEntitlementReset::Invoke() {
    // Read once, so every entry gets exactly the same time.
    const auto now = Now(s_);
    for (auto& [id, when] : s_.player->Data().UnlockedCustomizations) when = now;
    s_.player->ForceSave();
    CloseMenu();
}

// Tries three sources in order and stops at the first hit: a part matching the id itself, a part
// matching the target of the id's item variant, then the base picture of its palette variant's
// category.
DebugGrantCosmetic::Icon DebugGrantCosmetic::IconOf(const std::string& id) const {
    const auto& avatar = s_.definitions->AvatarCustomizationData();
    std::vector<std::string> candidates;
    if (s_.parts)
        for (const auto& [key, parts] : s_.parts->PartsMap())
            for (const auto& part : parts) {
                // Tint masks are passed over so that one is never chosen as the button's picture.
                if (part.find("tintmask") != std::string::npos) continue;
                for (const auto& [name, category] : avatar.Cosmetics)
                    if (!category.Prefix.empty() &&
                        Data::AvatarCustomizationData::MatchesPrefix(part, category.Prefix)) {
                        // One matching category is enough; leaving the loop here keeps a part that
                        // fits several prefixes from being listed twice.
                        candidates.push_back(part);
                        break;
                    }
            }
    auto firstMatching = [&](const std::string& prefix) -> std::string {
        for (const auto& part : candidates)
            if (Data::AvatarCustomizationData::MatchesPrefix(part, prefix)) return part;
        return {};
    };
    if (auto part = firstMatching(id); !part.empty()) return {.PartSprite = part};
    if (const auto* variant = avatar.ItemVariants.Find(id))
        if (auto part = firstMatching(variant->Target); !part.empty()) return {.PartSprite = part};
    if (const auto* variant = avatar.PaletteVariants.Find(id); variant && s_.cosmetics)
        for (const auto& image : s_.cosmetics->PaletteVariantImages)
            if (image.Category == variant->Category) {
                if (!image.BaseSprite.empty()) return {.Address = image.BaseSprite};
                break;
            }
    return {};
}

void DebugGrantCosmetic::Invoke() {
    Clear();
    AddButton("Back", [this] { ResetGrid(); });
    for (const auto& id : s_.definitions->AvatarCustomizationData().Entitlements) {
        // The id is captured by value, since the tap comes long after this loop. A button without
        // an icon image still grants; it only goes without a picture.
        Engine::GameObject* button = AddButtonWithIcon(id, [this, id] { Grant(id); });
        auto* iconObject = button ? button->Find("Icon") : nullptr;
        auto* image = iconObject ? iconObject->GetComponent<Engine::Image>() : nullptr;
        if (!image) continue;
        const Icon icon = IconOf(id);
        if (!icon.Address.empty()) {
            image->sprite = icon.Address;
        } else if (!icon.PartSprite.empty() && s_.sprites) {
            // Set when it arrives, while the button still has its picture.
            s_.sprites->LoadSpriteAsync(icon.PartSprite,
                                        [alive = image->Lifetime(), image](std::shared_ptr<Engine::Sprite> sprite) {
                                            if (sprite && !alive.expired()) image->SetSprite(std::move(sprite));
                                        });
        }
    }
}

void DebugGrantCosmetic::Grant(const std::string& id) const {
    Engine::Log::Info("Granting " + id);
    s_.player->Data().UnlockedCustomizations.emplace(id, Now(s_));
    s_.player->ForceSave();
    CloseMenu();
}

}  // namespace Pebblefen::Debug
