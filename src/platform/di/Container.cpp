/*
 * Finds, builds, caches and runs the services that Binding records describe. A request walks from
 * the asking container up through its ancestors, and the container holding the match builds the
 * instance from its own point of view. A per-thread stack records what is being built; cycle
 * checks, error texts and named values all read it. Start runs the stored actions, injects the
 * scene, builds the services in dependency order and initializes them, after which Tick and
 * LateTick work until Dispose. Validate follows the declared needs through the same containers
 * without building anything.
 */
#include "platform/di/Container.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/di/PluginRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneBuilder.h"

namespace Di {

namespace {

// The chain of instances being built, across containers: the requester of a resolution is the
// innermost entry, and meeting an entry again is a cycle.
struct Frame {
    const void* key;  // the single slot or the binding being built; null for a plain requester
    // The class being built and the contract it was asked for: messages name the class as the one
    // who needs something, and the contract as the thing needed.
    std::type_index concrete;
    std::type_index contract;
    // Lets a named value aimed at a contract reach whatever class this binding builds. Null for a
    // plain requester, which matches by its class alone.
    const Binding* binding;
};
thread_local std::vector<Frame> gStack;

// Pops in the destructor, so a source that throws leaves the stack balanced. A copy would pop a
// second time.
struct FramePush {
    explicit FramePush(const Frame& f) { gStack.push_back(f); }
    ~FramePush() { gStack.pop_back(); }
    FramePush(const FramePush&) = delete;
    FramePush& operator=(const FramePush&) = delete;
};

// Gives IFoo for a request without an id and IFoo "boss" for one with the id boss.
std::string Label(std::type_index type, std::string_view id) {
    std::string label = Engine::ShortTypeName(type);
    if (!id.empty()) label += " \"" + std::string(id) + "\"";
    return label;
}

// "OrderService needs IRewardGranter", or just the contract when nobody asked on a class's behalf.
std::string Needs(std::type_index contract, std::string_view id) {
    if (gStack.empty()) return Label(contract, id);
    return Engine::ShortTypeName(gStack.back().concrete) + " needs " + Label(contract, id);
}

template <class Hook>
void AddHook(std::vector<std::shared_ptr<Hook>>& list, const Binding& b, const std::shared_ptr<void>& instance) {
    // A binding gets a hook only if it serves the hook's type as a contract with a working cast.
    const Contract* k = b.FindContract(std::type_index(typeid(Hook)));
    if (!k || !k->cast) return;
    auto hook = std::static_pointer_cast<Hook>(k->cast(instance));
    for (auto& h : list)
        if (h.get() == hook.get()) return;  // one instance reached through two bindings runs once
    list.push_back(std::move(hook));
}

// An exception from one hook is logged and the loop goes on, so one failing service does not keep
// the others from running.
template <class Hook, class Call>
void RunHooks(const std::vector<std::shared_ptr<Hook>>& list, const char* step, const std::string& container,
              Call call) {
    // Index and size are read anew on each pass because a hook may change the list. If it disposes
    // the container, the list becomes empty and the loop ends.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto held = list[i];  // a hook may dispose its own container
        Hook& hook = *held;
        try {
            call(hook);
        } catch (const std::exception& e) {
            Engine::Log::Exception(
                e, Engine::ShortTypeName(std::type_index(typeid(hook))) + "." + step + " in " + container);
        } catch (...) {
            Engine::Log::Exception("unknown exception", Engine::ShortTypeName(std::type_index(typeid(hook))) + "." +
                                                            step + " in " + container);
        }
    }
}

// A binding that serves one of these is built at the start even when it is not eager, since its
// hook has to be enrolled.
bool HasHooks(const Binding& b) {
    return b.Serves(std::type_index(typeid(IInitializable))) || b.Serves(std::type_index(typeid(ITickable))) ||
           b.Serves(std::type_index(typeid(ILateTickable))) || b.Serves(std::type_index(typeid(IDisposable)));
}

}  // namespace

std::optional<std::type_index> Container::CurrentRequester() {
    if (gStack.empty()) return std::nullopt;
    return gStack.back().concrete;
}

Container::RequesterScope::RequesterScope(const Container&, std::type_index type) {
    // The frame already there may carry the binding being built. A plain frame on top would hide
    // it, and values aimed at one of its contracts would no longer match.
    if (!gStack.empty() && gStack.back().concrete == type) return;
    // The null key equals no slot or binding address, so a plain requester is not mistaken for a
    // cycle.
    gStack.push_back({nullptr, type, type, nullptr});
    pushed_ = true;
}

Container::RequesterScope::~RequesterScope() {
    if (pushed_) gStack.pop_back();
}

Container::Container(std::string name, Container* parent)
    : name_(std::move(name)),
      parent_(parent),
      bus_(std::make_shared<SignalBus>(name_, parent ? &parent->Bus() : nullptr)),
      alive_(std::make_shared<char>('\0')) {
    // Every container binds its own bus, so a request for SignalBus finds the nearest one and does
    // not go on to an ancestor.
    Bind<SignalBus>().FromInstance(bus_);
}

Container::~Container() { Dispose(); }

// The container's own runtime comes first, then its scene's, then whatever an ancestor has. The
// result is null when none of them has one, and callers must check it.
Engine::Runtime* Container::GetRuntime() const {
    if (runtime_) return runtime_;
    if (scene_) return &scene_->GetRuntime();
    return parent_ ? parent_->GetRuntime() : nullptr;
}

Binding& Container::AddBinding() {
    // Each binding is allocated on its own, so the pointers held by builders, indexes and frames
    // stay valid when the vector grows.
    bindings_.push_back(std::make_unique<Binding>());
    MarkDirty();
    return *bindings_.back();
}

Binding& Container::AddBinding(const Binding& proto) {
    // The copy also shares the prototype's slot until the caller gives it another, as
    // FromComponentsInScene does.
    bindings_.push_back(std::make_unique<Binding>(proto));
    MarkDirty();
    return *bindings_.back();
}

void Container::BindPlugins(std::type_index base) {
    for (auto& plugin : PluginRegistry::Global().Family(base)) plugin.bind(*this);
}

void Container::InstallByName(const std::string& name) {
    auto installer = InstallerRegistry::Global().Create(name);
    if (!installer) throw ResolveError("Installer '" + name + "' is not registered (installing into " + name_ + ")");
    Install(*installer);
}

// Rebuilds the contract index and the value list after a change. Bindings enter in the order they
// were made, which is also the order ResolveAllRaw returns them within one container.
void Container::EnsureIndex() {
    if (!dirty_) return;
    index_.clear();
    values_.clear();
    for (auto& b : bindings_) {
        if (b->removed) continue;
        if (b->isValue) {
            values_.push_back(b.get());
            continue;
        }
        for (auto& c : b->contracts) index_[c.type].push_back(b.get());
    }
    dirty_ = false;
}

// The same bindings keyed by pointer type, which is how a Need names its dependency. Contracts
// without a cast are entered too, so that a need finds the faulty binding and not an ancestor's.
void Container::EnsureNeedIndex() {
    if (!needIndexDirty_) return;
    needIndex_.clear();
    needIndex_.reserve(bindings_.size() * 2);
    for (auto& b : bindings_) {
        if (b->removed || b->isValue) continue;
        for (auto& c : b->contracts) needIndex_[c.pointer].push_back(b.get());
    }
    needIndexDirty_ = false;
}

// The slot is chosen on first use, after the statements have settled the source. The shared slot
// depends on the class alone: two default single bindings of Foo with different ids serve the same
// Foo.
std::shared_ptr<SingleSlot>& Container::SlotOf(Binding& b) {
    if (!b.slot) {
        if (b.sharesByClass) {
            auto& shared = classSlots_[b.concrete];
            if (!shared) shared = std::make_shared<SingleSlot>();
            b.slot = shared;
        } else {
            b.slot = std::make_shared<SingleSlot>();
        }
    }
    return b.slot;
}

std::shared_ptr<void> Container::Instance(Binding& b, std::type_index contract) {
    if (!b.create && b.slot && b.slot->instance) return b.slot->instance;  // an instance, whatever its scope says
    std::shared_ptr<SingleSlot> slot;
    if (b.scope == Scope::Single) {
        slot = SlotOf(b);
        if (slot->instance) return slot->instance;
    }
    // A single is identified by its slot, so two bindings that share one count as the same object
    // under construction. A transient is identified by its binding.
    const void* key = slot ? static_cast<const void*>(slot.get()) : static_cast<const void*>(&b);
    for (std::size_t i = 0; i < gStack.size(); ++i) {
        if (gStack[i].key != key) continue;
        std::string path;
        // The path begins at the repeated entry, so outer requesters are left out. With Root, A
        // and B on the stack and A asked for again, it reads A -> B -> A.
        for (std::size_t j = i; j < gStack.size(); ++j) path += Engine::ShortTypeName(gStack[j].concrete) + " -> ";
        throw ResolveError("cycle: " + path + Engine::ShortTypeName(b.concrete) + " (in " + name_ + ")");
    }
    // Has to be pushed before create runs, because nested requests and SourceError read this
    // frame.
    FramePush push({key, b.concrete, contract, &b});
    if (!b.create) throw SourceError("its binding has no source");
    auto instance = b.create(*this);
    if (!instance) throw SourceError("its source gave nothing");
    // Stored only after the source has succeeded. If it throws, the slot stays empty and the next
    // request tries again.
    if (slot) slot->instance = instance;
    return instance;
}

std::shared_ptr<void> Container::Produce(Binding& b, std::type_index contract) {
    const Contract* k = b.FindContract(contract);
    if (!k || !k->cast)
        throw ResolveError(Needs(contract, b.id) + ": " + Engine::ShortTypeName(b.concrete) +
                           " does not derive from it (in " + name_ + "); bind it To<> a class that does");
    // The instance points at the serving class, and the cast turns it into a pointer to the
    // contract the caller will read it as.
    return k->cast(Instance(b, contract));
}

std::shared_ptr<void> Container::ResolveRaw(std::type_index contract, std::string_view id, bool optional) {
    // The nearest container with a match wins and hides any ancestor's. One that binds the
    // contract only under other ids does not stop the search.
    for (Container* c = this; c; c = c->parent_) {
        c->EnsureIndex();
        auto it = c->index_.find(contract);
        if (it == c->index_.end()) continue;
        Binding* found = nullptr;
        std::vector<std::string> servers;
        for (Binding* b : it->second) {
            if (b->id != id) continue;
            if (found) {
                // The list stays empty for a single match. The second match adds both names and
                // each later one adds its own, so three bindings give three names.
                if (servers.empty()) servers.push_back(Engine::ShortTypeName(found->concrete));
                servers.push_back(Engine::ShortTypeName(b->concrete));
            } else {
                found = b;
            }
        }
        if (!servers.empty()) {
            std::string list;
            for (auto& s : servers) list += (list.empty() ? "" : ", ") + s;
            throw ResolveError(Needs(contract, id) + ": bound " + std::to_string(servers.size()) + " times in " +
                               c->name_ + " (" + list + "); ask for All<> or give the bindings ids");
        }
        // Built by the container that owns the binding, so its dependencies are looked up from
        // there. A binding in an ancestor does not see those of the container that asked.
        if (found) return c->Produce(*found, contract);
    }
    // Optional covers only a missing binding. Two matches, a wrong class or a failing source have
    // already thrown by this point.
    if (optional) return nullptr;
    throw ResolveError(Needs(contract, id) + ": not bound in " + name_);
}

std::vector<std::shared_ptr<void>> Container::ResolveAllRaw(std::type_index contract, std::string_view id) {
    std::vector<std::shared_ptr<void>> out;
    // Unlike a single request, this collects from every container on the way up, the asking one
    // first. With no match the result is an empty list.
    for (Container* c = this; c; c = c->parent_) {
        c->EnsureIndex();
        auto it = c->index_.find(contract);
        if (it == c->index_.end()) continue;
        auto matches = it->second;  // building one may add bindings
        for (Binding* b : matches)
            if (b->id == id) out.push_back(c->Produce(*b, contract));
    }
    return out;
}

std::shared_ptr<void> Container::ResolveValueRaw(std::type_index type, std::string_view name) {
    if (gStack.empty())
        throw ResolveError("The value " + Engine::ShortTypeName(type) + " " + std::string(name) +
                           " is only injected into a class (in " + name_ + ")");
    const Frame requester = gStack.back();
    auto matches = [&](const Binding& b) {
        // The type must be exactly the bound one, with no conversion: a value bound as const char*
        // does not serve a std::string parameter.
        if (b.concrete != type || b.valueName != name) return false;
        return b.valueTarget == requester.concrete || (requester.binding && requester.binding->Serves(b.valueTarget));
    };
    for (Container* c = this; c; c = c->parent_) {
        c->EnsureIndex();
        const Binding* found = nullptr;
        for (const Binding* b : c->values_) {
            if (!matches(*b)) continue;
            if (found)
                throw ResolveError(Engine::ShortTypeName(requester.concrete) + " needs " + Engine::ShortTypeName(type) +
                                   " " + std::string(name) + ": two values are bound for it in " + c->name_);
            found = b;
        }
        // A value in a nearer container hides one of the same name further up. The slot is filled
        // because a value binding is made by BindInstance, which stores the object at once.
        if (found) return found->slot->instance;
    }
    throw ResolveError(Engine::ShortTypeName(requester.concrete) + " needs " + Engine::ShortTypeName(type) + " " +
                       std::string(name) + ": no value bound for it in " + name_);
}

// Where a need would be served from: the container and binding, or why it would not be.
struct Container::Found {
    Container* container = nullptr;
    // Stays null for a served value, a list and an optional dependency that nothing binds.
    // ValidateBinding goes no deeper in these cases.
    Binding* binding = nullptr;
    std::string problem;  // empty when served (or when nothing is needed, for optional needs)
};

// Follows the search rules of ResolveRaw and ResolveValueRaw, but returns the problem as text
// instead of throwing, so that one run can report many.
Container::Found Container::Lookup(const Need& need, const Binding& requester) {
    // The words of a message, made only for a problem: "IRewardGranter*" -> "IRewardGranter".
    auto type = [&] {
        std::string t = Engine::ShortTypeName(need.pointer);
        if (!t.empty() && t.back() == '*') t.pop_back();
        return t;
    };
    auto label = [&] {
        return type() + (need.id.empty() || need.kind == Need::Kind::Value ? "" : " \"" + need.id + "\"");
    };
    auto who = [&] { return Engine::ShortTypeName(requester.concrete) + " needs "; };
    if (need.kind == Need::Kind::Value) {
        for (Container* c = this; c; c = c->parent_) {
            c->EnsureIndex();
            int matches = 0;
            for (const Binding* b : c->values_)
                if (b->FindPointer(need.pointer) && b->valueName == need.id &&
                    (b->valueTarget == requester.concrete || requester.Serves(b->valueTarget)))
                    ++matches;
            if (matches > 1)
                return {c, nullptr, who() + type() + " " + need.id + ": two values are bound for it in " + c->name_};
            if (matches == 1) return {c, nullptr, {}};
        }
        return {this, nullptr, who() + type() + " " + need.id + ": no value bound for it in " + name_};
    }
    // A list may be empty, so it cannot be unserved and nothing is reported for it.
    if (need.kind == Need::Kind::All) return {};
    for (Container* c = this; c; c = c->parent_) {
        c->EnsureNeedIndex();
        auto it = c->needIndex_.find(need.pointer);
        if (it == c->needIndex_.end()) continue;
        std::vector<Binding*> matches;
        for (Binding* b : it->second)
            if (b->id == need.id) matches.push_back(b);
        if (matches.size() > 1) {
            std::string list;
            for (Binding* b : matches) list += (list.empty() ? "" : ", ") + Engine::ShortTypeName(b->concrete);
            return {c, nullptr,
                    who() + label() + ": bound " + std::to_string(matches.size()) + " times in " + c->name_ + " (" +
                        list + "); ask for All<> or give the bindings ids"};
        }
        if (matches.size() == 1) return {c, matches.front(), {}};
    }
    if (need.kind == Need::Kind::Optional) return {};
    return {this, nullptr, who() + label() + ": not bound in " + name_};
}

void Container::ValidateBinding(Binding& b, std::vector<const Binding*>& path, std::unordered_set<const Binding*>& done,
                                std::vector<std::string>& problems) {
    if (done.count(&b)) return;
    // A cycle is recorded and the walk goes on, while StartPlan throws at the first one it meets.
    if (std::find(path.begin(), path.end(), &b) != path.end()) {
        std::string cycle;
        for (auto at = std::find(path.begin(), path.end(), &b); at != path.end(); ++at)
            cycle += Engine::ShortTypeName((*at)->concrete) + " -> ";
        problems.push_back("cycle: " + cycle + Engine::ShortTypeName(b.concrete) + " (in " + name_ + ")");
        return;
    }
    path.push_back(&b);
    for (const Need& need : b.needs) {
        Found found = Lookup(need, b);
        if (!found.problem.empty()) {
            problems.push_back(found.problem);
            continue;
        }
        if (!found.binding) continue;
        const Contract* k = found.binding->FindPointer(need.pointer);
        if (k && !k->cast) continue;  // reported with the binding itself
        // The served binding builds in its own container; its own needs are looked up there.
        found.container->ValidateBinding(*found.binding, path, done, problems);
    }
    path.pop_back();
    // Marked only once its needs have been walked. Marking it on entry would make the check at the
    // top return early on a cycle, and the cycle would go unreported.
    done.insert(&b);
}

std::vector<std::string> Container::Validate() {
    EnsureIndex();
    std::vector<std::string> problems;
    std::vector<const Binding*> path;
    // Shared by all the walks below, so a binding that many others need is followed only once.
    std::unordered_set<const Binding*> done;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = *bindings_[i];
        if (b.removed || b.isValue) continue;
        for (const Contract& k : b.contracts)
            if (!k.cast)
                problems.push_back(Label(k.type, b.id) + ": " + Engine::ShortTypeName(b.concrete) +
                                   " does not derive from it (in " + name_ + "); bind it To<> a class that does");
        if (!b.problem.empty())
            problems.push_back(Label(b.contracts.empty() ? b.concrete : b.contracts.front().type, b.id) + ": " +
                               b.problem + " (in " + name_ + ")");
        ValidateBinding(b, path, done, problems);
    }
    // One line per problem, even when several bindings meet it.
    std::vector<std::string> unique;
    // The linear search keeps the problems in the order they were met, so a root problem stays
    // ahead of those found after it.
    for (auto& p : problems)
        if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(std::move(p));
    return unique;
}

// Called from inside a source, when the top frame is the binding being built and the one below is
// whoever asked. OrderService asking for IFoo gives "OrderService needs IFoo: ..."; with a single
// frame only the contract is named. The error is returned, and the caller throws it.
ResolveError Container::SourceError(const std::string& problem) const {
    if (gStack.empty()) return ResolveError(problem + " (in " + name_ + ")");
    std::string contract = Engine::ShortTypeName(gStack.back().contract);
    if (gStack.size() >= 2)
        return ResolveError(Engine::ShortTypeName(gStack[gStack.size() - 2].concrete) + " needs " + contract + ": " +
                            problem);
    return ResolveError(contract + ": " + problem);
}

// Holds the action until Start and runs it at once afterwards. Start sets its flag first, so an
// action queued by another action also runs at once.
void Container::Queue(std::function<void()> action) {
    if (started_)
        action();
    else
        queued_.push_back(std::move(action));
}

// Works like Queue but fills a separate list, which Start runs before the queued actions.
void Container::AddStartAction(std::function<void()> action) {
    if (started_)
        action();
    else
        startActions_.push_back(std::move(action));
}

// Holds the subscription until Dispose clears the list.
void Container::KeepSubscription(Subscription subscription) { routes_.push_back(std::move(subscription)); }

// The pointer must address the most derived object and type must be its exact class, because the
// injector gets only a void pointer. False means that nothing was injected.
bool Container::InjectRegistered(void* mostDerived, std::type_index type) {
    auto injector = InjectorRegistry::Global().Find(type);
    if (!injector) return false;
    injector(mostDerived, *this);
    return true;
}

bool Container::HasRegisteredInjector(std::type_index type) const {
    return InjectorRegistry::Global().Find(type) != nullptr;
}

// Returns a list instead of injecting during the walk, so callers may change the scene as they go
// through it. Only this container's own scene is searched; without one the result is empty.
std::vector<std::shared_ptr<Engine::Component>> Container::SceneComponents(ComponentMatch match) const {
    std::vector<std::shared_ptr<Engine::Component>> out;
    if (!scene_) return out;
    for (auto& root : scene_->Roots())
        root->Visit(
            [&](const Engine::GameObject& o) {
                for (auto& c : o.Components())
                    if (!c->IsDestroyed() && match(*c)) out.push_back(c);
                return true;
            },
            true);
    return out;
}

// The component is entered in the set before its injector runs. If its dependencies lead back to
// it, or the scene pass reaches it later, it is not injected again.
void Container::InjectSceneComponent(Engine::Component& component) {
    // After the start the scene pass has injected every component that was there.
    if (scenePassDone_ || !injectedAtStart_.insert(&component).second) return;
    InjectRegistered(dynamic_cast<void*>(&component), std::type_index(typeid(component)));
}

void Container::InjectTree(Engine::GameObject& root) {
    // Collected first and held by shared pointers, because an injector may add or remove
    // components in the tree being walked.
    std::vector<std::shared_ptr<Engine::Component>> components;
    root.Visit(
        [&](const Engine::GameObject& o) {
            for (auto& c : o.Components())
                if (!c->IsDestroyed()) components.push_back(c);
            return true;
        },
        true);
    for (auto& c : components) {
        const Engine::Component& component = *c;
        InjectRegistered(dynamic_cast<void*>(c.get()), std::type_index(typeid(component)));
    }
}

std::shared_ptr<Engine::Component> Container::FindInTree(Engine::GameObject& root, ComponentMatch match) {
    std::shared_ptr<Engine::Component> found;
    root.Visit(
        [&](const Engine::GameObject& o) {
            for (auto& c : o.Components())
                if (!c->IsDestroyed() && match(*c)) {
                    found = c;
                    // Ends the walk at the first match. The result stays null when nothing
                    // matches.
                    return false;
                }
            return true;
        },
        true);
    return found;
}

// New objects go into the container's own scene, or into the keep-alive scene of the runtime it
// can reach. An ancestor's scene is not used as the place for them.
Engine::Scene* Container::ObjectScene() const {
    if (scene_) return scene_;
    if (auto* runtime = GetRuntime()) return &runtime->Scenes().KeepAliveScene();
    throw ResolveError(name_ + " has no scene and no engine runtime for new objects");
}

Engine::GameObject& Container::CopyTemplate(const std::string& address, const std::string& parentPath, bool inactive,
                                            const std::function<void(Engine::GameObject&)>& prepare) {
    Engine::Runtime* runtime = GetRuntime();
    if (!runtime) throw ResolveError("The copy of '" + address + "' needs an engine runtime; " + name_ + " has none");
    Engine::SceneManager& scenes = runtime->Scenes();
    Engine::Scene* scene = ObjectScene();
    Engine::GameObject* parent = nullptr;
    if (!parentPath.empty()) {
        // Looked up before anything is built, so a wrong path fails without leaving a copy behind.
        parent = scene->Find(parentPath);
        if (!parent)
            throw ResolveError("The copy of '" + address + "' goes under '" + parentPath + "', which is not in scene " +
                               scene->Name() + " (in " + name_ + ")");
    }
    // The order matters: the copy is made inactive first if asked, then the registered injectors
    // run, and prepare comes last, so it can rely on those components being injected.
    auto setup = [&](Engine::GameObject& copy) {
        if (inactive) copy.SetActive(false);
        InjectTree(copy);
        if (prepare) prepare(copy);
    };
    if (parent) return scenes.Instantiate(address, parent, setup);
    // A root of the container's own scene, which need not be the active one.
    const auto& source = scenes.TemplateSource();
    if (!source) throw ResolveError("No template source for '" + address + "'");
    Engine::SceneBuilder builder;
    builder.SetTemplateSource(source);
    Engine::BuildContext ctx;
    auto object = builder.Build(*builder.LoadTemplate(address), ctx);
    ctx.SetRoot(object.get());
    ctx.RunDeferred();
    // Runs while the object is still outside the scene. If an injector or prepare throws, the copy
    // does not reach the scene.
    setup(*object);
    return scene->AddRoot(object);
}

void Container::AddOnNewObject(const std::string& name, const std::shared_ptr<Engine::Component>& component,
                               const std::function<void()>& prepare) {
    Engine::Scene* scene = ObjectScene();
    auto object = Engine::GameObject::Create(name);
    object->Attach(component);
    // The component is already attached but its object is not yet in the scene, so a throwing
    // Construct leaves the scene unchanged.
    if (prepare) prepare();
    scene->AddRoot(object);
}

// The order a start enrols its services in: binding order, each binding after every binding of
// this container it needs, as its needs would resolve (a required or optional dependency served
// here, each binding of a list, the binding with the id asked for), depth first and through
// bindings the start does not enrol itself. Bindings of an ancestor serve from a container that
// has started already; a need this container binds twice is the resolution's own error.
struct Container::StartPlan {
    Container& container;
    // Kept between calls to Plan, so a binding from an earlier round is not enrolled again when a
    // later one needs it.
    std::unordered_set<const Binding*> placed;
    std::vector<const Binding*> path;
    std::vector<Binding*> order;

    static bool Enrols(const Binding& b) { return !b.removed && !b.isValue && (b.eager || HasHooks(b)); }

    static bool CanServe(const Binding& b, const Need& need) {
        if (b.id != need.id) return false;
        const Contract* k = b.FindPointer(need.pointer);
        return !k || k->cast;  // one that cannot serve it at all: the resolution says why
    }

    // Places a binding after its needs. If A needs B and B needs C, with C neither eager nor
    // hooked, C is walked for its own needs but the order holds just B, then A.
    void Visit(Binding& b) {
        if (placed.count(&b)) return;
        if (auto at = std::find(path.begin(), path.end(), &b); at != path.end()) {
            std::string cycle;
            for (; at != path.end(); ++at) cycle += Engine::ShortTypeName((*at)->concrete) + " -> ";
            throw ResolveError("cycle: " + cycle + Engine::ShortTypeName(b.concrete) + " (in " + container.name_ + ")");
        }
        path.push_back(&b);
        for (const Need& need : b.needs) {
            if (need.kind == Need::Kind::Value) continue;
            auto it = container.needIndex_.find(need.pointer);
            if (it == container.needIndex_.end()) continue;
            const std::vector<Binding*>& bound = it->second;
            if (need.kind == Need::Kind::All) {
                for (Binding* dependency : bound)
                    if (CanServe(*dependency, need)) Visit(*dependency);
                continue;
            }
            // A single request: the one binding with its id (two are the resolution's own error).
            Binding* served = nullptr;
            int count = 0;
            // With two candidates the count reaches 2 and neither is visited.
            for (Binding* candidate : bound)
                if (candidate->id == need.id && ++count == 1) served = candidate;
            if (count == 1 && CanServe(*served, need)) Visit(*served);
        }
        path.pop_back();
        placed.insert(&b);
        if (Enrols(b)) order.push_back(&b);
    }

    // Plans the bindings from `from` on; returns them in start order.
    std::vector<Binding*> Plan(std::size_t from) {
        // Refreshed once here because Visit reads the index directly and holds references into it
        // while recursing. Nothing in the walk adds bindings, so they stay valid.
        container.EnsureNeedIndex();
        order.clear();
        for (std::size_t i = from; i < container.bindings_.size(); ++i)
            if (Enrols(*container.bindings_[i])) Visit(*container.bindings_[i]);
        return std::move(order);
    }
};

void Container::Enrol(Binding& b, std::unordered_set<const void*>& seen) {
    // A transient binding gets one instance built here, and that one receives the hooks; instances
    // made for later requests are not enrolled. The lists fill in start order, and Initialize,
    // Tick, LateTick and Dispose all run through them forwards.
    auto instance = Instance(b, b.concrete);
    AddHook(initializables_, b, instance);
    AddHook(tickables_, b, instance);
    AddHook(lateTickables_, b, instance);
    AddHook(disposables_, b, instance);
    // One instance reached through several bindings is one service.
    if (seen.insert(instance.get()).second) startOrder_.push_back(b.concrete);
}

std::vector<std::string> Container::StartOrder() const {
    std::vector<std::string> out;
    out.reserve(startOrder_.size());
    for (auto& type : startOrder_) out.push_back(Engine::ShortTypeName(type));
    return out;
}

void Container::Start() {
    if (started_) return;
    // Set before any work, so a start that throws is not repeated by calling Start again.
    started_ = true;
    EnsureIndex();
    // Moved out first, so the loop runs over a list that nothing else appends to. Route
    // subscriptions are made here, ahead of the queued actions.
    auto actions = std::move(startActions_);
    for (auto& a : actions) a();
    auto queued = std::move(queued_);
    for (auto& q : queued) q();
    if (scene_)
        for (auto& c : SceneComponents([](Engine::Component&) { return true; })) InjectSceneComponent(*c);
    // From here on InjectSceneComponent returns at once, so the set of injected components is no
    // longer needed.
    scenePassDone_ = true;
    injectedAtStart_.clear();
    // The whole order is known (and a cycle found) before anything is built. Building a service
    // may add bindings; the ones it added are planned after it.
    StartPlan plan{*this};
    std::unordered_set<const void*> seen;
    for (std::size_t from = 0; from < bindings_.size();) {
        // With five bindings the first round plans 0 to 4. If building them adds two, the next
        // round starts at 5 and ends at 7, and the loop stops when a round adds none.
        const std::size_t end = bindings_.size();
        for (Binding* b : plan.Plan(from)) Enrol(*b, seen);
        from = end;
    }
    // Set only when every service has been built, and before the first Initialize. If an earlier
    // step throws, Tick does nothing and Dispose skips the hooks.
    lifecycleRunning_ = true;
    // A halt raised by one service's Initialize stops the rest from starting.
    RunHooks(initializables_, "Initialize", name_, [this](IInitializable& h) {
        if (Halted()) return;
        // Makes the service the requester, so errors from what it resolves in Initialize name it.
        RequesterScope requester(*this, std::type_index(typeid(h)));
        h.Initialize();
    });
}

bool Container::Halted() const { return halt_ && halt_(); }

// The halt is checked once before the round, so one raised by a service lets the rest of this
// round finish and stops the next.
void Container::Tick() {
    if (!lifecycleRunning_ || disposed_ || Halted()) return;
    RunHooks(tickables_, "Tick", name_, [](ITickable& h) { h.Tick(); });
}

// Checks the halt for itself, so one raised during Tick already stops the LateTick that follows.
void Container::LateTick() {
    if (!lifecycleRunning_ || disposed_ || Halted()) return;
    RunHooks(lateTickables_, "LateTick", name_, [](ILateTickable& h) { h.LateTick(); });
}

void Container::Dispose() {
    if (disposed_) return;
    // Set before the hooks run, so a service that disposes the container again returns at once.
    // The destructor can also call this after an explicit Dispose.
    disposed_ = true;
    routes_.clear();
    // Services that never saw Initialize (a start that failed) are not disposed either.
    if (lifecycleRunning_) RunHooks(disposables_, "Dispose", name_, [](IDisposable& h) { h.Dispose(); });
    // Releases only the lists' own references. Single instances remain in their slots and can live
    // as long as the bindings do.
    initializables_.clear();
    tickables_.clear();
    lateTickables_.clear();
    disposables_.clear();
}

}  // namespace Di
