#pragma once
// Handles to engine objects. An engine object (scene object, component, sprite, texture) can be
// destroyed while others still refer to it; a Ref then tests false instead of dangling.
#include <memory>

namespace Engine {

// Base of everything the engine can destroy.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    bool IsDestroyed() const { return destroyed_; }

protected:
    void MarkDestroyed() { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Weak()) {}

    // The object, or nullptr when it is gone or destroyed.
    T* Get() const {
        auto p = ptr_.lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    std::shared_ptr<T> Lock() const {
        auto p = ptr_.lock();
        return p && !p->IsDestroyed() ? p : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }
    bool operator==(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
    void Reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(std::dynamic_pointer_cast<T>(r.Lock()));
}

}  // namespace Engine
