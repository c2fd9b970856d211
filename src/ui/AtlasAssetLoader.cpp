/*
 * Finds sprites by name through a mapping to atlases, and loads an atlas when a sprite first needs
 * it. A request passes the sprite cache, then the mapping, then LoadSpriteFromAtlasAsync, which
 * uses a kept atlas, joins a running load or starts one. The three ways meet in Resolve, which
 * looks the sprite up, caches it and answers. Load callbacks capture `this`, so they test alive_
 * before they touch a member. The sprite cache and the optional sprite library are kept in step by
 * Cache and Uncache.
 */
#include "ui/AtlasAssetLoader.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/ui/AssetTypeRegistry.h"
#include "platform/base/Log.h"

namespace Pebblefen::Ui {

using Framework::Ui::AssetOperation;
using Framework::Ui::AssetTypeRegistry;

namespace {

// `address` is the key of atlasCache_ and loadingAtlases_, so references that differ after the
// colon still share one atlas. `innerName` is used just for the lookup inside it.
struct AtlasReference {
    std::string address;
    std::string innerName;
};

// "Atlas/Avatar" names the atlas; "Atlas/Avatar:hat_red" also the sprite's own name inside it.
AtlasReference ParseReference(const std::string& reference, const std::string& spriteName) {
    // For "Atlas/Avatar:hat_red" the colon is at 12, so the address is the first 12 characters and
    // the name starts at 13. Text from a second colon on is dropped: "A:b:c" gives "A" and "b".
    auto colon = reference.find(':');
    if (colon == std::string::npos) return {reference, spriteName};
    auto second = reference.find(':', colon + 1);
    return {reference.substr(0, colon),
            reference.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1)};
}

// Waits `seconds` of game time, then hands the inner load's outcome to `delayed` once it has one.
// A delayed load released meanwhile (the cache was cleared) lets go of the inner one.
Async::Task<void> LandAfter(Async::Scheduler& scheduler, double seconds, AssetOperation inner, AssetOperation delayed) {
    // The inner load is already running during this wait, so the delay is a minimum and is not
    // added on top: with a delay of 500 ms, a 300 ms load lands at about 500 and an 800 ms load at
    // about 800. Both operations are taken by value, because the coroutine outlives the call that
    // starts it.
    co_await scheduler.Delay(seconds);
    inner.OnCompleted([delayed](const AssetOperation& done) {
        if (!delayed.IsValid()) {
            done.Release();
            return;
        }
        // A failure without an exception object is wrapped in a runtime_error, so `delayed` gets
        // an exception either way and the message is kept.
        if (done.Succeeded())
            delayed.Succeed(done.ResultType(), done.Result());
        else
            delayed.Fail(done.Exception() ? done.Exception()
                                          : std::make_exception_ptr(std::runtime_error(done.ErrorMessage())));
    });
}

std::string MessageOf(const AssetOperation& op) {
    std::string message = op.ErrorMessage();
    return message.empty() ? "unknown error" : message;
}

}  // namespace

AtlasAssetLoader::AtlasAssetLoader(std::shared_ptr<Data::CustomizationLayerData> customizationLayerData,
                                   std::shared_ptr<Data::AtlasMappingData> mergeTilesAtlasMapping,
                                   std::shared_ptr<IAssetErrorReports> errorReports,
                                   std::shared_ptr<Framework::Ui::IAssetLoads> loads,
                                   std::shared_ptr<Engine::IClock> clock, Di::Optional<Engine::SpriteLibrary> sprites,
                                   Di::Optional<AtlasLoadSettings> settings, Di::Optional<Async::Scheduler> scheduler)
    : customizationLayerData_(customizationLayerData),
      mergeTilesAtlasMapping_(mergeTilesAtlasMapping),
      errorReports_(std::move(errorReports)),
      loads_(std::move(loads)),
      clock_(std::move(clock)),
      sprites_(sprites.Shared()),
      settings_(settings.Shared()),
      scheduler_(scheduler.Shared()) {
    std::size_t customizationCount = 0, mergeTileCount = 0;
    if (customizationLayerData_) {
        // Customization names go in first so that an equal item name overwrites them below. The
        // logged total is the size of the merged map: 10 and 5 mappings with one name in common
        // give 14. A null asset is logged and the loader carries on with the other one.
        for (const auto& [name, reference] : customizationLayerData_->AtlasMapping) atlasMapping_[name] = reference;
        customizationCount = customizationLayerData_->AtlasMapping.size();
    } else {
        Engine::Log::Error("AtlasAssetLoader: CustomizationLayerData or its AtlasMapping is null!");
    }
    if (mergeTilesAtlasMapping_) {
        for (const auto& [name, reference] : mergeTilesAtlasMapping_->AtlasMapping) atlasMapping_[name] = reference;
        mergeTileCount = mergeTilesAtlasMapping_->AtlasMapping.size();
    } else {
        Engine::Log::Error("AtlasAssetLoader: MergeTilesAtlasMapping or its AtlasMapping is null!");
    }
    Engine::Log::Info("AtlasAssetLoader initialized with " + std::to_string(customizationCount) +
                      " customization mappings and " + std::to_string(mergeTileCount) +
                      " merge tile mappings (total: " + std::to_string(atlasMapping_.size()) + ")");
}

AtlasAssetLoader::~AtlasAssetLoader() {
    // Uncache reads spriteCache_ without changing it, so this loop may run over the map. It takes
    // this loader's sprites back out of the sprite library, which may live longer than the loader.
    for (const auto& [name, sprite] : spriteCache_) Uncache(name);
}

void AtlasAssetLoader::Initialize() { PreloadSprites({PortraitReferenceLayer}, {}); }

long long AtlasAssetLoader::ElapsedMs(double started) const {
    // Rounded down to whole milliseconds: 0.0129 s gives 12.
    return static_cast<long long>(std::floor((clock_->MonotonicSeconds() - started) * 1000.0));
}

void AtlasAssetLoader::LoadSpriteAsync(const std::string& spriteName, SpriteCallback callback) {
    if (spriteName.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    // GetCachedSprite returns null for a destroyed sprite, so such a name goes on to the mapping
    // and is loaded again.
    if (auto cached = GetCachedSprite(spriteName)) {
        if (callback) callback(cached);
        return;
    }
    auto mapped = atlasMapping_.find(spriteName);
    if (mapped != atlasMapping_.end()) {
        LoadSpriteFromAtlasAsync(spriteName, mapped->second, std::move(callback));
        return;
    }
    errorReports_->InvokeError("AtlasAssetLoader: No atlas mapping found for sprite '{spriteName}'",
                               {{"spriteName", spriteName}});
    if (callback) callback(nullptr);
}

void AtlasAssetLoader::LoadSpriteFromAtlasAsync(const std::string& spriteName, const std::string& atlasReference,
                                                SpriteCallback callback) {
    // Counted before anything below can answer, and taken back in `answer`, so the count covers
    // requests that are answered before this method returns.
    ++pendingSpriteLoads_;
    std::weak_ptr<int> alive = alive_;
    // Acts on its first call only: every load answers exactly once.
    auto answered = std::make_shared<bool>(false);
    // Used by the success, failure and exception paths alike. If the loader is gone, the counter
    // is left alone but the caller still gets its callback.
    SpriteCallback answer = [this, alive, answered,
                             callback = std::move(callback)](std::shared_ptr<Engine::Sprite> sprite) {
        // A second call can happen: if the caller's callback throws inside Resolve on the cached
        // path, the catch below calls answer(nullptr). Without this flag the count would drop
        // twice and the callback would run again.
        if (*answered) return;
        *answered = true;
        if (!alive.expired()) --pendingSpriteLoads_;
        if (callback) callback(std::move(sprite));
    };
    const double started = clock_->MonotonicSeconds();
    const AtlasReference ref = ParseReference(atlasReference, spriteName);
    try {
        if (auto cached = atlasCache_.find(ref.address); cached != atlasCache_.end()) {
            Resolve(cached->second, spriteName, ref.innerName, ref.address, Phase::Cached, started, answer);
            return;
        }
        if (auto loading = loadingAtlases_.find(ref.address); loading != loadingAtlases_.end()) {
            // Joins the running load instead of starting another. `started` belongs to this
            // request, so the logged time is its own wait and not the whole length of the load.
            loading->second.OnCompleted([this, alive, spriteName, ref, started, answer](const AssetOperation& op) {
                if (alive.expired()) return answer(nullptr);
                if (!op.Succeeded()) {
                    Engine::Log::Error("AtlasAssetLoader: Failed to load atlas '" + ref.address + "' after waiting " +
                                       std::to_string(ElapsedMs(started)) + "ms: " + MessageOf(op));
                    return answer(nullptr);
                }
                auto atlas = op.ResultAs<SpriteAtlas>();
                // This is the same atlas the starting request stores, so the cache is filled
                // whichever of the two callbacks runs first.
                atlasCache_[ref.address] = atlas;
                Resolve(atlas, spriteName, ref.innerName, ref.address, Phase::InFlight, started, answer);
            });
            return;
        }
        Engine::Log::Info("[AtlasAssetLoader] Starting atlas load for sprite '" + spriteName + "' from '" +
                          ref.address + "'");
        AssetOperation op = StartAtlasLoad(ref.address);
        // The entry is made before the callback is attached. If the callback ran at once and the
        // entry came after it, nothing would erase it, and later requests would join a load that
        // is already over.
        loadingAtlases_[ref.address] = op;
        op.OnCompleted([this, alive, spriteName, ref, started, answer](const AssetOperation& done) {
            if (alive.expired()) return answer(nullptr);
            // Only this load's own entry: after ClearCache a newer load may stand there.
            if (auto it = loadingAtlases_.find(ref.address); it != loadingAtlases_.end() && it->second == done)
                loadingAtlases_.erase(it);
            // By now the entry is gone and no atlas has been cached, so the next request for this
            // address starts a new load.
            if (!done.Succeeded()) {
                Engine::Log::Error("AtlasAssetLoader: Failed to load atlas '" + ref.address + "' in " +
                                   std::to_string(ElapsedMs(started)) + "ms: " + MessageOf(done));
                return answer(nullptr);
            }
            auto atlas = done.ResultAs<SpriteAtlas>();
            atlasCache_[ref.address] = atlas;
            Resolve(atlas, spriteName, ref.innerName, ref.address, Phase::Fresh, started, answer);
        });
    } catch (const std::exception& e) {
        // Covers what is thrown before this method returns, such as by starting the load, and
        // turns it into a null answer.
        Engine::Log::Error("AtlasAssetLoader: Exception loading sprite '" + spriteName + "' from atlas '" +
                           ref.address + "' after " + std::to_string(ElapsedMs(started)) + "ms: " + e.what());
        answer(nullptr);
    }
}

AssetOperation AtlasAssetLoader::StartAtlasLoad(const std::string& address) {
    AssetOperation inner = loads_->Load(address, AssetTypeRegistry::Global().Of<SpriteAtlas>());
    const int delayMs = settings_ ? settings_->DebugLoadDelayMs : 0;
    // Without settings, a positive delay or a scheduler, callers get the real load itself.
    if (delayMs <= 0 || !scheduler_) return inner;
    // Callers hold just this outer operation. If they release it, LandAfter finds it invalid and
    // lets go of the inner load.
    AssetOperation delayed = AssetOperation::Start(address);
    scheduler_->Start(LandAfter(*scheduler_, delayMs / 1000.0, inner, delayed), {}, "AtlasLoadDelay");
    return delayed;
}

// The sprite is looked up by `innerName` but cached under `spriteName`: for the name "hat" and the
// reference "Atlas/Avatar:hat_red", the atlas is asked for "hat_red" and the cache stores "hat".
// `phase` changes the wording of logs and reports, not the result.
void AtlasAssetLoader::Resolve(const std::shared_ptr<SpriteAtlas>& atlas, const std::string& spriteName,
                               const std::string& innerName, const std::string& atlasAddress, Phase phase,
                               double started, const SpriteCallback& answer) {
    // Indexed by the value of Phase, so the order must match the enum: Cached, InFlight, Fresh.
    static constexpr const char* phaseNames[] = {"cached atlas", "in-flight atlas", "freshly loaded atlas"};
    auto sprite = atlas ? atlas->GetSprite(innerName) : nullptr;
    const long long ms = ElapsedMs(started);
    if (!sprite) {
        ReportSpriteMiss(innerName, atlasAddress, phaseNames[static_cast<int>(phase)], ms);
        answer(nullptr);
        return;
    }
    // Cached before the answer goes out, so a callback that asks for the same name again finds it
    // at once.
    Cache(spriteName, sprite);
    const std::string elapsed = std::to_string(ms);
    switch (phase) {
        case Phase::Cached:
            Engine::Log::Info("[AtlasAssetLoader] Resolved sprite '" + spriteName + "' from cached atlas '" +
                              atlasAddress + "' in " + elapsed + "ms");
            break;
        case Phase::InFlight:
            Engine::Log::Info("[AtlasAssetLoader] Resolved sprite '" + spriteName + "' after waiting " + elapsed +
                              "ms for in-flight atlas '" + atlasAddress + "'");
            break;
        case Phase::Fresh:
            Engine::Log::Info("[AtlasAssetLoader] Loaded atlas '" + atlasAddress + "' and resolved sprite '" +
                              spriteName + "' in " + elapsed + "ms");
            break;
    }
    answer(sprite);
}

// Reports the name searched for inside the atlas, which can differ from the one the game asked
// for. The map keys match the placeholders in the text, so change them together.
void AtlasAssetLoader::ReportSpriteMiss(const std::string& innerName, const std::string& atlasAddress,
                                        const char* phase, long long elapsedMs) {
    errorReports_->InvokeError(
        "AtlasAssetLoader: Sprite '{spriteName}' not found in atlas '{atlasName}' ({phase} after {elapsedMs}ms)",
        {{"spriteName", innerName},
         {"atlasName", atlasAddress},
         {"phase", phase},
         {"elapsedMs", std::to_string(elapsedMs)}});
}

void AtlasAssetLoader::Cache(const std::string& spriteName, const std::shared_ptr<Engine::Sprite>& sprite) {
    spriteCache_[spriteName] = sprite;
    if (sprites_) sprites_->Add(spriteName, sprite);
}

void AtlasAssetLoader::Uncache(const std::string& spriteName) {
    if (!sprites_) return;
    // Only what this loader put there.
    auto it = spriteCache_.find(spriteName);
    // Compares the sprite itself and not just the name: if something else has since put another
    // sprite in the library under this name, that one stays. The entry must still be in
    // spriteCache_ at this point.
    if (it != spriteCache_.end() && sprites_->Find(spriteName) == it->second) sprites_->Remove(spriteName);
}

std::shared_ptr<Engine::Sprite> AtlasAssetLoader::GetCachedSprite(const std::string& spriteName) {
    auto it = spriteCache_.find(spriteName);
    if (it == spriteCache_.end()) return nullptr;
    if (!it->second || it->second->IsDestroyed()) {
        // Must come before the erase, because Uncache needs the cache entry to recognise its own
        // sprite in the library.
        Uncache(spriteName);
        spriteCache_.erase(spriteName);
        return nullptr;
    }
    return it->second;
}

bool AtlasAssetLoader::HasSpriteDefinition(const std::string& spriteName) const {
    if (spriteName.empty()) return false;
    // The cache counts too, since LoadSpriteFromAtlasAsync can be called directly with a name that
    // the mapping lacks.
    return atlasMapping_.count(spriteName) != 0 || spriteCache_.count(spriteName) != 0;
}

std::string AtlasAssetLoader::GetMergeTileKey(Data::TileType type, int level) {
    // The result has to equal a name in the mapping asset letter for letter. The level is written
    // without padding, so 3 ends in "_3" and 10 in "_10".
    return Data::ToString(type) + "_" + std::to_string(level);
}

void AtlasAssetLoader::LoadMergeTileSpriteAsync(Data::TileType type, int level, SpriteCallback callback) {
    const std::string key = GetMergeTileKey(type, level);
    // A destroyed sprite is dropped and loaded again rather than handed out: an item would
    // otherwise show nothing, with no placeholder and no report.
    if (auto cached = GetCachedSprite(key)) {
        if (callback) callback(cached);
        return;
    }
    // Takes the same path as LoadSpriteAsync from here, but a miss is reported with the type and
    // level as well as the key.
    auto mapped = atlasMapping_.find(key);
    if (mapped != atlasMapping_.end()) {
        LoadSpriteFromAtlasAsync(key, mapped->second, std::move(callback));
        return;
    }
    errorReports_->InvokeError(
        "AtlasAssetLoader: No atlas mapping found for merge tile '{mergeTileKey}' (Type: {tileType}, Level: {tileLevel})",
        {{"mergeTileKey", key}, {"tileType", Data::ToString(type)}, {"tileLevel", std::to_string(level)}});
    if (callback) callback(nullptr);
}

std::optional<Data::TransformData> AtlasAssetLoader::GetTransformData(const std::string& spriteName) const {
    // An empty name gives nothing and logs nothing; the error below is for names that were really
    // asked for.
    if (spriteName.empty()) return std::nullopt;
    if (customizationLayerData_) {
        if (const auto* data = customizationLayerData_->TransformMapping.Find(spriteName)) return *data;
    }
    Engine::Log::Error("AtlasAssetLoader: No transform data found for sprite '" + spriteName + "'");
    return std::nullopt;
}

void AtlasAssetLoader::PreloadSprites(const std::vector<std::string>& spriteNames,
                                      std::function<void(bool allLoaded)> completion) {
    struct Progress {
        std::size_t waiting = 0;
        bool started = false;  // every load has been started
        bool allLoaded = true;
        std::function<void(bool)> completion;
    };
    auto progress = std::make_shared<Progress>();
    progress->completion = std::move(completion);
    auto finish = [](Progress& p) {
        // Takes the completion out before running it, so it cannot run a second time, even if it
        // causes another call to `finish`.
        if (p.completion) std::exchange(p.completion, nullptr)(p.allLoaded);
    };
    std::vector<std::string> toLoad;
    for (const auto& name : spriteNames)
        if (spriteCache_.count(name) == 0) toLoad.push_back(name);
    // Set to the full number before the first load starts, since a load may answer inside the
    // loop. With two names, if one answers at once, 1 remains and the later answer finishes. If
    // both answer at once, the count is 0 but `started` is still false, so the check after the
    // loop finishes instead. A name listed twice is counted and answered twice.
    progress->waiting = toLoad.size();
    for (const auto& name : toLoad) {
        LoadSpriteAsync(name, [progress, finish](std::shared_ptr<Engine::Sprite> sprite) {
            if (!sprite) progress->allLoaded = false;
            if (--progress->waiting == 0 && progress->started) finish(*progress);
        });
    }
    // Sprites answered during the calls above are counted; the completion runs once, here or later.
    progress->started = true;
    if (progress->waiting == 0) finish(*progress);
}

void AtlasAssetLoader::ClearCache() {
    // Must run before the clear, as Uncache looks each name up in spriteCache_. The name mapping
    // is kept, so sprites can be loaded again afterwards.
    for (const auto& [name, sprite] : spriteCache_) Uncache(name);
    spriteCache_.clear();
    // Taken out first: a released load answers its requests at once, and they look here.
    auto loading = std::move(loadingAtlases_);
    loadingAtlases_.clear();
    for (const auto& [address, op] : loading)
        if (op.IsValid()) op.Release();
    // Comes after the releases, so an atlas stored by a callback during them is dropped too.
    atlasCache_.clear();
    Engine::Log::Info("AtlasAssetLoader: Cache cleared");
}

}  // namespace Pebblefen::Ui
