#pragma once
// The energy offer: 100 energy for the day's gem price, or a free refill for a watched ad when
// one is open for the day and loaded. It slides in first, and nothing can be bought until it has.
// Closing it without a purchase tells the offers that the player declined (DeclinedEnergySignal).
//
// Template: the window chrome's children, "Window/Balance" (Text), "Window/OutOfEnergy" (shown
// when the balance is below 1), "Window/BuyEnergyButton" (a gem BuyButton), "Window/WatchAd"
// (shown while an ad is offered) with "Window/WatchAd/WatchAdButton" (an ad BuyButton) and
// "Window/WatchAd/Amount" (Text).
#include <any>
#include <memory>
#include <string>

#include "ui/DefaultWindowView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::Rewards {

class BuyButton;
class BuyEnergyCommand;
class IEnergySettings;
class WatchAdEnergyCommand;

class BuyEnergyView : public Ui::DefaultWindowView {
public:
    struct BuyEnergyData {
        int Amount = 0;  // the gem price of one purchase
        bool IsAdWatchAvailable = false;
        int EnergyBalance = 0;
    };
    static constexpr int PurchaseAmount = 100;
    static constexpr int DefaultAdRefill = 25;
    static constexpr const char* BuyButtonPath = "Window/BuyEnergyButton";
    static constexpr const char* WatchAdButtonPath = "Window/WatchAd/WatchAdButton";
    static constexpr double SlideSeconds = 0.3;
    static constexpr float SlideDistance = 400;

    void Construct(std::shared_ptr<BuyEnergyCommand> buy, std::shared_ptr<WatchAdEnergyCommand> watchAd,
                   std::shared_ptr<IEnergySettings> settings, std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    // Bindings.
    std::string AdWatchAmountLabel;
    bool IsAdWatchActive = false;
    bool IsOutOfEnergy = false;
    std::string TutorialTag;

    void SlideInCompleted();
    void BuyEnergy();
    void AdRewarded();
    void AdClosed();
    void AdFailed(const std::string& message);
    void Close() override;
    void CloseButton() override { Close(); }
    void SetButtonsLocked(bool locked);
    void Update() override;
    BuyButton* BuyEnergyButton() const;
    BuyButton* WatchAdButton() const;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    void Refresh() override;

private:
    int AdRefillAmount() const;
    std::string Text(const char* key) const;

    std::shared_ptr<BuyEnergyCommand> buy_;
    std::shared_ptr<WatchAdEnergyCommand> watchAd_;
    std::shared_ptr<IEnergySettings> settings_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    BuyEnergyData data_;
    bool isEnergyPurchased_ = false;
    double slide_ = -1;
    Engine::Vec2 windowAt_;
};

}  // namespace Pebblefen::Rewards
