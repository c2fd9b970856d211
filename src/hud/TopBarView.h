#pragma once
// The HUD strip across the top of the island and board screens: coins, gems and energy with the
// time to the next energy point (hidden at the regeneration cap), the active timed buff, the
// shop's "new" badge and the settings button with its badge. Its counters are where flying
// currency goes (GetTopBarPosition); tapping coins or gems opens the gem shop, energy the
// buy-energy view, the shop button the general shop. Where a shop or a view is not in the game
// yet, its button is hidden (shop, settings, achievements) or, for the coin and gem counters,
// takes no tap.
//
// While rewards fly, features hold amounts back under a key (CurrencyDisplayHold) and release
// them as the items land, so the figures count up with the animation; a hold stops counting
// after 60 s of real time and is removed 60 s of game time after it was made. The balances
// change on the wallet's signal, holds and releases, the energy line on a looped one-second
// timer of game time: nothing is polled per frame.
//
// It lives in the user-interface scene while the world is loaded; no show signal opens it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/IActiveBuffs.h"
#include "data/ConsumeData.h"
#include "data/CurrencyType.h"
#include "hud/ButtonClicks.h"
#include "hud/CurrencyHolds.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/IShops.h"
#include "ui/binding/BindableProperty.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Canvas;
class Image;
class Text;
class Timer;
class Timers;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class IAnalyticsProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
class SettingsState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
class EnergyRegen;
class IEnergySettings;
class ShowBuyEnergyViewCommand;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Hud {

class TopBarView : public Engine::Component {
public:
    static constexpr const char* SettingsViewName = "SettingsView";
    static constexpr const char* AchievementsViewName = "AchievementListView";
    using SettingsRecord = Framework::Data::ISaveManager<Data::SettingsState>;
    template <class T>
    using Bindable = Ui::BindableProperty<T>;

    Engine::Ref<Engine::GameObject> TopFrame, EnergyFrame, GoldFrame, GemsFrame, EventCurrencyFrame;
    Engine::Ref<Engine::Text> EnergyText, EnergyTimeText, CurrencyText, GemsText, BuffLabelText;
    Engine::Ref<Engine::GameObject> EnergyTimerFrame, ShopButton, ShopNotification, SettingsButton, SettingsBadge,
        FloatingIconFrame, BuffFrame, AchievementsButton;
    Engine::Ref<Engine::Image> BuffIconImage;
    Engine::Ref<Engine::Canvas> CurrencyCanvas;

    Bindable<int> EnergyAmount{0};
    Bindable<std::string> EnergyTime;
    Bindable<bool> IsTimerOn{false};
    Bindable<std::string> CurrencyAmount, GemsAmount;
    Bindable<bool> IsSomethingNewInShop{false};
    Bindable<bool> IsSettingsVisible{true};
    Bindable<bool> IsSettingsBadgeEnabled{false};
    Bindable<bool> IsBuffActive{false};
    Bindable<std::string> BuffLabel, BuffIcon;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                   std::shared_ptr<Rewards::EnergyRegen> energyRegen,
                   std::shared_ptr<Rewards::IEnergySettings> energySettings,
                   Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                   std::shared_ptr<Rewards::ShowBuyEnergyViewCommand> buyEnergy,
                   Di::Optional<Framework::Core::IAnalyticsProvider> analytics, Di::Optional<SettingsRecord> settings,
                   std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Engine::Timers> timers,
                   std::shared_ptr<Engine::UiSystem> ui, Di::Optional<Rewards::IShops> shops = {},
                   Di::Optional<Board::IActiveBuffs> buffs = {});
    void Start() override;
    void OnDestroy() override;

    Engine::Vec2 GetTopBarPosition(Data::CurrencyType currency) const;
    Engine::Vec2 GetTopBarPosition(Data::ConsumeData::ConsumeType type) const;
    void SetFloatingIconVisibility(bool visible);
    // Run when a released amount lands on a counter (the counter's pulse attaches here).
    std::function<void(Data::CurrencyType)> OnCounterLanded;

    void SetCurrency(double coins);
    void SetGems(int gems);
    void SetEnergy(int energy);
    void RefreshBalances();
    void UpdateEnergy();

    // The top frame's distance from the top edge for a screen and its safe area (canvas units).
    static float TopOffsetFor(Engine::Vec2 screen, const Engine::Rect& safeArea);
    float AppliedTopOffset() const { return topOffset_; }

    void ShowGemStore();
    void ShowShop();
    void ShowBuyEnergy();
    void ShowSettings();
    void ShowAchievements();

    // Whether this game has the view class `name` (its button shows only then).
    static bool IsViewBuilt(const char* name);
    bool IsShopOpen(int shopId) const;
    bool generalShopAvailable_ = false;  // the general shop said it is available

    // Real seconds since start: what holds expire by.
    double Now() const;
    const CurrencyHolds& Holds() const { return holds_; }

    // What the bar does for the features that are not built yet, when they come and tell it:
    // a purchase that failed for lack of a currency (only gems open their shop), and a timed
    // buff's start or end (its icon and label).
    void OnNotEnoughCurrency(const std::string& currencyType);
    void OnBuffActivation(const std::string& name, bool isActive);

private:
    template <class S, class F>
    void Listen(F&& handler);
    void BindValues();
    void WireClicks();
    // The shop button and the counters' gem-shop taps follow the shops as they come and go: the
    // shops register from the game scene, after this bar started.
    void UpdateShopButtons();
    void ApplySafeAreaOffset();
    void OnCurrencyHold(const std::string& key, const CurrencyHolds::Amounts& amounts);
    void OnCurrencyRelease(const std::string& key, Data::CurrencyType currency, int amount, bool all);
    void SetLayer(const std::string& layer);
    Engine::Vec2 PositionOf(const Engine::Ref<Engine::GameObject>& object) const;
    void ShowView(const char* name);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Rewards::EnergyRegen> energyRegen_;
    std::shared_ptr<Rewards::IEnergySettings> energySettings_;
    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter_;
    std::shared_ptr<Rewards::ShowBuyEnergyViewCommand> buyEnergy_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<SettingsRecord> settings_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::UiSystem> ui_;
    Di::Optional<Rewards::IShops> shops_;      // the shops, when the game has them
    Di::Optional<Board::IActiveBuffs> buffs_;  // the timed buffs, when the game has them
    std::uint64_t buffListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
    std::vector<std::function<void()>> unbind_;
    ButtonClicks clicks_;
    std::shared_ptr<Engine::Timer> energyTimer_;
    std::uint64_t settingsListener_ = 0;
    CurrencyHolds holds_;
    float topOffset_ = 0;
};

}  // namespace Pebblefen::Hud
