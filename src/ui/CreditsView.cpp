/*
 * Drives the credits popup's own scrolling frame by frame: Show rewinds the list and stamps the
 * opening time, and Update moves the list once the wait is over. The finished flag latches at the
 * bottom until Show clears it.
 */
#include "ui/CreditsView.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Ui {

PF_SIGNAL_VIEW(CreditsView, "CreditsView",
               .Field("ScrollRect", &CreditsView::ScrollRect)
                   .Field("CloseButton", &CreditsView::CloseButton)
                   .Field("waitSeconds", &CreditsView::waitSeconds)
                   .Field("scrollPerSecond", &CreditsView::scrollPerSecond));

void CreditsView::Show() {
    if (GetScene()) showStart = GetRuntime().GetTime().fixedTime;
    BindableSignalView::Show();
    if (auto* scroll = ScrollRect.Get()) scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
    finished = false;
}

void CreditsView::Start() {
    BindableSignalView::Start();
    if (auto* object = CloseButton.Get())
        if (auto* button = object->GetComponent<Engine::Button>())
            button->onClick.AddListener([this] { Close(); }, Lifetime());
}

void CreditsView::Update() {
    auto* scroll = ScrollRect.Get();
    if (!scroll) return;
    const auto& time = GetRuntime().GetTime();
    Engine::Vec2 position = scroll->NormalizedPosition();
    // The wait runs on the fixed-step clock but the step on frame time: with 2 and 0.05 the list
    // goes from 1 to 0 in 20 seconds, about 22 after opening.
    if (!finished && time.fixedTime - showStart > waitSeconds && position.y > 0) {
        position.y -= scrollPerSecond * static_cast<float>(time.deltaTime);
        scroll->SetNormalizedPosition(position);
        // Read back so that the end test sees what the scroll view holds.
        position = scroll->NormalizedPosition();
    }
    if (position.y <= std::numeric_limits<float>::min()) finished = true;
}

}  // namespace Pebblefen::Ui
