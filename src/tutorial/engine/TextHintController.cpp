/*
 * Shows one reusable text box for a tutorial step and decides when it may be seen. Invoke makes
 * the box if there is none, places it, sets its text and records the area it belongs to; each Tick
 * then switches the box on or off for that area and fades it while the avatar moves. Hide clears
 * show_, which also stops Tick from switching the box back on. Initialize has to run before a
 * HideSignal can reach Hide, and Dispose drops that subscription.
 */
#include "tutorial/engine/TextHintController.h"

#include "framework/ui/ISharedOverlayView.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Canvas.h"
#include "tasks/ITaggedObjects.h"
#include "tutorial/finders/TagFinders.h"
#include "tutorial/pointers/IMovePromptAvatar.h"
#include "tutorial/pointers/TutorialTextHint.h"

namespace Pebblefen::Tutorial {

TextHintController::TextHintController(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                                       Di::Optional<Tasks::ITaggedObjects> tags, Di::Optional<IMovePromptAvatar> avatar,
                                       Di::Optional<Framework::Ui::ISharedOverlayView> overlay,
                                       Di::Optional<Engine::Tweener> tweener)
    : signals_(std::move(signals)),
      runtime_(std::move(runtime)),
      tags_(tags.Shared()),
      avatar_(avatar.Shared()),
      overlay_(overlay.Shared()),
      tweener_(tweener.Shared()) {}

TextHintController::~TextHintController() = default;

void TextHintController::Initialize() {
    hidden_ = signals_->Subscribe<HideSignal>([this] { Hide(); });
}

void TextHintController::Dispose() { hidden_ = {}; }

Engine::GameObject* TextHintController::Box() const { return textHint_.Get(); }

TutorialTextHint* TextHintController::TextHint() const {
    auto* box = Box();
    return box ? box->GetComponent<TutorialTextHint>() : nullptr;
}

void TextHintController::Invoke(const std::string& message, Area area, Data::Float3 position) {
    Engine::Log::Info("TutorialAction TextHint");
    if (!Box()) {
        auto& scenes = runtime_->Scenes();
        auto& made = scenes.Instantiate(Template, scenes.FindWithTag("Canvas", true),
                                        [](Engine::GameObject& o) { o.SetActive(false); });
        made.SetActive(false);
        made.GetTransform().localScale = {1, 1};
        if (auto* canvas = made.GetComponent<Engine::Canvas>()) {
            canvas->overrideSorting = true;
            canvas->sortingLayerName = "Top";
            canvas->sortingOrder = SortingOrder;
        }
        textHint_ = made.Shared();
    }
    // Looked up again at every hint, since IsBoardOpen reads this reference. If the lookup throws,
    // show_ has not been touched and a box made just above is still inactive.
    mergeArea_ = FindTaggedOrThrow(tags_.get(), BoardTag).SelfRef();
    auto& box = *Box();
    show_ = true;
    box.SetActive(true);
    auto& t = box.GetTransform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = {position.x, position.y};
    if (auto* hint = TextHint()) {
        hint->SetText(message);
        hint->SetAlpha(1);
    }
    area_ = area;
    // Matches the full alpha set above; if the avatar is walking at this moment, the next Tick
    // starts the fade to MovingAlpha.
    isMoving_ = false;
}

void TextHintController::Hide() {
    show_ = false;
    if (auto* box = Box()) box->SetActive(false);
}

bool TextHintController::IsOverlayActive() const { return overlay_ && overlay_->IsActive(); }

bool TextHintController::IsBoardOpen() const {
    auto* board = mergeArea_.Get();
    return board && board->ActiveInHierarchy();
}

void TextHintController::Fade(float alpha) {
    auto* hint = TextHint();
    if (!hint) return;
    if (!tweener_) {
        hint->SetAlpha(alpha);
        return;
    }
    // The tween may outlast the hint, so its callbacks hold a weak reference and check IsDestroyed
    // as well: an object can be destroyed while a shared pointer still keeps its memory.
    std::weak_ptr<Engine::Object> weak = hint->weak_from_this();
    auto alive = [weak]() -> TutorialTextHint* {
        auto p = weak.lock();
        return p && !p->IsDestroyed() ? static_cast<TutorialTextHint*>(p.get()) : nullptr;
    };
    tweener_->To(
        [alive] {
            auto* h = alive();
            return h ? h->Alpha() : 1.0f;
        },
        [alive](float a) {
            if (auto* h = alive()) h->SetAlpha(a);
        },
        alpha, idleTime);
}

void TextHintController::Tick() {
    if (!show_) return;
    auto* box = Box();
    if (!box) return;
    bool visible = false;
    const bool overlay = IsOverlayActive();
    // An active overlay hides World and MergeArea hints whatever the board does, and a UI hint
    // ignores the board.
    switch (area_) {
        case Area::UI: visible = overlay; break;
        case Area::MergeArea: visible = !overlay && IsBoardOpen(); break;
        case Area::World: visible = !overlay && !IsBoardOpen(); break;
    }
    if (box->ActiveSelf() != visible) box->SetActive(visible);
    // Without an avatar the last move counts as 1e9 seconds ago, so the box never fades. With a
    // last move at 10.0, a Tick at 10.1 gives 0.1 and fades to 0.5; one at 10.25 gives 0.25 and
    // fades back to 1. isMoving_ lets each change start just one fade.
    const double sinceMove = runtime_->GetTime().fixedTime - (avatar_ ? avatar_->LastMoveTime() : -1e9);
    if (!isMoving_ && sinceMove < idleTime) {
        Fade(MovingAlpha);
        isMoving_ = true;
        return;
    }
    if (isMoving_ && sinceMove >= idleTime) {
        Fade(1);
        isMoving_ = false;
    }
}

}  // namespace Pebblefen::Tutorial
