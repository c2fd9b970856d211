#pragma once
// The granters of the reward types that change one record or balance (the items on the board are
// TileRewardGranter's, currencies of every kind CurrencyRewardGranter's). Each is found by the
// family scan. Research points and tomes go to the island's research (IResearchAwards).
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "rewards/RewardGranter.h"

namespace Engine {
class IClock;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class CraftingState;
class PlayerState;
class CollectionState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class CurrencyTracker;
class IBuildingRecipes;
class ExperienceTracker;
class IResearchAwards;

// Throws std::invalid_argument naming the reward when `text` is no whole number.
int ParseRewardAmount(const std::string& text, const char* granter);

class XpRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, ExperienceTracker>;
    XpRewardGranter(std::shared_ptr<RewardGranterServices> services, std::shared_ptr<ExperienceTracker> experience);
    Data::RewardType HandlesType() const override { return Data::RewardType::Xp; }
    Engine::Vec2 ScreenDestination(Engine::Vec2 screen) const override;

protected:
    // A value that is no whole number is logged and grants nothing.
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<ExperienceTracker> experience_;
};

class GoldRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, CurrencyTracker>;
    GoldRewardGranter(std::shared_ptr<RewardGranterServices> services, std::shared_ptr<CurrencyTracker> wallet);
    Data::RewardType HandlesType() const override { return Data::RewardType::Gold; }

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<CurrencyTracker> wallet_;
};

class EnergyRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, CurrencyTracker>;
    EnergyRewardGranter(std::shared_ptr<RewardGranterServices> services, std::shared_ptr<CurrencyTracker> wallet);
    Data::RewardType HandlesType() const override { return Data::RewardType::Energy; }
    Engine::Vec2 ScreenDestination(Engine::Vec2 screen) const override;

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<CurrencyTracker> wallet_;
};

// Research points: the reward's Value as a whole number, added to the research balance.
class ResearchRewardGranter final : public RewardGranter {
public:
    // The island's research, bound with the world (scenes without it grant no research).
    using Deps = Di::Deps<RewardGranterServices, Di::Optional<IResearchAwards>>;
    ResearchRewardGranter(std::shared_ptr<RewardGranterServices> services, Di::Optional<IResearchAwards> research);
    Data::RewardType HandlesType() const override { return Data::RewardType::Research; }
    Engine::Vec2 ScreenDestination(Engine::Vec2) const override { return {150, 500}; }

protected:
    // A value that is no whole number throws std::invalid_argument and adds nothing; without the
    // research, std::logic_error.
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<IResearchAwards> research_;
};

// A recipe for a crafting building: added to its available and unlocked recipes, the building
// one level up, through the crafting buildings' recipes. A Name that names no building is reported and grants nothing.
class BuildingUpgradeRewardGranter final : public RewardGranter {
public:
    // The recipes are the island world's: a container without the world grants none (an error).
    using Deps = Di::Deps<RewardGranterServices, Di::Optional<IBuildingRecipes>, Core::ISendAnalyticsCommand>;
    BuildingUpgradeRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                 Di::Optional<IBuildingRecipes> recipes,
                                 std::shared_ptr<Core::ISendAnalyticsCommand> analytics);
    Data::RewardType HandlesType() const override { return Data::RewardType::BuildingUpgrade; }

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<IBuildingRecipes> recipes_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
};

// A tome (the reward's Name) received without the popup; a name of no tome grants nothing.
class TomeRewardGranter final : public RewardGranter {
public:
    // The island's research, bound with the world (scenes without it grant no research).
    using Deps = Di::Deps<RewardGranterServices, Di::Optional<IResearchAwards>>;
    TomeRewardGranter(std::shared_ptr<RewardGranterServices> services, Di::Optional<IResearchAwards> research);
    Data::RewardType HandlesType() const override { return Data::RewardType::ResearchTome; }

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<IResearchAwards> research_;
};

class DecorationRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>;
    DecorationRewardGranter(std::shared_ptr<RewardGranterServices> services,
                            std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> player);
    Data::RewardType HandlesType() const override { return Data::RewardType::Decoration; }

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> player_;
};

class ShardRewardGranter final : public RewardGranter {
public:
    // After a shard is granted; guaranteed-shard offers listen.
    struct ShardCollectedSignal {
        std::string ShardId;
    };

    using Deps = Di::Deps<RewardGranterServices, Framework::Data::ISaveManager<Data::CollectionState>>;
    ShardRewardGranter(std::shared_ptr<RewardGranterServices> services,
                       std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> collection);
    Data::RewardType HandlesType() const override { return Data::RewardType::CollectionShard; }

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> collection_;
};

// An entitlement (a cosmetic of the avatar), once: a second grant of the same id is logged.
class CosmeticRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>,
                          Engine::IClock, Core::ISendAnalyticsCommand, Di::Optional<Framework::Core::ITimeProvider>>;
    CosmeticRewardGranter(std::shared_ptr<RewardGranterServices> services,
                          std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> player,
                          std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                          Di::Optional<Framework::Core::ITimeProvider> time = {});
    Data::RewardType HandlesType() const override { return Data::RewardType::Cosmetic; }

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> player_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
};

}  // namespace Pebblefen::Rewards
