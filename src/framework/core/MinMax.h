#pragma once
// A pair of bounds fixed at construction. Nothing checks that Min is not above Max.
#include <utility>

namespace Pebblefen::Framework::Core {

template <class T>
class MinMax {
public:
    MinMax(T min, T max) : min_(std::move(min)), max_(std::move(max)) {}
    const T& Min() const { return min_; }
    const T& Max() const { return max_; }

private:
    T min_;
    T max_;
};

}  // namespace Pebblefen::Framework::Core
