/*
 * Answers pointer requests with objects made once in Initialize and from then on switched on,
 * moved and switched off. A signal first passes the level-up and delay gates of one ShowPointer;
 * the other overload then picks the world pool or the hand, and calling it directly skips both
 * gates. Until Initialize has run there is nothing to show. Dispose drops the subscriptions but
 * leaves the objects as they are.
 */
#include "tutorial/pointers/TutorialPointers.h"

#include <cmath>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/WorldTransform.h"
#include "tutorial/pointers/IPointerConditions.h"
#include "tutorial/pointers/TutorialHand.h"

namespace Pebblefen::Tutorial {

namespace {

float PlaneDistance(Engine::Vec2 a, Engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Without a parent, or while the parent has no placement, the object stays where it was. Both
// anchors go to the corner of the parent's rectangle, so the position becomes an offset from that
// corner: local {30, 40} in a rectangle starting at {-100, -50} gives {130, 90}.
void PlaceOnCanvas(Engine::GameObject& object, Engine::Vec2 screen) {
    auto* parent = object.Parent();
    auto placement = parent ? Engine::PlacementOf(*parent) : std::nullopt;
    if (!placement) return;
    const Engine::Vec2 local = placement->ToLocal(screen);
    auto& t = object.GetTransform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = {0, 0};
    t.anchoredPosition = {local.x - placement->rect.x, local.y - placement->rect.y};
}

namespace {

void SortOnTop(Engine::GameObject& object) {
    if (auto* canvas = object.GetComponent<Engine::Canvas>()) {
        canvas->sortingLayerName = "Top";
        canvas->overrideSorting = true;
    }
}

}  // namespace

std::shared_ptr<TutorialPointers> TutorialPointers::Create(Di::Container& c) {
    return std::make_shared<TutorialPointers>(c.Resolve<Di::SignalBus>(), c.Resolve<Engine::Runtime>(),
                                              c.TryResolve<IPointerConditions>(), &c);
}

TutorialPointers::TutorialPointers(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                                   std::shared_ptr<IPointerConditions> conditions, Di::Container* container)
    : signals_(std::move(signals)),
      runtime_(std::move(runtime)),
      conditions_(std::move(conditions)),
      container_(container) {}

TutorialPointers::~TutorialPointers() = default;

void TutorialPointers::Initialize() {
    auto& scenes = runtime_->Scenes();
    auto prepare = [this](Engine::GameObject& made) {
        made.SetActive(false);
        if (container_) container_->InjectTree(made);
    };
    for (auto& pointer : worldPointers_) {
        auto& made = container_ && container_->GetScene() ? container_->CopyTemplate(WorldPointerTemplate, "", true, {})
                                                          : scenes.Instantiate(WorldPointerTemplate, nullptr, prepare);
        // The CopyTemplate path is not given prepare, so the pointer is switched off here; left
        // active, it would count as taken in ShowWorld.
        made.SetActive(false);
        pointer = made.Shared();
    }
    Engine::GameObject* canvas = scenes.FindWithTag("Canvas", true);
    if (!canvas) Engine::Log::Warning("[TutorialPointers] No object tagged Canvas: the hand stands at the scene root");
    auto& hand = scenes.Instantiate(TutorialHand::Template, canvas, prepare);
    hand.SetActive(false);
    screenPointer_ = hand.Shared();
    // Listening starts last, when the pool and the hand already exist for the first request.
    shown_ = signals_->Subscribe<TutorialConfig::ShowPointerSignal>(
        [this](const TutorialConfig::ShowPointerSignal& s) { ShowPointer(s); });
    hidden_ = signals_->Subscribe<TutorialConfig::HidePointerSignal>([this] { HidePointers(); });
}

void TutorialPointers::Dispose() {
    shown_ = {};
    hidden_ = {};
}

double TutorialPointers::GameTime() const { return runtime_->Scheduler().Now().gameTime; }

// The shared pointer can outlast the object's life in the scene, so a destroyed hand is reported
// as none.
Engine::GameObject* TutorialPointers::Hand() const {
    return screenPointer_ && !screenPointer_->IsDestroyed() ? screenPointer_.get() : nullptr;
}

TutorialHand* TutorialPointers::HandView() const {
    auto* hand = Hand();
    return hand ? hand->GetComponent<TutorialHand>() : nullptr;
}

Engine::GameObject* TutorialPointers::WorldPointer(int index) const {
    if (index < 0 || index >= MaximumNumberOfWorldPointers) return nullptr;
    const auto& p = worldPointers_[static_cast<std::size_t>(index)];
    return p && !p->IsDestroyed() ? p.get() : nullptr;
}

// False when no delay was started and also once it has run out, although delayEnd_ then stays set.
bool TutorialPointers::IsDelayPending() const { return delayEnd_ && GameTime() < *delayEnd_; }

void TutorialPointers::ShowPointer(const TutorialConfig::ShowPointerSignal& request) {
    // Asked before the delay, so a request held back here does not start the clock.
    if (conditions_ && conditions_->HoldsForLevelUp()) return;
    // A delay of 2 first asked for at game time 10 sets the end to 12: a repeat at 11 is dropped,
    // one at 12 shows. The end stays set, so later repeats pass at once until HidePointers or
    // CancelDelayTimer clears it. There is one clock for all requests, and the delay that started
    // it counts.
    if (request.Delay > 0) {
        if (!delayEnd_) {
            delayEnd_ = GameTime() + request.Delay;
            return;
        }
        if (GameTime() < *delayEnd_) return;
    }
    ShowPointer(request.PointerType, {request.Position.x, request.Position.y}, request.ScreenPosition,
                request.RestartAnimation, request.Parent);
}

void TutorialPointers::ShowPointer(TutorialPointerType type, Engine::Vec2 world, std::optional<Data::Float2> screen,
                                   bool restartAnimation, Engine::GameObject* parent) {
    switch (type) {
        case TutorialPointerType::World: ShowWorld(world); break;
        case TutorialPointerType::Screen: ShowScreen(world, screen, restartAnimation, parent); break;
        // These kinds have no object here; whatever is already shown stays as it is.
        case TutorialPointerType::None:
        case TutorialPointerType::Move: break;
    }
}

void TutorialPointers::ShowWorld(Engine::Vec2 world) {
    // The runner repeats its request every tenth of a second: the pointer already standing there
    // answers it, so the pool is never drained by one step.
    for (int i = 0; i < MaximumNumberOfWorldPointers; ++i) {
        auto* p = WorldPointer(i);
        // With an active pointer at {2, 3}, a request for {2.3, 3.3} is about 0.42 away and is
        // already answered; {2.5, 3.5} is about 0.71 away and goes on to the free slots.
        if (p && p->ActiveSelf() && PlaneDistance(Engine::WorldPositionOf(*p), world) <= SamePlace) return;
    }
    // A second pass, because a free slot may come before the one that already marks the place; a
    // single loop could put two pointers there.
    for (int i = 0; i < MaximumNumberOfWorldPointers; ++i) {
        auto* p = WorldPointer(i);
        if (p && !p->ActiveSelf()) {
            Engine::SetWorldPosition(*p, world);
            p->SetActive(true);
            return;
        }
    }
    // Every pointer stands elsewhere: the request waits for the next hide.
}

// The reverse of PlaceOnCanvas: corner, anchor share and offset add up to the local point, which
// is then taken to the screen. The anchor terms matter while the hand still has its template's
// anchors.
std::optional<Engine::Vec2> TutorialPointers::HandScreenPoint() const {
    auto* hand = Hand();
    if (!hand || !hand->Parent()) return std::nullopt;
    auto placement = Engine::PlacementOf(*hand->Parent());
    if (!placement) return std::nullopt;
    const auto& t = hand->GetTransform();
    const Engine::Rect& r = placement->rect;
    return placement->toScreen.Apply(Engine::Vec2{r.x + t.anchorMin.x * r.w + t.anchoredPosition.x,
                                                  r.y + t.anchorMin.y * r.h + t.anchoredPosition.y});
}

// At 100 pixels per unit the tolerance is 50 pixels; without a main camera it is half a pixel.
float TutorialPointers::SamePlacePixels() const {
    auto* camera = Engine::Camera::Main(runtime_->Scenes());
    return camera ? SamePlace * camera->PixelsPerUnit() : SamePlace;
}

void TutorialPointers::ShowScreen(Engine::Vec2 world, std::optional<Data::Float2> screen, bool restartAnimation,
                                  Engine::GameObject* parent) {
    auto* hand = Hand();
    if (!hand) return;
    auto* view = HandView();
    // The hand stands on the canvas: a screen point, given or seen through the main camera.
    Engine::Vec2 target = world;
    if (screen) {
        target = {screen->x, screen->y};
    } else if (auto* camera = Engine::Camera::Main(runtime_->Scenes())) {
        target = camera->WorldToScreen(world);
    }
    const auto at = HandScreenPoint();
    // A hand whose place can't be told counts as moved, so it is placed rather than left.
    const bool moved = !at || std::hypot(at->x - target.x, at->y - target.y) > SamePlacePixels();
    // A hidden hand is placed again even for an unchanged target, so each reappearance starts with
    // a fresh tap. A small drift of a visible hand is ignored, which lets the running tap play on.
    if (!hand->ActiveSelf() || moved) {
        PlaceOnCanvas(*hand, target);
        hand->SetActive(true);
        hand->GetTransform().localScale = {1, 1};
        SortOnTop(*hand);
        if (view) view->PlayBundleTapAnimation();
    }
    if (restartAnimation && view) view->PlayBundleTapAnimation();
    // Decided anew on each request, since nothing here watches the parent or the screen between
    // requests. A given parent alone decides, even when the screen is covered. A hand switched off
    // here is found inactive by the next request and goes through the placing above again.
    const bool visible = parent ? parent->ActiveInHierarchy() : !(conditions_ && conditions_->IsScreenCovered());
    hand->SetActive(visible);
}

// Clearing the delay makes the next delayed request wait its full time. Slots that are empty or
// whose object is destroyed are passed over, so this can also run before Initialize.
void TutorialPointers::HidePointers() {
    delayEnd_.reset();
    for (int i = 0; i < MaximumNumberOfWorldPointers; ++i)
        if (auto* p = WorldPointer(i)) p->SetActive(false);
    if (auto* hand = Hand()) {
        hand->SetActive(false);
        if (auto* view = HandView()) view->CancelAnimation();
    }
}

}  // namespace Pebblefen::Tutorial
