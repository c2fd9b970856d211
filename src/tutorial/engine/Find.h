#pragma once
// The finder factories the tutorial definitions call (find->ObjectByTutorialTag("..."), ...), and
// the container that gives their products the services they read. The runner stores the game
// scene's container here when it starts, before any definition builds its steps; a factory
// whose product reads a service fails without it. Every call makes a new finder.
// One instance per game scene, owned by its container.
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "data/TileType.h"
#include "tutorial/finders/FocusFinders.h"
#include "tutorial/finders/TagFinders.h"

namespace Di {
class Container;
}

namespace Pebblefen::Tutorial {

class ObjectFinder;
class OrderItemPositionFinder;
class PositionFinder;
class TutorialTagSpriteRendererFinder;

class Find {
public:
    void Store(Di::Container& container) { container_ = &container; }
    bool HasContainer() const { return container_ != nullptr; }
    Di::Container& Container() const {
        if (!container_) throw std::logic_error("Find: the tutorial runner has not stored its container yet");
        return *container_;
    }

    // ---- Factories ----
    std::shared_ptr<ObjectFinder> ObjectByTutorialTag(const std::string& tag, bool allowNull = false) const;
    // The name is kept with the finder; the lookup is by tag alone.
    std::shared_ptr<ObjectFinder> ObjectByTutorialTag(const std::string& tag, const std::string& objectName) const;
    // A quoted name is a name, not the allow-missing flag.
    std::shared_ptr<ObjectFinder> ObjectByTutorialTag(const std::string& tag, const char* objectName) const {
        return ObjectByTutorialTag(tag, std::string(objectName));
    }
    std::shared_ptr<ObjectFinder> ObjectByEngineTag(const std::string& tag) const;
    template <class T>
    std::shared_ptr<ObjectFinder> View(const std::string& tutorialTag, std::function<bool(T&)> predicate) const {
        Named(tutorialTag);
        return std::make_shared<ViewObjectPredicateFinder<T>>(Tags(), tutorialTag, std::move(predicate));
    }
    std::shared_ptr<PositionFinder> PosByTutorialTag(const std::string& tag) const;
    std::shared_ptr<PositionFinder> PosByEngineTag(const std::string& tag) const;
    std::shared_ptr<PositionFinder> TaskButtonPos(const std::string& taskId) const;
    std::shared_ptr<PositionFinder> ScreenPos(float x, float y) const;
    std::shared_ptr<PositionFinder> ResetPosition() const;
    std::shared_ptr<PositionFinder> TileByType(Data::TileType type, int level) const;
    std::shared_ptr<OrderItemPositionFinder> OrderItem(const std::string& orderId) const;
    // The first claimable sticker of the open sticker book; the origin while none shows.
    std::shared_ptr<PositionFinder> ClaimableStickerPosition() const;
    std::shared_ptr<TutorialTagSpriteRendererFinder> RendererByTutorialTag(const std::string& tag) const;
    // The task camera's targets: the marker of an offered island task, a focusable component T
    // on the tagged object.
    std::shared_ptr<IFocusFinder> FocusByTaskId(const std::string& taskId) const;
    template <class T>
    std::shared_ptr<IFocusFinder> FocusByTutorialTag(const std::string& tag) const {
        Container();  // the target is looked up in the running game: only once the runner has started
        return std::make_shared<TutorialTagFocusFinder<T>>(std::make_shared<TutorialTagObjectFinder>(Tags(), tag));
    }

    // Every tutorial tag a factory was asked for so far (the live definitions' tags once the
    // runner has built them), which the content must give some object.
    const std::set<std::string>& NamedTags() const { return namedTags_; }

private:
    std::shared_ptr<Tasks::ITaggedObjects> Tags() const;
    void Named(const std::string& tag) const { namedTags_.insert(tag); }
    Di::Container* container_ = nullptr;
    mutable std::set<std::string> namedTags_;
};

}  // namespace Pebblefen::Tutorial
