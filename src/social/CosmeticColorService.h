#pragma once
// Which colours a player may pick for an avatar part. A part's base palette comes with the item;
// colour variants of an item and extra colour sets of a palette are owned on their own, each
// under an entitlement key won as a cosmetic reward. The service answers, for one part, the
// colours offered, every colour it can have, the locked ones, the ones new since the player last
// looked, and whether a category has a new palette variant; it keeps nothing of its own.
//
// Ownership and views are both stamped on the game's clock (`ITimeProvider::Now`), so "unlocked
// after it was last viewed" compares two times of the same clock.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/AvatarCustomizationData.h"
#include "data/records/PlayerState.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class IDataLoader;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Social {

class CosmeticColorService final {
public:
    using Owned = std::map<std::string, Framework::Data::SaveTime>;
    using Deps =
        Di::Deps<Data::IDataLoader, Framework::Data::ISaveManager<Data::PlayerState>, Framework::Core::ITimeProvider>;
    CosmeticColorService(std::shared_ptr<Data::IDataLoader> definitions,
                         std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                         std::shared_ptr<Framework::Core::ITimeProvider> time);

    std::vector<std::string> GetAvailableColors(const std::string& partCategory, const std::string& partId) const;
    std::vector<std::string> GetAllColors(const std::string& partCategory, const std::string& partId) const;
    std::vector<std::string> GetLockedColors(const std::string& partCategory, const std::string& partId) const;
    std::set<std::string> GetNewColors(const std::string& partCategory, const std::string& partId) const;
    bool HasNewPaletteVariant(const std::string& partCategory) const;
    std::set<std::string> GetNewPaletteVariantColors(const std::string& partCategory, const std::string& partId) const;
    // The player looked at `key` (an item prefix, an item or a palette variant id) now; saved.
    void MarkViewed(const std::string& key);

    // The part's palette: the item's own when set, else the category's; empty for an unknown
    // category.
    static std::string ResolvePaletteName(const Data::AvatarCustomizationData& data, const std::string& partCategory,
                                          const std::string& partId);
    // The palette's colours, then those of its palette variants that are owned (all when `owned`
    // is null), without repeats.
    static std::vector<std::string> GetPaletteColors(const Data::AvatarCustomizationData& data,
                                                     const std::string& paletteName, const Owned* owned);
    static std::vector<std::string> GetAllPaletteColors(const Data::AvatarCustomizationData& data,
                                                        const std::string& paletteName);

private:
    const Data::AvatarCustomizationData& Definitions() const;
    // The ids of the item variants recolouring `partId`, in definition order.
    std::vector<std::string> ItemVariantsOf(const std::string& partId) const;
    bool BaseItemOwned(const std::string& partId, const Owned& owned) const;

    std::shared_ptr<Data::IDataLoader> definitions_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
};

}  // namespace Pebblefen::Social
