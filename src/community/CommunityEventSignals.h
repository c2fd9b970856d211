#pragma once
// The group events' facts on the signal bus.
#include <typeindex>

namespace Pebblefen::Community {

struct CommunityEventSignals {
    // A kind of group event became active or inactive; SenderType is the sending event's type.
    struct EventActivityChangedSignal {
        bool IsActive = false;
        std::type_index SenderType = typeid(void);
    };
    // The group leaderboard was rebuilt, or a group tier was claimed.
    struct LeaderboardUpdated {};
};

}  // namespace Pebblefen::Community
