/*
 * Turns a set of cards into widget state: SetCurrentlyActive decides which slots show and hands a
 * filled one to the populate method for its card's type. The widgets come from the derived view's
 * SlotView and the row values from its RequirementRows, so only the drawing is done here. A child
 * path that the widget lacks is passed over silently. Slots are reused from set to set, so what an
 * earlier card switched on or off has to be set again.
 */
#include "orders/cards/BaseTaskCardView.h"

#include <utility>

#include "core/ILocalizedTextProvider.h"
#include "orders/IRequirementsChecker.h"
#include "orders/OrderWrapper.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AvatarPortrait.h"
#include "ui/IAvatarPortraits.h"

namespace Pebblefen::Orders {

namespace {

void SetActive(Engine::GameObject& root, const std::string& path, bool active) {
    if (auto* o = root.Find(path)) o->SetActive(active);
}

void SetText(Engine::GameObject& root, const std::string& path, const std::string& text) {
    auto* o = root.Find(path);
    if (auto* t = o ? o->GetComponent<Engine::Text>() : nullptr) t->text = text;
}

Engine::Image* ImageAt(Engine::GameObject& root, const std::string& path) {
    auto* o = root.Find(path);
    return o ? o->GetComponent<Engine::Image>() : nullptr;
}

// Adds the atlas prefix once: "Otter" becomes "Atlas/Otter", "Atlas/Otter" stays as it is, and an
// empty name stays empty rather than turning into a bare prefix.
std::string SpriteOf(const std::string& name) {
    if (name.empty() || name.rfind("Atlas/", 0) == 0) return name;
    return "Atlas/" + name;
}

std::string RowPath(int i) { return "Requirements/Req" + std::to_string(i); }

}  // namespace

void BaseTaskCardView::SetCardServices(std::shared_ptr<IRequirementsChecker> checker,
                                       std::shared_ptr<Core::ILocalizedTextProvider> texts) {
    checker_ = std::move(checker);
    texts_ = std::move(texts);
}

std::string BaseTaskCardView::Text(const std::string& key) const {
    if (!texts_) return key;
    std::string text = texts_->GetLocalString(key);
    // The provider's answer for a key it lacks is taken to be the key between dollar signs:
    // "$Title$" for "Title", which then shows as "Title".
    return text == "$" + key + "$" ? key : text;
}

void BaseTaskCardView::DeactivateAllTasks() {
    for (std::size_t i = 0; i < SlotViewCount(); ++i)
        if (auto* view = SlotView(i)) view->SetActive(false);
}

void BaseTaskCardView::SetCurrentlyActive(const std::string& setName, const ITaskCards::CardList& cards) {
    if (auto* name = SetName.Get()) name->text = Text(setName);
    // Each slot ends shown exactly when it gets a card; one that stays shown is not switched off
    // and on again (a press under way on its button would be lost).
    for (std::size_t i = 0; i < SlotViewCount(); ++i) {
        auto* view = SlotView(i);
        // With two cards and four slots, slots 0 and 1 show and slots 2 and 3 hide; a null card
        // hides its slot too.
        const bool filled = i < cards.size() && cards[i];
        if (view) view->SetActive(filled);
        if (!view || !filled) continue;
        switch (cards[i]->Type) {
            case TaskCardInfo::TaskType::Task:
            case TaskCardInfo::TaskType::CraftingRecipe:
            case TaskCardInfo::TaskType::Order: PopulateTaskCard(i, *view, *cards[i]); break;
            case TaskCardInfo::TaskType::AdventureStep: PopulateAdventureStep(*view, *cards[i]); break;
            case TaskCardInfo::TaskType::GridGoal: break;  // filled once its board tells what it holds
        }
    }
}

void BaseTaskCardView::PopulateTaskCard(std::size_t slot, Engine::GameObject& view, const TaskCardInfo& card) {
    const OrderWrapper* order = card.Order();
    SetActive(view, "SocialTray", order && order->Order.IsSocial);
    SetText(view, "Title", Text(card.NameId));
    if (auto* portrait = ImageAt(view, "Portrait")) {
        // A friend's order shows the friend's layered portrait over the customer's picture.
        const bool friendFace = order && order->Order.IsSocial && portraits_;
        // Looked up before attaching, so a slot reused for another friend's order keeps the face
        // it already has.
        auto* face = portrait->Owner()->GetComponentInChildren<Ui::AvatarPortrait>(true);
        if (friendFace && !face) face = portraits_->Attach(*portrait->Owner(), false);
        // Without this, an ordinary card shown after a friend's order would still wear the
        // friend's face.
        if (face) face->Owner()->SetActive(friendFace);
        portrait->sprite = friendFace && face ? std::string() : SpriteOf(card.PortraitSprite);
        // The picture is made transparent rather than switched off: the face sits under the same
        // object and would vanish with it.
        portrait->color = friendFace && face ? Engine::Color{1, 1, 1, 0} : Engine::Color::White();
        if (friendFace && face) face->LoadAvatar(order->Order.SocialId, Ui::AvatarFromRecord(order->Order.Avatar));
    }

    const auto& requirements = card.RequirementList();
    const std::vector<RequirementRow> rows = RequirementRows(slot, card);
    for (int i = 0; i < RequirementSlots; ++i) {
        const std::string path = RowPath(i);
        const auto index = static_cast<std::size_t>(i);
        // A row needs both its values and its requirement; with two of each, Req2 is hidden.
        if (index >= rows.size() || index >= requirements.size()) {
            SetActive(view, path, false);
            continue;
        }
        const RequirementRow& row = rows[index];
        SetActive(view, path, true);
        // Switched on again because an adventure step shown here earlier hides the first row's
        // count.
        SetActive(view, path + "/Count", true);
        if (auto* icon = ImageAt(view, path + "/Icon"); icon && checker_) checker_->SetIcon(*icon, requirements[index]);
        SetText(view, path + "/Count", row.Count);
        SetActive(view, path + "/Highlight", row.Highlight);
        SetActive(view, path + "/Check", row.Check);
    }
}

void BaseTaskCardView::PopulateAdventureStep(Engine::GameObject& view, const TaskCardInfo& card) {
    SetActive(view, "SocialTray", false);
    SetActive(view, RowPath(1), false);
    SetActive(view, RowPath(2), false);
    SetActive(view, RowPath(0), true);
    if (auto* icon = ImageAt(view, RowPath(0) + "/Icon")) icon->sprite = SpriteOf(card.PortraitSprite);
    SetActive(view, RowPath(0) + "/Count", false);
    SetActive(view, RowPath(0) + "/Check", false);
    SetActive(view, RowPath(0) + "/Highlight", true);
    SetText(view, "Title", Text(card.NameId));
    // PopulateTaskCard leaves Rewards alone, so a view that wants them on the slot's next card has
    // to show them itself.
    SetActive(view, "Rewards", false);
}

}  // namespace Pebblefen::Orders
