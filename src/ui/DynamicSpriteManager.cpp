/*
 * Keeps the set of near renderers and the atlas streams that serve them. LateTick first frees
 * streams idle long enough, then lets Evaluate compare the renderers with the camera view; a
 * change from far to near or back goes to AcquireAtlas or ReleaseAtlas. A load ends in
 * OnAtlasLoaded, which answers queued bind requests before it hands out sprites. The maps hold raw
 * renderer pointers, so a renderer must unregister before it dies. Loading, binding and releasing
 * can call back into this class, which is why several methods copy or move data out of a stream
 * first.
 */
#include "ui/DynamicSpriteManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Extensions.h"
#include "framework/ui/AssetTypeRegistry.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "ui/DynamicSpriteRenderer.h"

namespace Pebblefen::Ui {

using Framework::Ui::AssetOperation;
using Framework::Ui::SpriteAtlas;

namespace {

bool ApproximatelyEqual(float a, float b) {
    // The tolerance is relative: for two sizes near 5 it is about 0.000005. The tiny floor lets
    // two zeros compare equal, since the test below is strict.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

// Touching counts as overlapping.
bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
    // A box without width or height still overlaps when its point lies inside the other box or on
    // its edge.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

DynamicSpriteManager::DynamicSpriteManager(std::shared_ptr<Engine::Runtime> runtime,
                                           std::shared_ptr<Framework::Ui::IAssetLoads> loads,
                                           Di::Optional<Engine::Preferences> preferences,
                                           Di::Optional<Engine::Tweener> tweener,
                                           Di::Optional<Engine::IRandomSource> random)
    : runtime_(std::move(runtime)),
      loads_(std::move(loads)),
      preferences_(preferences.Shared()),
      tweener_(tweener.Shared()),
      random_(random.Shared()) {
    // A preference not stored yet reads as 1, so the overlay starts switched on.
    if (preferences_) showDebugOverlay_ = preferences_->GetInt(ShowOverlayPrefKey, 1) != 0;
}

DynamicSpriteManager::~DynamicSpriteManager() {
    // A load released while running still completes (failed): it must find nothing to do.
    alive_.reset();
    // The streams move to a local map first, so a call back into this object during the loop finds
    // atlases_ empty.
    auto streams = std::move(atlases_);
    for (auto& [address, stream] : streams) {
        // Sprites go before the handle of the atlas they came from, the same order as in
        // DisposeStream.
        for (auto& [name, sprite] : stream.SpriteCopies)
            if (sprite) sprite->Destroy();
        if (stream.Handle.IsValid()) stream.Handle.Release();
    }
}

void DynamicSpriteManager::SetShowOverlay(bool show) {
    showDebugOverlay_ = show;
    // Without preferences the choice lasts only as long as this object.
    if (!preferences_) return;
    preferences_->SetInt(ShowOverlayPrefKey, show ? 1 : 0);
    preferences_->Save();
}

float DynamicSpriteManager::StartJitter(float max) {
    // A limit of zero or less gives no delay and draws nothing from the random source.
    if (max <= 0) return 0;
    return random_ ? random_->RangeInclusive(0, max) : 0;
}

void DynamicSpriteManager::ReportMissingAtlasMap() {
    if (std::exchange(loggedMissingMap_, true)) return;
    Engine::Log::Error(
        "[DynamicSpriteRenderer] DynamicSpriteAtlasMap unavailable (GameData not loaded or reference unset) — "
        "dynamic sprites will not stream.");
}

void DynamicSpriteManager::Register(DynamicSpriteRenderer* r) {
    // A second registration is ignored. The rule kept here is that
    // registered_[registeredIndex_[r]] is r; Unregister depends on it.
    if (!r || registeredIndex_.count(r)) return;
    registeredIndex_[r] = registered_.size();
    registered_.push_back(r);
    // With a still camera the newcomer could otherwise wait several frames to be judged.
    forceReeval_ = true;
}

void DynamicSpriteManager::Unregister(DynamicSpriteRenderer* r) {
    auto it = r ? registeredIndex_.find(r) : registeredIndex_.end();
    if (it == registeredIndex_.end()) return;
    const std::size_t slot = it->second;
    // The last entry fills the gap, so removal needs no search or shifting: taking A out of [A, B,
    // C] leaves [C, B] with C at slot 0. When r is itself the last entry it is written over
    // itself, so its index entry must be erased last.
    DynamicSpriteRenderer* last = registered_.back();
    registered_[slot] = last;
    registeredIndex_[last] = slot;
    registered_.pop_back();
    registeredIndex_.erase(r);
    // ReleaseAtlas finds the stream through r->Atlas(), so the renderer must still hold the
    // address it acquired with. That also holds when its destructor calls this, as its members are
    // still alive then.
    if (visible_.erase(r)) ReleaseAtlas(r);
}

double DynamicSpriteManager::Now() const { return runtime_->GetTime().unscaledTime; }

void DynamicSpriteManager::LateTick() {
    // Runs before the early return, so idle atlases are freed even with no renderer registered or
    // no camera.
    SweepLingeringStreams();
    if (registered_.empty() || !EnsureCamera()) return;
    Engine::Camera& camera = *mainCamera_.Get();
    const Engine::Vec2 position = camera.Position();
    const float size = camera.orthographicSize;
    // Measured from the position last judged, not from the last frame, so a slow drift adds up
    // until it counts as movement.
    const Engine::Vec2 moved = position - lastCameraPosition_;
    // Compares squared lengths; the limit is a move of about 0.00001 units.
    const bool unmoved = moved.x * moved.x + moved.y * moved.y < 9.9999994e-11f;
    if (unmoved && everEvaluated_) {
        ++framesSinceEval_;
        // With a limit of 5, four still frames return here and the fifth judges again. That
        // catches renderers that moved while the camera stood still.
        if (ApproximatelyEqual(size, lastOrthoSize_) && !forceReeval_ && framesSinceEval_ < ReevaluateEveryFrames)
            return;
    }
    Evaluate(camera);
}

bool DynamicSpriteManager::EnsureCamera() {
    // The reference turns false once the camera is destroyed, and the tag is then looked up again.
    if (mainCamera_) return true;
    Engine::GameObject* tagged = runtime_->Scenes().FindWithTag("MainCamera");
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) return false;
    mainCamera_ = camera->SelfRef<Engine::Camera>();
    return true;
}

void DynamicSpriteManager::Evaluate(const Engine::Camera& camera) {
    framesSinceEval_ = 0;
    forceReeval_ = false;
    everEvaluated_ = true;
    ++evaluations_;
    lastCameraPosition_ = camera.Position();
    lastOrthoSize_ = camera.orthographicSize;
    Engine::Rect view = Core::Extensions::OrthographicBounds(camera);
    // A view from x = -10 with width 20 becomes x = -12 with width 24: the corner moves by one
    // margin, the size grows by two.
    view = {view.x - VisibilityMargin, view.y - VisibilityMargin, view.w + 2 * VisibilityMargin,
            view.h + 2 * VisibilityMargin};
    // Acquiring or releasing never changes the list, so indices stay valid.
    for (std::size_t i = 0; i < registered_.size(); ++i) {
        DynamicSpriteRenderer* r = registered_[i];
        if (!r || r->IsDestroyed() || !r->Owner()) continue;
        const bool near = Overlaps(r->GetWorldCullBounds(), view);
        // Only a change of side acts, so a renderer that stays near does not acquire its atlas
        // again.
        const bool wasNear = visible_.count(r) != 0;
        if (near && !wasNear) {
            visible_.insert(r);
            AcquireAtlas(r);
        } else if (!near && wasNear) {
            visible_.erase(r);
            r->ClearStreamedSprite();
            ReleaseAtlas(r);
        }
    }
}

void DynamicSpriteManager::AcquireAtlas(DynamicSpriteRenderer* r) {
    const std::string& address = r->Atlas();
    if (address.empty()) return;
    if (auto it = atlases_.find(address); it != atlases_.end()) {
        AtlasStream& stream = it->second;
        stream.Renderers.insert(r);
        // Ends the idle time: a renderer that returns 1.5 seconds after the last one left finds
        // the atlas still there.
        stream.IdleSince = -1;
        // Nothing had to wait, so no animation. If the load still runs, OnAtlasLoaded serves this
        // renderer with the others.
        if (stream.Loaded) AssignSprite(stream, r, false);
        return;
    }
    // The entry must exist, with its handle stored, before OnCompleted is attached: OnAtlasLoaded
    // looks up the address and compares handles. The address is copied into the callback because
    // the renderer may be gone by then.
    AtlasStream& stream = atlases_[address];
    stream.Address = address;
    stream.Renderers.insert(r);
    ++totalLoads_;
    stream.Handle = loads_->Load(address, Framework::Ui::AssetTypeRegistry::Global().Of<SpriteAtlas>());
    Engine::Log::Info("[DynamicSpriteManager] Loading atlas '" + address + "': " + DescribeState());
    std::weak_ptr<int> alive = alive_;
    stream.Handle.OnCompleted([this, alive, address](const AssetOperation& done) {
        if (alive.expired()) return;
        OnAtlasLoaded(address, done);
    });
}

void DynamicSpriteManager::ReleaseAtlas(DynamicSpriteRenderer* r) {
    const std::string& address = r->Atlas();
    if (address.empty()) return;
    auto it = atlases_.find(address);
    if (it == atlases_.end()) return;
    it->second.Renderers.erase(r);
    // Only starts the idle clock; the sweep does the freeing.
    if (it->second.Renderers.empty()) it->second.IdleSince = Now();
}

void DynamicSpriteManager::OnAtlasLoaded(const std::string& address, const AssetOperation& handle) {
    auto it = atlases_.find(address);
    // A stream disposed meanwhile (or a load of an earlier stream of the same address).
    if (it == atlases_.end() || !(it->second.Handle == handle)) {
        // This result belongs to no current stream, so only its handle is given back.
        if (handle.IsValid()) handle.Release();
        return;
    }
    AtlasStream& stream = it->second;
    auto atlas = handle.Succeeded() ? handle.ResultAs<SpriteAtlas>() : nullptr;
    if (!atlas) {
        Engine::Log::Error("[DynamicSpriteManager] Failed to load atlas '" + address +
                           "': " + (handle.Failed() ? handle.ErrorMessage() : std::string("not a sprite atlas")));
        // Erasing the entry destroys its handle, so a copy is kept for the release.
        AssetOperation h = stream.Handle;
        atlases_.erase(it);
        if (h.IsValid()) h.Release();
        return;
    }
    // Set before the callbacks run, so a bind request made from inside one is answered at once
    // instead of queued.
    stream.Loaded = true;
    stream.Atlas = atlas;
    Engine::Log::Info("[DynamicSpriteManager] Loaded atlas '" + address + "' for " +
                      std::to_string(stream.Renderers.size()) + " renderer(s)");
    auto binds = std::move(stream.PendingBinds);
    stream.PendingBinds.clear();
    for (auto& bind : binds)
        if (bind) bind(atlas);
    // A callback may have changed the streams; look the stream up again.
    it = atlases_.find(address);
    if (it == atlases_.end()) return;
    // All renderers left during the load. The idle time restarts now: left at 10 s, loaded at 13
    // s, freed from 15 s on.
    if (it->second.Renderers.empty()) {
        it->second.IdleSince = Now();
        return;
    }
    // Works on a copy, so a change to the set while sprites are applied cannot break the loop.
    const std::vector<DynamicSpriteRenderer*> renderers(it->second.Renderers.begin(), it->second.Renderers.end());
    for (auto* r : renderers) AssignSprite(it->second, r, true);
}

void DynamicSpriteManager::AssignSprite(AtlasStream& stream, DynamicSpriteRenderer* r, bool animate) {
    if (!r) return;
    const std::string& name = r->Sprite();
    auto copy = stream.SpriteCopies.find(name);
    // Each name is asked for once per stream, and renderers with the same name share the result. A
    // missing sprite is remembered as null.
    if (copy == stream.SpriteCopies.end())
        copy = stream.SpriteCopies.emplace(name, stream.Atlas ? stream.Atlas->GetSprite(name) : nullptr).first;
    if (copy->second) {
        r->ApplyStreamedSprite(copy->second, animate);
    } else if (r->VerboseLogging()) {
        Engine::Log::Warning("[DynamicSpriteManager] Sprite '" + name + "' not found in atlas '" + stream.Address +
                             "'.");
    }
}

void DynamicSpriteManager::SweepLingeringStreams() {
    lingerExpired_.clear();
    const double now = Now();
    // Addresses are collected first because DisposeStream erases from this map. A running load is
    // left alone, and an IdleSince of -1 means in use.
    for (const auto& [address, stream] : atlases_)
        if (stream.Loaded && stream.Renderers.empty() && stream.IdleSince >= 0 &&
            now - stream.IdleSince >= ReleaseLingerSeconds)
            lingerExpired_.push_back(address);
    for (const auto& address : lingerExpired_) DisposeStream(address);
}

void DynamicSpriteManager::DisposeStream(const std::string& address) {
    auto it = atlases_.find(address);
    if (it == atlases_.end()) return;
    for (auto& [name, sprite] : it->second.SpriteCopies)
        if (sprite) sprite->Destroy();
    it->second.SpriteCopies.clear();
    // The entry is gone before the handle is released, so a callback from the release finds no
    // stream. The address is still used after the erase and so must not refer to the map's own
    // key.
    AssetOperation handle = it->second.Handle;
    atlases_.erase(it);
    if (handle.IsValid()) handle.Release();
    ++totalReleases_;
    Engine::Log::Info("[DynamicSpriteManager] Released atlas '" + address + "': " + DescribeState());
}

bool DynamicSpriteManager::TryBindAtlasRequest(const std::string& address, AtlasCallback callback) {
    auto it = atlases_.find(address);
    // False tells the caller that no stream here covers the address.
    if (it == atlases_.end()) return false;
    AtlasStream& stream = it->second;
    // A request restarts the idle time: idle since 10 s and asked at 11.5 s, the atlas stays until
    // 13.5 s.
    if (stream.Renderers.empty() && stream.IdleSince >= 0) stream.IdleSince = Now();
    if (stream.Loaded && stream.Atlas) {
        // Runs inside this call; a request for an atlas still loading waits for OnAtlasLoaded.
        if (callback) callback(stream.Atlas);
    } else {
        stream.PendingBinds.push_back(std::move(callback));
    }
    return true;
}

std::string DynamicSpriteManager::DescribeState() const {
    std::string out = "registered=" + std::to_string(registered_.size()) +
                      " visible=" + std::to_string(visible_.size()) + " loads=" + std::to_string(totalLoads_) +
                      " releases=" + std::to_string(totalReleases_) + " streams=[";
    bool first = true;
    for (const auto& [address, stream] : atlases_) {
        if (!std::exchange(first, false)) out += ", ";
        out += address + ":" + std::to_string(stream.Renderers.size()) + (stream.Loaded ? "" : "(loading)");
    }
    return out + "]";
}

std::vector<Core::IDynamicSpriteAtlases::LoadedAtlas> DynamicSpriteManager::LoadedAtlases() const {
    std::vector<LoadedAtlas> out;
    for (const auto& [address, stream] : atlases_)
        if (stream.Loaded && stream.Atlas) out.emplace_back(address, stream.Atlas);
    return out;
}

const AtlasStream* DynamicSpriteManager::Stream(const std::string& address) const {
    auto it = atlases_.find(address);
    // The pointer holds until this stream is erased; adding other streams does not move it.
    return it == atlases_.end() ? nullptr : &it->second;
}

}  // namespace Pebblefen::Ui
