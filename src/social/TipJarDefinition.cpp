/*
 * Turns a tip jar asset's loosely typed record into a typed definition, falling back to defaults
 * for missing keys and logging read errors instead of passing them on.
 */
#include "social/TipJarDefinition.h"

#include <exception>

#include "data/DefinitionReader.h"
#include "data/DefinitionReaders.h"
#include "data/LinkedDefinitions.h"
#include "platform/base/Log.h"

namespace Pebblefen::Social {

TipJarDefinition TipJarDefinition::From(const Data::TipJarData& asset) {
    TipJarDefinition d;
    d.CachedName = asset.CachedName;
    const Engine::Value& s = asset.Source;
    // Without a map the result carries just its name, 24 hours and no levels.
    if (!s.IsMap()) return d;
    try {
        d.Icon = s.GetString("Icon");
        d.CheckIcon = s.GetString("CheckIcon");
        d.DurationInHours = static_cast<int>(s.GetInt("DurationInHours", 24));
        if (const auto* levels = s.Find("RewardLevels"); levels && levels->IsList())
            for (const auto& level : levels->Items()) {
                RewardLevelEntry entry;
                entry.Target = static_cast<int>(level.GetInt("Target", 1));
                if (const auto* rewards = level.Find("Rewards"); rewards && rewards->IsList())
                    for (const auto& reward : rewards->Items()) {
                        Data::LoadContext context;
                        Data::RecordReader reader(reward, context, "RewardData");
                        Data::RewardData r;
                        Data::Read(reader, r);
                        entry.Rewards.push_back(std::move(r));
                    }
                // A level is added once its rewards have been read, so an exception in the third
                // level leaves the first two and drops the rest.
                d.RewardLevels.push_back(std::move(entry));
            }
    } catch (const std::exception& e) {
        // The error stops here, and d, declared outside the try, keeps what was read.
        Engine::Log::Error("[TipJar] The tip jar's data " + asset.CachedName + " could not be read: " + e.what());
    }
    return d;
}

}  // namespace Pebblefen::Social
