/*
 * Publishes a collection history file through a callable, reading the file anew at each call and
 * turning a plain art folder name into a file address before replying.
 */
#include "platform/backend/CollectionHistoryFeed.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/FunctionsErrorCode.h"

namespace Backend {

CollectionHistoryFeed::CollectionHistoryFeed(ICallableRegistry& callables, std::filesystem::path file,
                                             std::filesystem::path artRoot)
    : file_(std::move(file)), artRoot_(std::move(artRoot)) {
    // The callback keeps `this`, so the feed must stay at the same address for as long as it can
    // be called.
    registration_ = callables.Register(FunctionName, [this](const std::string& uid, const nlohmann::json&) {
        // Dumped first, so the caller receives a JSON string holding the text, not an object.
        return nlohmann::json(Answer(uid).dump());
    });
}

nlohmann::json CollectionHistoryFeed::Answer(const std::string& callerUid) const {
    if (callerUid.empty())
        throw FunctionsException(FunctionsErrorCode::Unauthenticated,
                                 "The collection history needs a signed-in player");
    std::ifstream in(file_);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // With exceptions off, bad text or the empty text of an unopened file parses to a discarded
    // value, which is not an object and is refused below.
    auto reply = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !reply.is_object())
        throw FunctionsException(FunctionsErrorCode::NotFound, "No collection history is published");
    if (const auto base = reply.find("artBase"); !artRoot_.empty() && base != reply.end() && base->is_string()) {
        const auto folder = base->get<std::string>();
        if (!folder.empty() && folder.find("://") == std::string::npos) {
            std::error_code ec;
            auto root = std::filesystem::absolute(artRoot_ / folder, ec);
            if (!ec) *base = "file://" + root.lexically_normal().generic_string();
        }
    }
    return reply;
}

}  // namespace Backend
