#pragma once
// Factories: a service that makes new instances of X on request.
//
//   Container.BindFactory<SpeechBubble, Sprite>().FromCopyOf("SpeechBubble", "Particles");
//   Container.BindFactory<DynamicPackController, int>();   // constructed by the container
//   class SpeechBubble : public Engine::Component { public: using Factory = Di::Factory<SpeechBubble, Sprite>; ... };
//
// Arguments: a class the container constructs takes them in its constructor, after its Deps.
// A component made from a copy of a template gets them through OnSpawned(args...), called after
// the copy is injected and before any of its hooks (so Awake and OnEnable see them).
// A factory bound AsSingle() makes its product once and returns that same one on every call.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace Di {

template <class X, class... Args>
class Factory {
public:
    using Make = std::function<std::shared_ptr<X>(Args...)>;
    explicit Factory(Make make) : make_(std::move(make)) {}
    std::shared_ptr<X> Create(Args... args) { return make_(std::move(args)...); }

private:
    Make make_;
};

namespace detail {

struct ProductSource {
    std::string address;     // empty: constructed by the container
    std::string parentPath;  // where copies go in the container's scene; empty: a root
    bool single = false;
    std::size_t initialSize = 0;
    bool onDemand = false;  // a pool's items are made when first needed, not at start
};

template <class X, class... Args>
void CallOnSpawned(X& x, Args&... args) {
    if constexpr (requires { x.OnSpawned(args...); })
        x.OnSpawned(args...);
    else
        static_assert(sizeof...(Args) == 0, "a product that takes arguments has OnSpawned(args...)");
}

// A copy of the source's template with component X taken from anywhere inside, injected;
// `prepare` runs on X before any hook of the copy. `copyRoot` receives the copy's root object.
template <class X, class F>
std::shared_ptr<X> CopyProduct(Container& c, const ProductSource& source, bool inactive, F&& prepare,
                               Engine::GameObject** copyRoot = nullptr) {
    std::shared_ptr<X> product;
    Engine::GameObject& root =
        c.CopyTemplate(source.address, source.parentPath, inactive, [&](Engine::GameObject& copy) {
            auto component = Container::FindInTree(copy, &IsA<X>);
            if (!component)
                throw ResolveError("The copy of '" + source.address + "' has no " + Engine::TypeName<X>() + " (in " +
                                   c.Name() + ")");
            product = std::dynamic_pointer_cast<X>(component);
            if (!c.HasRegisteredInjector(std::type_index(typeid(*component)))) c.Inject(*product);
            prepare(*product);
        });
    if (copyRoot) *copyRoot = &root;
    return product;
}

inline void CheckAlive(const std::weak_ptr<void>& alive, const std::string& what) {
    if (alive.expired()) throw ResolveError(what + " was used after its container was destroyed");
}

}  // namespace detail

template <class X, class... Args>
class FactoryBuilder {
    using FactoryType = Factory<X, Args...>;

public:
    explicit FactoryBuilder(Container& container)
        : source_(std::make_shared<detail::ProductSource>()), binding_(container.Bind<FactoryType>()) {
        auto source = source_;
        binding_.FromMethod([source](Container& c) {
            Container* owner = &c;
            auto alive = c.Lifetime();
            auto made = std::make_shared<std::shared_ptr<X>>();
            return std::make_shared<FactoryType>([owner, alive, source, made](Args... args) -> std::shared_ptr<X> {
                detail::CheckAlive(alive, "The factory of " + Engine::TypeName<X>());
                if (source->single && *made) return *made;
                std::shared_ptr<X> product;
                if (!source->address.empty()) {
                    if constexpr (std::is_polymorphic_v<X>)
                        product = detail::CopyProduct<X>(*owner, *source, false,
                                                         [&](X& x) { detail::CallOnSpawned(x, args...); });
                } else if constexpr (std::is_base_of_v<Engine::Component, X>) {
                    throw ResolveError("The factory of the component " + Engine::TypeName<X>() +
                                       " needs a template (FromCopyOf) in " + owner->Name());
                } else {
                    product = owner->Instantiate<X>(std::move(args)...);
                }
                if (source->single) *made = product;
                return product;
            });
        });
        // Products the container builds ask for their Deps and Construct; copies of a template
        // for their Construct (FromCopyOf).
        if constexpr (!std::is_base_of_v<Engine::Component, X>) binding_.Needing(detail::NeedsOf<X>());
    }

    // Products are copies of template `address`, placed under object `parentPath`.
    FactoryBuilder& FromCopyOf(std::string address, std::string parentPath = {}) {
        static_assert(std::is_polymorphic_v<X>, "a copy's component is found through a polymorphic type");
        binding_.Needing(detail::ConstructNeedsOf<X>());
        source_->address = std::move(address);
        source_->parentPath = std::move(parentPath);
        return *this;
    }
    // Every call returns the one product made by the first.
    FactoryBuilder& AsSingle() {
        source_->single = true;
        return *this;
    }
    FactoryBuilder& AsTransient() {
        source_->single = false;
        return *this;
    }
    FactoryBuilder& WithId(std::string id) {
        binding_.WithId(std::move(id));
        return *this;
    }

private:
    std::shared_ptr<detail::ProductSource> source_;
    BindingBuilder<FactoryType> binding_;
};

template <class X, class... Args>
FactoryBuilder<X, Args...> Container::BindFactory() {
    return FactoryBuilder<X, Args...>(*this);
}

}  // namespace Di
