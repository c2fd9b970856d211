#pragma once
// The player's past collection seasons as the server lists them ("getCollectionHistory"): the
// seasons with their sets and the addresses of their pictures; how far the player got is read
// from the saved collection record by the window that shows them. The list is fetched on first
// use and kept for the service's life: while a fetch runs every caller shares it (one request
// however often the window opens), a good reply is never fetched again, and after a failed one
// the next Load asks again.
//
// A picture's address: "{artBase}/{build}/{file}?w={width}", none for an empty file name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "platform/async/Handle.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}

namespace Pebblefen::Collections {

struct CollectionHistorySet {
    std::string id, title, artist, icon, art, dialogId;
    std::vector<int> rarities;  // one per shard
    std::vector<int> pieces;    // which piece each shard is; missing entries: the shard's index

    int ShardCount() const { return static_cast<int>(rarities.size()); }
    // The key the saved record counts the shard under: "Meadow_3".
    std::string ShardId(int index) const { return id + "_" + std::to_string(index); }
};

struct CollectionHistoryCollection {
    std::string id, title;
    int season = 0;
    std::string crystalBall;
    std::vector<CollectionHistorySet> sets;
};

struct CollectionHistoryPayload {
    std::string build, artBase;
    std::vector<CollectionHistoryCollection> collections;
};

class CollectionHistory final {
public:
    using Deps = Di::Deps<Accounts::ServerFunctions, Async::Scheduler>;
    static constexpr const char* FunctionName = "getCollectionHistory";
    static constexpr int CrystalBallWidth = 128, IconWidth = 128, ArtWidth = 512;

    CollectionHistory(std::shared_ptr<Accounts::ServerFunctions> server, std::shared_ptr<Async::Scheduler> scheduler);

    Async::Handle<std::optional<CollectionHistoryPayload>> Load();

    static std::optional<std::string> ArtUrl(const CollectionHistoryPayload& payload, const std::string& file,
                                             int width);
    // The reply's text as a payload; none when it does not read or has no "collections".
    static std::optional<CollectionHistoryPayload> Parse(const nlohmann::json& reply);

private:
    Async::Task<std::optional<CollectionHistoryPayload>> Fetch();

    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Async::Handle<std::optional<CollectionHistoryPayload>> pending_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Collections
