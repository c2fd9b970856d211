/*
 * Keeps references to the tagged object and its camera, renewed by scene events, and copies from
 * them in LateUpdate. Start hooks the events and makes the first search; between events the cached
 * references are used without searching again.
 */
#include "world/objects/FollowTaggedTarget.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::World {

PF_COMPONENT(FollowTaggedTarget, "FollowTaggedTarget", .Field("Tag", &FollowTaggedTarget::Tag));

void FollowTaggedTarget::Start() {
    if (!GetScene()) return;
    auto& scenes = GetRuntime().Scenes();
    // The hooks outlive this component, so they capture a weak flag and a reference, not a bare
    // this, and check both before touching it.
    std::weak_ptr<bool> alive = alive_;
    Engine::Ref<FollowTaggedTarget> self = SelfRef<FollowTaggedTarget>();
    scenes.OnSceneLoaded([alive, self](Engine::Scene&) {
        if (alive.expired() || !self) return;
        self->ForgetTarget();
        self->FindTarget();
    });
    scenes.OnSceneUnloaded([alive, self](const std::string&) {
        if (alive.expired() || !self) return;
        // Forgets without searching, so nothing is followed until the next load or a direct call
        // to FindTarget.
        self->ForgetTarget();
    });
    FindTarget();
    if (auto* own = Owner() ? Owner()->GetComponent<Engine::Camera>() : nullptr)
        camera_ = own->SelfRef<Engine::Camera>();
}

bool FollowTaggedTarget::HasTarget() const { return hasTarget_ && target_.Get(); }

void FollowTaggedTarget::FindTarget() {
    ForgetTarget();
    if (!GetScene()) return;
    Engine::GameObject* found = GetRuntime().Scenes().FindWithTag(Tag);
    // An object that carries the tag itself would otherwise follow itself.
    if (!found || found == Owner()) return;
    target_ = found->SelfRef();
    if (auto* camera = found->GetComponent<Engine::Camera>()) targetCamera_ = camera->SelfRef<Engine::Camera>();
    hasTarget_ = true;
}

void FollowTaggedTarget::ForgetTarget() {
    target_ = {};
    targetCamera_ = {};
    hasTarget_ = false;
}

void FollowTaggedTarget::LateUpdate() {
    if (HasTarget()) Follow();
}

void FollowTaggedTarget::Follow() {
    auto* target = target_.Get();
    auto* own = Owner();
    if (!target || !own) return;
    // The size needs a camera on both sides; the position below is copied even without one.
    if (auto* camera = camera_.Get(); camera && targetCamera_.Get())
        camera->orthographicSize = targetCamera_.Get()->orthographicSize;
    Engine::SetWorldPosition(*own, Engine::WorldPositionOf(*target));
}

void FollowTaggedTarget::OnDestroy() {
    // Expires the weak flag, which turns the scene hooks into no-ops from here on.
    alive_.reset();
    ForgetTarget();
}

}  // namespace Pebblefen::World
