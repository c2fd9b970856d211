/*
 * Fills a popup template by looking its children up by path, so a missing child skips its part of
 * the display. Construct must run before the panels and the timer have anything to work with.
 * Derived views then call SetTitle and SetPanel with their packs and supply EndTime, which Update
 * reads every frame for the countdown. Each panel remembers the pooled lines it shows, so that
 * filling it again first gives them back.
 */
#include "shop/OfferFamilyView.h"

#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/OfferPopupGate.h"
#include "shop/OfferSaveData.h"

namespace Pebblefen::Shop {

void OfferFamilyView::Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                std::shared_ptr<Di::SignalBus> signals,
                                std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                std::shared_ptr<IOfferPurchases> purchases,
                                std::shared_ptr<Framework::Core::ITimeProvider> time,
                                std::shared_ptr<Framework::Core::INumberFormatter> formatter,
                                std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers,
                                Di::Optional<StarterPackItemView::Pool> pool, Di::Optional<Engine::Tweener> tweener) {
    purchases_ = std::move(purchases);
    time_ = std::move(time);
    formatter_ = std::move(formatter);
    offers_ = std::move(offers);
    // The pool is optional; without it the panels still show their button and lock, only no lines.
    pool_ = pool.Shared();
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

Engine::GameObject* OfferFamilyView::At(const std::string& path) const {
    auto* owner = Owner();
    return owner ? owner->Find(path) : nullptr;
}

void OfferFamilyView::Awake() {
    Ui::SignalView::Awake();
    if (auto* close = At("Window/btnClose"))
        if (auto* b = close->GetComponent<Engine::Button>()) b->onClick.AddListener([this] { Close(); }, Lifetime());
}

void OfferFamilyView::Close() {
    Ui::SignalView::Close();
    // typeid(*this) gives the concrete popup's type, so each derived view reports its own short
    // name. The popup gate compares that name with the one passed to TryOpenByItself, so both must
    // be spelled alike. The check lets the view close where the signal isn't declared.
    if (Signals() && Signals()->IsDeclared<OfferPopupClosedSignal>())
        Signals()->Fire(OfferPopupClosedSignal{Ui::ViewType::ShortName(std::type_index(typeid(*this)))});
}

std::string OfferFamilyView::PriceText(const Data::IPackContents& pack, const IOfferPurchases& purchases) {
    // Free packs are settled first, so their CatalogId is never looked up in the store.
    if (!pack.IsSoldInStore()) return FreeText;
    if (auto product = purchases.Product(pack.CatalogId)) return product->Price;
    return purchases.ProductName(pack.CatalogId);
}

std::string OfferFamilyView::TimerText(Framework::Core::TimeSpan left) const {
    return formatter_ ? formatter_->FormatDuration(left) : std::string();
}

void OfferFamilyView::Update() {
    Ui::SignalView::Update();
    const auto end = EndTime();
    // Without an end the timer text is left as it was.
    if (!end || !time_) return;
    auto left = std::chrono::duration_cast<Framework::Core::TimeSpan>(*end - time_->Now());
    // An end three seconds ago would give -3; the countdown stays at zero until the view is closed
    // or the end changes.
    if (left.count() < 0) left = Framework::Core::TimeSpan::zero();
    if (auto* timer = At("Window/Timer/Text"))
        if (auto* t = timer->GetComponent<Engine::Text>()) t->text = TimerText(left);
}

void OfferFamilyView::SetTitle(const std::string& title) {
    if (auto* o = At("Window/Title"))
        if (auto* t = o->GetComponent<Engine::Text>()) t->text = title;
}

void OfferFamilyView::SetPanel(int i, const Data::IPackContents* pack, const std::string& label, bool locked,
                               std::function<void()> onBuy) {
    // An index outside 0 to 2 is ignored, which also guards the lines_ array below.
    if (i < 0 || i >= PanelCount) return;
    const std::string base = "Window/Panels/Panel" + std::to_string(i);
    auto* panel = At(base);
    if (!panel) return;
    // Lines go back to the pool before the null check below, so a panel being hidden doesn't hold
    // on to any.
    for (auto& line : lines_[i])
        if (pool_ && line) pool_->Despawn(line);
    lines_[i].clear();
    panel->SetActive(pack != nullptr);
    if (!pack) return;
    if (auto* parent = panel->Find("Lines"))
        for (const auto& item : pack->CurrencyItems) {
            if (!pool_) break;
            auto line = pool_->Spawn();
            line->Init(item);
            if (auto* o = line->Owner()) {
                o->SetParent(parent);
                o->GetTransform().localScale = {1, 1};
            }
            // Keeping the line here is what lets the next SetPanel call return it to the pool.
            lines_[i].push_back(std::move(line));
        }
    if (auto* buy = panel->Find("btnBuy")) {
        if (auto* l = buy->Find("Label"))
            if (auto* t = l->GetComponent<Engine::Text>()) t->text = label;
        if (auto* b = buy->GetComponent<Engine::Button>()) {
            // The same button is wired again on every fill. Without this, one tap after a second
            // fill would run both the old and the new action. It also drops listeners added to
            // this button elsewhere.
            b->onClick.RemoveAllListeners();
            if (onBuy) b->onClick.AddListener(std::move(onBuy), Lifetime());
            // A locked panel keeps its label and action; only the button stops responding, until a
            // later fill unlocks it.
            b->interactable = !locked;
        }
    }
    // The lock's name carries the panel's index, so Panel1 looks for "1_Lock".
    if (auto* lock = panel->Find(std::to_string(i) + "_Lock")) lock->SetActive(locked);
}

}  // namespace Pebblefen::Shop
