/*
 * Fetches the list of past seasons through a server function and turns the JSON reply into a
 * payload. Load hands out the handle of the latest fetch, and Fetch awaits the server and passes
 * the reply to Parse; an empty optional stands for failure along the way. Parsing is tolerant: a
 * field that is absent or of the wrong type becomes a default, while a reply without a
 * "collections" array is refused as a whole.
 */
#include "collections/CollectionHistory.h"

#include <nlohmann/json.hpp>

#include "accounts/ServerFunctions.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"

namespace Pebblefen::Collections {

namespace {

std::string Text(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A non-integer entry becomes 0 instead of being skipped, so positions still match the shard
// index: [2, "x", 5] gives {2, 0, 5}.
std::vector<int> Numbers(const nlohmann::json& o, const char* key) {
    std::vector<int> out;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return out;
    for (const auto& n : *it) out.push_back(n.is_number_integer() ? n.get<int>() : 0);
    return out;
}

}  // namespace

CollectionHistory::CollectionHistory(std::shared_ptr<Accounts::ServerFunctions> server,
                                     std::shared_ptr<Async::Scheduler> scheduler)
    : server_(std::move(server)), scheduler_(std::move(scheduler)) {}

Async::Handle<std::optional<CollectionHistoryPayload>> CollectionHistory::Load() {
    // A fetch still running, or one that brought the list, serves every caller.
    const bool reuse = pending_.IsValid() && (!pending_.IsDone() || (pending_.IsCompleted() && pending_.Result()));
    // A fetch that got an error reply is done with an empty result, and one that broke is done but
    // not completed. Both leave reuse false, so a new request replaces the handle.
    if (!reuse) pending_ = scheduler_->Start(Fetch(), alive_, "CollectionHistory.Fetch");
    return pending_;
}

Async::Task<std::optional<CollectionHistoryPayload>> CollectionHistory::Fetch() {
    auto reply = co_await server_->TryCall<nlohmann::json>(FunctionName, nlohmann::json::object());
    if (reply.IsError()) {
        Engine::Log::Warning("[CollectionHistory] getCollectionHistory failed: " +
                             std::to_string(static_cast<int>(reply.Error->Code)) + " " + reply.Error->Message);
        co_return std::nullopt;
    }
    co_return Parse(reply.Result);
}

std::optional<CollectionHistoryPayload> CollectionHistory::Parse(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    const auto collections = reply.find("collections");
    if (collections == reply.end() || !collections->is_array()) return std::nullopt;
    CollectionHistoryPayload out{Text(reply, "build"), Text(reply, "artBase"), {}};
    for (const auto& c : *collections) {
        // An entry that is not an object is dropped, while an object without the expected fields
        // stays in the list with empty texts, season 0 and no sets.
        if (!c.is_object()) continue;
        CollectionHistoryCollection collection{Text(c, "id"), Text(c, "title"), 0, Text(c, "crystalBall"), {}};
        if (const auto season = c.find("season"); season != c.end() && season->is_number_integer())
            collection.season = season->get<int>();
        if (const auto sets = c.find("sets"); sets != c.end() && sets->is_array())
            for (const auto& s : *sets)
                if (s.is_object())
                    collection.sets.push_back({Text(s, "id"), Text(s, "title"), Text(s, "artist"), Text(s, "icon"),
                                               Text(s, "art"), Text(s, "dialogId"), Numbers(s, "rarities"),
                                               Numbers(s, "pieces")});
        out.collections.push_back(std::move(collection));
    }
    return out;
}

std::optional<std::string> CollectionHistory::ArtUrl(const CollectionHistoryPayload& payload, const std::string& file,
                                                     int width) {
    if (file.empty()) return std::nullopt;
    return payload.artBase + "/" + payload.build + "/" + file + "?w=" + std::to_string(width);
}

}  // namespace Pebblefen::Collections
