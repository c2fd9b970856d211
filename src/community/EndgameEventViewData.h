#pragma once
// What the end-of-content event's window shows, built afresh for each showing: the event's
// figures as the group windows carry them (banner, currency, the player's score, the prize list
// by rank, the score that opens the leaderboard, whether the event has ended), the group's rows
// with their rank badges, and the end of the event for its countdown.
#include <string>
#include <vector>

#include "community/CommunityEventViewData.h"
#include "community/LeaderboardRows.h"
#include "platform/base/Clock.h"

namespace Pebblefen::Community {

struct EndgameEventViewData {
    CommunityEventViewData Event;
    std::vector<LeaderboardItemView> LeaderboardItems;
    Engine::UtcTime EventEndDate = Engine::UtcTime::min();
};

}  // namespace Pebblefen::Community
