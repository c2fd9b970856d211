#pragma once
// The premium tracks of an event: the achievement record's PremiumEventTracks holds the event's
// name once its VIP track is owned, and DeluxeKey(name) once its deluxe track is; a deluxe track
// always comes with both entries (the deluxe cycle counter begins with the deluxe key too). What
// reads and writes the entries shares their keys here.
//
// The command buys a track through the store: its Signal shows the processing message, refuses
// an owned track, picks the bundle (the deluxe upgrade's for a VIP owner), opens a ledger row of
// the pass kind ("{name}|Vip" or "{name}|Deluxe") and asks the store under it. The delivery
// writes the entries; when that row's goods are applied the kept OnSuccess runs. Every early stop
// closes the processing message; a bundle missing from the catalog shows the failure message.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "achievements/EventData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class IPremiumTrackStore;
}

namespace Pebblefen::Achievements {

class AchievementState;

class PurchasePremiumTrackCommand : public Di::IInitializable, public Di::IDisposable {
public:
    enum class TrackType : std::int32_t { Vip = 0, Deluxe = 1 };

    struct Signal {
        EventData Data;  // the pass's definition
        std::function<void()> OnSuccess;
        TrackType Track = TrackType::Vip;
    };
    // Why a request stopped (for the tests and the log); Started when the store was asked.
    enum class Outcome : std::int32_t { Started, AlreadyOwned, UnparsableBundle, NotInCatalog, NoStore };

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Deps = Di::Deps<Di::SignalBus, Record, Di::Optional<Rewards::IPremiumTrackStore>,
                          Di::Optional<Core::ILocalizedTextProvider>>;
    PurchasePremiumTrackCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Record> record,
                                Di::Optional<Rewards::IPremiumTrackStore> store = {},
                                Di::Optional<Core::ILocalizedTextProvider> texts = {});
    ~PurchasePremiumTrackCommand() override;

    void Initialize() override;
    void Dispose() override;

    Outcome Purchase(const Signal& request);
    void OnGranted(const std::string& ledgerId);

    // "Bats" -> "Bats_deluxe".
    static std::string DeluxeKey(std::string_view cachedName);
    // "Vip" or "Deluxe".
    static const char* ToString(TrackType track);
    // Removes the event's VIP entry and every entry beginning with its deluxe key, then saves.
    static void ClearEventTracks(Record& record, const std::string& cachedName);
    // The bundle a request buys given the tracks held; empty when the track is owned.
    static std::string BundleFor(const EventData& event, TrackType track, bool hasVip, bool hasDeluxe);

    const std::optional<std::string>& ActiveLedgerId() const { return activeLedgerId_; }

private:
    void ShowMessage(const char* titleKey, const char* messageKey);
    void HideMessage();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Record> record_;
    std::shared_ptr<Rewards::IPremiumTrackStore> store_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::optional<std::string> activeLedgerId_;
    std::function<void()> onSuccess_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Achievements
