#pragma once
// The base of the information panel's action views: each has a main button ("Button") and may
// have an ad button ("AdButton"), wired when the view starts, and a time and a cost text
// ("TimeText", "CostText"). The panel hands its services to every view it holds (Attach); a view
// without them, or without data, does nothing when tapped.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class RewardedAdsAvailable;

struct InfoPanelServices {
    std::shared_ptr<Di::SignalBus> Signals;
    std::shared_ptr<Core::IServerSettings> Settings;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> Player;
    std::shared_ptr<RewardedAdsAvailable> Ads;
    std::shared_ptr<Framework::Core::ITimeProvider> Time;
};

class InfoPanelSubView : public Engine::Component {
public:
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Button> AdButton;
    Engine::Ref<Engine::Text> TimeText;
    Engine::Ref<Engine::Text> CostText;

    void Attach(const InfoPanelServices& services) { services_ = services; }
    void Start() override;
    void OnDestroy() override;
    void SetShown(bool shown);
    bool IsShown() const;
    bool IsAdButtonShown() const;

    virtual void OnClick() = 0;
    virtual void OnAdClick() {}

protected:
    const InfoPanelServices& Services() const { return services_; }
    void SetTexts(const std::string& time, const std::string& cost);
    // Shows the ad button exactly when ads are unlocked for the placement, the cost is at most
    // the threshold setting and the day's count is below the daily-maximum setting.
    void ShowAdButton(const char* placement, int cost, const char* thresholdKey, const char* dailyMaxKey,
                      int dailyCount);

private:
    InfoPanelServices services_;
    std::uint64_t clickListener_ = 0, adListener_ = 0;
};

// A field of the base, as a member of the view (for the views' field lists).
template <class View, class M>
constexpr M View::*SubViewField(M InfoPanelSubView::*member) {
    return member;
}

}  // namespace Pebblefen::Board
