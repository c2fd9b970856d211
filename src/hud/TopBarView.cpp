/*
 * Runs the top bar by turning signals, timer ticks and record changes into bindable values, which
 * BindValues ties to the texts and frames. Start has to follow Construct: it binds the widgets
 * first, then registers the listeners, and last pulls the current state. Balances pass through
 * holds_, which keeps back amounts from the displayed figures until they are released or their
 * time runs out. Taps go the other way, from the wired buttons to the shops, the energy command or
 * a view signal. OnDestroy undoes the registrations.
 */
#include "hud/TopBarView.h"
#include "hud/ButtonClicks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/MergeArea.h"
#include "data/GameData.h"
#include "data/records/SettingsState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/INumberFormatter.h"
#include "framework/data/ISaveManager.h"
#include "hud/BottomBarView.h"
#include "hud/HudVisibility.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/EnergyRegen.h"
#include "rewards/IEnergySettings.h"
#include "rewards/IShops.h"
#include "rewards/RewardSignals.h"
#include "rewards/ScreenPoints.h"
#include "rewards/ShowBuyEnergyViewCommand.h"
#include "shop/DisplayShopCommand.h"
#include "shop/PackSignals.h"
#include "shop/ShopController.h"
#include "tutorial/pointers/TutorialHandSpawner.h"
#include "ui/SignalView.h"
#include "ui/TabManagerView.h"

namespace Pebblefen::Hud {

PF_COMPONENT(TopBarView, "TopBarView",
             .Field("TopFrame", &TopBarView::TopFrame)
                 .Field("EnergyFrame", &TopBarView::EnergyFrame)
                 .Field("GoldFrame", &TopBarView::GoldFrame)
                 .Field("GemsFrame", &TopBarView::GemsFrame)
                 .Field("EventCurrencyFrame", &TopBarView::EventCurrencyFrame)
                 .Field("EnergyText", &TopBarView::EnergyText)
                 .Field("EnergyTimeText", &TopBarView::EnergyTimeText)
                 .Field("CurrencyText", &TopBarView::CurrencyText)
                 .Field("GemsText", &TopBarView::GemsText)
                 .Field("EnergyTimerFrame", &TopBarView::EnergyTimerFrame)
                 .Field("ShopButton", &TopBarView::ShopButton)
                 .Field("ShopNotification", &TopBarView::ShopNotification)
                 .Field("SettingsButton", &TopBarView::SettingsButton)
                 .Field("SettingsBadge", &TopBarView::SettingsBadge)
                 .Field("FloatingIconFrame", &TopBarView::FloatingIconFrame)
                 .Field("BuffFrame", &TopBarView::BuffFrame)
                 .Field("BuffLabelText", &TopBarView::BuffLabelText)
                 .Field("BuffIconImage", &TopBarView::BuffIconImage)
                 .Field("AchievementsButton", &TopBarView::AchievementsButton)
                 .Field("CurrencyCanvas", &TopBarView::CurrencyCanvas));

namespace {
// Above the popups' own canvases on their layer.
constexpr int kRaisedOrder = 50;
// Shares the tab manager's reference height, so both convert screen pixels to layout units on the
// same scale.
constexpr float kReferenceHeight = Ui::TabManagerView::kReferenceHeight;

// An unset or vanished reference is skipped, so a template without this widget still works.
template <class T>
void SetText(const Engine::Ref<Engine::Text>& text, const T& value) {
    if (auto* t = text.Get()) t->text = value;
}
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
// A counter whose tap can open nothing is no button: it shows its figure and takes no tap.
void SetTappable(const Engine::Ref<Engine::GameObject>& object, bool tappable) {
    if (auto* o = object.Get())
        if (auto* button = o->GetComponent<Engine::Button>()) button->SetEnabled(tappable);
}
}  // namespace

// A view counts as built when its name resolves to a registered type; BindValues uses this to
// decide which buttons may appear.
bool TopBarView::IsViewBuilt(const char* name) { return !Ui::ViewType::Named(name).IsEmpty(); }

// Without a shop service every shop counts as closed, which hides the shop button and disables the
// coin and gem taps.
bool TopBarView::IsShopOpen(int shopId) const { return shops_ && shops_->IsOpen(shopId); }

// Only stores the dependencies; nothing is subscribed or drawn until Start. Every pointer may be
// null, and each use below checks for that, so a scene without shops, buffs or a formatter still
// gets a working bar.
void TopBarView::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                           std::shared_ptr<Rewards::EnergyRegen> energyRegen,
                           std::shared_ptr<Rewards::IEnergySettings> energySettings,
                           Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                           std::shared_ptr<Rewards::ShowBuyEnergyViewCommand> buyEnergy,
                           Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                           Di::Optional<SettingsRecord> settings, std::shared_ptr<Data::GameData> gameData,
                           std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Engine::UiSystem> ui,
                           Di::Optional<Rewards::IShops> shops, Di::Optional<Board::IActiveBuffs> buffs) {
    shops_ = std::move(shops);
    buffs_ = std::move(buffs);
    signals_ = std::move(signals);
    wallet_ = std::move(wallet);
    energyRegen_ = std::move(energyRegen);
    energySettings_ = std::move(energySettings);
    numberFormatter_ = std::move(numberFormatter);
    buyEnergy_ = std::move(buyEnergy);
    analytics_ = std::move(analytics);
    settings_ = std::move(settings);
    gameData_ = std::move(gameData);
    timers_ = std::move(timers);
    ui_ = std::move(ui);
}

// A shortage of any currency other than gems is ignored here.
void TopBarView::OnNotEnoughCurrency(const std::string& currencyType) {
    if (currencyType == "Gems") ShowGemStore();
}

// Subscribes only if the bus declares the signal, so a scene that lacks a feature's signals simply
// leaves that handler out. The subscription is kept in subscriptions_, which OnDestroy clears.
template <class S, class F>
void TopBarView::Listen(F&& handler) {
    if (signals_ && signals_->IsDeclared<S>())
        subscriptions_.push_back(signals_->Subscribe<S>(std::forward<F>(handler), *this));
}

void TopBarView::BindValues() {
    // Subscribing covers later changes, and the direct call right after it draws the value already
    // held. The inner handler copies target, because the parameter is gone by the time a change
    // arrives.
    auto text = [this](Bindable<std::string>& value, const Engine::Ref<Engine::Text>& target) {
        unbind_.push_back(value.Subscribe([target](const std::string& v) { SetText(target, v); }));
        SetText(target, value.Value());
    };
    auto shown = [this](Bindable<bool>& value, const Engine::Ref<Engine::GameObject>& target) {
        unbind_.push_back(value.Subscribe([target](bool v) { SetShown(target, v); }));
        SetShown(target, value.Value());
    };
    // Energy is bound by hand because its value is an int, while the text helper takes strings.
    unbind_.push_back(EnergyAmount.Subscribe([this](int v) { SetText(EnergyText, std::to_string(v)); }));
    SetText(EnergyText, std::to_string(EnergyAmount.Value()));
    text(EnergyTime, EnergyTimeText);
    shown(IsTimerOn, EnergyTimerFrame);
    text(CurrencyAmount, CurrencyText);
    text(GemsAmount, GemsText);
    shown(IsSomethingNewInShop, ShopNotification);
    // The buttons of features this game does not have yet are hidden: the settings (shown, where
    // they are built, while the board is closed), the achievements and the general shop.
    const bool settingsBuilt = IsViewBuilt(SettingsViewName);
    // The built check is made once and captured, so toggling the value later can never reveal a
    // button whose view does not exist.
    unbind_.push_back(
        IsSettingsVisible.Subscribe([this, settingsBuilt](bool v) { SetShown(SettingsButton, v && settingsBuilt); }));
    SetShown(SettingsButton, IsSettingsVisible.Value() && settingsBuilt);
    SetShown(AchievementsButton, IsViewBuilt(AchievementsViewName));
    shown(IsSettingsBadgeEnabled, SettingsBadge);
    shown(IsBuffActive, BuffFrame);
    text(BuffLabel, BuffLabelText);
    // No initial value is pushed here, so the image keeps the template's sprite until a buff sets
    // an icon.
    unbind_.push_back(BuffIcon.Subscribe([this](const std::string& v) {
        if (auto* image = BuffIconImage.Get()) image->sprite = v;
    }));
}

// The order matters: widgets are bound before any value changes, listeners are in place before the
// current state is read, and clicks are wired last.
void TopBarView::Start() {
    BindValues();
    // The bar's pointing hand, so that tutorials can point at the bar: made at full size on the
    // bar itself and put away at once.
    if (auto* hand = GetComponent<Tutorial::TutorialHandSpawner>()) {
        // A parent set in the template wins; the bar itself is used only when none is given.
        if (!hand->TargetParent.Get() && Owner()) hand->TargetParent = Owner()->SelfRef();
        hand->Spawn(1);
        hand->Hide();
    }
    Listen<Rewards::CurrencyVisibilitySignal>(
        [this](const Rewards::CurrencyVisibilitySignal& s) { SetLayer(s.Layer); });
    // Lets the task screens switch the whole bar object on and off; the subscriptions this makes
    // join the same list, so they end with the others.
    if (signals_)
        FollowTaskScreens(
            *signals_, *this,
            [this](bool visible) {
                if (auto* o = Owner()) o->SetActive(visible);
            },
            subscriptions_);
    // The signal carries raw balances; going through the setters subtracts what is still held, so
    // a reward in flight does not show early.
    Listen<Rewards::CurrencyTracker::CurrencySignal>([this](const Rewards::CurrencyTracker::CurrencySignal& s) {
        SetCurrency(s.GoldBalance);
        SetGems(s.GemBalance);
        SetEnergy(s.EnergyBalance);
    });
    Listen<Rewards::CurrencyDisplayHold::HoldSignal>(
        [this](const Rewards::CurrencyDisplayHold::HoldSignal& s) { OnCurrencyHold(s.Key, s.Amounts); });
    Listen<Rewards::CurrencyDisplayHold::ReleaseSignal>([this](const Rewards::CurrencyDisplayHold::ReleaseSignal& s) {
        OnCurrencyRelease(s.Key, s.Currency, s.Amount, s.All);
    });
    // The board's opening and closing each flip it: hidden while the board is open.
    Listen<Board::MergeArea::TogglingSignal>([this] { IsSettingsVisible.SetValue(!IsSettingsVisible.Value()); });
    Listen<BottomBarView::ResetShopNotificationSignal>([this] { IsSomethingNewInShop.SetValue(false); });
    // The buff indicator follows each start and end; a buff already running when the bar starts
    // (one that survived a restart) shows at once, the latest started.
    if (buffs_) {
        // The listener is added before the running buff is read, and both paths end in
        // OnBuffActivation.
        buffListener_ =
            buffs_->AddOnBuffChanged([this](const Board::BuffChange& c) { OnBuffActivation(c.Name, c.IsActive); });
        if (const std::string running = buffs_->LatestRunningBuff(); !running.empty()) OnBuffActivation(running, true);
    }
    Listen<Shop::ShopController::ItemAvailability>([this](const Shop::ShopController::ItemAvailability& s) {
        IsSomethingNewInShop.SetValue(s.Any());
        // Only a shop with stock reports its items: it is available.
        if (s.ShopId == Data::BuildingId::GeneralShop) generalShopAvailable_ = true;
        UpdateShopButtons();
    });
    // Unlike the stock report above, this signal can also take the general shop's availability
    // away again.
    Listen<Shop::DisplayShopCommand::Availability>([this](const Shop::DisplayShopCommand::Availability& s) {
        if (s.ShopId == Data::BuildingId::GeneralShop) generalShopAvailable_ = s.Available;
        UpdateShopButtons();
    });
    // An offer the player cannot pay for: a lack of gems opens the gem shop.
    Listen<Shop::NotEnoughCurrencySignal>(
        [this](const Shop::NotEnoughCurrencySignal& s) { OnNotEnoughCurrency(s.CurrencyType); });
    if (settings_)
        settingsListener_ = settings_->AddOnDataChanged(
            [this](Data::SettingsState& record) { IsSettingsBadgeEnabled.SetValue(record.IsSettingsBadgeEnabled); });
    // Repeats to keep the countdown moving, since no signal arrives as the remaining time shrinks.
    if (timers_)
        energyTimer_ = timers_->Register(
            1.0, [this] { UpdateEnergy(); }, {}, true, false, Lifetime());
    // The listener above reports only changes, so the badge's present state is read once here.
    if (settings_) IsSettingsBadgeEnabled.SetValue(settings_->Data().IsSettingsBadgeEnabled);
    UpdateEnergy();
    ApplySafeAreaOffset();
    RefreshBalances();
    SetShown(FloatingIconFrame, true);
    WireClicks();
}

// Handles are zeroed or reset after removal, so a second call finds nothing left to remove. The
// bus subscriptions go first, which stops signals from reaching a bar that is half taken down.
void TopBarView::OnDestroy() {
    subscriptions_.clear();
    if (buffs_ && buffListener_) buffs_->RemoveOnBuffChanged(buffListener_);
    buffListener_ = 0;
    if (timers_ && energyTimer_) timers_->Cancel(energyTimer_);
    energyTimer_.reset();
    if (settings_ && settingsListener_) settings_->RemoveOnDataChanged(settingsListener_);
    settingsListener_ = 0;
    clicks_.Clear();
    for (auto& unbind : unbind_) unbind();
    unbind_.clear();
}

void TopBarView::WireClicks() {
    // Takes a member function pointer so that one helper serves all the buttons; Lifetime() ties
    // each click handler to this component.
    auto wire = [this](const Engine::Ref<Engine::GameObject>& target, void (TopBarView::*action)()) {
        clicks_.Wire(
            target.Get(), [this, action] { (this->*action)(); }, Lifetime());
    };
    wire(EnergyFrame, &TopBarView::ShowBuyEnergy);
    // Coins and gems open the gem shop, where there is one.
    for (const auto* frame : {&GoldFrame, &GemsFrame}) wire(*frame, &TopBarView::ShowGemStore);
    wire(ShopButton, &TopBarView::ShowShop);
    wire(SettingsButton, &TopBarView::ShowSettings);
    wire(AchievementsButton, &TopBarView::ShowAchievements);
    // The shop signals may not have arrived yet, so the buttons get their first state here.
    UpdateShopButtons();
}

// The shop button needs both conditions: the general shop reported as available and the shop
// service saying it is open. The coin and gem frames stay visible either way and only lose their
// tap when the gem shop is closed.
void TopBarView::UpdateShopButtons() {
    SetShown(ShopButton, generalShopAvailable_ && IsShopOpen(Rewards::IShops::GeneralShop));
    const bool gemShop = IsShopOpen(Rewards::IShops::GemShop);
    for (const auto* frame : {&GoldFrame, &GemsFrame}) SetTappable(*frame, gemShop);
}

// The clock for all holds: unscaled, so pausing or slowing the game does not change it. Outside a
// scene it reads 0.
double TopBarView::Now() const { return GetScene() ? GetRuntime().GetTime().unscaledTime : 0; }

// Shows the balance less the held coins. With 12500 coins and 500 held, 12000 remains, which is at
// or above 10000 and goes to the short form; 9999.5 stays below the limit and is cut to 9999
// rather than rounded up. Without a formatter the plain whole number is shown.
void TopBarView::SetCurrency(double coins) {
    const double shown = coins - holds_.Held(Data::CurrencyType::Coins, Now());
    if (!numberFormatter_) {
        CurrencyAmount.SetValue(std::to_string(static_cast<long long>(std::trunc(shown))));
        return;
    }
    CurrencyAmount.SetValue(shown < 10000 ? numberFormatter_->DecimalFormat(std::trunc(shown))
                                          : numberFormatter_->ToKmb(shown, 1, true));
}

// Gems are never shortened: 120 with 20 held shows 100.
void TopBarView::SetGems(int gems) {
    GemsAmount.SetValue(std::to_string(gems - holds_.Held(Data::CurrencyType::Gems, Now())));
}

void TopBarView::SetEnergy(int energy) {
    EnergyAmount.SetValue(energy - holds_.Held(Data::CurrencyType::Energy, Now()));
}

// Redraws all three counters from the wallet after a hold changes. If the coin balance throws, the
// gems are skipped too, but energy is still updated because it has its own guard.
void TopBarView::RefreshBalances() {
    if (!wallet_) return;
    try {
        SetCurrency(wallet_->GoldBalance());
        SetGems(wallet_->GemBalance());
    } catch (const std::out_of_range&) {
        // A balance not seeded yet shows what it showed.
    }
    UpdateEnergy();
}

void TopBarView::UpdateEnergy() {
    if (!wallet_) return;
    int energy = 0;
    try {
        energy = wallet_->EnergyBalance();
    } catch (const std::out_of_range&) {
        // An energy balance that is not there yet leaves both the figure and the timer as they
        // were.
        return;
    }
    // Holds alter only the figure shown; the cap test below uses the real balance. With 100
    // energy, 20 held and a cap of 100, the counter reads 80 and the timer stays hidden.
    EnergyAmount.SetValue(energy - holds_.Held(Data::CurrencyType::Energy, Now()));
    // A cap of 100 stands in when no energy settings are supplied.
    const int cap = energySettings_ ? energySettings_->EnergyRegenCap() : 100;
    if (energy >= cap || !energyRegen_) {
        EnergyTime.SetValue("");
        IsTimerOn.SetValue(false);
        return;
    }
    // The minutes and seconds components of the time left (a span of an hour or more shows its
    // minutes within the hour; an overdue one shows its negative components).
    const long long total = static_cast<long long>(energyRegen_->TimeRemaining().count());
    // For 3725 seconds this gives 62 % 60 = 2 minutes and 5 seconds, shown as 2:05. Division and
    // remainder keep the sign, so -65 seconds becomes -1:-5.
    const long long minutes = (total / 60) % 60, seconds = total % 60;
    // Both parts lie between -59 and 59, so the longest text, -59:-59, fits easily.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, seconds);
    EnergyTime.SetValue(buffer);
    IsTimerOn.SetValue(true);
}

// The safe area is measured from the bottom, so its top edge is y + h and the rest of the screen
// height is the inset. On a screen 2000 pixels high with a safe top at 1900, the 100 pixels become
// one twentieth of the reference height. A zero screen height skips the scaling, which avoids a
// division by zero.
float TopBarView::TopOffsetFor(Engine::Vec2 screen, const Engine::Rect& safeArea) {
    const float pixels = screen.y - (safeArea.y + safeArea.h);
    const float inset = screen.y > 0 ? pixels * kReferenceHeight / screen.y : pixels;
    // The bar's top edge at the safe area's top edge, at least 15 units down: the whole bar, both
    // rows, stays inside the safe area.
    return std::max(inset, 15.0f);
}

void TopBarView::ApplySafeAreaOffset() {
    auto* frame = TopFrame.Get();
    if (!frame || !ui_) return;
    const Engine::Vec2 screen = ui_->ScreenSize();
    const Engine::Rect safe = ui_->SafeArea();
    const float h = frame->GetTransform().sizeDelta.y;
    topOffset_ = TopOffsetFor(screen, safe);
    // The position is that of the frame's middle, hence the half height. An offset of 15 and a
    // height of 100 give y = -65, with the upper edge 50 above that, at -15.
    frame->GetTransform().anchoredPosition = {0, -(topOffset_ + h / 2)};
    auto number = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    Engine::Log::Info("TopOffset: " + number(topOffset_));
    Engine::Log::Info("Screen: (" + number(screen.x) + ", " + number(screen.y) + ")");
    Engine::Log::Info("Safe Area: (" + number(safe.w) + ", " + number(safe.h) + ", " + number(safe.y) + ", " +
                      number(safe.y + safe.h) + ")");
}

// Keeps an amount out of the displayed figures under a key. A refused hold changes nothing and
// starts no timer.
void TopBarView::OnCurrencyHold(const std::string& key, const CurrencyHolds::Amounts& amounts) {
    if (!holds_.Hold(key, amounts, Now())) return;
    RefreshBalances();
    // Each hold schedules its own removal (game time), which takes whatever hold the key has then.
    if (timers_)
        timers_->Register(
            CurrencyHolds::kLifetimeSeconds,
            [this, key] {
                // An early release may already have removed the key, and then there is nothing to
                // redraw.
                if (!holds_.Has(key)) return;
                holds_.Remove(key);
                RefreshBalances();
            },
            {}, false, false, Lifetime());
}

// An empty key or a release that matches no hold does nothing. The counters are refreshed before
// OnCounterLanded runs, so its handler sees the new figure; releasing everything at once skips
// that callback.
void TopBarView::OnCurrencyRelease(const std::string& key, Data::CurrencyType currency, int amount, bool all) {
    if (key.empty() || !holds_.Release(key, currency, amount, all)) return;
    RefreshBalances();
    if (!all && OnCounterLanded) OnCounterLanded(currency);
}

// The frame follows isActive even when the name is unknown or there is no game data; in those
// cases the previous icon and label stay. The first buff with a matching name supplies both.
void TopBarView::OnBuffActivation(const std::string& name, bool isActive) {
    IsBuffActive.SetValue(isActive);
    if (!gameData_) return;
    for (const auto& buff : gameData_->Buffs)
        if (buff.CachedName == name) {
            BuffIcon.SetValue(buff.Icon);
            BuffLabel.SetValue(buff.IconLabel);
            return;
        }
}

// The canvas must override sorting for its own layer and order to count. On "UI" the order drops
// back to 0; any other layer gets the raised order, which keeps the counters in front there.
void TopBarView::SetLayer(const std::string& layer) {
    auto* canvas = CurrencyCanvas.Get();
    if (!canvas) return;
    canvas->overrideSorting = true;
    canvas->sortingLayerName = layer;
    canvas->sortingOrder = layer == "UI" ? 0 : kRaisedOrder;
}

void TopBarView::SetFloatingIconVisibility(bool visible) { SetShown(FloatingIconFrame, visible); }

// Falls back step by step: the object's centre, then the bar's own centre, then the zero point. A
// caller therefore gets a position even if the frame is missing.
Engine::Vec2 TopBarView::PositionOf(const Engine::Ref<Engine::GameObject>& object) const {
    if (auto* o = object.Get())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    if (auto* o = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    return {};
}

// A currency without its own counter maps to the whole top frame.
Engine::Vec2 TopBarView::GetTopBarPosition(Data::CurrencyType currency) const {
    switch (currency) {
        case Data::CurrencyType::Coins: return PositionOf(GoldFrame);
        case Data::CurrencyType::Gems: return PositionOf(GemsFrame);
        case Data::CurrencyType::Energy: return PositionOf(EnergyFrame);
        case Data::CurrencyType::QuestPoints: return PositionOf(EventCurrencyFrame);
        default: return PositionOf(TopFrame);
    }
}

// Mirrors the currency overload for consumable types; a counter added to one switch needs its case
// in the other.
Engine::Vec2 TopBarView::GetTopBarPosition(Data::ConsumeData::ConsumeType type) const {
    using Type = Data::ConsumeData::ConsumeType;
    switch (type) {
        case Type::Gold: return PositionOf(GoldFrame);
        case Type::Gem: return PositionOf(GemsFrame);
        case Type::Energy: return PositionOf(EnergyFrame);
        case Type::QuestPoints: return PositionOf(EventCurrencyFrame);
        default: return PositionOf(TopFrame);
    }
}

// Reached from the coin and gem taps and also from a gem shortage, so the same "TopBar" label is
// passed in both cases.
void TopBarView::ShowGemStore() {
    if (shops_) shops_->OpenShop(Rewards::IShops::GemShop, "TopBar");
}

void TopBarView::ShowShop() {
    if (shops_) shops_->OpenShop(Rewards::IShops::GeneralShop, "TopBar");
}

// The event is sent before the command runs, and either one works without the other.
void TopBarView::ShowBuyEnergy() {
    if (analytics_) analytics_->SendEvent("ShowBuyEnergy", {{"Reason", "TopBar"}});
    if (buyEnergy_) buyEnergy_->Invoke();
}

// Resolves the view by name when called, so this file needs no dependency on the view's class.
// With no such type, or no bus, it logs a line and fires nothing.
void TopBarView::ShowView(const char* name) {
    auto type = Ui::ViewType::Named(name);
    if (type.IsEmpty() || !signals_) {
        Engine::Log::Info(std::string("[TopBarView] No ") + name + " to show yet");
        return;
    }
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = type;
    signals_->Fire(show);
}

void TopBarView::ShowSettings() { ShowView(SettingsViewName); }

void TopBarView::ShowAchievements() { ShowView(AchievementsViewName); }

}  // namespace Pebblefen::Hud
