#include "platform/backend/CollectionHistoryFeed.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/FunctionsErrorCode.h"

namespace Backend {

CollectionHistoryFeed::CollectionHistoryFeed(ICallableRegistry& callables, std::filesystem::path file)
    : file_(std::move(file)) {
    registration_ = callables.Register(FunctionName, [this](const std::string& uid, const nlohmann::json&) {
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
    auto reply = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !reply.is_object())
        throw FunctionsException(FunctionsErrorCode::NotFound, "No collection history is published");
    return reply;
}

}  // namespace Backend
