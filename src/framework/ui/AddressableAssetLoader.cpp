/*
 * Keeps a map from address to loaded asset, filled by asynchronous loads and read synchronously. A
 * preload keeps its handle in preloadOps_ for ReleaseAll, and Completed registers the result, so
 * an address becomes readable only once its load has succeeded. Label preloads are resolved to
 * addresses and take the same path.
 */
#include "framework/ui/AddressableAssetLoader.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"

namespace Pebblefen::Framework::Ui {

AddressableAssetLoader::AddressableAssetLoader(IAssetLoads& loads, const Engine::IClock& clock,
                                               const AssetTypeRegistry& types)
    : loads_(loads), clock_(clock), types_(types) {}

AddressableAssetLoader::~AddressableAssetLoader() = default;

AssetOperation AddressableAssetLoader::PreloadAsset(const std::string& address, const std::string& typeName) {
    return PreloadAsset(address, types_.Get(typeName));
}

AssetOperation AddressableAssetLoader::PreloadAsset(const std::string& address, const AssetType& type) {
    // Only registered assets count here. Two preloads of one address that are both still running
    // pass this check, and Completed settles which one stays.
    if (IsLoaded(address)) throw AssetLoaderError("Asset already loaded: " + address);
    AssetOperation op = loads_.Load(address, type);
    preloadOps_.push_back(op);
    // Expires with the registry, so a load that finishes after its destruction never touches
    // `this`.
    std::weak_ptr<int> alive = alive_;
    op.OnCompleted([this, alive, typeName = type.name](const AssetOperation& done) {
        if (alive.expired()) return;
        Completed(done, typeName);
    });
    return op;
}

void AddressableAssetLoader::Completed(const AssetOperation& op, const std::string& typeName) {
    // A load let go by ReleaseAll belongs to a boot that is over: it neither counts nor registers.
    if (op.WasReleased()) return;
    const std::string& address = op.Address();
    // Taken before the success check, so failed loads are timed too. A window opened at 12.0 s and
    // a load done at 12.5 s give 0.5; a negative start means that no window is open.
    if (timingStart_ >= 0) timings_.emplace_back(address, static_cast<float>(clock_.MonotonicSeconds() - timingStart_));
    if (!op.Succeeded()) {
        Engine::Log::Error("Error preloading " + address);
        if (auto error = op.Exception()) {
            try {
                // An exception_ptr can only be examined by throwing it again and catching it by
                // type.
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Engine::Log::Exception(e, "AddressableAssetLoader");
            } catch (...) {
                Engine::Log::Exception("unknown error", "AddressableAssetLoader");
            }
        }
        return;
    }
    if (IsLoaded(address)) {
        // Two preloads of one address that overlapped: the first to finish stays registered.
        Engine::Log::Warning("Asset " + address + " was preloaded twice; the first load is kept");
        return;
    }
    assets_.emplace(address, Entry{op.ResultType(), typeName, op.Result()});
}

AssetOperation AddressableAssetLoader::PreloadAssetLabel(const std::string& label, const std::string& typeName) {
    return PreloadAssetLabel(label, types_.Get(typeName));
}

AssetOperation AddressableAssetLoader::PreloadAssetLabel(const std::string& label, const AssetType& type) {
    std::vector<std::string> addresses = loads_.Locations(label, type);
    if (addresses.empty()) {
        Engine::Log::Error("No assets found for label " + label);
        return AssetOperation::Completed(label);
    }
    std::vector<AssetOperation> ops;
    ops.reserve(addresses.size());
    // An address already registered makes PreloadAsset throw out of this loop; the loads started
    // before it carry on and stay in preloadOps_.
    for (const auto& address : addresses) ops.push_back(PreloadAsset(address, type));
    return AssetOperation::Group(std::move(ops), label);
}

const AddressableAssetLoader::Entry& AddressableAssetLoader::Require(const std::string& address) const {
    auto it = assets_.find(address);
    if (it == assets_.end())
        throw AssetLoaderError("No asset found with key \"" + address + "\". Use PreloadAssetAsync to preload it.");
    return it->second;
}

std::shared_ptr<void> AddressableAssetLoader::GetAsset(std::type_index type, const std::string& address) {
    const Entry& entry = Require(address);
    // The match is exact, so asking for a base class of the stored type throws as well; the
    // untyped pointer could not be converted correctly otherwise.
    if (entry.type != type)
        throw AssetLoaderError("Asset \"" + address + "\" is a " + entry.typeName + ", not a " + types_.NameOf(type));
    return entry.object;
}

std::vector<std::string> AddressableAssetLoader::Addresses() const {
    std::vector<std::string> out;
    out.reserve(assets_.size());
    for (const auto& [address, entry] : assets_) out.push_back(address);
    return out;
}

void AddressableAssetLoader::BeginPreloadTiming() {
    timings_.clear();
    timingStart_ = clock_.MonotonicSeconds();
}

void AddressableAssetLoader::ReleaseAll() {
    // Moved out first, so the member list is already empty while the handles are being released.
    auto ops = std::move(preloadOps_);
    preloadOps_.clear();
    for (const auto& op : ops) {
        if (!op.IsValid()) continue;
        try {
            op.Release();
        } catch (const std::exception& e) {
            // One failing release is only logged, so the remaining handles still get their turn.
            Engine::Log::Warning(std::string("ReleaseAll: failed to release handle: ") + e.what());
        }
    }
    assets_.clear();
}

// preloadOps_ is left alone, so a later ReleaseAll can still release those loads.
void AddressableAssetLoader::Dispose() { assets_.clear(); }

}  // namespace Pebblefen::Framework::Ui
