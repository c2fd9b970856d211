/*
 * Owns the root objects of one scene and finds objects by path from them. Objects added before the
 * scene is live are only listed; once live_ is set, AddRoot also activates them.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

namespace Engine {

Scene::Scene(Runtime& runtime, std::string name, std::string address)
    : runtime_(runtime), name_(std::move(name)), address_(std::move(address)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) { return AddRoot(GameObject::Create(std::move(name))); }

GameObject& Scene::AddRoot(std::shared_ptr<GameObject> object) {
    if (object->parent_) object->SetParent(nullptr);
    if (object->scene_ && object->scene_ != this) object->scene_->RemoveRoot(object.get());
    object->parent_ = nullptr;
    // The search keeps an object that is already a root from being listed twice.
    if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
    object->SetScene(this);
    if (live_ && object->ActiveInHierarchy()) object->Activate();
    return *object;
}

void Scene::RemoveRoot(GameObject* object) {
    std::erase_if(roots_, [object](auto& r) { return r.get() == object; });
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->IsDestroyed() || r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // For "A/B/C", a root named A is asked for "B/C"; when it has none, the next root named A
        // is tried.
        if (auto* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::DestroyAll() {
    // Iterates over a copy, since callbacks may change roots_ while the trees are destroyed.
    auto roots = roots_;
    for (auto& r : roots) r->DestroyTree();
    live_ = false;
    roots_.clear();
}

}  // namespace Engine
