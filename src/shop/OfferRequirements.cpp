/*
 * Answers, one filter at a time, whether an offer may start now. Each filter compares the offer
 * with one source: the time of the last resume, the clock, the requirement provider or the saved
 * offer record. None of them changes anything, so callers may ask in any order and combine the
 * answers. Initialize has to run before session-start offers can pass, since its two listeners are
 * what set the resume time.
 */
#include "shop/OfferRequirements.h"

#include "data/offers/OfferTypes.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "shop/IOfferPurchases.h"
#include "shop/OfferSaveData.h"
#include "shop/RequirementProvider.h"

namespace Pebblefen::Shop {

OfferRequirements::OfferRequirements(std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                                     std::shared_ptr<Framework::Core::ITimeProvider> time,
                                     std::shared_ptr<RequirementProvider> provider, std::shared_ptr<OfferRecord> offers,
                                     std::shared_ptr<IOfferPurchases> purchases)
    : lifecycle_(std::move(lifecycle)),
      time_(std::move(time)),
      provider_(std::move(provider)),
      offers_(std::move(offers)),
      purchases_(std::move(purchases)) {}

OfferRequirements::~OfferRequirements() { Dispose(); }

void OfferRequirements::Initialize() {
    // Only the return from a pause sets the time; going into one leaves the old value standing.
    pausedListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
        if (!paused) lastAppResume_ = time_->Now();
    });
    // The handler may run inside this very call when the catalog is ready already, so time_ must
    // be usable by now.
    catalogReady_ = purchases_->OnCatalogReady([this] { lastAppResume_ = time_->Now(); });
}

void OfferRequirements::Dispose() {
    // Zero means no listener, so the destructor may call Dispose again after an explicit one.
    if (pausedListener_ != 0) lifecycle_->RemoveOnApplicationPaused(pausedListener_);
    pausedListener_ = 0;
    catalogReady_ = {};
}

bool OfferRequirements::ShowImmediatelyOrSessionStart(const Data::IOfferData& offer) const {
    switch (offer.TriggerType) {
        case Data::OfferTriggerType::Immediately: return true;
        case Data::OfferTriggerType::SessionStart:
            // The test for min() comes first, as subtracting the earliest time could overflow. The
            // window's end is excluded: after a resume at 10:00:00 an offer passes at 10:00:04 and
            // fails at 10:00:05.
            return lastAppResume_ != Engine::UtcTime::min() && time_->Now() - lastAppResume_ < kSessionStartWindow;
    }
    return false;
}

bool OfferRequirements::IsScheduled(const Data::IOfferData& offer) const {
    const Engine::UtcTime now = time_->Now();
    // Both ends count as inside the dates. An offer that is not scheduled skips them but still has
    // its weekday checked below.
    if (offer.IsScheduled) {
        // An end that is missing or does not read is the earliest time: the offer never runs.
        if (now < offer.StartDate() || now > offer.EndDate()) return false;
    }
    if (offer.DayOfWeek != Data::OfferDayOfWeek::Any)
        return Data::HasDay(offer.DayOfWeek, Data::OfferExtensions::FromDate(now));
    return true;
}

bool OfferRequirements::IsRequirementsMet(const Data::IOfferData& offer) const {
    return provider_->IsRequirementMet(offer.RequirementsNew);
}

bool OfferRequirements::IsNotCoolingDown(const Data::IOfferData& offer) const {
    const auto& shown = offers_->Data().ShownOfferIds;
    auto it = shown.find(offer.PackId);
    if (it == shown.end()) return true;
    // Hours are kept as a fraction: 90 minutes count as 1.5, which passes a cooldown of 1 and
    // fails one of 2.
    const std::chrono::duration<double, std::ratio<3600>> elapsed = time_->Now() - it->second;
    return elapsed.count() >= offer.CooldownInHours;
}

// The pointer leads into the offer's own list, so it must not outlive the offer or a change to
// that list.
const Data::OfferRequirement* OfferRequirements::ContainsRequirement(const Data::IOfferData& offer,
                                                                     std::string_view requirementType) {
    for (const auto& r : offer.RequirementsNew)
        if (r.Type == requirementType) return &r;
    return nullptr;
}

bool OfferRequirements::IsRequirementMet(const Data::OfferRequirement& requirement) const {
    return provider_->IsRequirementMet(requirement.Type, requirement.Value1, requirement.Value2);
}

}  // namespace Pebblefen::Shop
