#pragma once
// Payloads of the social callables, built in ordinary functions: the coroutines that send them
// keep no brace-initialised JSON of their own (g++ 12 refuses string literals in those).
#include <nlohmann/json.hpp>

#include <string>

#include "data/records/RecordJson.h"
#include "data/records/SocialUser.h"

namespace Pebblefen::Social::CallPayload {

// {key: value}.
inline nlohmann::json OneField(const char* key, const std::string& value) {
    nlohmann::json out = nlohmann::json::object();
    out[key] = value;
    return out;
}

// {"FriendCode": code, "Author": the user record}.
inline nlohmann::json FriendCodeRequest(const std::string& code, const Data::SocialUser& author) {
    nlohmann::json out = nlohmann::json::object();
    out["FriendCode"] = code;
    out["Author"] = Data::RecordJson::ToRecordJson(author);
    return out;
}

}  // namespace Pebblefen::Social::CallPayload
