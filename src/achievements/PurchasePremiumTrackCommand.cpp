/*
 * Runs the purchase of an event's VIP or deluxe track, from the request signal to the store's
 * grant. Purchase shows a processing message, picks the bundle from the tracks already held,
 * checks it with the store and starts the payment. The grant arrives later through OnGranted,
 * which matches it by ledger id and runs the request's success action. One pending purchase is
 * remembered at a time, in activeLedgerId_ and onSuccess_. Ownership is only read during a
 * purchase; ClearEventTracks is the one place here that changes it.
 */
#include "achievements/PurchasePremiumTrackCommand.h"

#include <algorithm>
#include <exception>

#include "achievements/framework/AchievementState.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/IPremiumTrackStore.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Achievements {

PurchasePremiumTrackCommand::PurchasePremiumTrackCommand(std::shared_ptr<Di::SignalBus> signals,
                                                         std::shared_ptr<Record> record,
                                                         Di::Optional<Rewards::IPremiumTrackStore> store,
                                                         Di::Optional<Core::ILocalizedTextProvider> texts)
    : signals_(std::move(signals)), record_(std::move(record)), store_(store.Shared()), texts_(texts.Shared()) {}

PurchasePremiumTrackCommand::~PurchasePremiumTrackCommand() { Dispose(); }

void PurchasePremiumTrackCommand::Initialize() {
    // Both handlers capture this, so the subscriptions must not outlive the object; the destructor
    // calls Dispose for that reason. The signal handler discards the Outcome, so a sender learns
    // of a failure only through messages and the log.
    subscriptions_.push_back(signals_->Subscribe<Signal>([this](const Signal& s) { Purchase(s); }));
    if (store_) subscriptions_.push_back(store_->OnTrackGranted([this](const std::string& id) { OnGranted(id); }));
}

void PurchasePremiumTrackCommand::Dispose() { subscriptions_.clear(); }

std::string PurchasePremiumTrackCommand::DeluxeKey(std::string_view cachedName) {
    return std::string(cachedName) + "_deluxe";
}

const char* PurchasePremiumTrackCommand::ToString(TrackType track) {
    return track == TrackType::Deluxe ? "Deluxe" : "Vip";
}

// Drops the VIP entry by exact match and deluxe entries by prefix. For "spring" it removes
// "spring" and "spring_deluxe" but keeps "spring2". An entry shorter than the prefix simply
// compares unequal. The record is saved even when nothing was removed.
void PurchasePremiumTrackCommand::ClearEventTracks(Record& record, const std::string& cachedName) {
    const std::string deluxe = DeluxeKey(cachedName);
    auto& tracks = record.Data().PremiumEventTracks;
    tracks.erase(std::remove_if(
                     tracks.begin(), tracks.end(),
                     [&](const std::string& e) { return e == cachedName || e.compare(0, deluxe.size(), deluxe) == 0; }),
                 tracks.end());
    record.ForceSave();
}

// An empty string means there is nothing to sell, and Purchase stops on it. A VIP owner asking for
// deluxe gets the upgrade bundle rather than the full one.
std::string PurchasePremiumTrackCommand::BundleFor(const EventData& event, TrackType track, bool hasVip,
                                                   bool hasDeluxe) {
    if (track == TrackType::Deluxe) {
        if (hasDeluxe) return {};
        return hasVip ? event.DeluxeUpgradeBundleId : event.DeluxeBundleId;
    }
    return hasVip ? std::string() : event.VipBundleId;
}

void PurchasePremiumTrackCommand::ShowMessage(const char* titleKey, const char* messageKey) {
    // Without a text provider the raw keys are shown, so the message still opens.
    auto text = [this](const char* key) { return texts_ ? texts_->GetLocalString(key) : std::string(key); };
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Of<Ui::MessageView>();
    show.Data = Ui::MessageData{.Title = text(titleKey), .Message = text(messageKey)};
    signals_->Fire(show);
}

void PurchasePremiumTrackCommand::HideMessage() {
    signals_->Fire(Ui::SignalView::HideViewSignal{Ui::ViewType::Of<Ui::MessageView>(), {}});
}

PurchasePremiumTrackCommand::Outcome PurchasePremiumTrackCommand::Purchase(const Signal& request) {
    ShowMessage("PURCHASE_PROCESSING_TITLE", "PURCHASE_PROCESSING_MESSAGE");
    const std::string& name = request.Data.CachedName;
    const auto& tracks = record_->Data().PremiumEventTracks;
    const bool hasVip = std::find(tracks.begin(), tracks.end(), name) != tracks.end();
    const bool hasDeluxe = std::find(tracks.begin(), tracks.end(), DeluxeKey(name)) != tracks.end();
    const std::string bundle = BundleFor(request.Data, request.Track, hasVip, hasDeluxe);
    // The processing message is closed on every stop: a player is never left in front of it.
    if (bundle.empty()) {
        Engine::Log::Error(std::string(request.Track == TrackType::Deluxe ? "Deluxe" : "VIP") + " track for " + name +
                           " has already been purchased");
        HideMessage();
        return Outcome::AlreadyOwned;
    }
    if (!store_) {
        Engine::Log::Error("Could not reach the store for IAP item " + bundle);
        // The hide must come before the failure message: both use the MessageView type, so a hide
        // fired afterwards would be aimed at the failure message.
        HideMessage();
        ShowMessage("PURCHASE_FAILED_TITLE", "PURCHASE_FAILED_MESSAGE");
        return Outcome::NoStore;
    }
    const auto product = store_->ParseProduct(bundle);
    if (!product) {
        Engine::Log::Error("Could not parse IAP item " + bundle);
        HideMessage();
        return Outcome::UnparsableBundle;
    }
    // Only the presence of a price matters here; its value is not used.
    if (!store_->FindPrice(*product)) {
        Engine::Log::Error("IAP item " + bundle + " not found in product catalog");
        HideMessage();
        ShowMessage("PURCHASE_FAILED_TITLE", "PURCHASE_FAILED_MESSAGE");
        return Outcome::NotInCatalog;
    }
    // The action is kept until the grant comes back, since Purchase returns once the payment has
    // merely been started.
    onSuccess_ = request.OnSuccess;
    try {
        // The second argument ties the payment to event and track, for example "spring|Deluxe";
        // the returned id is what OnGranted compares.
        activeLedgerId_ = store_->BeginTrackPurchase(*product, name + "|" + ToString(request.Track));
    } catch (const std::exception& e) {
        Engine::Log::Error("IAP item " + bundle + " could not be bought: " + e.what());
        // Both fields are reset together so that a later grant cannot match an old id or run the
        // action of a purchase that never began.
        activeLedgerId_.reset();
        onSuccess_ = {};
        HideMessage();
        ShowMessage("PURCHASE_FAILED_TITLE", "PURCHASE_FAILED_MESSAGE");
        return Outcome::NotInCatalog;
    }
    return Outcome::Started;
}

void PurchasePremiumTrackCommand::OnGranted(const std::string& ledgerId) {
    // The store reports each grant to this handler, so ids other than the pending one are ignored,
    // as is a grant when nothing is pending.
    if (!activeLedgerId_ || *activeLedgerId_ != ledgerId) return;
    activeLedgerId_.reset();
    // The state is cleared before the action runs: if the action starts another purchase, its new
    // id and callback are not wiped on return. A moved-from std::function has no guaranteed
    // content, hence the explicit reset.
    auto action = std::move(onSuccess_);
    onSuccess_ = {};
    if (action) action();
}

}  // namespace Pebblefen::Achievements
