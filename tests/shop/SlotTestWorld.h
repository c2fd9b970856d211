/*
 * Assembles the home-screen offer slots over an in-memory catalog, tab list and scene, and lets a
 * test pass time by hand. The constructor prepares the scene, the line pool and the popup factory,
 * and the rest is made on demand: Home() builds the offers screen, whose factory calls Slot(),
 * which first makes sure the shared requirements exist. Seconds() then drives the clock, the ticks
 * and a frame. Results are read from the tabs, the saved offer record and the signal lists. Fill
 * the catalog before slots run, since they hold pointers into it.
 */
#pragma once
// The home-screen slots' world for tests: the offer world plus a catalog the test fills, the side
// tabs as plain records, the popups made from the shipped popup template in a scene of their own
// (with their line pool), the one-second and one-minute ticks and a coroutine scheduler.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShopTestWorld.h"
#include "core/ILocalizedTextProvider.h"
#include "data/offers/OfferData.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/IntervalTimers.h"
#include "framework/ui/ITabManager.h"
#include "framework/ui/QuestionPopupView.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "rewards/PlayerXpView.h"
#include "shop/ApplyPackCommand.h"
#include "shop/ConfirmPurchaseCommand.h"
#include "shop/DynamicPackController.h"
#include "shop/HomeScreenOffers.h"
#include "shop/IOfferCatalog.h"
#include "shop/IStorefrontProvider.h"
#include "shop/OfferRequirements.h"
#include "shop/PackSignals.h"
#include "shop/StarterPackItemView.h"
#include "shop/StarterPackView.h"

namespace ShopTest {

// Owns its offers by value, while the interface hands out pointers, so a separate list of
// addresses is kept for the callers.
class SlotCatalog final : public Shop::IOfferCatalog {
public:
    bool IsReady() const override { return ready; }
    const std::vector<const Data::IPackData*>& AllOffers() const override {
        // The addresses are collected afresh on each call, because adding an offer can move the
        // stored ones. The same list is reused, so a reference from an earlier call shows the new
        // contents. It is mutable since this method is const.
        view.clear();
        for (const auto& o : offers) view.push_back(&o);
        return view;
    }
    Async::Task<void> Refresh() override { co_return; }
    // Turns the name into an atlas address without loading anything: the "Icon" set by Add becomes
    // "Atlas/Ui/Icon".
    Async::Task<std::string> GetImage(std::string url) override { co_return "Atlas/Ui/" + url; }

    // A home-screen offer for every slot, shown at once, of `gems` gems.
    Data::OfferData& Add(const std::string& id, int priority = 0, int gems = 10) {
        Data::OfferData o;
        // Both identifiers get the same text, so a test can look an offer up by one id whichever
        // field the code under test uses.
        o.PackId = o.Identifier = id;
        o.Priority = priority;
        o.TriggerType = Data::OfferTriggerType::Immediately;
        o.IsHomeScreenOffer = true;
        // Open to all three slots, so slots compete for the same offers. Clear flags on the
        // returned offer to tie it to one slot.
        o.Slot1 = o.Slot2 = o.Slot3 = true;
        // A full 24 hours is 86400 seconds, which is the count to pass to Seconds() to step
        // through it.
        o.DurationInHours = 24;
        o.CooldownInHours = 24;
        o.GemCost = gems;
        o.IconImageUrl = "Icon";
        o.ShowDynamicItems = true;
        o.CurrencyItems.push_back({"Coins", "", "", 100, "COINS"});
        offers.push_back(o);
        // Refers to the stored copy, so a test can adjust fields after adding. Another Add may
        // move the storage, so finish with one reference before adding the next offer.
        return offers.back();
    }

    bool ready = true;
    std::vector<Data::OfferData> offers;  // keep the size fixed while slots run: they point into it
    mutable std::vector<const Data::IPackData*> view;
};

// Stores what it is told per tab id and draws nothing. A test simulates a press by calling the
// stored click.
class Tabs final : public Framework::Ui::ITabManager {
public:
    struct Tab {
        std::string icon;
        bool visible = false;
        Framework::Core::TimeSpan left{};
        std::function<void()> click;
    };
    void RegisterNewTab(const std::string& id, const std::string& icon, bool isVisible) override {
        // Registering an id again updates its icon and visibility but keeps its handler and
        // remaining time.
        tabs[id].icon = icon;
        tabs[id].visible = isVisible;
    }
    void AddClickHandler(const std::string& id, std::function<void()> action) override {
        // Creates the tab if it isn't there yet, so a handler may arrive before registration. A
        // second handler replaces the first.
        tabs[id].click = std::move(action);
    }
    // An unknown id throws here, so showing a tab that was not registered fails the test. Hiding
    // one or setting its time is quietly ignored instead.
    void ShowTab(const std::string& id) override { tabs.at(id).visible = true; }
    void HideTab(const std::string& id) override {
        // The check comes first because indexing the map would add an empty tab for an unknown id.
        if (tabs.contains(id)) tabs[id].visible = false;
    }
    void SetTimeRemaining(const std::string& id, Framework::Core::TimeSpan span) override {
        if (tabs.contains(id)) tabs[id].left = span;
    }
    bool Visible(const std::string& id) const { return tabs.contains(id) && tabs.at(id).visible; }
    long long SecondsLeft(const std::string& id) const {
        // Drops the fraction, so 1.9 seconds left reads as 1. Unlike Visible(), this throws for an
        // id that has no tab.
        return std::chrono::duration_cast<std::chrono::seconds>(tabs.at(id).left).count();
    }
    std::map<std::string, Tab> tabs;
};

class Formatter final : public Framework::Core::INumberFormatter {
public:
    // Cuts off the fraction and adds no suffix, so 1500.7 becomes "1500" and tests can compare
    // whole numbers.
    std::string ToKmb(double num, int, bool) const override { return std::to_string(static_cast<long long>(num)); }
    std::string FormatDuration(Framework::Core::TimeSpan d) const override { return FormatDurationWithSeconds(d); }
    std::string FormatDurationWithSeconds(Framework::Core::TimeSpan d) const override {
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(d).count();
        char out[32];
        // Hours are not folded into days: 90061 seconds gives "25:01:01". The casts match the %lld
        // format, as the count's own integer type can differ between platforms.
        std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
        return out;
    }
    std::string DecimalFormat(double num) const override { return std::to_string(static_cast<long long>(num)); }
};

class Storefront final : public Shop::IStorefrontProvider {
public:
    // Counts the requests and does nothing else, so a test can tell whether applying a pack asked
    // for a catalog update.
    void UpdateCatalog() override { ++updates; }
    int updates = 0;
};

class SlotWorld : public OfferWorld {
public:
    SlotWorld() {
        // Friday 2027-01-15 08:00 universal time.
        clock.SetUtc(std::chrono::sys_days(std::chrono::year(2027) / 1 / 15) + std::chrono::hours(8));
        // Declares these on the bus the base class provides, ahead of the four subscriptions that
        // follow.
        Declare<Shop::RefreshOffersSignal, Shop::RefreshOffersTabSignal, Shop::BlockOfferPopupSignal,
                Shop::ApplyPackSignal, Shop::ShopOfferPurchaseSignal, Shop::NotEnoughCurrencySignal,
                Framework::Ui::QuestionPopupView::ShowSignal, Rewards::PlayerXpView::LevelUpSeenSignal>();
        // Copies the identifier out of the pack, so the record doesn't depend on the pack staying
        // alive.
        subs.push_back(bus->Subscribe<Shop::ApplyPackSignal>(
            [this](const Shop::ApplyPackSignal& s) { applied.push_back(s.PackData->Identifier); }));
        subs.push_back(bus->Subscribe<Shop::ShopOfferPurchaseSignal>(
            [this](const Shop::ShopOfferPurchaseSignal& s) { storeBuys.push_back(s); }));
        subs.push_back(bus->Subscribe<Shop::NotEnoughCurrencySignal>(
            [this](const Shop::NotEnoughCurrencySignal& s) { shortOf.push_back(s.CurrencyType); }));
        subs.push_back(bus->Subscribe<Framework::Ui::QuestionPopupView::ShowSignal>(
            [this](const Framework::Ui::QuestionPopupView::ShowSignal& s) { questions.push_back(s); }));

        // Equal to the reference resolution of the canvas below, so the layout isn't scaled.
        ui.SetScreenSize({1080, 1920});
        // Has to be set before a template is instantiated: it maps an address to a YAML file of
        // that name under the content folder.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        // A minimal scene with just the objects the code below looks up by path: the canvas, an
        // overlay that starts inactive, and a parent for pooled lines. Renaming one here means
        // changing its Find call.
        scene = &runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
  - name: StarterPackItemPool
)",
                                                                 "UserInterface.yaml"),
                                               "UserInterface", Engine::LoadSceneMode::Additive);
        auto overlay = scene->Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>();
        // The manager gets the overlay from the scene, while its prompt factory, analytics and
        // settings are left empty.
        manager = std::make_shared<Framework::Ui::ViewDisplayManager>(
            overlay, Di::Optional<Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
            Di::Optional<Framework::Core::IAnalyticsProvider>(), Di::Optional<Framework::Core::ICoreServerSettings>());
        pool = std::make_shared<Shop::StarterPackItemView::Pool>(
            [this] {
                auto& copy = runtime.Scenes().Instantiate(Shop::StarterPackItemView::Template,
                                                          scene->Find("StarterPackItemPool"));
                // A pooled line starts hidden under the pool's parent, so it doesn't show before
                // it is put to use.
                copy.SetActive(false);
                auto line = copy.GetComponentShared<Shop::StarterPackItemView>();
                line->Construct(nullptr);
                return Di::Pooled<Shop::StarterPackItemView>{line, copy.SelfRef(), true};
            },
            std::size_t{4});
        // Stores the recipe alone; a popup is instantiated each time the factory is called.
        popups = std::make_shared<Shop::DynamicPackController::PopupFactory>([this] { return MakePopup(); });
        intervals->Initialize();
    }
    ~SlotWorld() {
        // Users are disposed before what they use: the home screen, then the slots, then the
        // requirements, and the timers last. The null checks cover the parts a test didn't ask
        // for.
        if (home) home->Dispose();
        for (auto& c : controllers) c->Dispose();
        if (filters) filters->Dispose();
        intervals->Dispose();
    }

    // A fold over the type list, so one call declares as many signals as are named, each with an
    // optional subscriber.
    template <class... S>
    void Declare() {
        (bus->DeclareSignal<S>().OptionalSubscriber(), ...);
    }

    std::shared_ptr<Shop::StarterPackView> MakePopup() {
        auto& copy = runtime.Scenes().Instantiate(Shop::StarterPackView::Template, scene->Find("Canvas"));
        auto view = copy.GetComponentShared<Shop::StarterPackView>();
        // Called for its effect, with the result dropped: the wallet member is read just below and
        // has to be set up by then.
        Wallet();
        view->Construct(manager, bus, confirm, applyPack, wallet, formatter, time,
                        Di::Optional<Shop::StarterPackItemView::Pool>(pool),
                        Di::Optional<Core::ILocalizedTextProvider>(),
                        Di::Optional<Core::ISendAnalyticsCommand>(command));
        return view;
    }

    Shop::OfferRequirements& Requirements() {
        // Built once and shared by all slots of this world. Provider() runs first because the
        // provider member is passed on the next line.
        if (!filters) {
            Provider();
            filters = std::make_shared<Shop::OfferRequirements>(lifecycle, time, provider, offers, purchases);
            filters->Initialize();
        }
        return *filters;
    }
    std::shared_ptr<Shop::DynamicPackController> Slot(int slot) {
        // Creates the requirements if needed, since filters is null until then and is passed to
        // the controller.
        Requirements();
        auto c = std::make_shared<Shop::DynamicPackController>(
            bus, filters, catalog, offers, purchases, tabs, time, lifecycle, intervals, scheduler, popups,
            Di::Optional<Shop::StarterPackItemView::Pool>(pool), Di::Optional<Shop::IPackItemClickHandler>(),
            Di::Optional<Core::ILocalizedTextProvider>(), Di::Optional<Core::ISendAnalyticsCommand>(command), slot);
        // Each call makes a new controller, even for a repeated slot number, and keeps it for
        // disposal. Slots made for Home() land in this list too, so a test can reach them here.
        controllers.push_back(c);
        return c;
    }
    Shop::HomeScreenOffers& Home() {
        if (!home) {
            Requirements();
            auto factory =
                std::make_shared<Shop::DynamicPackController::Factory>([this](int slot) { return Slot(slot); });
            // The factory goes through Slot(), so the home screen's slots get the same services as
            // those a test makes directly. Later calls return the same object without initialising
            // it again.
            home = std::make_shared<Shop::HomeScreenOffers>(intervals, factory, bus);
            home->Initialize();
        }
        return *home;
    }
    // Game seconds pass: the ticks fire and the frames run.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the tick, so handlers see the new second. Seconds(60) gives
            // 60 ticks followed by a single frame, so frame work does not run between ticks;
            // Seconds(0) runs one frame with no time passing.
            clock.Advance(1);
            intervals->OneSecond();
        }
        runtime.RunFrame(0.02);
    }
    bool Shown(const Shop::DynamicPackController& c) const {
        auto* view = c.PackView();
        // False when the slot has no popup yet. The popup's parents must be active too, so hiding
        // the canvas counts as not shown.
        return view && view->Owner()->ActiveInHierarchy();
    }
    std::string Running(int slot) const {
        // Looks up with find, since indexing would add an entry to the saved record being checked.
        // A slot without an entry reads as empty text.
        auto it = offers->record.ActiveOfferIds.find(slot);
        return it == offers->record.ActiveOfferIds.end() ? "" : it->second;
    }

    // Declared before ui, which takes it in its initialiser.
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Scene* scene = nullptr;
    std::shared_ptr<Framework::Ui::ViewDisplayManager> manager;
    std::shared_ptr<Time> time = std::make_shared<Time>(clock);
    std::shared_ptr<SlotCatalog> catalog = std::make_shared<SlotCatalog>();
    std::shared_ptr<Tabs> tabs = std::make_shared<Tabs>();
    std::shared_ptr<Formatter> formatter = std::make_shared<Formatter>();
    std::shared_ptr<Storefront> storefront = std::make_shared<Storefront>();
    std::shared_ptr<Framework::Core::IntervalTimers> intervals =
        std::make_shared<Framework::Core::IntervalTimers>(timers);
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<Shop::ConfirmPurchaseCommand> confirm = std::make_shared<Shop::ConfirmPurchaseCommand>(bus);
    // Uses the storefront declared above it, so storefront->updates reflects what this command
    // asks for.
    std::shared_ptr<Shop::ApplyPackCommand> applyPack =
        std::make_shared<Shop::ApplyPackCommand>(bus, purchases, storefront);
    // The pool and the popup factory are filled in by the constructor, as the pool's lines need
    // the loaded scene.
    std::shared_ptr<Shop::StarterPackItemView::Pool> pool;
    std::shared_ptr<Shop::DynamicPackController::PopupFactory> popups;
    std::shared_ptr<Shop::OfferRequirements> filters;
    std::vector<std::shared_ptr<Shop::DynamicPackController>> controllers;
    std::shared_ptr<Shop::HomeScreenOffers> home;
    // The first holds the identifiers of applied packs, the second the currency types reported as
    // short, both in firing order.
    std::vector<std::string> applied, shortOf;
    std::vector<Shop::ShopOfferPurchaseSignal> storeBuys;
    std::vector<Framework::Ui::QuestionPopupView::ShowSignal> questions;
};

}  // namespace ShopTest
