#pragma once
// How a class tells the container what it needs. The constructor's parameters are listed once,
// next to the constructor, and the container passes them in that order:
//
//   class OrderService : public Di::IInitializable {
//   public:
//       using Interfaces = Di::Interfaces<IOrderService>;   // contracts of an I+S binding
//       using Deps = Di::Deps<IRewardGranter, Di::Optional<IBar>, Di::All<IPlugin>,
//                             Di::Named<int, "saveSlot">>;
//       OrderService(std::shared_ptr<IRewardGranter> granter, Di::Optional<IBar> bar,
//                    Di::All<IPlugin> plugins, Di::Named<int, "saveSlot"> saveSlot);
//   };
//
// In a Deps list a bare type T stands for a required std::shared_ptr<T>; the other kinds are
// passed as themselves. A Construct(...) method (run after the constructor, and the only
// injection a scene component gets) needs no list: its parameter types say what it wants,
// using std::shared_ptr<T> for a required dependency and the wrappers below for the rest.
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Di {

// A string literal usable as a template argument: Named<int, "saveSlot">.
template <std::size_t N>
struct FixedString {
    char text[N] = {};
    constexpr FixedString(const char (&s)[N]) {  // NOLINT: implicit on purpose
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

template <class... Ts>
struct Deps {};

// The contracts an I+S binding serves besides the class itself (each must be a base of it).
// Lifecycle interfaces the class derives from are added without being listed.
template <class... Is>
struct Interfaces {};

// A dependency that is null when nothing binds it.
template <class T>
class Optional {
public:
    Optional() = default;
    Optional(std::shared_ptr<T> p) : ptr_(std::move(p)) {}  // NOLINT: a required one passes as optional
    T* get() const { return ptr_.get(); }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    const std::shared_ptr<T>& Shared() const { return ptr_; }
    operator std::shared_ptr<T>() const { return ptr_; }  // NOLINT: implicit on purpose

private:
    std::shared_ptr<T> ptr_;
};

// Every binding of T: the requester's own container first, then each ancestor, each in
// binding order.
template <class T>
struct All : std::vector<std::shared_ptr<T>> {
    All() = default;
    explicit All(std::vector<std::shared_ptr<T>> v) : std::vector<std::shared_ptr<T>>(std::move(v)) {}
};

// A constant bound for one class under a parameter name:
//   Container.BindInstance(0).WhenInjectedInto<SaveManager<CoreSettings>>("saveSlot");
template <class V, FixedString Name>
struct Named {
    static constexpr std::string_view name = Name.View();
    V value{};
    const V& get() const { return value; }
    operator const V&() const { return value; }  // NOLINT: implicit on purpose
};

// The binding of T that carries an id (Bind<...>().WithId("ShrineClear")); required.
template <class T, FixedString Id>
class WithId {
public:
    static constexpr std::string_view id = Id.View();
    WithId() = default;
    explicit WithId(std::shared_ptr<T> p) : ptr_(std::move(p)) {}
    T* get() const { return ptr_.get(); }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    const std::shared_ptr<T>& Shared() const { return ptr_; }
    operator std::shared_ptr<T>() const { return ptr_; }  // NOLINT: implicit on purpose

private:
    std::shared_ptr<T> ptr_;
};

}  // namespace Di
