/*
 * Fills the clean-up popup from one data object and reports the player's choice. The services and
 * the row builder are set up first; SetData then writes the labels, picks the large or the small
 * layout and replaces the listed items. Parts are looked up by path whenever they are needed, and
 * a missing one is skipped, except for the list's container. The producers kept by SetData are the
 * ones Sell sends out later, so the signal matches the data last accepted.
 */
#include "board/RetirementCleanupView.h"

#include "core/ILocalizedTextProvider.h"
#include "framework/ui/ViewChildren.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Board {

PF_SIGNAL_VIEW(RetirementCleanupView, "RetirementCleanupView");

namespace {
// The path is relative to "Window": "SellButton/SellLabel" is looked up as
// "Window/SellButton/SellLabel". The result can be null, so a caller has to test it before use.
Engine::GameObject* WindowChild(Engine::Component& view, const std::string& path) {
    return view.Owner() ? view.Owner()->Find("Window/" + path) : nullptr;
}
}  // namespace

void RetirementCleanupView::Construct(
    std::shared_ptr<Ui::BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener,
    std::shared_ptr<Core::ILocalizedTextProvider> texts, Di::Optional<Ui::AtlasAssetLoader> atlases) {
    // Copied, not moved, because the same pointer is moved on to the base class below.
    signals_ = signals;
    texts_ = texts;
    atlases_ = atlases.Shared();
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

// Without a text provider the key itself is shown, so a label is never left without a text.
std::string RetirementCleanupView::Text(const char* key) const {
    return texts_ ? texts_->GetLocalString(key) : std::string(key);
}

// Used for the row counts and for the energy price alike; without a text provider 3 is shown as
// plain "3".
std::string RetirementCleanupView::Quantity(int value) const {
    const std::string number = std::to_string(value);
    return texts_ ? texts_->GetFormattedLocalString("RETIREMENT_CLEANUP_QUANTITY", number) : number;
}

void RetirementCleanupView::SetText(const char* path, const std::string& text) {
    if (auto* object = WindowChild(*this, path))
        if (auto* label = object->GetComponent<Engine::Text>()) label->text = text;
}

void RetirementCleanupView::SetActive(const char* path, bool active) {
    if (auto* object = WindowChild(*this, path)) object->SetActive(active);
}

// The sprite arrives through a callback, and until then the image keeps what it had. A load that
// yields no sprite changes nothing. A null image is accepted, so callers can pass the result of a
// lookup unchecked.
void RetirementCleanupView::ShowTile(Engine::Image* image, Pebblefen::Data::TileType type, int level) {
    if (!image || !atlases_) return;
    // A row may be gone by the time its picture has loaded.
    Engine::Ref<Engine::Image> target(std::static_pointer_cast<Engine::Image>(image->shared_from_this()));
    atlases_->LoadMergeTileSpriteAsync(type, level, [target](std::shared_ptr<Engine::Sprite> sprite) {
        if (auto* shown = target.Get(); shown && sprite) shown->SetSprite(std::move(sprite));
    });
}

void RetirementCleanupView::Wire(const char* path, std::function<void()> onClick) {
    if (auto* object = WindowChild(*this, path))
        if (auto* button = object->GetComponent<Engine::Button>())
            button->onClick.AddListener(std::move(onClick), Lifetime());
}

void RetirementCleanupView::Start() {
    Wire("SellButton", [this] { Sell(); });
    Wire("KeepButton", [this] { Close(); });
    Wire("OkButton", [this] { Close(); });
    Ui::BindableSignalView::Start();
}

// The list's container is tested before BindList gets it, because the rows have nowhere to go
// without it.
void RetirementCleanupView::SetupBindings() {
    auto* list = WindowChild(*this, "ItemsSection/List");
    if (!list) Framework::Ui::FailMissingPart(*this, "child 'Window/ItemsSection/List'");
    BindList<RetirementCleanupItemData>(items_, list,
                                        [this](Engine::GameObject& row, const RetirementCleanupItemData& item, int) {
                                            if (auto* icon = row.Find("Icon"))
                                                ShowTile(icon->GetComponent<Engine::Image>(), item.Type, item.Level);
                                            if (auto* count = row.Find("CountLabel")) {
                                                // A single item shows only its picture; with a Count
                                                // of 3 the label appears with the formatted 3.
                                                // Setting the state both ways keeps a row right if
                                                // it is filled again.
                                                count->SetActive(item.Count > 1);
                                                if (auto* label = count->GetComponent<Engine::Text>())
                                                    label->text = Quantity(item.Count);
                                            }
                                        });
}

// The pointer form of any_cast gives null for a foreign type instead of throwing, so such data
// leaves the popup as it was.
void RetirementCleanupView::SetData(const std::any& any) {
    const auto* data = std::any_cast<Data>(&any);
    if (!data) return;
    producers_ = data->Producers;
    SetText("TitleLabel", Text("RETIREMENT_CLEANUP_TITLE"));
    SetText("SubtitleLabel", Text("RETIREMENT_CLEANUP_SUBTITLE"));
    SetText("ProducerHeader/ProducerLabel", Text("RETIREMENT_CLEANUP_PRODUCER"));
    SetText("GenericHeader/GenericLabel", Text("RETIREMENT_CLEANUP_GENERIC"));
    SetText("SellButton/SellLabel", Text("RETIREMENT_CLEANUP_SELL"));
    SetText("SellButton/SellAmountLabel", Quantity(data->EnergyValue));
    SetText("KeepButton/KeepLabel", Text("RETIREMENT_CLEANUP_KEEP"));
    SetText("OkButton/OkLabel", Text("RETIREMENT_CLEANUP_OK"));
    // None means there is no single producer to name. Exactly one of the two headers is switched
    // on.
    const bool generic = data->Producer == Pebblefen::Data::TileType::None;
    SetActive("GenericHeader", generic);
    SetActive("ProducerHeader", !generic);
    if (!generic) {
        auto* icon = WindowChild(*this, "ProducerHeader/ProducerIcon");
        ShowTile(icon ? icon->GetComponent<Engine::Image>() : nullptr, data->Producer, data->ProducerLevel);
    }
    // Every part is set in both cases, so data with items that follows data without them also
    // brings back the large layout.
    const bool full = !data->Items.empty();
    SetActive("WindowFull", full);
    SetActive("WindowSmall", !full);
    SetActive("ItemsSection", full);
    SetActive("SellButton", full);
    SetActive("KeepButton", full);
    SetActive("OkButton", !full);
    items_.Replace(data->Items);
}

// Puts the list back to its top (y 1) at each showing and leaves the horizontal position alone.
void RetirementCleanupView::Show() {
    Ui::BindableSignalView::Show();
    if (auto* scroll = WindowChild(*this, "ItemsSection"))
        if (auto* rect = scroll->GetComponent<Engine::ScrollRect>())
            rect->SetNormalizedPosition({rect->NormalizedPosition().x, 1});
}

// The signal carries its own copy of the producers and goes out before the popup closes. It holds
// neither the items nor the price shown.
void RetirementCleanupView::Sell() {
    signals_->Fire(SellSignal{producers_});
    Close();
}

}  // namespace Pebblefen::Board
