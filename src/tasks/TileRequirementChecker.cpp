/*
 * Answers how many items of a requirement's type and level the player holds by adding the board's
 * available count to storage's count, and supplies that tile's icon. Whether the requirement is
 * met is decided from the same sum, which is read afresh on every call.
 */
#include "tasks/TileRequirementChecker.h"

#include "board/MergeGridCountCache.h"
#include "data/GameData.h"
#include "platform/di/PluginRegistry.h"
#include "platform/ui/Image.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Tasks {

TileRequirementChecker::TileRequirementChecker(std::shared_ptr<Board::MergeGridCountCache> counts,
                                               std::shared_ptr<Producers::MergeStorage> storage,
                                               std::shared_ptr<Data::GameData> gameData)
    : counts_(std::move(counts)), storage_(std::move(storage)), gameData_(std::move(gameData)) {}

bool TileRequirementChecker::CurrentRequirementMet(const Data::TaskRequirement& requirement, float) {
    if (!counts_) return false;
    // Holding more than needed also passes: 2 on the board and 4 in storage meet a need of 5.
    return GetCurrentCount(requirement) >= requirement.QtyNeeded();
}

int TileRequirementChecker::GetCurrentCount(const Data::TaskRequirement& requirement) {
    const Data::TileType type = requirement.Type();
    const int level = requirement.Level();
    // Without the board's counts the sum is storage alone, though CurrentRequirementMet then
    // answers false.
    const int onBoard = counts_ ? counts_->GetAvailableCount(type, level) : 0;
    return onBoard + storage_->Count(type, level);
}

void TileRequirementChecker::SetIcon(Engine::Image& target, const Data::TaskRequirement& requirement) {
    target.sprite = gameData_->LoadingIcon();
    // The callback may run after the image has gone, so it asks the Ref again; an empty sprite
    // name leaves the loading icon showing.
    Engine::Ref<Engine::Image> image(std::static_pointer_cast<Engine::Image>(target.shared_from_this()));
    gameData_->GetMergeTileAsync(requirement.Type(), requirement.Level(), [image](const std::string& sprite) {
        if (auto* shown = image.Get(); shown && !sprite.empty()) shown->sprite = sprite;
    });
}

std::string TileRequirementChecker::GetIconOrPlaceholder(const Data::TaskRequirement& requirement,
                                                         SpriteCallback onLoaded) {
    return gameData_->GetMergeTileOrPlaceholder(requirement.Type(), requirement.Level(), std::move(onLoaded));
}

PF_PLUGIN(RequirementChecker, TileRequirementChecker);

}  // namespace Pebblefen::Tasks
