#pragma once
// Loads scenes whole (replacing the running ones) or added to them, by name or content address,
// and unloads them. Requests are carried out at the start of the next frame, so a load asked
// for while a scene (and its container) is still starting never runs inside that start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneBuilder.h"

namespace Engine {

class Runtime;

enum class LoadSceneMode { Single, Additive };

// The progress of one load or unload; done on the frame that carried it out.
struct SceneOperation {
    bool isDone = false;
    std::string error;  // empty on success
    Ref<Scene> scene;
    std::vector<std::function<void(SceneOperation&)>> completed;
    bool Succeeded() const { return isDone && error.empty(); }
    void OnCompleted(std::function<void(SceneOperation&)> fn);
};

class SceneManager {
public:
    using SceneSource = std::function<Value(const std::string& nameOrAddress)>;
    using SceneListener = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Where scene files come from: returns the parsed scene file, throws when there is none.
    void SetSceneSource(SceneSource source) { source_ = std::move(source); }
    // Where templates (object copies by content address) come from.
    void SetTemplateSource(SceneBuilder::TemplateSource source) { templates_ = std::move(source); }
    void SetTemplateSource(SceneSource source) { templates_ = SceneBuilder::Shared(std::move(source)); }
    const SceneBuilder::TemplateSource& TemplateSource() const { return templates_; }

    // A copy of the template at `address`, under `parent` (or a root of the active scene).
    // `prepare` runs on the copy before any of its hooks (containers inject it there).
    GameObject& Instantiate(const std::string& address, GameObject* parent,
                            const std::function<void(GameObject&)>& prepare = {});
    GameObject& InstantiateData(const Value& data, GameObject* parent,
                                const std::function<void(GameObject&)>& prepare = {});

    std::shared_ptr<SceneOperation> LoadScene(const std::string& nameOrAddress,
                                              LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> UnloadScene(const std::string& name);
    // Builds a scene from data at once (tests, tools); hooks run as for a load.
    Scene& LoadSceneNow(const Value& sceneData, const std::string& address, LoadSceneMode mode);
    // An empty scene made at run time.
    Scene& CreateScene(const std::string& name);

    Scene* GetActiveScene() const;
    void SetActiveScene(Scene& scene);
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;  // load order; the keep-alive scene last
    // Calls `fn` with each of them in that order without collecting them (per-frame walks); a
    // scene added meanwhile is visited too.
    template <class F>
    void ForEachLoadedScene(F&& fn) const {
        for (std::size_t i = 0; i < scenes_.size(); ++i) fn(scenes_[i].get());
        if (keepAlive_) fn(keepAlive_.get());
    }
    // Objects kept across scene loads live in a scene of their own.
    Scene& KeepAliveScene();
    void DontDestroyOnLoad(GameObject& object);

    // "Canvas/TopBar/btnSettings" in any loaded scene (first segment a root name).
    GameObject* FindByPath(std::string_view path) const;
    // The first object with the tag in the loaded scenes (load order, depth first); active
    // objects only unless `includeInactive`.
    GameObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into `out`, emptied first: a buffer the caller keeps keeps its room.
    template <class T>
    void CollectObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        ForEachLoadedScene([&](const Scene* s) { s->CollectObjectsOfType(out, includeInactive); });
    }

    // Hooks, in the order they fire for a load: built (objects and fields made, no component
    // hook run yet: the scene's container is built here), loaded (after Awake/OnEnable).
    // Unloading fires before the scene's objects are destroyed (containers dispose here).
    void OnSceneBuilt(SceneListener l) { built_.push_back(std::move(l)); }
    void OnSceneLoaded(SceneListener l) { loaded_.push_back(std::move(l)); }
    void OnSceneUnloading(SceneListener l) { unloading_.push_back(std::move(l)); }
    void OnSceneUnloaded(std::function<void(const std::string&)> l) { unloaded_.push_back(std::move(l)); }

    // Carries out the queued requests; the frame loop calls it at the start of each frame.
    void ProcessPending();
    bool HasPending() const { return !pending_.empty(); }
    // Every running scene, the newest first (as a single load does before it adds its scene).
    void UnloadAll();

private:
    struct Request {
        bool unload = false;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<SceneOperation> op;
    };
    void Carry(Request& r);
    void UnloadNewestFirst();
    void Unload(Scene& scene);
    void Finish(SceneOperation& op);

    Runtime& runtime_;
    SceneSource source_;
    SceneBuilder::TemplateSource templates_;
    std::vector<std::shared_ptr<Scene>> scenes_;
    std::shared_ptr<Scene> keepAlive_;
    Scene* active_ = nullptr;
    std::vector<Request> pending_;
    std::vector<SceneListener> built_, loaded_, unloading_;
    std::vector<std::function<void(const std::string&)>> unloaded_;
};

}  // namespace Engine
