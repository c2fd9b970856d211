/*
 * Fills a notice from a data object and serves its two buttons: one runs a callback that works
 * once, the other opens a prepared mail. SetData writes the labels and keeps the callback in
 * onCollect_, which CollectAward takes out, so the view itself knows nothing of amounts or
 * payment. ContactSupport reads the address from the settings and the id from the session, and
 * SupportMailLink joins them into an escaped link.
 */
#include "rewards/StateResetView.h"

#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "framework/core/IPlayerSessionData.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UrlEscape.h"
#include "platform/engine/UrlOpener.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

using View = StateResetView;
PF_SIGNAL_VIEW(StateResetView, "StateResetView",
               .Field("TitleLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TitleLabel))
                   .Field("SubtitleLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::SubtitleLabel))
                   .Field("MessageLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::MessageLabel))
                   .Field("CollectButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CollectButton))
                   .Field("SupportButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::SupportButton)));

// Keeps the four services this class uses itself and passes the other five on to the base view.
void StateResetView::Construct(
    std::shared_ptr<Engine::IUrlOpener> urls, std::shared_ptr<Core::IServerSettings> settings,
    Di::Optional<Framework::Core::IPlayerSessionData> session, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    urls_ = std::move(urls);
    settings_ = std::move(settings);
    session_ = std::move(session);
    analytics_ = std::move(analytics);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void StateResetView::Initialize() {
    // A button the template leaves unresolved is skipped, and the rest of the view still works.
    if (auto* button = CollectButton.Get()) button->onClick.AddListener([this] { CollectAward(); }, Lifetime());
    if (auto* button = SupportButton.Get()) button->onClick.AddListener([this] { ContactSupport(); }, Lifetime());
    Ui::SignalView::Initialize();
}

void StateResetView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing. In that case the labels and the stored callback stay as they were.
    const StateResetData* notice = std::any_cast<StateResetData>(&data);
    if (!notice) {
        Engine::Log::Error("[StateResetView] was given no StateResetData");
        return;
    }
    if (auto* label = TitleLabel.Get()) label->text = notice->Title;
    if (auto* label = SubtitleLabel.Get()) label->text = notice->Subtitle;
    if (auto* label = MessageLabel.Get()) label->text = notice->Message;
    onCollect_ = notice->OnCollectAward;
    SetViewClosedOnOverlayClick(false);
}

void StateResetView::CollectAward() {
    // The callback is moved to a local and the field set to null, so a second press finds nothing
    // to run. The explicit null is needed because a moved-from std::function has an unspecified
    // state. The local also keeps the callback usable after Close, whatever happens to the view's
    // fields.
    auto collect = std::move(onCollect_);
    onCollect_ = nullptr;
    // Closed, not only hidden: the splashes the award opens come first in the queue, and a
    // hidden notice that is not on top would wait behind them and show again.
    Close();
    if (collect) collect();
}

std::string StateResetView::Escape(const std::string& text) { return Engine::EscapeUrl(text); }

// Cuts the address at each "@", escapes the pieces and joins them with a plain "@" again: "a b@c"
// becomes "a%20b@c". Escaping the whole address at once would encode the "@" as well.
std::string StateResetView::SupportMailLink(const std::string& address, const std::string& sessionId) {
    std::string escapedAddress;
    for (std::size_t start = 0;;) {
        const std::size_t at = address.find('@', start);
        escapedAddress += Escape(address.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        escapedAddress += '@';
        // After a trailing "@" this equals the length of the address, which substr accepts and
        // answers with an empty piece; the loop then ends.
        start = at + 1;
    }
    // Eight line breaks leave seven empty lines between the question and the session id. The body
    // is escaped only once it is complete, so the breaks are encoded along with the text.
    const std::string body = "How can we help?" + std::string(8, '\n') + "Session ID: " + sessionId;
    return "mailto:" + escapedAddress + "?subject=" + Escape(MailSubject) + "&body=" + Escape(body);
}

void StateResetView::ContactSupport() {
    std::string address;
    if (settings_) {
        try {
            address = settings_->GetCachedValue<std::string>(SupportAddressSetting);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[StateResetView] no support address: ") + e.what());
        }
    }
    // Missing settings, a failed read and an empty value all end here, before any mail is opened
    // or any event is sent.
    if (address.empty()) {
        Engine::Log::Error("[StateResetView] the setting SupportEmailAddress is empty; no mail opened");
        return;
    }
    // Without a session the mail is still opened, with nothing after "Session ID: ".
    const std::string session = session_ ? session_->SessionGuid().ToString() : std::string();
    Engine::Log::Info("Sending support email");
    if (urls_) urls_->Open(SupportMailLink(address, session));
    if (analytics_) analytics_->Invoke(Core::PebblefenEvents::ContactSupport);
}

}  // namespace Pebblefen::Rewards
