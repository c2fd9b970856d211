#pragma once
// A registered event configuration, and one feed record resolved through its bonus chain.
#include <string>

#include "events/ActiveEventRecord.h"
#include "events/EventConfigClass.h"

namespace Pebblefen::Events {

// A configuration the schedule knows: its asset name, its class and the asset itself (owned by
// the definitions, which outlive the schedule).
struct EventConfig {
    std::string Name;
    const EventConfigClass* Class = nullptr;
    const void* Asset = nullptr;
    const void* (*Cast)(const void*, const EventConfigClass&) = nullptr;

    template <class T>
    static EventConfig Of(const T& asset, std::string name) {
        return {std::move(name), &ClassOf<T>(), &asset, &CastConfig<T>};
    }
    bool IsA(const EventConfigClass& c) const { return Class && Class->IsA(c); }
    // The asset as a T; null when it is not one.
    template <class T>
    const T* As() const {
        return Asset && Cast ? static_cast<const T*>(Cast(Asset, ClassOf<T>())) : nullptr;
    }
    // The bonus event that follows a completed instance: only achievement events have one.
    const Data::EventDataBase* Bonus() const {
        const auto* event = As<Data::EventDataBase>();
        return event ? event->BonusEventConfig : nullptr;
    }
};

template <class TConfig = void>
struct ResolvedScheduledEvent;

// The untyped resolution; the caller owns it.
template <>
struct ResolvedScheduledEvent<void> {
    ActiveEventRecord Record;
    std::string EffectiveInstanceId;  // effective config name, "__", suffix
    std::string SourceConfigName;
    EventConfig SourceConfig;
    std::string EffectiveConfigName;
    EventConfig EffectiveConfig;
    const EventConfigClass* EffectiveConfigType = nullptr;
    bool IsBonusActive = false;
};

template <class TConfig>
struct ResolvedScheduledEvent : ResolvedScheduledEvent<void> {
    const TConfig* Config = nullptr;
};

}  // namespace Pebblefen::Events
