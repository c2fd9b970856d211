#pragma once
// The registry of preloaded content: every asset the game needs before its world starts
// (configurations, catalogs, data assets, text tables, atlases, templates) is preloaded once at
// boot, and from then on taken from here synchronously by address. Asking for an asset that was
// not preloaded is an error, never a silent load.
//
// Keys are content addresses exactly as the catalog has them (case-sensitive). Assets preloaded
// by label are keyed by their own addresses, so related assets share a prefix: the English
// table of "UIStrings" is "UIStrings/en", and GetAllAssets("UIStrings") finds it - and also
// "UIStringsExtra/en", since the prefix is plain text.
//
// One registry lives for the whole process (the app owns it and binds it into its containers);
// it survives restarts of the boot scene, which empty it with ReleaseAll first. It is also the
// containers' source of assets ("from asset" bindings).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/ui/AssetOperation.h"
#include "framework/ui/AssetTypeRegistry.h"
#include "framework/ui/IAssetLoads.h"
#include "platform/base/Clock.h"
#include "platform/di/AssetSource.h"

namespace Pebblefen::Framework::Ui {

// "Asset already loaded: X", "No asset found with key ...". (A kind that is not registered is
// std::invalid_argument from the kind registry.)
class AssetLoaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AddressableAssetLoader final : public Di::IAssetSource {
public:
    using Timing = std::pair<std::string, float>;

    // `loads` and `clock` (real time, for the preload timings) must outlive the registry.
    AddressableAssetLoader(IAssetLoads& loads, const Engine::IClock& clock,
                           const AssetTypeRegistry& types = AssetTypeRegistry::Global());
    AddressableAssetLoader(const AddressableAssetLoader&) = delete;
    AddressableAssetLoader& operator=(const AddressableAssetLoader&) = delete;
    ~AddressableAssetLoader() override;

    // ---- Preloading ----
    // Starts loading one asset; once it has loaded it is registered under `address`. A failed
    // load logs "Error preloading X" and its exception and registers nothing. Throws
    // AssetLoaderError "Asset already loaded: X" when the address is registered.
    template <class T>
    AssetOperation PreloadAssetAsync(const std::string& address) {
        return PreloadAsset(address, types_.Of<T>());
    }
    AssetOperation PreloadAsset(const std::string& address, const std::string& typeName);
    AssetOperation PreloadAsset(const std::string& address, const AssetType& type);

    // Preloads every asset of the kind that carries the label, in catalog order; the handle is
    // the group of their loads. No such asset logs "No assets found for label X" and gives a
    // completed handle that registered nothing.
    template <class T>
    AssetOperation PreloadAssetLabelAsync(const std::string& label) {
        return PreloadAssetLabel(label, types_.Of<T>());
    }
    AssetOperation PreloadAssetLabel(const std::string& label, const std::string& typeName);
    AssetOperation PreloadAssetLabel(const std::string& label, const AssetType& type);

    // ---- Reading ----
    // The asset as a T, or null when it is registered as something else. Throws AssetLoaderError
    // `No asset found with key "X". Use PreloadAssetAsync to preload it.` when not registered.
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& address) const {
        return As<T>(Require(address));
    }
    // False (and `out` null) when not registered; true with `out` null when not a T.
    template <class T>
    bool TryGetAsset(const std::string& address, std::shared_ptr<T>& out) const {
        auto it = assets_.find(address);
        out = it == assets_.end() ? nullptr : As<T>(it->second);
        return it != assets_.end();
    }
    // Every registered address that begins with `prefix`, each as a T (null when not a T).
    template <class T>
    std::map<std::string, std::shared_ptr<T>> GetAllAssets(const std::string& prefix) const {
        std::map<std::string, std::shared_ptr<T>> out;
        for (auto it = assets_.lower_bound(prefix);
             it != assets_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
            out.emplace(it->first, As<T>(it->second));
        return out;
    }
    bool IsLoaded(const std::string& address) const { return assets_.count(address) != 0; }
    // The registered kind's name; throws the missing-asset error when not registered.
    const std::string& TypeNameOf(const std::string& address) const { return Require(address).typeName; }
    std::size_t Count() const { return assets_.size(); }
    std::vector<std::string> Addresses() const;

    // Di::IAssetSource: the asset as exactly `type`; throws AssetLoaderError when it is not
    // registered or is registered as another kind.
    std::shared_ptr<void> GetAsset(std::type_index type, const std::string& address) override;

    // ---- Timing of the boot preload ----
    // Empties the timings and opens the window now.
    void BeginPreloadTiming();
    void EndPreloadTiming() { timingStart_ = -1; }
    // (address, seconds from the window's start to that load's completion), in completion order.
    const std::vector<Timing>& PreloadTimings() const { return timings_; }

    // ---- Letting go ----
    // Releases every load started here and empties the registry. A load still running is
    // released too and registers nothing when it ends.
    void ReleaseAll();
    // Lets go of every registered asset and empties the registry; the loads are kept.
    void Dispose();

    const AssetTypeRegistry& Types() const { return types_; }

private:
    struct Entry {
        std::type_index type;
        std::string typeName;
        std::shared_ptr<void> object;
    };
    const Entry& Require(const std::string& address) const;
    template <class T>
    static std::shared_ptr<T> As(const Entry& e) {
        return e.type == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(e.object) : nullptr;
    }
    void Completed(const AssetOperation& op, const std::string& typeName);

    IAssetLoads& loads_;
    const Engine::IClock& clock_;
    const AssetTypeRegistry& types_;
    std::map<std::string, Entry> assets_;
    std::vector<AssetOperation> preloadOps_;
    double timingStart_ = -1;
    std::vector<Timing> timings_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Framework::Ui
