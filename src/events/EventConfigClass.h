#pragma once
// The classes of event configurations the schedule tells apart. A query for a class takes the
// class itself and every class derived from it ("AbstractCommunityEventData" takes the co-op and
// the competitive community events); each class names its base here, as the definitions derive.
//
//   const void* p = CastConfig<Data::PvpCommunityEventData>(asset, ClassOf<Data::AbstractCommunityEventData>());
//   // p points at the asset as its AbstractCommunityEventData part
#include <string_view>
#include <type_traits>

#include "data/CollectionData.h"
#include "data/CommunityEventData.h"
#include "data/DuelEventData.h"
#include "data/LinkedDefinitions.h"
#include "data/LiveEventData.h"

namespace Pebblefen::Events {

struct EventConfigClass {
    std::string_view Name;
    const EventConfigClass* Base = nullptr;

    // This class or one derived from it is `other`.
    bool IsA(const EventConfigClass& other) const {
        for (const EventConfigClass* c = this; c; c = c->Base)
            if (c == &other || c->Name == other.Name) return true;
        return false;
    }
};

// Specialised for every configuration class: its Class() and its Base (void at the root).
template <class T>
struct EventConfigTraits;

template <class T>
const EventConfigClass& ClassOf() {
    return EventConfigTraits<T>::Class();
}

// The asset `p` (a T) seen as the class `target`, or null when T is not a `target`.
template <class T>
const void* CastConfig(const void* p, const EventConfigClass& target) {
    if (ClassOf<T>().Name == target.Name) return p;
    using Base = typename EventConfigTraits<T>::Base;
    if constexpr (!std::is_void_v<Base>)
        return CastConfig<Base>(static_cast<const Base*>(static_cast<const T*>(p)), target);
    return nullptr;
}

// The classes, each a definition of the data layer: name, base class (void at the root).
#define PF_EVENT_CONFIG_CLASS(Name, BaseType)                              \
    template <>                                                            \
    struct EventConfigTraits<Data::Name> {                                 \
        using Base = BaseType;                                             \
        static const EventConfigClass& Class() {                           \
            static const EventConfigClass c{#Name, BaseClass<BaseType>()}; \
            return c;                                                      \
        }                                                                  \
    };

template <class B>
const EventConfigClass* BaseClass() {
    if constexpr (std::is_void_v<B>)
        return nullptr;
    else
        return &ClassOf<B>();
}

PF_EVENT_CONFIG_CLASS(AbstractCommunityEventData, void)
PF_EVENT_CONFIG_CLASS(CommunityEventData, Data::AbstractCommunityEventData)
PF_EVENT_CONFIG_CLASS(PvpCommunityEventData, Data::AbstractCommunityEventData)
PF_EVENT_CONFIG_CLASS(EndgameEventData, void)
PF_EVENT_CONFIG_CLASS(CosmeticProgressionEventData, void)
PF_EVENT_CONFIG_CLASS(CardPackEventData, void)
PF_EVENT_CONFIG_CLASS(BonusButtonEventData, void)
PF_EVENT_CONFIG_CLASS(ThriftShopEventData, void)
PF_EVENT_CONFIG_CLASS(DuelEventData, void)
PF_EVENT_CONFIG_CLASS(CollectionData, void)
PF_EVENT_CONFIG_CLASS(EventDataBase, void)

#undef PF_EVENT_CONFIG_CLASS

}  // namespace Pebblefen::Events
