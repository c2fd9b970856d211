/*
 * Advances game time frame by frame: RunFrame takes one list of components, then calls them, the
 * scheduler and the frame hooks in a fixed order. Work that would disturb a running frame is put
 * off to its end: removed hooks are only marked, and destroyed objects wait in graveyard_. An
 * object destroyed between frames is held until the next frame ends or the runtime goes.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>

#include "platform/async/Scheduler.h"
#include "platform/base/Guarded.h"
#include "platform/base/TypeName.h"
#include "platform/engine/HookCall.h"

namespace Engine {

FrameHook& FrameHook::operator=(FrameHook&& o) noexcept {
    if (this != &o) {
        Reset();
        runtime_ = o.runtime_;
        id_ = o.id_;
        // A zero id makes the source inert, so its destructor does not remove the hook that now
        // belongs here.
        o.id_ = 0;
    }
    return *this;
}

void FrameHook::Reset() {
    if (runtime_ && id_) runtime_->RemoveHook(id_);
    id_ = 0;
}

// The scene manager receives a runtime whose scheduler and hook list are not built yet, so its
// constructor must not use them.
Runtime::Runtime(IClock& clock, RuntimeOptions options)
    : clock_(clock),
      options_(options),
      scenes_(std::make_unique<SceneManager>(*this)),
      app_(*this),
      scheduler_(std::make_unique<Async::Scheduler>()) {
    time_.fixedDeltaTime = options.fixedDeltaTime;
}

Runtime::~Runtime() {
    // Routines first: their frames may hold Refs and subscriptions into scenes.
    scheduler_.reset();
    scenes_.reset();
    graveyard_.clear();
}

FrameHook Runtime::AddFrameHook(FramePhase phase, std::function<void()> fn, int order) {
    auto id = nextHookId_++;
    Hook h{id, phase, order, std::make_shared<const std::function<void()>>(std::move(fn))};
    // Keeps hooks_ sorted by phase, then order, with equal orders in the order they were added:
    // with 0 and 5 present, another 0 lands between them.
    auto pos = std::find_if(hooks_.begin(), hooks_.end(),
                            [&](const Hook& o) { return o.phase > phase || (o.phase == phase && o.order > order); });
    hooks_.insert(pos, std::move(h));
    return FrameHook(this, id);
}

void Runtime::RemoveHook(std::uint64_t id) {
    for (auto& h : hooks_)
        if (h.id == id) h.removed = true;
    // RunHooks walks hooks_ by index during a frame, and erasing would shift entries under it; the
    // end of RunFrame sweeps the marked ones.
    if (!inFrame_) std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
}

void Runtime::RunHooks(FramePhase phase) {
    // Index loop: a hook may add hooks (they run from the next frame on: appended ids are newer).
    std::uint64_t newest = nextHookId_;
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || hooks_[i].removed || hooks_[i].id >= newest) continue;
        auto fn = hooks_[i].fn;  // the hook may remove itself
        Guarded("frame hook", *fn);
    }
}

void Runtime::CollectComponents() {
    frameComponents_.clear();
    scenes_->ForEachLoadedScene([&](const Scene* scene) {
        for (auto& root : scene->Roots())
            root->Visit(
                [&](const GameObject& o) {
                    // Shared pointers keep the list valid while callbacks add or destroy
                    // components; one added after this point waits for the next frame.
                    for (auto& c : o.Components()) frameComponents_.push_back(c);
                    return true;
                },
                false);
    });
}

void Runtime::RunFrame() {
    double now = clock_.MonotonicSeconds();
    double delta;
    if (options_.fixedFrameDelta) {
        delta = *options_.fixedFrameDelta;
    } else {
        // lastMonotonic_ starts at -1, so the first frame moves time by 0.
        delta = lastMonotonic_ < 0 ? 0.0 : now - lastMonotonic_;
        // A long stall (the app in the background, a debugger) moves game time by one capped frame.
        delta = std::min(delta, time_.maximumDeltaTime);
    }
    lastMonotonic_ = now;
    RunFrame(delta);
}

void Runtime::RunFrame(double delta) {
    if (delta < 0) delta = 0;
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = delta;
    time_.deltaTime = delta * time_.timeScale;
    time_.unscaledTime += delta;
    time_.time += time_.deltaTime;

    scenes_->ProcessPending();
    if (!app_.HasStarted()) app_.RaiseStart();
    RunHooks(FramePhase::Input);
    CollectComponents();

    auto startPending = [&] {
        // A component that is inactive here keeps started_ false, so the loops below skip it this
        // frame even if it is enabled meanwhile.
        for (auto& c : frameComponents_)
            if (!c->started_ && c->IsActiveAndEnabled()) {
                c->started_ = true;
                CallHook(*c, "Start", [&] { c->Start(); });
            }
    };
    startPending();

    if (time_.fixedDeltaTime > 0) {
        // The remainder carries over: with fixedTime 0, a step of 0.02 and time 0.05, steps run to
        // 0.02 and 0.04, and 0.01 waits. The 1e-9 keeps rounding from delaying a step that is just
        // due.
        while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
            time_.fixedTime += time_.fixedDeltaTime;
            for (auto& c : frameComponents_)
                if (c->started_ && c->IsActiveAndEnabled()) CallHook(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
            scheduler_->RunFixedStep();
        }
    }

    for (auto& c : frameComponents_)
        if (c->started_ && c->IsActiveAndEnabled()) CallHook(*c, "Update", [&] { c->Update(); });

    scheduler_->RunFrame(Async::FrameTime{time_.time, time_.unscaledTime, time_.frameCount});
    RunHooks(FramePhase::Update);

    for (auto& c : frameComponents_)
        if (c->started_ && c->IsActiveAndEnabled()) CallHook(*c, "LateUpdate", [&] { c->LateUpdate(); });
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);

    // This list shares ownership, so it must let go before clearing the graveyard can free
    // components. inFrame_ stays true until the sweep is done: a FrameHook dropped by a dying
    // object is then only marked, and erased below.
    frameComponents_.clear();
    graveyard_.clear();
    std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
    inFrame_ = false;
}

void Runtime::Run(std::uint64_t maxFrames) {
    std::uint64_t ran = 0;
    while (!quitRequested_ && (maxFrames == 0 || ran < maxFrames)) {
        RunFrame();
        ++ran;
    }
}

void Runtime::RequestQuit(int exitCode) {
    // The first request decides the exit code; later ones change nothing.
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

void Runtime::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    // Held here because leaving the parent or scene may drop the last owner; the graveyard then
    // keeps the caller's reference valid.
    auto keep = object.Shared();
    object.DestroyTree();
    if (auto* p = object.Parent()) {
        auto& sib = p->children_;
        std::erase(sib, keep);
    } else if (auto* s = object.GetScene()) {
        s->RemoveRoot(&object);
    }
    object.parent_ = nullptr;
    object.SetScene(nullptr);
    graveyard_.push_back(std::move(keep));
}

void Runtime::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    auto keep = component.shared_from_this();
    GameObject::Disable(component);
    // OnDestroy runs before the mark is set, so Refs to the component still resolve inside it. A
    // component that never awoke gets no call.
    if (component.awoken_) CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.MarkDestroyed();
    if (auto* o = component.Owner()) std::erase_if(o->components_, [&](auto& c) { return c.get() == &component; });
    graveyard_.push_back(std::move(keep));
}

}  // namespace Engine
