/*
 * Starts the ad network and translates between placement names and ad unit ids for the platform in
 * the settings. Name to id reads the settings directly and works at any time; id to name uses
 * reverse_, which is filled only when the network reports that it is initialized.
 */
#include "purchases/ads/AdNetworkProvider.h"

#include <stdexcept>

#include "platform/backend/AdNetworkSdk.h"
#include "platform/base/Log.h"

namespace Pebblefen::Purchases {

AdNetworkProvider::AdNetworkProvider(std::shared_ptr<Backend::AdNetworkSdk> sdk, std::shared_ptr<AdSettings> settings)
    : sdk_(std::move(sdk)), settings_(std::move(settings)) {}

// The listener captures this, so it must not stay registered after destruction.
AdNetworkProvider::~AdNetworkProvider() {
    if (initListener_) sdk_->RemoveInitializedListener(initListener_);
}

void AdNetworkProvider::Init() {
    // A repeated Init replaces the earlier listener; with two registered, OnSdkInitialized would
    // be raised twice.
    if (initListener_) sdk_->RemoveInitializedListener(initListener_);
    // Registered before InitializeSdk so that the report cannot be missed. The reverse table is
    // complete before OnSdkInitialized is raised, so its listeners can call GetPlacementName.
    initListener_ = sdk_->AddInitializedListener([this] {
        Engine::Log::Info("MaxSdk Initialized");
        reverse_.clear();
        for (const auto& [platform, table] : settings_->Placements)
            for (const auto& [name, unit] : table) reverse_[platform][unit] = name;
        OnSdkInitialized.Raise("AdNetworkProvider.OnSdkInitialized");
    });
    sdk_->SetSdkKey(settings_->SdkKey);
    sdk_->InitializeSdk();
}

std::string AdNetworkProvider::GetPlacementId(const std::string& placementName) const {
    const auto table = settings_->Placements.find(settings_->Platform);
    if (table == settings_->Placements.end())
        throw std::runtime_error("Platform mapping not found " + settings_->Platform);
    const auto unit = table->second.find(placementName);
    if (unit == table->second.end()) throw std::runtime_error("Placement mapping not found " + placementName);
    return unit->second;
}

// An unknown ad unit gives an empty string, unlike GetPlacementId, which throws for an unknown
// name. A platform missing from reverse_ throws, which includes every call before initialization.
std::string AdNetworkProvider::GetPlacementName(const std::string& adUnitId) const {
    const auto table = reverse_.find(settings_->Platform);
    if (table == reverse_.end()) throw std::runtime_error("Platform mapping not found " + settings_->Platform);
    const auto name = table->second.find(adUnitId);
    return name == table->second.end() ? std::string() : name->second;
}

// A platform without a table gives an empty list instead of throwing.
std::vector<std::string> AdNetworkProvider::GetPlacements() const {
    std::vector<std::string> out;
    if (auto table = settings_->Placements.find(settings_->Platform); table != settings_->Placements.end())
        for (const auto& [name, unit] : table->second) out.push_back(name);
    return out;
}

}  // namespace Pebblefen::Purchases
