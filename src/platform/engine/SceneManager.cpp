/*
 * Queues scene loads and unloads, carries them out in batches, and keeps the list of running
 * scenes and the active one. LoadScene and UnloadScene only add a request and return its
 * operation; ProcessPending takes the batch, and Carry does the work and records errors in the
 * operation. LoadSceneNow builds a scene completely before it replaces others, then calls the
 * built listeners, activates the roots and calls the loaded listeners. The manager shares
 * ownership of its scenes, while active_ is a bare pointer that Unload has to move on.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneBuilder.h"

namespace Engine {

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> fn) {
    // A callback added after the end runs at once, since Finish will not come round again to call
    // it.
    if (isDone)
        fn(*this);
    else
        completed.push_back(std::move(fn));
}

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}

SceneManager::~SceneManager() {
    // Teardown without hooks into other systems: objects are destroyed, listeners are not told.
    for (auto& s : scenes_) s->DestroyAll();
    if (keepAlive_) keepAlive_->DestroyAll();
}

std::shared_ptr<SceneOperation> SceneManager::LoadScene(const std::string& nameOrAddress, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    pending_.push_back({false, nameOrAddress, mode, op});
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadScene(const std::string& name) {
    auto op = std::make_shared<SceneOperation>();
    pending_.push_back({true, name, LoadSceneMode::Additive, op});
    return op;
}

void SceneManager::ProcessPending() {
    // Requests made while these run (from Awake, from a container's start) wait for the next frame.
    auto batch = std::move(pending_);
    // A moved-from vector has no promised content, so it is emptied before Carry can lead to new
    // requests.
    pending_.clear();
    for (auto& r : batch) Carry(r);
}

void SceneManager::Finish(SceneOperation& op) {
    // Set before the callbacks run, so one that calls OnCompleted again is served at once and does
    // not add to a finished operation.
    op.isDone = true;
    auto callbacks = std::move(op.completed);
    op.completed.clear();
    for (auto& cb : callbacks) Guarded("scene operation callback", [&] { cb(op); });
}

void SceneManager::Carry(Request& r) {
    if (r.unload) {
        Scene* s = GetSceneByName(r.name);
        if (!s)
            r.op->error = "Scene '" + r.name + "' is not loaded";
        else
            Unload(*s);
        Finish(*r.op);
        return;
    }
    Value data;
    // Fetching the data has its own try block: a failure here ends the request before any running
    // scene is touched.
    try {
        if (!source_) throw std::runtime_error("no scene source");
        data = source_(r.name);
    } catch (const std::exception& e) {
        r.op->error = "Scene '" + r.name + "' could not be loaded: " + e.what();
        Log::Error(r.op->error);
        Finish(*r.op);
        return;
    }
    try {
        Scene& s = LoadSceneNow(data, r.name, r.mode);
        r.op->scene = s.SelfRef();
    } catch (const std::exception& e) {
        r.op->error = "Scene '" + r.name + "' failed to start: " + e.what();
        Log::Error(r.op->error);
    }
    Finish(*r.op);
}

Scene& SceneManager::LoadSceneNow(const Value& data, const std::string& address, LoadSceneMode mode) {
    std::string name = data.GetString("scene", address);
    auto scene = std::make_shared<Scene>(runtime_, name, address);
    scene->SetContextData(data.Has("context") ? data.At("context") : Value());

    // Build every object first; a bad file leaves the running scenes untouched.
    SceneBuilder builder;
    builder.SetTemplateSource(templates_);
    BuildContext ctx(nullptr, scene.get());
    if (auto* objects = data.Find("objects")) {
        if (!objects->IsList()) objects->Fail("objects", "expected a list");
        // The scene is not live yet, so adding a root runs no hooks on half-built objects.
        for (auto& od : objects->Items()) scene->AddRoot(builder.Build(od, ctx));
    }
    // Runs after the loop because an object may refer to one in a later root.
    ctx.RunDeferred();

    // The old scenes go only now, when the new one has been built and its references resolved
    // without an exception.
    if (mode == LoadSceneMode::Single) UnloadNewestFirst();
    scenes_.push_back(scene);
    if (mode == LoadSceneMode::Single || !active_) active_ = scene.get();

    // Built listeners are not guarded as the loaded ones are: if one throws, the scene is unloaded
    // again and the caller gets the exception.
    try {
        for (auto& l : built_) l(*scene);
    } catch (...) {
        Unload(*scene);
        throw;
    }
    scene->live_ = true;
    // Walks a copy of the root list, because hooks may add or remove roots while it runs.
    for (auto& root : std::vector(scene->Roots())) root->Activate();
    scene->MarkLoaded(true);
    for (auto& l : loaded_) Guarded("scene loaded listener", [&] { l(*scene); });
    return *scene;
}

GameObject& SceneManager::Instantiate(const std::string& address, GameObject* parent,
                                      const std::function<void(GameObject&)>& prepare) {
    if (!templates_) throw std::runtime_error("No template source for '" + address + "'");
    const std::shared_ptr<const Value> tpl = templates_(address);
    if (!tpl) throw std::runtime_error("No template at '" + address + "'");
    return InstantiateData(*tpl, parent, prepare);
}

GameObject& SceneManager::InstantiateData(const Value& data, GameObject* parent,
                                          const std::function<void(GameObject&)>& prepare) {
    // A new builder starts its object count at zero, so the limit applies to each instantiation
    // separately.
    SceneBuilder builder;
    builder.SetTemplateSource(templates_);
    BuildContext ctx;
    auto object = builder.Build(data, ctx);
    // The root is known only after Build returns, and the deferred references need it.
    ctx.SetRoot(object.get());
    ctx.RunDeferred();
    // The copy is still detached here, which is why no hook has run on it yet.
    if (prepare) prepare(*object);
    if (parent) {
        object->SetParent(parent);
    } else {
        Scene* target = active_ ? active_ : &KeepAliveScene();
        target->AddRoot(object);
    }
    return *object;
}

// The scene starts live, so objects added later get their hooks at once; no built or loaded
// listener is called for it.
Scene& SceneManager::CreateScene(const std::string& name) {
    auto scene = std::make_shared<Scene>(runtime_, name, name);
    scene->live_ = true;
    scene->MarkLoaded(true);
    scenes_.push_back(scene);
    if (!active_) active_ = scene.get();
    return *scene;
}

void SceneManager::Unload(Scene& scene) {
    // Holds the scene until the end, since the erase below may drop the last other owner.
    auto keep = scene.SelfRef().Lock();
    for (auto& l : unloading_) Guarded("scene unloading listener", [&] { l(scene); });
    scene.DestroyAll();
    scene.MarkLoaded(false);
    std::string name = scene.Name();
    std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
    // Falls back to the oldest scene left: with A, B and C loaded and C active, unloading C makes
    // A active.
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    for (auto& l : unloaded_) Guarded("scene unloaded listener", [&] { l(name); });
}

void SceneManager::UnloadAll() { UnloadNewestFirst(); }

void SceneManager::UnloadNewestFirst() {
    // A scene builds on those loaded before it (its container's parent is one of theirs), so its
    // objects go, and say so on their buses, while what they use is still there.
    auto running = scenes_;
    for (auto it = running.rbegin(); it != running.rend(); ++it) Unload(**it);
}

Scene* SceneManager::GetActiveScene() const { return active_; }

void SceneManager::SetActiveScene(Scene& scene) { active_ = &scene; }

// Takes the first match in load order, by name or address. The keep-alive scene is not searched,
// so UnloadScene cannot reach it.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->Name() == name || s->Address() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    if (keepAlive_) out.push_back(keepAlive_.get());
    return out;
}

Scene& SceneManager::KeepAliveScene() {
    if (!keepAlive_) {
        keepAlive_ = std::make_shared<Scene>(runtime_, "DontDestroyOnLoad", "DontDestroyOnLoad");
        keepAlive_->live_ = true;
        keepAlive_->MarkLoaded(true);
    }
    return *keepAlive_;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Climbs to the top parent: the whole tree moves, not just the object given.
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    KeepAliveScene().AddRoot(root->Shared());
}

GameObject* SceneManager::FindByPath(std::string_view path) const {
    for (auto* s : LoadedScenes())
        if (auto* o = s->Find(path)) return o;
    return nullptr;
}

GameObject* SceneManager::FindWithTag(std::string_view tag, bool includeInactive) const {
    const GameObject* found = nullptr;
    ForEachLoadedScene([&](const Scene* s) {
        for (const auto& root : s->Roots()) {
            // Leaves only this scene's callback; the walk still visits the remaining scenes, and
            // each returns here at once.
            if (found) return;
            root->Visit(
                [&](const GameObject& o) {
                    if (o.tag == tag) found = &o;
                    return found == nullptr;
                },
                includeInactive);
        }
    });
    // The walk sees const objects, but scenes hold them as non-const, so the cast is valid.
    return const_cast<GameObject*>(found);
}

}  // namespace Engine
