#pragma once
// A world sprite whose picture streams in: it starts without a picture and only names what it
// shows, a stream id (which world atlas, through the game data's atlas map) and the sprite's name
// inside that atlas. While it is on, the world-sprite manager gives it its sprite when it comes
// near the camera's view and takes it away when it leaves. A sprite that had to wait for its
// atlas fades in (and drops in, when the settings ask for it); one whose atlas is at hand shows
// at once.
//
//   - {name: Tree1, components: [{type: SpriteRenderer, sortingOrder: 10},
//        {type: DynamicSpriteRenderer, StreamId: GameHub/Props, SpriteName: Tree, CullBoundsSize: [2, 2]}]}
//
// The box that decides "near" is CullBoundsSize local units, centred CullBoundsOffset from the
// object. A picture set on the sprite renderer in the scene file never shows.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "ui/DynamicSpriteAtlasMap.h"

namespace Engine {
class SpriteRenderer;
}  // namespace Engine

namespace Pebblefen::Ui {

class DynamicSpriteManager;

class DynamicSpriteRenderer : public Engine::Component {
public:
    std::string StreamId;
    std::string SpriteName;
    Engine::Vec2 CullBoundsSize{1, 1};
    Engine::Vec2 CullBoundsOffset{0, 0};
    bool Verbose = false;

    ~DynamicSpriteRenderer() override;

    void Construct(std::shared_ptr<DynamicSpriteManager> manager, Di::Optional<DynamicSpriteAtlasMap> atlasMap,
                   Di::Optional<DynamicSpriteAnimationSettings> settings);

    void OnEnable() override;
    void OnDisable() override;

    const std::string& Id() const { return StreamId; }
    const std::string& Sprite() const { return SpriteName; }
    const std::string& Atlas() const { return resolvedAtlas_; }
    bool VerboseLogging() const { return Verbose; }
    bool HasStreamData() const { return !SpriteName.empty() && !resolvedAtlas_.empty(); }

    // The atlas of the stream id, from the game data's map.
    void ResolveAtlas();
    void ApplyStreamedSprite(const std::shared_ptr<Engine::Sprite>& sprite, bool animate);
    void ClearStreamedSprite();
    void PlayStreamInAnimation(bool drop, bool fade, const DynamicSpriteAnimationSettings& s);
    // Stops the drop and the fade, back at the rest position and alpha.
    void CancelStreamInAnimation();
    void SetRendererAlpha(float alpha);
    // The box in world units (x, y the lower-left corner).
    Engine::Rect GetWorldCullBounds() const;

    // The drop-in and fade-in in use: the game data's, else the defaults.
    const DynamicSpriteAnimationSettings& Settings() const;
    Engine::SpriteRenderer* Renderer() const;

private:
    void Enable();
    void CaptureRest();

    std::weak_ptr<DynamicSpriteManager> manager_;
    std::shared_ptr<DynamicSpriteAtlasMap> atlasMap_;
    std::shared_ptr<DynamicSpriteAnimationSettings> settings_;
    bool constructed_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer_;
    Engine::Vec2 restLocalPosition_;
    float restAlpha_ = 1;
    bool restCaptured_ = false;
    Engine::Tween moveTween_, fadeTween_;
    std::string resolvedAtlas_;
};

}  // namespace Pebblefen::Ui
