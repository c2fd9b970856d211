/*
 * Fills a container's existing child cells from a reward list, setting text at once and letting a
 * picture arrive later through a callback.
 */
#include "achievements/PassRewardItems.h"

#include <exception>
#include <string>

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Achievements {

void PassRewardItems::Show(Engine::GameObject* container, const std::vector<Data::RewardData>* rewards,
                           Rewards::RewardInfo* info) {
    if (!container) return;
    const std::size_t count = rewards ? rewards->size() : 0;
    const auto& cells = container->Children();
    // The loop runs over cells, not rewards, and creates none: with 3 cells and 5 rewards the last
    // two rewards are not shown.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetActive(i < count);
        if (i < count) ShowCell(*cells[i], (*rewards)[i], info);
    }
}

void PassRewardItems::ShowCell(Engine::GameObject& cell, const Data::RewardData& reward, Rewards::RewardInfo* info) {
    if (!info) return;
    if (auto* amount = cell.Find("Amount"))
        if (auto* text = amount->GetComponent<Engine::Text>()) text->text = info->GetRewardAmount(reward);
    auto* icon = cell.Find("Icon");
    auto* image = icon ? icon->GetComponent<Engine::Image>() : nullptr;
    if (!image) return;
    // The callback may run after this call returns, so it holds a Ref and tests Get() instead of
    // keeping the raw image pointer.
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    try {
        image->sprite = info->GetRewardSpriteOrPlaceholder(reward, [target](const std::string& sprite) {
            if (auto* shown = target.Get()) shown->sprite = sprite;
        });
    } catch (const std::exception& e) {
        // A failed picture is only logged, so the cell keeps its amount and Show goes on to the
        // next cells.
        Engine::Log::Warning(std::string("[SeasonPass] no reward picture: ") + e.what());
    }
}

}  // namespace Pebblefen::Achievements
