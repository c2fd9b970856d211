#include "platform/backend/AdNetworkSdk.h"

#include <nlohmann/json.hpp>

namespace Backend {

AdNetworkSdk::AdNetworkSdk(std::shared_ptr<Engine::AppFiles> files) : calls_(std::move(files), kCallsFile) {}

void AdNetworkSdk::SetHasUserConsent(bool consent) {
    consent_ = consent;
    calls_.Append({{"call", "setHasUserConsent"}, {"value", consent}});
}

void AdNetworkSdk::SetDoNotSell(bool doNotSell) {
    doNotSell_ = doNotSell;
    calls_.Append({{"call", "setDoNotSell"}, {"value", doNotSell}});
}

void AdNetworkSdk::SetUserId(std::string_view userId) {
    userId_ = userId;
    calls_.Append({{"call", "setUserId"}, {"userId", userId_}});
}

}  // namespace Backend
