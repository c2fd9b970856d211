/*
 * A thin handle over a shared SequenceCore: the filling methods unwrap the tween handles they are
 * given, pass the cores or callbacks on to it and return the handle for chaining. Copies of a
 * handle work on the same timeline.
 */
#include "platform/tween/Sequence.h"

#include <stdexcept>

#include "platform/tween/SequenceCore.h"

namespace Engine {

Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(core) {}

// The cast is unchecked and relies on the constructor accepting only a SequenceCore. A
// default-constructed handle has no core and throws.
SequenceCore& Sequence::Timeline() const {
    if (!Core()) throw std::logic_error("Sequence: the handle refers to no sequence");
    return static_cast<SequenceCore&>(*Core());
}

Sequence& Sequence::Append(const Tween& tween) {
    Timeline().Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Timeline().Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(double seconds, const Tween& tween) {
    Timeline().Insert(seconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    Timeline().AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Timeline().AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double seconds, std::function<void()> callback) {
    Timeline().InsertCallback(seconds, std::move(callback));
    return *this;
}

// Unlike the filling methods, an empty handle doesn't throw here but reports 0.
double Sequence::Duration() const { return Core() ? Core()->LoopDuration() : 0.0; }

}  // namespace Engine
