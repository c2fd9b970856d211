/*
 * Makes the finders that steps use to locate objects, positions and focus targets, giving each the
 * services and keys it will search with. The factories here that work by tutorial tag first record
 * it with Named, then reach the container through Tags, so NamedTags grows as definitions are
 * built. Nothing is looked up in the scene at this point, so a wrong tag or id does not show here.
 */
#include "tutorial/engine/Find.h"

#include "data/records/OrderState.h"
#include "framework/data/ISaveManager.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "tasks/ITaggedObjects.h"
#include "tasks/ITaskRegistry.h"
#include "tutorial/finders/BoardFinders.h"
#include "tutorial/finders/ITutorialBoard.h"
#include "tutorial/finders/TaskButtonPosFinder.h"

namespace Pebblefen::Tutorial {

std::shared_ptr<Tasks::ITaggedObjects> Find::Tags() const { return Container().TryResolve<Tasks::ITaggedObjects>(); }

std::shared_ptr<ObjectFinder> Find::ObjectByTutorialTag(const std::string& tag, bool allowNull) const {
    // Recorded before Tags() can throw, so the tag stays in the set even when no finder is made.
    Named(tag);
    return std::make_shared<TutorialTagObjectFinder>(Tags(), tag, allowNull);
}

// A string literal converts to bool ahead of std::string, so without the header's const char*
// overload a call such as ("dock", "Map") would pick the allowNull version with true. That
// overload builds the string and ends up here, where allowNull is fixed to false.
std::shared_ptr<ObjectFinder> Find::ObjectByTutorialTag(const std::string& tag, const std::string& objectName) const {
    Named(tag);
    return std::make_shared<TutorialTagObjectFinder>(Tags(), tag, false, objectName);
}

std::shared_ptr<ObjectFinder> Find::ObjectByEngineTag(const std::string& tag) const {
    // Engine tags are not passed to Named, so NamedTags does not list them; the same goes for
    // PosByEngineTag.
    return std::make_shared<EngineTagObjectFinder>(Container().TryResolve<Engine::Runtime>(), tag);
}

std::shared_ptr<PositionFinder> Find::PosByTutorialTag(const std::string& tag) const {
    Named(tag);
    return std::make_shared<TutorialTagPositionFinder>(Tags(), tag);
}

std::shared_ptr<PositionFinder> Find::PosByEngineTag(const std::string& tag) const {
    return std::make_shared<EngineTagPositionFinder>(Container().TryResolve<Engine::Runtime>(), tag);
}

std::shared_ptr<PositionFinder> Find::TaskButtonPos(const std::string& taskId) const {
    return std::make_shared<TaskButtonPosFinder>(Container().TryResolve<Tasks::ITaskRegistry>(), taskId);
}

std::shared_ptr<PositionFinder> Find::ScreenPos(float x, float y) const {
    // Needs no service and does not call Container(), so it works before Store, as ResetPosition
    // does.
    return std::make_shared<ScreenPositionFinder>(x, y);
}

std::shared_ptr<PositionFinder> Find::ResetPosition() const { return std::make_shared<ResetPositionFinder>(); }

std::shared_ptr<PositionFinder> Find::TileByType(Data::TileType type, int level) const {
    return std::make_shared<TilePositionFinder>(Container().TryResolve<ITutorialBoard>(), type, level);
}

std::shared_ptr<OrderItemPositionFinder> Find::OrderItem(const std::string& orderId) const {
    auto& c = Container();
    // The concrete finder type is returned, so callers can use more than the PositionFinder
    // interface.
    return std::make_shared<OrderItemPositionFinder>(
        c.TryResolve<ITutorialBoard>(), c.TryResolve<Framework::Data::ISaveManager<Data::OrderState>>(),
        c.TryResolve<Orders::OrderRequirementCompletionTracker>(), orderId);
}

std::shared_ptr<PositionFinder> Find::ClaimableStickerPosition() const {
    // The caller gives no tag here, so the finder's own fixed one is recorded for it.
    Named(ClaimableStickerPositionFinder::BookTag);
    return std::make_shared<ClaimableStickerPositionFinder>(Tags());
}

std::shared_ptr<TutorialTagSpriteRendererFinder> Find::RendererByTutorialTag(const std::string& tag) const {
    Named(tag);
    return std::make_shared<TutorialTagSpriteRendererFinder>(Tags(), tag);
}

std::shared_ptr<IFocusFinder> Find::FocusByTaskId(const std::string& taskId) const {
    return std::make_shared<TaskIdTaskFocusFinder>(Container().TryResolve<Tasks::ITaskRegistry>(), taskId);
}

}  // namespace Pebblefen::Tutorial
