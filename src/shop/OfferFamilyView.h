#pragma once
// What the three offer families' popups share: a title, a countdown to the offer's end, up to
// three panels (each a pack: its lines from the offer line pool, a buy button with its price or
// "Free", an optional lock) and a close button. Views own no game state: they read the offer
// record and the store's catalog and act only by firing signals.
//
// Template (children by name): "Window/Title", "Window/Timer/Text" (Text); panels
// "Window/Panels/Panel0".."Panel2", each with "Lines" (the lines' parent), "btnBuy" (Button) with
// "btnBuy/Label" (Text) and an optional lock "<i>_Lock"; "Window/btnClose" (Button).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/offers/OfferTypes.h"
#include "framework/core/INumberFormatter.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "shop/IOfferPurchases.h"
#include "shop/StarterPackItemView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Shop {

class OfferSaveData;

class OfferFamilyView : public Ui::SignalView {
public:
    static constexpr int PanelCount = 3;
    static constexpr const char* FreeText = "Free";

    void Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<IOfferPurchases> purchases, std::shared_ptr<Framework::Core::ITimeProvider> time,
                   std::shared_ptr<Framework::Core::INumberFormatter> formatter,
                   std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers,
                   Di::Optional<StarterPackItemView::Pool> pool = {}, Di::Optional<Engine::Tweener> tweener = {});

    void Awake() override;
    void Update() override;
    // Leaves the screen and tells the popup gate, so the popup does not come back by itself.
    void Close() override;

    // "Free" for a free pack, the store's price, or the product id's name when the store lacks it.
    static std::string PriceText(const Data::IPackContents& pack, const IOfferPurchases& purchases);

protected:
    // Fills panel i (hidden when `pack` is null): the pack's lines, its buy button's label and
    // action, and whether its lock shows.
    void SetPanel(int i, const Data::IPackContents* pack, const std::string& label, bool locked,
                  std::function<void()> onBuy);
    void SetTitle(const std::string& title);
    // The countdown's end; none hides nothing and writes nothing.
    virtual std::optional<Engine::UtcTime> EndTime() const = 0;
    virtual std::string TimerText(Framework::Core::TimeSpan left) const;
    Engine::GameObject* At(const std::string& path) const;

    std::shared_ptr<IOfferPurchases> purchases_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::INumberFormatter> formatter_;
    std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers_;
    std::shared_ptr<StarterPackItemView::Pool> pool_;

private:
    std::vector<std::shared_ptr<StarterPackItemView>> lines_[PanelCount];
};

}  // namespace Pebblefen::Shop
