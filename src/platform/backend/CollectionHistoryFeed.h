#pragma once
// The server side of the collection history: the callable "getCollectionHistory", answering with
// the past collection seasons the operators list in a JSON file (in the game, content's
// "Server/CollectionHistory.json"): {"build", "artBase", "collections": [{"id", "title", "season",
// "crystalBall", "sets": [{"id", "title", "artist", "icon", "art", "dialogId", "rarities",
// "pieces"}]}]}. The reply is the file's object as it stands (the request is ignored). Only a
// signed-in caller is answered: an empty caller is
// refused as unauthenticated. A file that is missing or does not read answers "not found", and
// nothing is cached: an operator's edit is served at the next call.
//
// The embedded server serves the art from a local folder: given `artRoot`, an "artBase" that is
// a plain folder name (no "scheme://") is answered as the "file://" address of that folder under
// `artRoot` ("History" -> "file:///.../content/Art/History"); a full address stays as written.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/backend/CallableRegistry.h"

namespace Backend {

class CollectionHistoryFeed {
public:
    static constexpr const char* FunctionName = "getCollectionHistory";

    CollectionHistoryFeed(ICallableRegistry& callables, std::filesystem::path file, std::filesystem::path artRoot = {});

    // The reply to `callerUid`; throws FunctionsException (Unauthenticated, NotFound).
    nlohmann::json Answer(const std::string& callerUid) const;

private:
    std::filesystem::path file_, artRoot_;
    CallableRegistration registration_;
};

}  // namespace Backend
