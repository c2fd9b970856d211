/*
 * Ties containers to scenes and frames: scene events build and drop them, and frame hooks tick the
 * running ones. All of it works on one shared State, which the callbacks hold weakly. Building a
 * scene first obtains the app-wide container, then resolves the parent, installs, checks, starts
 * and only then records the entry. A parent must already be recorded when its child is built, so
 * walking the list backwards meets children before their parents.
 */
#include "platform/di/SceneContextRunner.h"

#include <algorithm>

#include "platform/base/Value.h"
#include "platform/di/InstallerRegistry.h"

#include <functional>
#include <stdexcept>
#include "platform/engine/Scene.h"

namespace Di {

struct SceneContextRunner::State {
    struct Entry {
        Engine::Scene* scene;
        std::string name;
        std::shared_ptr<Container> container;
    };

    Engine::Runtime& runtime;
    std::vector<std::string> appInstallers;
    std::string appName;
    std::shared_ptr<Container> app;
    std::function<void(Container&)> hostBindings;
    std::vector<Entry> scenes;  // build order

    State(Engine::Runtime& r, std::vector<std::string> installers, std::string name)
        : runtime(r), appInstallers(std::move(installers)), appName(std::move(name)) {}

    // A missing dependency of a lazy binding would fail only when it is first asked for, which
    // may be long after the start: each container is checked before it starts, and one with a
    // problem does not start. The error lists every problem.
    static void Check(Container& c) {
        std::vector<std::string> problems = c.Validate();
        if (problems.empty()) return;
        std::string what = c.Name() + " cannot start:";
        for (const auto& problem : problems) what += "\n  " + problem;
        throw ResolveError(what, std::move(problems));
    }

    // The container is stored only after Start returns. When an installer, the check or the start
    // throws, `app` stays null and the next call builds a new container from scratch.
    Container& App() {
        if (!app) {
            auto built = std::make_shared<Container>(appName);
            built->SetRuntime(&runtime);
            if (hostBindings) hostBindings(*built);
            for (auto& name : appInstallers) built->InstallByName(name);
            Check(*built);
            built->Start();
            app = std::move(built);
        }
        return *app;
    }

    // With two entries of the same name, the one built first is returned.
    Container* Find(std::string_view name) const {
        for (auto& e : scenes)
            if (e.name == name) return e.container.get();
        return nullptr;
    }

    // Accepts one name or a list: `installers: A` yields one pointer, `installers: [A, B]` two in
    // that order, and an absent or null entry none. The pointers refer to values inside `context`,
    // which must outlive the result; Build uses them to report an error against the exact entry.
    static std::vector<const Engine::Value*> InstallerNames(const Engine::Value& context) {
        std::vector<const Engine::Value*> out;
        const Engine::Value* list = context.Find("installers");
        if (!list || list->IsNull()) return out;
        if (list->IsScalar()) {
            out.push_back(list);
        } else if (list->IsList()) {
            for (auto& item : list->Items()) out.push_back(&item);
        } else {
            list->Fail("installers", "expected a list of installer names");
        }
        return out;
    }

    void Build(Engine::Scene& scene) {
        const Engine::Value& context = scene.ContextData();
        if (context.IsNull()) return;  // a scene without a context section has no container
        if (!context.IsMap()) context.Fail("context", "expected a map with 'installers' and 'parent'");
        // Fetched even when the scene names another parent, so the first scene with a context
        // triggers the app-wide build.
        Container* parent = &App();
        if (const Engine::Value* p = context.Find("parent"); p && !p->IsNull()) {
            const std::string& parentName = p->Text("parent");
            parent = Find(parentName);
            if (!parent) p->Fail("parent", "no running scene '" + parentName + "' has a container");
        }
        auto container = std::make_shared<Container>(scene.Name(), parent);
        container->SetScene(&scene);
        for (const Engine::Value* name : InstallerNames(context)) {
            const std::string& installer = name->Text("installers");
            if (!InstallerRegistry::Global().Has(installer))
                name->Fail("installers", "no installer '" + installer + "' is registered");
            container->InstallByName(installer);
        }
        Check(*container);
        container->Start();
        // Recorded last, so a scene whose check or start threw has no entry, and neither Find nor
        // the frame pass sees a container that is still starting.
        scenes.push_back({&scene, scene.Name(), std::move(container)});
    }

    static bool Descends(const Container& c, const Container& ancestor) {
        for (const Container* p = c.Parent(); p; p = p->Parent())
            if (p == &ancestor) return true;
        return false;
    }

    void Unload(Engine::Scene& scene) {
        auto it = std::find_if(scenes.begin(), scenes.end(), [&](const Entry& e) { return e.scene == &scene; });
        if (it == scenes.end()) return;
        // Refers to the container itself, not to its entry, so it stays valid while the erasures
        // below shift the entries.
        Container& dropped = *it->container;
        // Newest first, so a grandchild goes before its parent.
        for (std::size_t i = scenes.size(); i-- > 0;) {
            // With A, its child B and grandchild C built in that order, unloading A disposes C,
            // then B, then A. Disposing B first could leave the parent walk from C passing through
            // a freed container.
            if (!Descends(*scenes[i].container, dropped)) continue;
            // Taken out of the list before Dispose, so lookups made meanwhile no longer find it.
            auto child = std::move(scenes[i].container);
            scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(i));
            child->Dispose();
        }
        // The erasures above may have invalidated `it`, so the entry is searched for again.
        it = std::find_if(scenes.begin(), scenes.end(), [&](const Entry& e) { return e.scene == &scene; });
        auto container = std::move(it->container);
        scenes.erase(it);
        container->Dispose();
    }

    // Calls `fn` on a copy of the running containers (a tick may load or unload scenes, which
    // changes the list). The copy reuses the room kept from the last frame; a call made while
    // one is under way takes room of its own.
    template <class F>
    void ForEachRunning(F&& fn) {
        // Moving the list out leaves `spare` empty for a nested call. The shared pointers keep
        // each container in memory until the pass ends, even if a tick unloads its scene.
        std::vector<std::shared_ptr<Container>> running = std::move(spare);
        running.clear();
        if (app) running.push_back(app);
        for (auto& e : scenes) running.push_back(e.container);
        for (auto& c : running) fn(*c);
        running.clear();
        spare = std::move(running);
    }
    std::vector<std::shared_ptr<Container>> spare;
};

SceneContextRunner::SceneContextRunner(Engine::Runtime& runtime, std::vector<std::string> appInstallers,
                                       std::string appName)
    : state_(std::make_shared<State>(runtime, std::move(appInstallers), std::move(appName))) {
    // Locking this pointer in a callback also keeps State alive until that call ends.
    std::weak_ptr<State> weak = state_;
    // The scene manager keeps its listeners; once the runner is gone they do nothing.
    runtime.Scenes().OnSceneBuilt([weak](Engine::Scene& scene) {
        if (auto s = weak.lock()) s->Build(scene);
    });
    runtime.Scenes().OnSceneUnloading([weak](Engine::Scene& scene) {
        if (auto s = weak.lock()) s->Unload(scene);
    });
    tick_ = runtime.AddFrameHook(Engine::FramePhase::Update, [weak] {
        if (auto s = weak.lock()) s->ForEachRunning([](Container& c) { c.Tick(); });
    });
    lateTick_ = runtime.AddFrameHook(Engine::FramePhase::LateUpdate, [weak] {
        if (auto s = weak.lock()) s->ForEachRunning([](Container& c) { c.LateTick(); });
    });
}

SceneContextRunner::~SceneContextRunner() {
    // Ticks stop first, then scene containers go newest first so that children precede parents,
    // and the app-wide one goes last because the scene containers' parent chains end at it.
    tick_.Reset();
    lateTick_.Reset();
    while (!state_->scenes.empty()) {
        auto container = std::move(state_->scenes.back().container);
        state_->scenes.pop_back();
        container->Dispose();
    }
    if (state_->app) state_->app->Dispose();
}

Container& SceneContextRunner::App() { return state_->App(); }

void SceneContextRunner::SetHostBindings(std::function<void(Container&)> bind) {
    // Bindings set after the build would not be applied, because App runs them only while
    // building.
    if (state_->app) throw std::logic_error("SetHostBindings: the app-wide container is already built");
    state_->hostBindings = std::move(bind);
}

Container* SceneContextRunner::ContainerOf(const Engine::Scene& scene) const {
    for (auto& e : state_->scenes)
        if (e.scene == &scene) return e.container.get();
    return nullptr;
}

Container* SceneContextRunner::ContainerOf(std::string_view sceneName) const { return state_->Find(sceneName); }

std::vector<Container*> SceneContextRunner::SceneContainers() const {
    std::vector<Container*> out;
    for (auto& e : state_->scenes) out.push_back(e.container.get());
    return out;
}

}  // namespace Di
