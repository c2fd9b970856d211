#pragma once
// The notice after a state reset: a title, a subtitle and the message with the award; its
// collect button pays the award and hides the notice, its support button opens a mail to the
// support address (the setting "SupportEmailAddress") with the session id. A tap on the overlay
// leaves it open.
//
// Template fields: "TitleLabel", "SubtitleLabel", "MessageLabel" (Text), "CollectButton",
// "SupportButton" (Button).
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class IUrlOpener;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class IServerSettings;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class IPlayerSessionData;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Rewards {

class StateResetView : public Ui::SignalView {
public:
    struct StateResetData {
        std::string Title, Subtitle, Message;
        std::function<void()> OnCollectAward;
    };

    static constexpr const char* SupportAddressSetting = "SupportEmailAddress";
    static constexpr const char* MailSubject = "Glimmercup";

    void Construct(std::shared_ptr<Engine::IUrlOpener> urls, std::shared_ptr<Core::IServerSettings> settings,
                   Di::Optional<Framework::Core::IPlayerSessionData> session,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    // The collect button: the award, then the notice goes.
    void CollectAward();
    // The support button.
    void ContactSupport();

    // "mailto:{address}?subject=...&body=..." with every part URL-escaped (a space as "%20"); the
    // address is escaped too, except its "@", so it cannot add fields of its own.
    static std::string SupportMailLink(const std::string& address, const std::string& sessionId);
    // The link escaping of Engine::EscapeUrl.
    static std::string Escape(const std::string& text);

    Engine::Ref<Engine::Text> TitleLabel, SubtitleLabel, MessageLabel;
    Engine::Ref<Engine::Button> CollectButton, SupportButton;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    std::shared_ptr<Engine::IUrlOpener> urls_;
    std::shared_ptr<Core::IServerSettings> settings_;
    Di::Optional<Framework::Core::IPlayerSessionData> session_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::function<void()> onCollect_;
};

}  // namespace Pebblefen::Rewards
