#pragma once
// The server side of the event feed: the callable "getActiveEventsV3", answering with the event
// instances active at the request's "now" from a schedule file the operators keep (in the game,
// content's "Server/EventSchedule.yaml"):
//
//   Events:
//     - {Id: BatsRewardTrackEvent__s1, StartDate: "2026-01-01T00:00:00Z", EndDate: "2026-01-29T00:00:00Z",
//        RepeatEveryDays: 28}
//     - {Id: "EndgameEvent__{n}", StartDate: ..., EndDate: ..., RepeatEveryDays: 7, GrandOpening: passthrough}
//
// An entry runs from StartDate (inclusive) to EndDate (exclusive). With RepeatEveryDays it runs
// again every so many days from then on, so the schedule never runs dry for a new install; "{n}"
// in its id becomes the run's number (1 for the first), other ids stay the same in every run.
// An entry may carry the grand-opening tag "passthrough" or "exclusive"; exclusive entries go
// only to a request that asks for the grand opening.
//
// The request: nothing, or the text of a JSON object with "now" (an ISO 8601 date-time in UTC,
// the client's shifted clock) and "grandOpening" (true). Without "now" the server's clock
// decides. The reply: the text of {"Events": [{"Id", "StartDate", "EndDate", "GrandOpening"}]}
// with dates as "yyyy-MM-ddTHH:mm:ss.fffZ". Only a signed-in caller is answered (the server
// refuses others before the handler runs; an empty caller is refused here too).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/CallableRegistry.h"
#include "platform/base/Clock.h"

namespace Engine {
class Value;
}

namespace Backend {

class ActiveEventsFeed {
public:
    static constexpr const char* FunctionName = "getActiveEventsV3";

    struct Entry {
        std::string Id;
        Engine::UtcTime StartDate, EndDate;
        int RepeatEveryDays = 0;  // 0: runs once
        std::optional<std::string> GrandOpening;
    };

    // Reads the schedule file now (a missing or broken file throws Engine::DataError naming it)
    // and registers the function.
    ActiveEventsFeed(ICallableRegistry& callables, const std::filesystem::path& scheduleFile,
                     const Engine::IClock& clock);
    // The same over entries given (tests).
    ActiveEventsFeed(ICallableRegistry& callables, std::vector<Entry> entries, const Engine::IClock& clock);

    static std::vector<Entry> ParseSchedule(const Engine::Value& root);
    // "2026-01-01T00:00:00Z", optionally with a fraction; none for anything else.
    static std::optional<Engine::UtcTime> ParseUtc(std::string_view text);
    static std::string FormatUtc(Engine::UtcTime time);

    // The reply's JSON text for a caller and a request payload; throws FunctionsException
    // (Unauthenticated, InvalidArgument) as the function does.
    std::string Answer(const std::string& callerUid, const nlohmann::json& payload) const;

    // Told of every run an answer lists (its id, start and end), so the server knows which
    // instances it has handed out (EventLeaderboards keeps them); empty: nobody listens.
    using ListingObserver = std::function<void(const std::string& id, Engine::UtcTime start, Engine::UtcTime end)>;
    void SetListingObserver(ListingObserver observer) { listed_ = std::move(observer); }

private:
    std::vector<Entry> entries_;
    ListingObserver listed_;
    const Engine::IClock& clock_;
    CallableRegistration registration_;
};

}  // namespace Backend
