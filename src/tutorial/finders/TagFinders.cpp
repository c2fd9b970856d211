/*
 * Resolves tags to scene objects, positions and sprite renderers through the tutorial tag registry
 * or the engine's scene manager. FindTaggedOrThrow gives the position and renderer finders one
 * shared failure, a FinderError that carries the tag, while the sticker finder and the engine-tag
 * object finder report absence quietly. Positions come back with z 0, and for canvas elements they
 * hold screen coordinates instead of world ones.
 */
#include "tutorial/finders/TagFinders.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/ITaggedObjects.h"
#include "tutorial/triggers/IFeatureFacts.h"
#include "ui/CanvasSpace.h"

namespace Pebblefen::Tutorial {

// A null registry ends in the same error as an unknown tag. The tag is appended directly to
// `message`, so the text must bring its own trailing space.
Engine::GameObject& FindTaggedOrThrow(const Tasks::ITaggedObjects* tags, const std::string& tag, const char* message) {
    Engine::GameObject* object = tags ? tags->FindWithTag(tag) : nullptr;
    if (!object) throw FinderError(message + tag);
    return *object;
}

Engine::GameObject* TutorialTagObjectFinder::GetObject() {
    Engine::GameObject* object = tags_ ? tags_->FindWithTag(Tag) : nullptr;
    if (!object && !AllowNull) throw FinderError(NotFound + Tag);
    return object;
}

Engine::GameObject* EngineTagObjectFinder::GetObject() {
    return runtime_ ? runtime_->Scenes().FindWithTag(Tag, false) : nullptr;
}

Engine::GameObject& TutorialTagPositionFinder::Target() const { return FindTaggedOrThrow(tags_.get(), Tag); }

// A canvas element without a screen point falls through to its world position.
Data::Float3 TutorialTagPositionFinder::GetPosition() {
    auto& target = Target();
    if (Engine::RootCanvasOf(target))
        if (auto screen = Ui::CanvasSpace::GetScreenPoint(target)) return {screen->x, screen->y, 0};
    const auto p = Engine::WorldPositionOf(target);
    return {p.x, p.y, 0};
}

// The argument is ignored and the target looked up again, so a missing tag throws here too;
// nullopt means the object exists but has no screen point.
std::optional<Data::Float2> TutorialTagPositionFinder::GetScreenPosition(Data::Float3) {
    auto& target = Target();
    if (!Engine::RootCanvasOf(target)) return std::nullopt;
    auto screen = Ui::CanvasSpace::GetScreenPoint(target);
    if (!screen) return std::nullopt;
    return Data::Float2{screen->x, screen->y};
}

std::optional<Engine::Vec2> ClaimableStickerPositionFinder::Find() const {
    auto* book = tags_ ? tags_->FindWithTag(BookTag) : nullptr;
    if (!book || !book->ActiveInHierarchy()) return std::nullopt;
    auto* view = book->GetComponent<IClaimableStickers>();
    return view ? view->FirstClaimableStickerScreenPoint() : std::nullopt;
}

// The origin stands for "no sticker" here, so a caller that must tell the two apart needs
// GetScreenPosition.
Data::Float3 ClaimableStickerPositionFinder::GetPosition() {
    const auto at = Find();
    return at ? Data::Float3{at->x, at->y, 0} : Data::Float3{0, 0, 0};
}

std::optional<Data::Float2> ClaimableStickerPositionFinder::GetScreenPosition(Data::Float3) {
    const auto at = Find();
    if (!at) return std::nullopt;
    return Data::Float2{at->x, at->y};
}

Data::Float3 EngineTagPositionFinder::GetPosition() {
    Engine::GameObject* object = runtime_ ? runtime_->Scenes().FindWithTag(Tag, false) : nullptr;
    if (!object) throw FinderError("No object with tag " + Tag + " found");
    const auto p = Engine::WorldPositionOf(*object);
    return {p.x, p.y, 0};
}

Engine::SpriteRenderer& TutorialTagSpriteRendererFinder::GetSpriteRenderer() {
    auto& object = FindTaggedOrThrow(tags_.get(), Tag);
    auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
    if (!renderer) throw FinderError(NoRenderer + Tag);
    return *renderer;
}

}  // namespace Pebblefen::Tutorial
