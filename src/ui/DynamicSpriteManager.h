#pragma once
// Streams the pictures of world sprites (DynamicSpriteRenderer) in and out around the main
// camera: one per process, from the app-wide container, so the renderers of every loaded scene
// register with the same one. Late in each frame it
//   - frees every atlas that has had no renderer for ReleaseLingerSeconds of unscaled time
//     (its sprites are destroyed with it; a renderer switched off keeps a handle that reads
//     destroyed from then on);
//   - when the camera moved or zoomed, a renderer registered, or every ReevaluateEveryFrames
//     frames of a still camera, judges each renderer near or far: near when its box overlaps the
//     camera's view grown by VisibilityMargin on every side;
//   - loads an atlas when its first renderer comes near and hands each near renderer its sprite:
//     at once when the atlas is loaded, animated in when it had to wait.
// It also answers the engine's late-binding requests for the world atlases it streams, with the
// same loaded atlas, and tells the memory report which atlases are loaded.
//
// DescribeState: "registered=3 visible=2 loads=4 releases=3 streams=[WorldCluster_North:2]"
// (a stream still loading ends in "(loading)").
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/IDynamicSpriteAtlases.h"
#include "framework/ui/IAssetLoads.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "ui/AtlasStream.h"
#include "ui/IDynamicSpriteManager.h"

namespace Pebblefen::Ui {

class DynamicSpriteRenderer;

class DynamicSpriteManager final : public IDynamicSpriteManager,
                                   public Core::IDynamicSpriteAtlases,
                                   public Di::ILateTickable,
                                   public std::enable_shared_from_this<DynamicSpriteManager> {
public:
    using Interfaces = Di::Interfaces<IDynamicSpriteManager, Core::IDynamicSpriteAtlases>;
    static constexpr float VisibilityMargin = 2.0f;
    static constexpr int ReevaluateEveryFrames = 5;
    static constexpr double ReleaseLingerSeconds = 2.0;
    static constexpr const char* ShowOverlayPrefKey = "DynamicSpriteOverlay";

    using Deps = Di::Deps<Engine::Runtime, Framework::Ui::IAssetLoads, Di::Optional<Engine::Preferences>,
                          Di::Optional<Engine::Tweener>, Di::Optional<Engine::IRandomSource>>;
    DynamicSpriteManager(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Framework::Ui::IAssetLoads> loads,
                         Di::Optional<Engine::Preferences> preferences = {}, Di::Optional<Engine::Tweener> tweener = {},
                         Di::Optional<Engine::IRandomSource> random = {});
    ~DynamicSpriteManager() override;
    DynamicSpriteManager(const DynamicSpriteManager&) = delete;
    DynamicSpriteManager& operator=(const DynamicSpriteManager&) = delete;

    void Register(DynamicSpriteRenderer* renderer);
    void Unregister(DynamicSpriteRenderer* renderer);

    // The frame's work, late in the frame.
    void LateTick() override;

    bool TryBindAtlasRequest(const std::string& address, AtlasCallback callback) override;
    std::string DescribeState() const override;
    std::vector<LoadedAtlas> LoadedAtlases() const override;

    bool ShowOverlay() const { return showDebugOverlay_; }
    // Stored in the preferences at once.
    void SetShowOverlay(bool show);

    // For the renderers: the tweens, the start jitter, and the missing-map error (once per process).
    Engine::Tweener* GetTweener() const { return tweener_.get(); }
    float StartJitter(float max);
    void ReportMissingAtlasMap();

    std::size_t RegisteredCount() const { return registered_.size(); }
    std::size_t VisibleCount() const { return visible_.size(); }
    int TotalLoads() const { return totalLoads_; }
    int TotalReleases() const { return totalReleases_; }
    bool IsVisible(const DynamicSpriteRenderer* r) const {
        return visible_.count(const_cast<DynamicSpriteRenderer*>(r)) != 0;
    }
    const AtlasStream* Stream(const std::string& address) const;
    // Frames that judged the renderers (for tests and the debug menu).
    std::uint64_t Evaluations() const { return evaluations_; }

private:
    void SweepLingeringStreams();
    bool EnsureCamera();
    void Evaluate(const Engine::Camera& camera);
    void AcquireAtlas(DynamicSpriteRenderer* r);
    void ReleaseAtlas(DynamicSpriteRenderer* r);
    void OnAtlasLoaded(const std::string& address, const Framework::Ui::AssetOperation& handle);
    void AssignSprite(AtlasStream& stream, DynamicSpriteRenderer* r, bool animate);
    void DisposeStream(const std::string& address);
    double Now() const;

    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Framework::Ui::IAssetLoads> loads_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Engine::IRandomSource> random_;

    bool showDebugOverlay_ = true;
    std::vector<DynamicSpriteRenderer*> registered_;
    std::unordered_map<const DynamicSpriteRenderer*, std::size_t> registeredIndex_;
    std::unordered_set<DynamicSpriteRenderer*> visible_;
    std::map<std::string, AtlasStream> atlases_;
    Engine::Ref<Engine::Camera> mainCamera_;
    Engine::Vec2 lastCameraPosition_;
    float lastOrthoSize_ = 0;
    int framesSinceEval_ = 0;
    bool forceReeval_ = false;
    bool everEvaluated_ = false;
    int totalLoads_ = 0;
    int totalReleases_ = 0;
    bool loggedMissingMap_ = false;
    std::uint64_t evaluations_ = 0;
    std::vector<std::string> lingerExpired_;
    // Load completions may arrive after the manager is gone; they check this first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Ui
