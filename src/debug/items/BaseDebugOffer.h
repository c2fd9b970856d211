#pragma once
// The offer items: "Offer Select" steps through the offer catalogue (the status line names the
// selected offer), "Offer Show" forces the selected offer onto the home screen now, "Offer Show
// Delayed" after 10 seconds of game time, "Offer Clear" drops every active and forced offer.
// Showing before any selection writes "No offer selected" and does nothing else.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"
#include "framework/data/ISaveManager.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
struct OfferCatalog;
}
namespace Pebblefen::Shop {
class OfferSaveData;
}

namespace Pebblefen::Debug {

struct DebugSettings;

class BaseDebugOffer : public BaseDebugMenuItem {
public:
    static constexpr const char* NoOfferSelected = "No offer selected";
    struct Services {
        std::shared_ptr<DebugSettings> settings;
        std::shared_ptr<const Data::OfferCatalog> catalog;
        std::shared_ptr<Framework::Data::ISaveManager<Shop::OfferSaveData>> offers;
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Async::Scheduler> scheduler;  // for the delayed show
    };
    explicit BaseDebugOffer(Services services) : s_(std::move(services)) {}

protected:
    // The selected offer's name (its PackId); empty (and "No offer selected" on the status line) when
    // none is selected or the index is past the catalogue.
    std::string SelectedOffer() const;
    // Only the offer forced, the active offers emptied, the offers refreshed (not saved).
    void Force(const std::string& offer) const;
    void ClearOffers() const;

    Services s_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class DebugOfferSelect final : public BaseDebugOffer {
public:
    using BaseDebugOffer::BaseDebugOffer;
    std::string Name() const override { return "Offer Select"; }
    void Invoke() override;
};

class DebugOfferShow final : public BaseDebugOffer {
public:
    using BaseDebugOffer::BaseDebugOffer;
    std::string Name() const override { return "Offer Show"; }
    void Invoke() override;
};

class DebugOfferShowDelayed final : public BaseDebugOffer {
public:
    static constexpr double DelaySeconds = 10;
    using BaseDebugOffer::BaseDebugOffer;
    std::string Name() const override { return "Offer Show Delayed"; }
    void Invoke() override;
};

class DebugOfferClear final : public BaseDebugOffer {
public:
    using BaseDebugOffer::BaseDebugOffer;
    std::string Name() const override { return "Offer Clear"; }
    void Invoke() override;
};

}  // namespace Pebblefen::Debug
