/*
 * Builds reward lines by clearing the list, instantiating the template once per row and filling
 * the named children. FillCentred runs Fill and then shifts the finished copies sideways. Callers
 * get Refs, which SetSprite checks before it touches a row, so a late picture can be applied at
 * any time.
 */
#include "rewards/RewardRows.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Rewards {

namespace {

// Empty text hides the child altogether, and a later non-empty text shows it again. A template
// without this child is accepted.
void SetText(Engine::GameObject& row, const char* path, const std::string& text) {
    Engine::GameObject* child = row.Find(path);
    if (!child) return;
    if (auto* label = child->GetComponent<Engine::Text>()) label->text = text;
    child->SetActive(!text.empty());
}

}  // namespace

std::vector<Engine::GameObject*> RewardRows::Rows(const Engine::GameObject& list) {
    std::vector<Engine::GameObject*> out;
    // Clear deactivates rows before destroying them, so a removed row is not counted even if it is
    // still among the children.
    for (const auto& child : list.Children())
        if (child->ActiveSelf()) out.push_back(child.get());
    return out;
}

void RewardRows::Clear(Engine::GameObject& list) {
    // A copy of the child list, so the loop doesn't depend on the list while rows are being
    // destroyed; the shared pointers also keep each child alive through its turn.
    const std::vector<std::shared_ptr<Engine::GameObject>> children = list.Children();
    for (const auto& child : children) {
        child->SetActive(false);
        if (auto* scene = child->GetScene()) scene->GetRuntime().Destroy(*child);
    }
}

std::vector<Engine::Ref<Engine::GameObject>> RewardRows::Fill(Engine::GameObject& list,
                                                              const std::string& templateAddress,
                                                              const std::vector<RewardRow>& rows, Engine::Vec2 step) {
    Clear(list);
    std::vector<Engine::Ref<Engine::GameObject>> out;
    auto* scene = list.GetScene();
    // Without a scene nothing can be instantiated: the old rows are already cleared and the result
    // is empty.
    if (!scene) return out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RewardRow& row = rows[i];
        Engine::GameObject& copy = scene->GetRuntime().Scenes().Instantiate(templateAddress, &list);
        copy.SetName("Row" + std::to_string(i));
        auto& t = copy.GetTransform();
        // Steps add to the template's own position: with the template at (10, -20) and a step of
        // (0, -80), row 2 stands at (10, -180).
        t.anchoredPosition = t.anchoredPosition + step * static_cast<float>(i);
        if (auto* icon = copy.Find("Icon"))
            if (auto* image = icon->GetComponent<Engine::Image>()) {
                image->sprite = row.Sprite;
                image->color = row.Color;
            }
        SetText(copy, "Name", row.Name);
        SetText(copy, "Amount", row.Amount);
        if (auto* storage = copy.Find("StorageBadge")) storage->SetActive(row.IsStorage);
        out.push_back(copy.SelfRef());
    }
    return out;
}

std::vector<Engine::Ref<Engine::GameObject>> RewardRows::FillCentred(Engine::GameObject& list,
                                                                     const std::string& templateAddress,
                                                                     const std::vector<RewardRow>& rows,
                                                                     float spacing) {
    // Half the line's width, to the left: 4 rows 100 apart give -150, so they stand at -150, -50,
    // 50 and 150 from the template's place. The empty check keeps the unsigned size() - 1 from
    // wrapping around.
    const float offset = -spacing * static_cast<float>(rows.empty() ? 0 : rows.size() - 1) / 2;
    auto made = Fill(list, templateAddress, rows, {spacing, 0});
    for (auto& row : made)
        if (auto* object = row.Get()) object->GetTransform().anchoredPosition.x += offset;
    return made;
}

void RewardRows::SetSprite(const Engine::Ref<Engine::GameObject>& row, const std::string& sprite) {
    auto* object = row.Get();
    // An empty name leaves the current picture in place instead of blanking the icon.
    if (!object || sprite.empty()) return;
    if (auto* icon = object->Find("Icon"))
        if (auto* image = icon->GetComponent<Engine::Image>()) image->sprite = sprite;
}

}  // namespace Pebblefen::Rewards
