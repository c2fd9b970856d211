#pragma once
// The granters of the reward types that change one record or balance (the items on the board are
// TileRewardGranter's, currencies of every kind CurrencyRewardGranter's). Each is found by the
// family scan. Research and tomes wait for the island's research: their rewards are logged and
// grant nothing yet.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "rewards/RewardGranter.h"

namespace Engine {
class IClock;
}
namespace Tesk::Core {
class ITimeProvider;
}
namespace Tesk::Core::Save {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Commands {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class CraftingState;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Scripts::Data {
class CollectionState;
}

namespace Pebblefen::Rewards {

class CurrencyTracker;
class ExperienceTracker;

// Throws std::invalid_argument naming the reward when `text` is no whole number.
int ParseRewardAmount(const std::string& text, const char* granter);

class XpRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, ExperienceTracker>;
    XpRewardGranter(std::shared_ptr<RewardGranterServices> services, std::shared_ptr<ExperienceTracker> experience);
    RewardType HandlesType() const override { return RewardType::Xp; }
    Engine::Vec2 ScreenDestination(Engine::Vec2 screen) const override;

protected:
    // A value that is no whole number is logged and grants nothing.
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<ExperienceTracker> experience_;
};

class GoldRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, CurrencyTracker>;
    GoldRewardGranter(std::shared_ptr<RewardGranterServices> services, std::shared_ptr<CurrencyTracker> wallet);
    RewardType HandlesType() const override { return RewardType::Gold; }

protected:
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<CurrencyTracker> wallet_;
};

class EnergyRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, CurrencyTracker>;
    EnergyRewardGranter(std::shared_ptr<RewardGranterServices> services, std::shared_ptr<CurrencyTracker> wallet);
    RewardType HandlesType() const override { return RewardType::Energy; }
    Engine::Vec2 ScreenDestination(Engine::Vec2 screen) const override;

protected:
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<CurrencyTracker> wallet_;
};

// Research progress comes with the island's research; until then the reward is logged.
class ResearchRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices>;
    using RewardGranter::RewardGranter;
    RewardType HandlesType() const override { return RewardType::Research; }
    Engine::Vec2 ScreenDestination(Engine::Vec2) const override { return {150, 500}; }

protected:
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;
};

// A recipe for a crafting building: added to its available and unlocked recipes, the building
// one level up. A Name that names no building is reported and grants nothing.
class BuildingUpgradeRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, Tesk::Core::Save::ISaveManager<Pebblefen::Data::CraftingState>,
                          Commands::ISendAnalyticsCommand>;
    BuildingUpgradeRewardGranter(
        std::shared_ptr<RewardGranterServices> services,
        std::shared_ptr<Tesk::Core::Save::ISaveManager<Pebblefen::Data::CraftingState>> crafting,
        std::shared_ptr<Commands::ISendAnalyticsCommand> analytics);
    RewardType HandlesType() const override { return RewardType::BuildingUpgrade; }

protected:
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Pebblefen::Data::CraftingState>> crafting_;
    std::shared_ptr<Commands::ISendAnalyticsCommand> analytics_;
};

// Tomes come with the island's research; until then the reward is logged.
class TomeRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices>;
    using RewardGranter::RewardGranter;
    RewardType HandlesType() const override { return RewardType::ResearchTome; }

protected:
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;
};

class DecorationRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>>;
    DecorationRewardGranter(std::shared_ptr<RewardGranterServices> services,
                            std::shared_ptr<Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>> player);
    RewardType HandlesType() const override { return RewardType::Decoration; }

protected:
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>> player_;
};

class ShardRewardGranter final : public RewardGranter {
public:
    // After a shard is granted; guaranteed-shard offers listen.
    struct ShardCollectedSignal {
        std::string ShardId;
    };

    using Deps = Di::Deps<RewardGranterServices, Tesk::Core::Save::ISaveManager<Scripts::Data::CollectionState>>;
    ShardRewardGranter(std::shared_ptr<RewardGranterServices> services,
                       std::shared_ptr<Tesk::Core::Save::ISaveManager<Scripts::Data::CollectionState>> collection);
    RewardType HandlesType() const override { return RewardType::CollectionShard; }

protected:
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Scripts::Data::CollectionState>> collection_;
};

// An entitlement (a cosmetic of the avatar), once: a second grant of the same id is logged.
class CosmeticRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>,
                          Engine::IClock, Commands::ISendAnalyticsCommand, Di::Optional<Tesk::Core::ITimeProvider>>;
    CosmeticRewardGranter(std::shared_ptr<RewardGranterServices> services,
                          std::shared_ptr<Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>> player,
                          std::shared_ptr<Engine::IClock> clock,
                          std::shared_ptr<Commands::ISendAnalyticsCommand> analytics,
                          Di::Optional<Tesk::Core::ITimeProvider> time = {});
    RewardType HandlesType() const override { return RewardType::Cosmetic; }

protected:
    void GrantRewardInternal(const RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>> player_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Commands::ISendAnalyticsCommand> analytics_;
    Di::Optional<Tesk::Core::ITimeProvider> time_;
};

}  // namespace Pebblefen::Rewards
