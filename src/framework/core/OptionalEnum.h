#pragma once
// A state answer that may be empty: a plain enumerator converts to "has value", None is empty.
namespace Pebblefen::Framework::Core {

template <class TEnum>
struct OptionalEnum {
    constexpr OptionalEnum(TEnum value, bool hasValue) : Value(value), HasValue(hasValue) {}
    constexpr OptionalEnum(TEnum value) : Value(value), HasValue(true) {}  // NOLINT: implicit on purpose

    static constexpr OptionalEnum None() { return OptionalEnum(TEnum{}, false); }

    const TEnum Value;
    const bool HasValue;
};

}  // namespace Pebblefen::Framework::Core
