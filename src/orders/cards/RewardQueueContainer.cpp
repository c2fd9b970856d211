/*
 * Keeps the direct children of a row object in a computed order and switches the layout group off
 * while no child is active. KeyOf, Rank and Before define the order; ApplyChildOrder sorts by
 * them, moves the children and stores the resulting pointer sequence. Update compares the live
 * children with that sequence on each call, so children added or moved from outside are sorted
 * again at the next update.
 */
#include "orders/cards/RewardQueueContainer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/EventButton.h"

namespace Pebblefen::Orders {

PF_COMPONENT(RewardQueueContainer, "RewardQueueContainer",
             .Field("LayoutGroup", &RewardQueueContainer::LayoutGroup)
                 .Field("RewardQueue", &RewardQueueContainer::RewardQueue)
                 .Field("TaskButton", &RewardQueueContainer::TaskButton));

std::string RewardQueueContainer::KeyOf(const Engine::GameObject& child, bool& dynamic) {
    // An event button whose OrderKey is empty counts as a plain child and goes by its object's
    // name.
    const auto* button = child.GetComponent<Ui::EventButton>();
    dynamic = button && !button->OrderKey.empty();
    return dynamic ? button->OrderKey : child.Name();
}

std::size_t RewardQueueContainer::Rank(std::string_view key) {
    const auto* at = std::find(ChildOrder.begin(), ChildOrder.end(), key);
    return static_cast<std::size_t>(at - ChildOrder.begin());
}

bool RewardQueueContainer::Before(const Engine::GameObject& a, const Engine::GameObject& b) {
    bool dynamicA = false, dynamicB = false;
    const std::string keyA = KeyOf(a, dynamicA);
    const std::string keyB = KeyOf(b, dynamicB);
    // The event-button flag is compared before the rank, so a plain child with an unlisted name
    // (rank 6, the length of ChildOrder) still goes before an event button with rank 3.
    if (dynamicA != dynamicB) return !dynamicA;
    const std::size_t rankA = Rank(keyA), rankB = Rank(keyB);
    if (rankA != rankB) return rankA < rankB;
    return keyA < keyB;
}

void RewardQueueContainer::ApplyChildOrder() {
    // Moving a child changes the children again; the pass already running sees to it.
    if (isApplyingOrder || !Owner()) return;
    isApplyingOrder = true;
    // Resets the flag on any exit, exceptions included; a flag left set would turn each later sort
    // into a no-op.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{isApplyingOrder};

    // Works on a copy of the pointers, because SetSiblingIndex reorders the list being read.
    std::vector<Engine::GameObject*> children;
    for (const auto& child : Owner()->Children()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(),
                     [](const Engine::GameObject* a, const Engine::GameObject* b) { return Before(*a, *b); });
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(i);
    orderedChildren.assign(children.begin(), children.end());
}

Engine::LayoutGroup* RewardQueueContainer::Group() const {
    if (auto* group = LayoutGroup.Get()) return group;
    return Owner() ? Owner()->GetComponent<Engine::LayoutGroup>() : nullptr;
}

void RewardQueueContainer::OnEnable() { ApplyChildOrder(); }

void RewardQueueContainer::Update() {
    if (!Owner()) return;
    // A child added, removed or moved by someone else: sort again.
    const auto& children = Owner()->Children();
    bool changed = children.size() != orderedChildren.size();
    // Runs only when the sizes are equal, so the index stays within both lists.
    for (std::size_t i = 0; !changed && i < children.size(); ++i) changed = children[i].get() != orderedChildren[i];
    if (changed) ApplyChildOrder();

    auto* group = Group();
    if (!group) return;
    int active = 0;
    for (const auto& child : group->Owner()->Children())
        if (child->ActiveSelf()) ++active;
    group->SetEnabled(active > 0);
    // The canvas pass lays the row out again each frame; the count is kept for whoever watches.
    if (active != lastActiveCount) lastActiveCount = active;
}

}  // namespace Pebblefen::Orders
