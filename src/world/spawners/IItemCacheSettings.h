#pragma once
// What the item caches read of the remote settings: whether they are on ("ItemCachesEnabled",
// default true), the completed islands per cache ("ItemCachesMinCompletedIslands", 3) and the
// minutes after a collected cache before the next is dealt ("ItemCacheCooldownInMinutes", 240).
namespace Pebblefen::World {

class IItemCacheSettings {
public:
    virtual ~IItemCacheSettings() = default;
    virtual bool ItemCachesEnabled() = 0;
    virtual int ItemCachesMinCompletedIslands() = 0;
    virtual int ItemCacheCooldownInMinutes() = 0;
};

}  // namespace Pebblefen::World
