#pragma once
// The filters every offer passes before a slot or a family may start it: its trigger (just after
// a start or resume, or at any time), its dates and weekdays, its targeting requirements and its
// cooldown since it last ended.
//
//   if (filters.ShowImmediatelyOrSessionStart(o) && filters.IsScheduled(o) &&
//       filters.IsRequirementsMet(o) && filters.IsNotCoolingDown(o)) ...
#include <chrono>
#include <memory>
#include <string_view>

#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
struct IOfferData;
struct OfferRequirement;
}  // namespace Pebblefen::Data

namespace Pebblefen::Shop {

class IOfferPurchases;
class OfferSaveData;
class RequirementProvider;

class OfferRequirements final : public Di::IInitializable, public Di::IDisposable {
public:
    // A session-start offer may start this long after a start or resume.
    static constexpr auto kSessionStartWindow = std::chrono::seconds(5);

    using OfferRecord = Framework::Data::ISaveManager<OfferSaveData>;
    using Deps = Di::Deps<Framework::Core::IApplicationLifecycle, Framework::Core::ITimeProvider, RequirementProvider,
                          OfferRecord, IOfferPurchases>;
    OfferRequirements(std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                      std::shared_ptr<Framework::Core::ITimeProvider> time,
                      std::shared_ptr<RequirementProvider> provider, std::shared_ptr<OfferRecord> offers,
                      std::shared_ptr<IOfferPurchases> purchases);
    ~OfferRequirements() override;

    // Watches the resumes; the first session starts when the store's catalog is ready.
    void Initialize() override;
    void Dispose() override;

    bool ShowImmediatelyOrSessionStart(const Data::IOfferData& offer) const;
    bool IsScheduled(const Data::IOfferData& offer) const;
    bool IsRequirementsMet(const Data::IOfferData& offer) const;
    bool IsNotCoolingDown(const Data::IOfferData& offer) const;
    // The first requirement of the offer of that type; null when it has none.
    static const Data::OfferRequirement* ContainsRequirement(const Data::IOfferData& offer,
                                                             std::string_view requirementType);
    bool IsRequirementMet(const Data::OfferRequirement& requirement) const;

    Engine::UtcTime LastAppResume() const { return lastAppResume_; }

private:
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<RequirementProvider> provider_;
    std::shared_ptr<OfferRecord> offers_;
    std::shared_ptr<IOfferPurchases> purchases_;
    Engine::UtcTime lastAppResume_ = Engine::UtcTime::min();
    std::uint64_t pausedListener_ = 0;
    Di::Subscription catalogReady_;
};

}  // namespace Pebblefen::Shop
