/*
 * Fills a prompt dialog from stored parameters and routes its two buttons to Agree and Decline.
 * SetParams and Initialize may come in either order: each ends up in Refresh, which does nothing
 * until the children have been checked. The pending action lives in okCallback_, which both
 * buttons clear before hiding.
 */
#include "framework/ui/UserPromptDialogView.h"

#include <utility>

#include "framework/ui/ViewChildren.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Framework::Ui {

namespace {
constexpr const char* kTitle = "Window/Title";
constexpr const char* kSprite = "Window/Sprite";
constexpr const char* kBody = "Window/Body";
constexpr const char* kYes = "Window/YesButton";
constexpr const char* kNo = "Window/NoButton";
}  // namespace

void UserPromptDialogView::Initialize() {
    // The results of these three calls are unused; they make a template with a missing part fail
    // here instead of at a later Refresh.
    RequireChildComponent<Engine::Text>(*this, kTitle);
    RequireChildComponent<Engine::Image>(*this, kSprite);
    RequireChildComponent<Engine::Text>(*this, kBody);
    RequireChildComponent<Engine::Button>(*this, kYes).onClick.AddListener([this] { Agree(); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, kNo).onClick.AddListener([this] { Decline(); }, Lifetime());
    // Must be set before Refresh, which returns early without it; parameters given before
    // initialisation are shown by this call.
    bound_ = true;
    Refresh();
    AbstractQueuedView::Initialize();
}

void UserPromptDialogView::SetParams(const std::string& title, const std::string& body,
                                     std::shared_ptr<Engine::Sprite> icon, std::function<void()> okCallback) {
    Title = title;
    Body = body;
    Icon = std::move(icon);
    okCallback_ = std::move(okCallback);
    Refresh();
}

// The action is taken before the dialog hides, so a second press (or a hide from the action)
// can't run it again.
void UserPromptDialogView::Agree() {
    if (auto ok = std::exchange(okCallback_, nullptr)) ok();
    Hide();
}

void UserPromptDialogView::Decline() {
    okCallback_ = nullptr;
    Hide();
}

void UserPromptDialogView::CenterInScreen() {
    auto* owner = Owner();
    if (!owner) return;
    float height = owner->GetTransform().sizeDelta.y;
    // The height comes from the best source available: the window's placed rectangle, then its
    // sizeDelta. A placed height of 400 gives a y of -200; without a "Window" child nothing moves.
    if (auto* window = owner->Find("Window")) {
        height = window->GetTransform().sizeDelta.y;
        if (auto rect = Engine::PlacementOf(*window)) height = rect->rect.h;
    }
    if (auto* window = owner->Find("Window")) {
        window->GetTransform().isRect = true;
        window->GetTransform().anchoredPosition = {0, -height / 2};
    }
}

void UserPromptDialogView::Refresh() {
    if (!bound_ || !Owner()) return;
    RequireChildComponent<Engine::Text>(*this, kTitle).text = Title;
    RequireChildComponent<Engine::Text>(*this, kBody).text = Body;
    auto& sprite = RequireChild(*this, kSprite);
    // Without an icon the picture's object is switched off, and the null sprite is still passed on
    // so an earlier one is not kept.
    sprite.SetActive(Icon != nullptr);
    // No null check is needed for the component, since Initialize required an Image on this child
    // before setting bound_.
    sprite.GetComponent<Engine::Image>()->SetSprite(Icon);
}

// The cast is there because a pointer to an inherited member has the base class's type, while the
// field is registered for this class.
PF_INJECTABLE_COMPONENT(UserPromptDialogView, "UserPromptDialogView",
                        .Field("supportsPromo",
                               static_cast<bool UserPromptDialogView::*>(&UserPromptDialogView::supportsPromo)));

}  // namespace Pebblefen::Framework::Ui
