#include "platform/tween/TweenTarget.h"

namespace Engine {

namespace {
// False for a pointer that never referred to anything (no owner to track), true for one whose
// owner exists or existed.
bool HasOwner(const std::weak_ptr<const void>& p) {
    std::weak_ptr<const void> none;
    return p.owner_before(none) || none.owner_before(p);
}
}  // namespace

TweenTarget TweenTarget::FromObject(std::weak_ptr<const Object> object) {
    TweenTarget t{std::weak_ptr<const void>(object)};
    t.object_ = std::move(object);
    return t;
}

TweenTarget::TweenTarget(const Object& object) : TweenTarget(FromObject(object.weak_from_this())) {}

TweenTarget::TweenTarget(const std::weak_ptr<void>& token) : TweenTarget(std::weak_ptr<const void>(token)) {}

TweenTarget::TweenTarget(const std::weak_ptr<const void>& token) : token_(token), bound_(HasOwner(token)) {}

bool TweenTarget::IsGone() const {
    if (!bound_) return false;
    if (token_.expired()) return true;
    auto object = object_.lock();
    return object && object->IsDestroyed();
}

bool TweenTarget::SameAs(const TweenTarget& other) const {
    return bound_ && other.bound_ && !token_.owner_before(other.token_) && !other.token_.owner_before(token_);
}

}  // namespace Engine
