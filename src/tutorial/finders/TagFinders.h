#pragma once
// The finders of scene objects and places that tutorials look up by name: the tutorial tag
// registry's object of a tag (an error naming the tag when there is none, unless a missing
// object is allowed), its position (and its screen point, for an element of the interface), its
// sprite renderer, a component on it accepted by a predicate, and the engine's own tags; and the
// fixed places (a point given, the origin). Nothing is kept from one call to the next: a target
// registered later is found by a later call.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/base/TypeName.h"
#include "platform/engine/GameObject.h"
#include "tutorial/engine/ObjectFinder.h"
#include "tutorial/engine/PositionFinder.h"

namespace Engine {
class Runtime;
class SpriteRenderer;
}  // namespace Engine
namespace Pebblefen::Tasks {
class ITaggedObjects;
}

namespace Pebblefen::Tutorial {

// A finder that looks its target up by tutorial tag, and says which (for checks of content).
class ITagFinder {
public:
    virtual ~ITagFinder() = default;
    virtual const std::string& SearchedTag() const = 0;
};

// A finder's failure: the target it must find is not there.
class FinderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TutorialTagObjectFinder final : public ObjectFinder, public ITagFinder {
public:
    static constexpr const char* NotFound = "Could not find object with TutorialTag ";
    TutorialTagObjectFinder(std::shared_ptr<Tasks::ITaggedObjects> tags, std::string tag, bool allowNull = false,
                            std::string objectName = {})
        : Tag(std::move(tag)), AllowNull(allowNull), ObjectName(std::move(objectName)), tags_(std::move(tags)) {}
    Engine::GameObject* GetObject() override;
    std::string Tag;
    const std::string& SearchedTag() const override { return Tag; }
    bool AllowNull;
    std::string ObjectName;  // kept; the lookup is by tag alone

private:
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
};

class EngineTagObjectFinder final : public ObjectFinder {
public:
    EngineTagObjectFinder(std::shared_ptr<Engine::Runtime> runtime, std::string tag)
        : Tag(std::move(tag)), runtime_(std::move(runtime)) {}
    Engine::GameObject* GetObject() override;
    std::string Tag;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
};

// The tagged object when it has a T that the predicate accepts; nothing when it rejects it.
template <class T>
class ViewObjectPredicateFinder final : public ObjectFinder, public ITagFinder {
public:
    ViewObjectPredicateFinder(std::shared_ptr<Tasks::ITaggedObjects> tags, std::string tag,
                              std::function<bool(T&)> predicate)
        : Tag(std::move(tag)), tags_(std::move(tags)), predicate_(std::move(predicate)) {}
    Engine::GameObject* GetObject() override;
    std::string Tag;
    const std::string& SearchedTag() const override { return Tag; }

private:
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
    std::function<bool(T&)> predicate_;
};

class TutorialTagPositionFinder final : public PositionFinder, public ITagFinder {
public:
    TutorialTagPositionFinder(std::shared_ptr<Tasks::ITaggedObjects> tags, std::string tag)
        : Tag(std::move(tag)), tags_(std::move(tags)) {}
    // A world object's world position; an element of the interface answers its screen point
    // (pixels from the top-left), which is where the tutorial's hand stands.
    Data::Float3 GetPosition() override;
    // An element of the interface's screen point; none for a world object.
    std::optional<Data::Float2> GetScreenPosition(Data::Float3 worldPosition) override;
    std::string Tag;
    const std::string& SearchedTag() const override { return Tag; }

private:
    Engine::GameObject& Target() const;
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
};

class EngineTagPositionFinder final : public PositionFinder {
public:
    EngineTagPositionFinder(std::shared_ptr<Engine::Runtime> runtime, std::string tag)
        : Tag(std::move(tag)), runtime_(std::move(runtime)) {}
    Data::Float3 GetPosition() override;
    std::string Tag;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
};

class ScreenPositionFinder final : public PositionFinder {
public:
    ScreenPositionFinder(float x, float y) : x_(x), y_(y) {}
    Data::Float3 GetPosition() override { return {x_, y_, 0}; }

private:
    float x_, y_;
};

class ResetPositionFinder final : public PositionFinder {
public:
    Data::Float3 GetPosition() override { return {0, 0, 0}; }
};

// The first claimable sticker of the open sticker book (the object tagged "StickerBookView",
// active, whose view tells it): its screen point. The origin, with no screen point, while the
// book is closed or has no sticker to claim.
class ClaimableStickerPositionFinder final : public PositionFinder {
public:
    static constexpr const char* BookTag = "StickerBookView";
    explicit ClaimableStickerPositionFinder(std::shared_ptr<Tasks::ITaggedObjects> tags) : tags_(std::move(tags)) {}
    Data::Float3 GetPosition() override;
    std::optional<Data::Float2> GetScreenPosition(Data::Float3 worldPosition) override;

private:
    std::optional<Engine::Vec2> Find() const;
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
};

// The sprite renderer on the tagged object.
class TutorialTagSpriteRendererFinder final : public ITagFinder {
public:
    static constexpr const char* NoRenderer = "Could not find sprite renderer on object with TutorialTag ";
    TutorialTagSpriteRendererFinder(std::shared_ptr<Tasks::ITaggedObjects> tags, std::string tag)
        : Tag(std::move(tag)), tags_(std::move(tags)) {}
    Engine::SpriteRenderer& GetSpriteRenderer();
    std::string Tag;
    const std::string& SearchedTag() const override { return Tag; }

private:
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
};

// The tagged object of a lookup that must find one.
Engine::GameObject& FindTaggedOrThrow(const Tasks::ITaggedObjects* tags, const std::string& tag,
                                      const char* message = TutorialTagObjectFinder::NotFound);

template <class T>
Engine::GameObject* ViewObjectPredicateFinder<T>::GetObject() {
    auto& object = FindTaggedOrThrow(tags_.get(), Tag, "No object found with tutorial tag: ");
    T* component = object.GetComponent<T>();
    if (!component) throw FinderError("Could not find component: " + Engine::TypeName<T>());
    return predicate_ && !predicate_(*component) ? nullptr : &object;
}

}  // namespace Pebblefen::Tutorial
