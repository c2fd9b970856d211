/*
 * Chooses and builds the processor for one achievement definition. Create looks up the parent,
 * checks that both count the same statistic, then checks the type before constructing. A broken
 * chain throws, while an unsupported definition is logged and gives null, so callers must handle
 * both.
 */
#include "achievements/framework/AchievementProcessorFactory.h"

#include <stdexcept>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementStatProcessorLong.h"
#include "platform/base/Log.h"

namespace Pebblefen::Achievements {

AchievementProcessorFactory::AchievementProcessorFactory(std::shared_ptr<Record> saveData,
                                                         std::shared_ptr<AchievementSetCache> setCache)
    : saveData_(std::move(saveData)), setCache_(std::move(setCache)) {
    if (!saveData_ || !setCache_)
        throw std::invalid_argument("AchievementProcessorFactory needs the record and the set");
}

std::unique_ptr<IAchievementProcessor> AchievementProcessorFactory::Create(
    const Data::AchievementDataBase& definition) const {
    // No parent id means no parent; an id for which the cache returns null is treated the same
    // way.
    const Data::AchievementDataBase* parent =
        definition.ParentId.empty() ? nullptr : setCache_->GetAchievement(definition.ParentId);
    // This check comes before the type check, so a mismatched child throws even when its type is
    // unsupported.
    if (parent && parent->StatId != definition.StatId)
        throw std::logic_error("Achievement " + definition.AchievementId + " is a child of " + parent->AchievementId +
                               ", but the stat IDs do not match");
    if (definition.Type != Data::AchievementType::StatLong) {
        Engine::Log::Error("Achievement type " + Data::ToString(definition.Type) + " not currently supported");
        return nullptr;
    }
    using Long = AchievementStatProcessorLong::Definition;
    // The Type value alone does not prove the class, so the cast confirms it; the pointer form
    // gives null instead of throwing.
    const auto* self = dynamic_cast<const Long*>(&definition);
    if (!self) {
        Engine::Log::Error("Achievement " + definition.AchievementId + " is no long statistic");
        return nullptr;
    }
    // Casting a null parent gives null again, as does a parent of another class. Both definitions
    // are passed as plain pointers, without ownership.
    return std::make_unique<AchievementStatProcessorLong>(saveData_, self, dynamic_cast<const Long*>(parent));
}

}  // namespace Pebblefen::Achievements
