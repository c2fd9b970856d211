#pragma once
// What a tween animates, for killing by target: an engine object (a scene object, a component)
// or any weak token such as Component::Lifetime(). A tween whose target is destroyed (its Ref
// tests false) or whose token expired is killed before its next step. A tween of a component's
// Lifetime() token and one of the component itself count as the same target.
#include <memory>

#include "platform/engine/Ref.h"

namespace Engine {

class TweenTarget {
public:
    // No target: never killed by a target going away.
    TweenTarget() = default;
    TweenTarget(const Object& object);  // NOLINT: implicit on purpose
    template <class T>
    TweenTarget(const Ref<T>& ref) : TweenTarget(FromObject(std::weak_ptr<const Object>(ref.Weak()))) {}  // NOLINT
    TweenTarget(const std::weak_ptr<void>& token);                                                        // NOLINT
    TweenTarget(const std::weak_ptr<const void>& token);                                                  // NOLINT
    template <class T>
    TweenTarget(const std::shared_ptr<T>& owner) : TweenTarget(std::weak_ptr<const void>(owner)) {}  // NOLINT

    bool IsBound() const { return bound_; }
    // Bound, and the object is destroyed or the token expired.
    bool IsGone() const;
    // Both bound to the same owner.
    bool SameAs(const TweenTarget& other) const;

private:
    static TweenTarget FromObject(std::weak_ptr<const Object> object);

    std::weak_ptr<const void> token_;
    std::weak_ptr<const Object> object_;  // set for engine objects: destroyed counts as gone
    bool bound_ = false;
};

}  // namespace Engine
