/*
 * Fills the window chrome from its template fields and passes a press of the close button on to
 * the wrapped view. Initialize looks up the required children, hooks up the button and calls
 * Refresh, which copies the fields into the children and can be run again after they change. The
 * two registrations at the end offer the fields to templates for the plain and the tall window.
 */
#include "ui/DefaultWindowView.h"

#include "framework/ui/IAbstractQueuedView.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/DefaultWindowViewTall.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Ui {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

void DefaultWindowView::Initialize() {
    // Refresh shows or hides the description by this flag and does not work it out again, so code
    // that changes WindowDescription later has to set the flag too.
    HasDescription = !WindowDescription.empty();
    Framework::Ui::RequireChild(*this, "Window");
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Title");
    // Tied to Lifetime() because the listener captures this. It calls the virtual CloseButton, so
    // a subclass's override is what runs.
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, "Window/btnClose")
        .onClick.AddListener([this] { CloseButton(); }, Lifetime());
    Refresh();
    SignalView::Initialize();
}

void DefaultWindowView::Refresh() {
    auto& window = Framework::Ui::RequireChild(*this, "Window");
    // Zero or less means that side keeps the template's size: with WindowWidth 600 and
    // WindowHeight 0 only sizeDelta.x is written.
    if (WindowWidth > 0 || WindowHeight > 0) {
        window.GetTransform().isRect = true;
        if (WindowWidth > 0) window.GetTransform().sizeDelta.x = static_cast<float>(WindowWidth);
        if (WindowHeight > 0) window.GetTransform().sizeDelta.y = static_cast<float>(WindowHeight);
    }
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Title").text = WindowTitle;
    if (auto* description = window.Find("Description")) {
        description->SetActive(HasDescription);
        if (auto* text = description->GetComponent<Engine::Text>()) {
            text->text = WindowDescription;
            if (WindowDescriptionFontSize > 0) text->fontSize = static_cast<float>(WindowDescriptionFontSize);
        }
    }
    if (auto* scroll = window.Find("Scroll")) {
        // Set both ways, so a Refresh after DisableScroll goes back to false turns scrolling on
        // again.
        if (auto* rect = scroll->GetComponent<Engine::ScrollRect>()) rect->SetEnabled(!DisableScroll);
        if (ScrollHeight > 0) {
            scroll->GetTransform().isRect = true;
            scroll->GetTransform().sizeDelta.y = static_cast<float>(ScrollHeight);
        }
    }
}

void DefaultWindowView::CloseButton() {
    auto* parent = LayoutParent();
    // The cast also gives null when there is no parent, so both cases end in the logged error and
    // nothing is closed.
    auto* queued = dynamic_cast<Framework::Ui::IAbstractQueuedView*>(parent);
    if (!queued) {
        Engine::Log::Error("Window " + ViewName() + ": the view it wraps is not a queued view; nothing to close");
        return;
    }
    queued->Close();
}

PF_SIGNAL_VIEW(DefaultWindowView, "DefaultWindowView",
               .Field("WindowWidth", &DefaultWindowView::WindowWidth)
                   .Field("WindowHeight", &DefaultWindowView::WindowHeight)
                   .Field("ScrollHeight", &DefaultWindowView::ScrollHeight)
                   .Field("WindowDescriptionFontSize", &DefaultWindowView::WindowDescriptionFontSize)
                   .Field("DisableScroll", &DefaultWindowView::DisableScroll)
                   .Field("ScrollOffset", &DefaultWindowView::ScrollOffset)
                   .Field("WindowTitle", &DefaultWindowView::WindowTitle)
                   .Field("WindowDescription", &DefaultWindowView::WindowDescription));

// A pointer to an inherited member has the base class's type, even when written through
// DefaultWindowViewTall; the casts give it the type of the class being registered.
PF_SIGNAL_VIEW(DefaultWindowViewTall, "DefaultWindowViewTall",
               .Field("WindowWidth", static_cast<int DefaultWindowViewTall::*>(&DefaultWindowView::WindowWidth))
                   .Field("WindowHeight", static_cast<int DefaultWindowViewTall::*>(&DefaultWindowView::WindowHeight))
                   .Field("ScrollHeight", static_cast<int DefaultWindowViewTall::*>(&DefaultWindowView::ScrollHeight))
                   .Field("WindowDescriptionFontSize",
                          static_cast<int DefaultWindowViewTall::*>(&DefaultWindowView::WindowDescriptionFontSize))
                   .Field("DisableScroll",
                          static_cast<bool DefaultWindowViewTall::*>(&DefaultWindowView::DisableScroll))
                   .Field("WindowTitle",
                          static_cast<std::string DefaultWindowViewTall::*>(&DefaultWindowView::WindowTitle))
                   .Field("WindowDescription",
                          static_cast<std::string DefaultWindowViewTall::*>(&DefaultWindowView::WindowDescription)));

}  // namespace Pebblefen::Ui
