/*
 * Shows a shading mask with a hole over a highlighted target and blocks other views meanwhile.
 * Signals drive showing and hiding, and the hole is fitted at once and again in every LateUpdate.
 * A click on a shade closes the highlight if someone listens for it. blocking_ records that this
 * mask holds a block, so that each block is released once.
 */
#include "tutorial/pointers/TutorialMaskListener.h"

#include "framework/ui/IViewDisplayManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "tutorial/engine/TutorialSignals.h"
#include "ui/CanvasSpace.h"

namespace Pebblefen::Tutorial {

using Mask = TutorialMaskListener;

PF_INJECTABLE_COMPONENT(TutorialMaskListener, "TutorialMaskListener",
                        .Field("CutOut", &Mask::CutOut).Field("Shades", &Mask::Shades));

void TutorialMaskListener::Construct(std::shared_ptr<Di::SignalBus> signals,
                                     Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplayManager) {
    signals_ = std::move(signals);
    views_ = viewDisplayManager.Shared();
    // A scene run without the tutorial (a feature's own test world) leaves the mask unused.
    if (signals_->IsDeclared<ShowTutorialHighlightSignal>())
        shown_ = signals_->Subscribe<ShowTutorialHighlightSignal>(
            [this](const ShowTutorialHighlightSignal& s) { ShowHighlight(s); }, *this);
    if (signals_->IsDeclared<HideTutorialHighlightSignal>())
        hidden_ = signals_->Subscribe<HideTutorialHighlightSignal>([this] { HideHighlight(); }, *this);
    if (auto* shades = Shades.Get()) {
        // The handler captures a bare this, so a weak reference to the mask goes along with it to
        // tie the listener to the mask's lifetime.
        std::weak_ptr<Engine::Object> self = weak_from_this();
        for (auto* button : shades->GetComponentsInChildren<Engine::Button>(true))
            button->onClick.AddListener([this] { OnMaskClicked(); }, self);
    }
}

bool TutorialMaskListener::IsShowing() const { return Owner() && Owner()->ActiveSelf(); }

void TutorialMaskListener::ShowHighlight(const ShowTutorialHighlightSignal& signal) {
    // A highlight shown over another one must not block again, because hiding releases a single
    // block.
    if (views_ && !blocking_) views_->BlockViews(BlockPriority);
    blocking_ = views_ != nullptr;
    if (auto* o = Owner()) o->SetActive(true);
    Target = signal.Target;
    fixedRect_.reset();
    // A live target wins over the rectangle in the signal, and a rectangle without a positive
    // width and height is ignored.
    if (!signal.Target.Get() && signal.Width > 0 && signal.Height > 0)
        fixedRect_ = Engine::Rect{signal.X, signal.Y, signal.Width, signal.Height};
    FitUnmaskToTarget();
}

void TutorialMaskListener::HideHighlight() {
    Target = {};
    fixedRect_.reset();
    if (auto* o = Owner()) o->SetActive(false);
    if (views_ && blocking_) views_->UnblockViews();
    blocking_ = false;
}

void TutorialMaskListener::FitUnmaskToTarget() {
    auto* cut = CutOut.Get();
    if (!cut || !cut->Parent()) return;
    const Engine::Vec2 pivot = cut->Parent()->GetTransform().pivot;
    const auto frame = Engine::PlacementOf(*cut->Parent());
    const float w = frame ? frame->rect.w : 0, h = frame ? frame->rect.h : 0;
    std::optional<Engine::Rect> rect;
    if (auto* target = Target.Get())
        rect = Ui::CanvasSpace::GetRectInLocalSpace(*target, *cut->Parent());
    else if (fixedRect_)
        // Given from the bottom-left corner; the parent's local units run from its pivot.
        rect = Engine::Rect{fixedRect_->x - pivot.x * w, fixedRect_->y - pivot.y * h, fixedRect_->w, fixedRect_->h};
    // With neither a target nor a rectangle the hole keeps its last place and size.
    if (!rect) return;
    // In a 1000 by 600 parent with a centred pivot, a fixed rectangle at (100, 50) sized 200 by
    // 100 becomes (-400, -250) in local units, and the hole's centre lands at (-300, -200) from
    // the parent's middle. A corner pivot gives the same result.
    auto& t = cut->GetTransform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
    t.localRotation = 0;
    t.localScale = {1, 1};
    t.sizeDelta = {rect->w, rect->h};
    // The parent's local units run from its pivot; centred anchors place the hole from its middle.
    t.anchoredPosition = {rect->x + rect->w / 2 - (0.5f - pivot.x) * w, rect->y + rect->h / 2 - (0.5f - pivot.y) * h};
}

void TutorialMaskListener::OnMaskClicked() {
    // Without listeners the click is swallowed and the highlight stays up.
    if (OnClick.ListenerCount() == 0) return;
    // Hiding comes before the listeners run, so a listener can show the next highlight without
    // having it closed again here.
    HideHighlight();
    OnClick.Invoke();
}

// Refitting each frame keeps the hole on a target that moves or changes size.
void TutorialMaskListener::LateUpdate() { FitUnmaskToTarget(); }

void TutorialMaskListener::OnDestroy() {
    // A mask destroyed while showing must release its block here, as HideHighlight may not run any
    // more.
    if (views_ && blocking_) views_->UnblockViews();
    blocking_ = false;
    shown_ = {};
    hidden_ = {};
}

}  // namespace Pebblefen::Tutorial
