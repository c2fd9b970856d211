/*
 * Shows a message in a queued dialog, whether it comes by signal or by a direct call. Each route
 * ends in the four-argument Display, which queues the dialog, stores the content in fields and
 * lets Refresh copy them into the child objects. The setters for message, icon and close button
 * change one field and refresh the same way. Refresh does nothing until Initialize has bound the
 * children.
 */
#include "framework/ui/PopupDialogView.h"

#include <utility>

#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Framework::Ui {

namespace {
constexpr const char* kMessage = "Window/Message";
constexpr const char* kIcon = "Window/Icon";
constexpr const char* kClose = "Window/btnClose";
constexpr const char* kShine = "Window/Shine";
}  // namespace

void PopupDialogView::Construct(std::shared_ptr<IViewDisplayManager> viewDisplayManager,
                                std::shared_ptr<Di::SignalBus> signals) {
    // The bus is copied here rather than moved, because the lines below still use it.
    AbstractQueuedView::Construct(std::move(viewDisplayManager), signals);
    if (!signals) return;
    // Without the declaration only the signal route is lost; direct Display calls still work.
    if (!signals->IsDeclared<ShowPopupSignal>()) {
        Engine::Log::Error("PopupDialogView: its show signal is not declared; it shows no messages");
        return;
    }
    subscription_ = signals->Subscribe<ShowPopupSignal>([this](const ShowPopupSignal& s) { ShowPopup(s); }, *this);
}

void PopupDialogView::Initialize() {
    // The results of these first two calls are dropped: they only require that the children exist,
    // since Refresh later uses the icon's Image without a null check.
    RequireChildComponent<Engine::Text>(*this, kMessage);
    RequireChildComponent<Engine::Image>(*this, kIcon);
    RequireChildComponent<Engine::Button>(*this, kClose).onClick.AddListener([this] { Hide(); }, Lifetime());
    // Must be set before Refresh, which otherwise returns at once and leaves the template's own
    // content on screen.
    bound_ = true;
    SetDefaultValues();
    Refresh();
    AbstractQueuedView::Initialize();
}

// Runs after binding and before the first Refresh, so whatever an override sets here is drawn
// straight away.
void PopupDialogView::SetDefaultValues() { Message = DefaultMessage; }

// Passes an empty close action, so a message shown by signal also drops the action of the message
// it replaces, without running it.
void PopupDialogView::ShowPopup(const ShowPopupSignal& s) { Display(s.Message, s.IconStyle, s.PopupOptions, {}); }

void PopupDialogView::Display(const std::string& message) { Display(message, {}, DefaultOptions, {}); }

void PopupDialogView::Display(const std::string& message, const std::string& iconStyle) {
    Display(message, iconStyle, DefaultOptions, {});
}

void PopupDialogView::Display(const std::string& message, const std::string& iconStyle, PopupOptions options) {
    Display(message, iconStyle, options, {});
}

void PopupDialogView::Display(const std::string& message, const std::string& iconStyle, PopupOptions options,
                              std::function<void()> onClose) {
    QueueForDisplay();
    Message = message;
    // The options are bit flags: DefaultOptions is 1 | 2 = 3, and 3 & 2 is not zero, so the close
    // button shows. With None both the button and the shine are off.
    IsCloseButtonEnabled = HasOption(options, PopupOptions::ShowCloseButton);
    ShowShine = HasOption(options, PopupOptions::ShowShineEffect);
    ShowIcon = !iconStyle.empty();
    // An empty style hides the icon but keeps the previous IconStyle; the hidden image may still
    // carry the old sprite.
    if (ShowIcon) IconStyle = iconStyle;
    onClose_ = std::move(onClose);
    Refresh();
}

// The close action is taken before it runs, so it runs once per message even when the dialog
// is hidden again (or the action shows a new message).
void PopupDialogView::Hide() {
    if (auto onClose = std::exchange(onClose_, nullptr)) onClose();
    AbstractQueuedView::Hide();
}

void PopupDialogView::SetCloseButtonEnabled(bool enabled) {
    IsCloseButtonEnabled = enabled;
    Refresh();
}

void PopupDialogView::SetMessage(const std::string& message) {
    Message = message;
    Refresh();
}

void PopupDialogView::SetIconSprite(std::shared_ptr<Engine::Sprite> sprite) {
    Icon = std::move(sprite);
    Refresh();
}

// Sets x to 0 and y to minus twice the height: a height of 150 gives y = -300. The laid-out height
// is preferred, and sizeDelta.y serves when the owner has no placement.
void PopupDialogView::CenterInScreen() {
    auto* owner = Owner();
    if (!owner) return;
    float height = owner->GetTransform().sizeDelta.y;
    if (auto rect = Engine::PlacementOf(*owner)) height = rect->rect.h;
    owner->GetTransform().isRect = true;
    owner->GetTransform().anchoredPosition = {0, -2 * height};
}

void PopupDialogView::Refresh() {
    if (!bound_ || !Owner()) return;
    RequireChildComponent<Engine::Text>(*this, kMessage).text = Message;
    auto& icon = RequireChild(*this, kIcon);
    icon.SetActive(ShowIcon);
    auto* image = icon.GetComponent<Engine::Image>();
    image->SetSprite(Icon);
    // A sprite given through SetIconSprite wins over the style's address. Display does not clear
    // Icon, so that sprite stays in use for later messages until SetIconSprite is given null.
    if (const auto* address = iconOptions.Find(IconStyle); address && !Icon) image->sprite = *address;
    RequireChild(*this, kClose).SetActive(IsCloseButtonEnabled);
    // The shine is optional in the template, so it is looked up with Find and skipped when absent,
    // unlike the required children above.
    if (auto* shine = Owner()->Find(kShine)) shine->SetActive(ShowShine);
}

namespace {
// Fills the existing slots of iconOptions by style name. The write through slot relies on Fail not
// returning, as slot is null for an unknown style.
void ReadIconOptions(PopupDialogView& view, const Engine::Value& v, Engine::BuildContext&) {
    if (!v.IsMap()) v.Fail("iconOptions", "expected a map of icon style to sprite address");
    for (auto& [style, sprite] : v.Entries()) {
        auto* slot = view.iconOptions.Find(style);
        if (!slot)
            sprite.Fail("iconOptions", "'" + style + "' is not one of: Coin, House, Bundle, LevelUp, FreeBundle");
        *slot = sprite.Text("iconOptions");
    }
}
}  // namespace

// supportsPromo is inherited, so its member pointer has the base class's type; the cast turns it
// into one of this class.
PF_INJECTABLE_COMPONENT(PopupDialogView, "PopupDialogView",
                        .Field("supportsPromo", static_cast<bool PopupDialogView::*>(&PopupDialogView::supportsPromo))
                            .Custom("iconOptions", &ReadIconOptions));

}  // namespace Pebblefen::Framework::Ui
