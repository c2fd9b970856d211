#pragma once
// The cosmetic items over the player record's unlocked cosmetics (cosmetic id -> when unlocked):
// "Grant All Cosmetics" unlocks every entitlement not yet owned, "Reset Entitlements" stamps
// every owned one with the time now, "Grant Cosmetic" is a sub-menu of one button per
// entitlement, with the part's picture where one is found, that unlocks it (an id already owned
// keeps its time). Each force-saves the player record.
#include <memory>
#include <string>

#include "debug/menu/DebugGridMenuItem.h"
#include "framework/data/ISaveManager.h"

namespace Engine {
class IClock;
}
namespace Pebblefen::Data {
class PlayerState;
class IDataLoader;
struct CosmeticsData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Social {
class AvatarPartCatalog;
class IAvatarSprites;
}  // namespace Pebblefen::Social

namespace Pebblefen::Debug {

struct DebugCosmeticServices {
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player;
    std::shared_ptr<Data::IDataLoader> definitions;        // the entitlements and categories
    std::shared_ptr<const Data::CosmeticsData> cosmetics;  // optional: the palette variants' pictures
    std::shared_ptr<Engine::IClock> clock;
    std::shared_ptr<Social::AvatarPartCatalog> parts;  // optional: the parts' pictures
    std::shared_ptr<Social::IAvatarSprites> sprites;   // optional
};

class DebugGrantAllCosmetics final : public BaseDebugMenuItem {
public:
    explicit DebugGrantAllCosmetics(DebugCosmeticServices services) : s_(std::move(services)) {}
    std::string Name() const override { return "Grant All Cosmetics"; }
    void Invoke() override;

private:
    DebugCosmeticServices s_;
};

class DebugEntitlementReset final : public BaseDebugMenuItem {
public:
    explicit DebugEntitlementReset(DebugCosmeticServices services) : s_(std::move(services)) {}
    std::string Name() const override { return "Reset Entitlements"; }
    void Invoke() override;

private:
    DebugCosmeticServices s_;
};

class DebugGrantCosmetic final : public DebugGridMenuItem {
public:
    DebugGrantCosmetic(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<DebugMenuCatalog> allDebugActions,
                       DebugCosmeticServices services)
        : DebugGridMenuItem(std::move(gameData), std::move(allDebugActions)), s_(std::move(services)) {}
    std::string Name() const override { return "Grant Cosmetic"; }
    void Invoke() override;

    // The picture of cosmetic `id`: a part's sprite name (loaded through the avatar sprites), or
    // a palette variant's base picture (a content address); empty for none.
    struct Icon {
        std::string PartSprite;
        std::string Address;
    };
    Icon IconOf(const std::string& id) const;

private:
    void Grant(const std::string& id) const;
    DebugCosmeticServices s_;
};

}  // namespace Pebblefen::Debug
