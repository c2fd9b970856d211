#pragma once
// Memory pools: ready instances of X handed out and taken back for reuse.
//
//   Container.BindMemoryPool<MergeTileEffect>().WithInitialSize(5).FromCopyOf("ShrineClear", "Particles")
//       .WithId("ShrineClear");
//   ... Di::WithId<Di::MemoryPool<MergeTileEffect>, "ShrineClear"> shrineClear ...
//
// A pool is filled with its initial size when it is created, which for a single pool is while
// its container starts; a pool made OnDemand() starts empty and makes each item the first time it
// is asked for more than it holds, so a start pays only for what is used. Copies of a template wait inactive (the whole copy, not only the
// object that carries X); Spawn(args...) calls OnSpawned(args...) on the item and then
// activates the copy (so OnEnable sees the arguments); Despawn calls OnDespawned() if there is
// one and deactivates the copy. An empty pool grows.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/Factory.h"

namespace Di {

// One pooled instance and, for a copy of a template, the copy's root object.
template <class X>
struct Pooled {
    std::shared_ptr<X> item;
    Engine::Ref<Engine::GameObject> object;
    bool inScene = false;
};

template <class X, class... Args>
class MemoryPool {
public:
    using Make = std::function<Pooled<X>()>;

    MemoryPool(Make make, std::size_t initialSize, bool onDemand = false) : make_(std::move(make)) {
        if (onDemand) {
            inactive_.reserve(initialSize);
            active_.reserve(initialSize);
            return;
        }
        for (std::size_t i = 0; i < initialSize; ++i) inactive_.push_back(MakeOne());
    }

    std::shared_ptr<X> Spawn(Args... args) {
        Pooled<X> entry;
        while (!inactive_.empty() && !entry.item) {
            entry = std::move(inactive_.back());
            inactive_.pop_back();
            if (IsGone(entry)) entry = {};  // its scene object was destroyed meanwhile
        }
        if (!entry.item) entry = MakeOne();
        auto item = entry.item;
        active_.push_back(entry);
        detail::CallOnSpawned(*item, args...);
        SetActive(entry, true);
        return item;
    }

    // Throws std::logic_error for an item that is not out of this pool (despawned twice, or
    // never spawned here), leaving the pool as it was.
    void Despawn(const X& item) {
        auto owns = [&](const Pooled<X>& p) { return p.item.get() == &item; };
        auto it = std::find_if(active_.begin(), active_.end(), owns);
        if (it == active_.end()) {
            bool waiting = std::any_of(inactive_.begin(), inactive_.end(), owns);
            throw std::logic_error(Engine::TypeName<X>() +
                                   (waiting ? " was despawned twice" : " was not spawned from this pool"));
        }
        Pooled<X> entry = std::move(*it);
        active_.erase(it);
        if constexpr (requires { entry.item->OnDespawned(); }) entry.item->OnDespawned();
        SetActive(entry, false);
        inactive_.push_back(std::move(entry));
    }
    void Despawn(const std::shared_ptr<X>& item) { Despawn(*item); }

    std::size_t NumActive() const { return active_.size(); }
    std::size_t NumInactive() const { return inactive_.size(); }
    std::size_t NumTotal() const { return active_.size() + inactive_.size(); }

private:
    Pooled<X> MakeOne() {
        Pooled<X> entry = make_();
        SetActive(entry, false);
        return entry;
    }
    static void SetActive(const Pooled<X>& entry, bool active) {
        if (auto* object = entry.object.Get()) object->SetActive(active);
    }
    static bool IsGone(const Pooled<X>& entry) { return entry.inScene && entry.object.Get() == nullptr; }

    Make make_;
    std::vector<Pooled<X>> inactive_;
    std::vector<Pooled<X>> active_;
};

template <class X, class... Args>
class PoolBuilder {
    using PoolType = MemoryPool<X, Args...>;

public:
    explicit PoolBuilder(Container& container)
        : source_(std::make_shared<detail::ProductSource>()), binding_(container.Bind<PoolType>()) {
        auto source = source_;
        binding_.NonLazy().FromMethod([source](Container& c) {
            Container* owner = &c;
            auto alive = c.Lifetime();
            return std::make_shared<PoolType>(
                [owner, alive, source]() -> Pooled<X> {
                    detail::CheckAlive(alive, "The pool of " + Engine::TypeName<X>());
                    if (!source->address.empty()) {
                        if constexpr (std::is_polymorphic_v<X>) {
                            Engine::GameObject* root = nullptr;
                            auto item = detail::CopyProduct<X>(
                                *owner, *source, true, [](X&) {}, &root);
                            return {item, root->SelfRef(), true};
                        }
                        throw ResolveError("The pool of " + Engine::TypeName<X>() +
                                           " cannot copy a template: not a component");
                    } else if constexpr (std::is_base_of_v<Engine::Component, X>) {
                        throw ResolveError("The pool of the component " + Engine::TypeName<X>() +
                                           " needs a template (FromCopyOf) in " + owner->Name());
                    } else {
                        return {owner->Instantiate<X>(), {}, false};
                    }
                },
                source->initialSize, source->onDemand);
        });
        // Products the container builds ask for their Deps and Construct; copies of a template
        // for their Construct (FromCopyOf).
        if constexpr (!std::is_base_of_v<Engine::Component, X>) binding_.Needing(detail::NeedsOf<X>());
    }

    PoolBuilder& WithInitialSize(std::size_t size) {
        source_->initialSize = size;
        return *this;
    }
    // Nothing is made at start: the initial size is only the room kept for the items, each made
    // when first needed.
    PoolBuilder& OnDemand() {
        source_->onDemand = true;
        return *this;
    }
    PoolBuilder& FromCopyOf(std::string address, std::string parentPath = {}) {
        static_assert(std::is_polymorphic_v<X>, "a copy's component is found through a polymorphic type");
        binding_.Needing(detail::ConstructNeedsOf<X>());
        source_->address = std::move(address);
        source_->parentPath = std::move(parentPath);
        return *this;
    }
    PoolBuilder& WithId(std::string id) {
        binding_.WithId(std::move(id));
        return *this;
    }
    // Each request gets a pool of its own (made on request, not at start).
    PoolBuilder& AsTransient() {
        binding_.AsTransient().NonLazy(false);
        return *this;
    }

private:
    std::shared_ptr<detail::ProductSource> source_;
    BindingBuilder<PoolType> binding_;
};

template <class X, class... Args>
PoolBuilder<X, Args...> Container::BindMemoryPool() {
    return PoolBuilder<X, Args...>(*this);
}

}  // namespace Di
