#include "orders/cards/TaskCardView.h"

#include <algorithm>
#include <exception>

#include "board/BaseMergeTile.h"
#include "board/BoardSignals.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/MergeGridCountCache.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/MerchantOrderData.h"
#include "orders/CompleteOrderRequirementCommand.h"
#include "orders/IRequirementsChecker.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderRewards.h"
#include "orders/OrderSignals.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/IRewardTargets.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Orders {

// Injected by its binding (OrdersInstall.cpp), so a scene that holds it without the orders
// installed still loads.
PF_COMPONENT(TaskCardView, "TaskCardView",
             .Field("SetName", &TaskCardView::SetName)
                 .Field("TasksContainer", &TaskCardView::TasksContainer)
                 .Field("RefreshButton", &TaskCardView::RefreshButton)
                 .Field("EmptyOrdersDialog", &TaskCardView::EmptyOrdersDialog)
                 .Field("Scroll", &TaskCardView::Scroll));

namespace {

template <class T>
T* ChildComponent(Engine::GameObject* root, const std::string& path) {
    auto* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

void SetActive(Engine::GameObject* root, const std::string& path, bool active) {
    if (auto* o = root ? root->Find(path) : nullptr) o->SetActive(active);
}

void SetText(Engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* t = ChildComponent<Engine::Text>(root, path)) t->text = text;
}

std::string SpriteOf(const std::string& name) {
    if (name.empty() || name.rfind("Atlas/", 0) == 0) return name;
    return "Atlas/" + name;
}

int At(const std::vector<int>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

}  // namespace

// ---- Which cards show ----------------------------------------------------------------------

DisplayedTaskListFilter::Sets DisplayedTaskListFilter::Filter(const ITaskCards::CardList& allTasks,
                                                              const BoardCount& boardCount) {
    Sets sets;
    auto add = [&sets](const std::string& name, const std::shared_ptr<TaskCardInfo>& card) {
        auto found = std::find_if(sets.begin(), sets.end(), [&](const auto& set) { return set.first == name; });
        if (found == sets.end()) {
            sets.emplace_back(name, ITaskCards::CardList{});
            found = std::prev(sets.end());
        }
        found->second.push_back(card);
    };
    auto count = [&boardCount](Data::TileType type, int level) { return boardCount ? boardCount(type, level) : 0; };
    // The items the order cards ask for, for their recipes.
    std::vector<const Data::MerchantOrderData*> orders;
    for (const auto& card : allTasks)
        if (card && card->Type == TaskCardInfo::TaskType::Order && card->Order())
            orders.push_back(&card->Order()->Order);

    for (const auto& card : allTasks) {
        if (!card) continue;
        switch (card->Type) {
            case TaskCardInfo::TaskType::Order: {
                const Data::MerchantOrderData& order = card->Order()->Order;
                // A crafted item not yet on the board: its recipe shows instead.
                if (order.Recipe && order.Requirement && order.Requirement->IsTile() &&
                    count(order.Requirement->Type(), order.Requirement->Level()) < 1)
                    continue;
                add(TaskCardInfo::OrdersSetName, card);
                break;
            }
            case TaskCardInfo::TaskType::CraftingRecipe: {
                const OrderWrapper* order = card->Order();
                if (!order || !order->Order.Requirement || !order->Order.Requirement->IsTile()) continue;
                const Data::TaskRequirement& product = *order->Order.Requirement;
                if (count(product.Type(), product.Level()) != 0) continue;
                const bool asked = std::any_of(orders.begin(), orders.end(), [&](const Data::MerchantOrderData* o) {
                    return o->Requirement && o->Requirement->IsTile() && o->Requirement->Type() == product.Type() &&
                           o->Requirement->Level() == product.Level();
                });
                if (asked) add(TaskCardInfo::OrdersSetName, card);
                break;
            }
            default:
                // Island tasks show as the island's active adventure steps, which it has none of yet;
                // goal cards show over their task grid only.
                break;
        }
    }
    Engine::Log::Info("Registry tasks: " + std::to_string(sets.size()));
    std::stable_partition(sets.begin(), sets.end(),
                          [](const auto& set) { return set.first == TaskCardInfo::OrdersSetName; });
    return sets;
}

// ---- Life ----------------------------------------------------------------------------------

void TaskCardView::Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<ITaskCards> cards,
                             Di::Optional<OrderRequirementCompletionTracker> tracker,
                             Di::Optional<IRequirementsChecker> checker,
                             Di::Optional<CompleteOrderRequirementCommand> handIn,
                             Di::Optional<OrderRewards> orderRewards, Di::Optional<Data::GameData> gameData,
                             Di::Optional<Rewards::RewardInfo> rewardInfo,
                             Di::Optional<Core::ILocalizedTextProvider> texts,
                             Di::Optional<Board::MergeGridCountCache> counts, Di::Optional<Engine::Tweener> tweener,
                             Di::Optional<Async::Scheduler> scheduler, Di::Optional<Rewards::ITileParticles> particles,
                             Di::Optional<Rewards::IRewardTargets> targets, Di::Optional<Engine::UiSystem> ui) {
    ui_ = std::move(ui);
    signals_ = std::move(signals);
    cards_ = std::move(cards);
    tracker_ = std::move(tracker);
    checker_ = std::move(checker);
    handIn_ = std::move(handIn);
    orderRewards_ = std::move(orderRewards);
    gameData_ = std::move(gameData);
    rewardInfo_ = std::move(rewardInfo);
    texts_ = std::move(texts);
    counts_ = std::move(counts);
    tweener_ = std::move(tweener);
    scheduler_ = std::move(scheduler);
    particles_ = std::move(particles);
    targets_ = std::move(targets);
    Subscribe();
    MarkDirty();
}

void TaskCardView::Subscribe() {
    if (subscribed_ || !signals_) return;
    subscribed_ = true;
    auto mark = [this](const auto&) { MarkDirty(); };
    subscriptions_.push_back(signals_->Subscribe<Board::MergeGrid::GridUpdatedSignal>(mark, *this));
    subscriptions_.push_back(signals_->Subscribe<CompleteOrderRequirementSignal>(mark, *this));
    subscriptions_.push_back(signals_->Subscribe<RemainingOrdersSignal>(mark, *this));
    subscriptions_.push_back(signals_->Subscribe<Board::TaskMarker::TaskCompletedSignal>(mark, *this));
    subscriptions_.push_back(signals_->Subscribe<Board::MergeArea::ShowInventorySignal>(mark, *this));
    subscriptions_.push_back(signals_->Subscribe<VisibilitySignal>(
        [this](const VisibilitySignal&) {
            if (Owner()) Owner()->SetActive(true);
            MarkDirty();
        },
        *this));
    subscriptions_.push_back(signals_->Subscribe<ServeAvailabilitySignal>(
        [this](const ServeAvailabilitySignal& s) { SetServeButtonStatus(s); }, *this));
    subscriptions_.push_back(signals_->Subscribe<CollectTaskItemSignal>(
        [this](const CollectTaskItemSignal& s) { CollectTaskItem(s); }, *this));
    subscriptions_.push_back(signals_->Subscribe<SpawnRewardParticlesSignal>(
        [this](const SpawnRewardParticlesSignal& s) { SpawnRewardParticles(s); }, *this));
}

void TaskCardView::Start() {
    slots_.clear();
    Engine::GameObject* container = TasksContainer.Get();
    for (int i = 0; i < SlotCount; ++i) {
        Slot slot;
        if (auto* card = container ? container->Find("Card" + std::to_string(i)) : nullptr) slot.Root = card->SelfRef();
        slots_.push_back(std::move(slot));
    }
    if (auto* button = RefreshButton.Get())
        refreshListener_ = button->onClick.AddListener([this] { ClickRefresh(true); }, Lifetime());
    RefreshTasks();
}

void TaskCardView::OnDestroy() {
    subscriptions_.clear();
    if (auto* button = RefreshButton.Get(); button && refreshListener_)
        button->onClick.RemoveListener(refreshListener_);
}

void TaskCardView::MarkDirty(float timeoutSecs) {
    dirtyTimeoutSecs_ = timeoutSecs;
    isDirty_ = true;
}

void TaskCardView::LateUpdate() {
    // A refresh waits while an order's rewards fly out of its card.
    if (!isDirty_ || areRewardsInProgress_) return;
    if (dirtyTimeoutSecs_ > 0) {
        dirtyTimeoutSecs_ -= static_cast<float>(GetRuntime().GetTime().deltaTime);
        if (dirtyTimeoutSecs_ > 0) return;
    }
    isDirty_ = false;
    RefreshTasks();
}

// A key without a text shows as itself.
std::string TaskCardView::Text(const std::string& key) const {
    if (!texts_) return key;
    std::string text = texts_->GetLocalString(key);
    return text == "$" + key + "$" ? key : text;
}

// ---- Showing the sets ----------------------------------------------------------------------

void TaskCardView::RefreshTasks() {
    if (slots_.empty()) return;  // not started yet
    ITaskCards::CardList all = cards_ ? cards_->AvailableTaskList() : ITaskCards::CardList{};
    Board::MergeGridCountCache* counts = counts_.get();
    taskCardInfos_ = DisplayedTaskListFilter::Filter(
        all, [counts](Data::TileType type, int level) { return counts ? counts->GetAvailableCount(type, level) : 0; });
    if (auto* button = RefreshButton.Get(); button && button->Owner())
        button->Owner()->SetActive(taskCardInfos_.size() > 1);
    const int sets = static_cast<int>(taskCardInfos_.size());
    currentIndex_ = std::clamp(currentIndex_, 0, std::max(0, sets - 1));
    if (sets == 0) currentIndex_ = -1;
    if (auto* empty = EmptyOrdersDialog.Get()) empty->SetActive(sets == 0);
    if (sets > 0) {
        SetCurrentlyActive(currentIndex_);
    } else {
        if (auto* name = SetName.Get()) name->text.clear();
        for (auto& slot : slots_) {
            if (auto* root = slot.Root.Get()) root->SetActive(false);
            slot.Card.reset();
        }
    }
}

void TaskCardView::SetCurrentlyActive(int index) {
    if (index < 0 || index >= static_cast<int>(taskCardInfos_.size())) return;
    const auto& set = taskCardInfos_[static_cast<std::size_t>(index)];
    ShowSet(set.first, set.second);
}

ITaskCards::CardList TaskCardView::Sorted(ITaskCards::CardList cards) {
    struct Key {
        bool met;
        std::size_t countMet;
        int handedIn;
        bool social;
    };
    std::vector<std::pair<Key, std::shared_ptr<TaskCardInfo>>> keyed;
    for (auto& card : cards) {
        Key key{card->IsRequirementMet && card->IsRequirementMet(), card->CountMet().size(), 0, false};
        if (card->Type == TaskCardInfo::TaskType::Order) {
            for (int n : card->Completed()) key.handedIn += n;
            key.social = card->Order() && card->Order()->Order.IsSocial;
        }
        keyed.emplace_back(key, std::move(card));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.met != b.first.met) return a.first.met;
        if (a.first.countMet != b.first.countMet) return a.first.countMet > b.first.countMet;
        if (a.first.handedIn != b.first.handedIn) return a.first.handedIn > b.first.handedIn;
        return a.first.social && !b.first.social;
    });
    ITaskCards::CardList sorted;
    for (auto& [key, card] : keyed) sorted.push_back(std::move(card));
    return sorted;
}

void TaskCardView::ShowSet(const std::string& setName, ITaskCards::CardList cards) {
    cards = Sorted(std::move(cards));
    if (auto* name = SetName.Get()) name->text = Text(setName);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        auto* root = slot.Root.Get();
        const bool shown = i < cards.size();
        if (root) root->SetActive(shown);
        if (!shown) {
            slot.Card.reset();
            slot.IsCompleteInProgress = false;
            continue;
        }
        // A different card in the slot: its serve is not this one's.
        if (slot.Card != cards[i]) slot.IsCompleteInProgress = false;
        try {
            PopulateCard(slot, cards[i]);
            ConfigureRewards(slot);
            ConfigureGo(slot);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[TaskCardView] A card could not be shown: ") + e.what());
        }
    }
}

void TaskCardView::PopulateCard(Slot& slot, const std::shared_ptr<TaskCardInfo>& card) {
    slot.Card = card;
    Engine::GameObject* root = slot.Root.Get();
    const OrderWrapper* order = card->Order();
    SetActive(root, "SocialTray", order && order->Order.IsSocial);
    SetText(root, "Title", Text(card->NameId));
    if (auto* portrait = ChildComponent<Engine::Image>(root, "Portrait"))
        portrait->sprite = SpriteOf(card->PortraitSprite);

    const auto& requirements = card->RequirementList();
    const std::vector<int> handedIn = card->Completed();
    bool met = true;
    for (int i = 0; i < RequirementSlots; ++i) {
        const std::string path = "Requirements/Req" + std::to_string(i);
        const auto index = static_cast<std::size_t>(i);
        if (index >= requirements.size()) {
            SetActive(root, path, false);
            continue;
        }
        const Data::TaskRequirement& requirement = requirements[index];
        const int h = At(handedIn, index);
        const int n = requirement.QtyNeeded();
        const int a = checker_ ? checker_->GetCurrentCount(requirements, i, &handedIn) : 0;
        const bool isShort = a < n - h;
        if (isShort) met = false;
        SetActive(root, path, true);
        if (auto* icon = ChildComponent<Engine::Image>(root, path + "/Icon"); icon && checker_)
            checker_->SetIcon(*icon, requirement);
        // What was handed in of what is needed; the highlight when the rest is at hand.
        SetText(root, path + "/Count", std::to_string(std::min(h, n)) + "/" + std::to_string(n));
        SetActive(root, path + "/Highlight", !isShort && !slot.IsCompleteInProgress);
        SetActive(root, path + "/Check", h >= n);
    }
    slot.RequirementsMet = met;
}

void TaskCardView::ConfigureRewards(Slot& slot) {
    Engine::GameObject* root = slot.Root.Get();
    SetActive(root, "Pack", false);
    for (int i = 0; i < RewardSlots; ++i) SetActive(root, "Rewards/Reward" + std::to_string(i), false);
    if (!slot.Card->Rewards) {
        SetActive(root, "Rewards", false);
        return;
    }
    const std::vector<Data::RewardData> rewards = slot.Card->Rewards();
    SetActive(root, "Rewards", !rewards.empty());
    int next = 0;
    for (const Data::RewardData& reward : rewards) {
        if (reward.Type == Data::RewardType::CardPack ||
            (reward.Type == Data::RewardType::Tile && reward.Value == "SocialGift")) {
            SetActive(root, "Pack", true);
            continue;
        }
        if (next >= RewardSlots) continue;
        const std::string path = "Rewards/Reward" + std::to_string(next++);
        SetActive(root, path, true);
        if (!rewardInfo_) continue;
        try {
            auto* icon = ChildComponent<Engine::Image>(root, path + "/Icon");
            Engine::Ref<Engine::Image> target = icon ? icon->SelfRef<Engine::Image>() : Engine::Ref<Engine::Image>();
            const std::string sprite =
                rewardInfo_->GetRewardSpriteOrPlaceholder(reward, [target](const std::string& s) {
                    if (auto* image = target.Get(); image && !s.empty()) image->sprite = s;
                });
            if (icon) icon->sprite = sprite;
            SetText(root, path + "/Amount", "+" + rewardInfo_->GetRewardAmount(reward));
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[TaskCardView] A reward shows without its picture: ") + e.what());
        }
    }
}

void TaskCardView::ConfigureGo(Slot& slot) {
    Engine::GameObject* root = slot.Root.Get();
    const TaskCardInfo& card = *slot.Card;
    bool deliverable = false;
    if (card.Type == TaskCardInfo::TaskType::Order && tracker_) {
        const std::string id = card.UniqueId();
        deliverable = tracker_->AreAllRequirementsCompleted(id, card.RequirementList()) ||
                      (checker_ && tracker_->CanOrderBeCompleted(id, card.RequirementList(), *checker_));
    } else if (card.IsRequirementMet) {
        deliverable = card.IsRequirementMet();
    }
    slot.Deliverable = deliverable;
    SetActive(root, "GoButton", deliverable && isServeButtonAvailable_ && !slot.IsCompleteInProgress);
    auto* go = ChildComponent<Engine::Button>(root, "GoButton");
    if (!go) return;
    if (slot.GoListener) go->onClick.RemoveListener(slot.GoListener);
    slot.GoListener = 0;
    if (!deliverable) return;
    const std::size_t index = static_cast<std::size_t>(&slot - slots_.data());
    slot.GoListener = go->onClick.AddListener([this, index] { PressGo(index); }, Lifetime());
}

void TaskCardView::PressGo(std::size_t slotIndex) {
    if (slotIndex >= slots_.size()) return;
    Slot& slot = slots_[slotIndex];
    if (!slot.Card || slot.IsCompleteInProgress) return;
    slot.IsCompleteInProgress = true;
    Engine::GameObject* root = slot.Root.Get();
    // Hidden at once, so it cannot be pressed twice.
    SetActive(root, "GoButton", false);
    for (int i = 0; i < RequirementSlots; ++i)
        SetActive(root, "Requirements/Req" + std::to_string(i) + "/Highlight", false);
    const auto card = slot.Card;
    if (!card->GoAction) {
        Engine::Log::Error("No GO action set");
        return;
    }
    card->GoAction();
}

void TaskCardView::ClickRefresh(bool sendSignal) {
    const int sets = static_cast<int>(taskCardInfos_.size());
    currentIndex_ = sets > 0 ? (currentIndex_ + 1) % sets : currentIndex_ + 1;
    SetCurrentlyActive(currentIndex_);
    if (sendSignal && signals_) signals_->Fire(TaskViewRefreshedSignal{});
}

void TaskCardView::SetServeButtonStatus(const ServeAvailabilitySignal& signal) {
    if (signal.IsAvailable != isServeButtonAvailable_ && !areRewardsInProgress_)
        for (auto& slot : slots_)
            if (slot.Card && slot.Deliverable && slot.RequirementsMet)
                SetActive(slot.Root.Get(), "GoButton", signal.IsAvailable && !slot.IsCompleteInProgress);
    isServeButtonAvailable_ = signal.IsAvailable;
    // A serve has ended, paid or not: a card whose serve did not go through (its items went
    // while they flew) offers its Go button again.
    if (signal.IsAvailable)
        for (auto& slot : slots_) slot.IsCompleteInProgress = false;
    MarkDirty();
}

// ---- Where things are ----------------------------------------------------------------------

const TaskCardView::Slot* TaskCardView::SlotOf(const std::string& uniqueId) const {
    for (const auto& slot : slots_)
        if (slot.Card && slot.Root && slot.Root->ActiveInHierarchy() && slot.Card->UniqueId() == uniqueId) return &slot;
    return nullptr;
}

std::optional<Engine::Rect> TaskCardView::ScreenRect(Engine::GameObject& object) const {
    return ui_ ? ui_->ScreenRectOf(object) : Engine::ScreenRectOf(object);
}

std::optional<Engine::Vec2> TaskCardView::ScreenCenter(Engine::GameObject& object) const {
    auto rect = ScreenRect(object);
    if (!rect) return std::nullopt;
    return rect->Center();
}

const TaskCardView::Slot* TaskCardView::Contains(Engine::Vec2 worldPosition) const {
    if (!Owner() || !Owner()->ActiveInHierarchy() || !GetScene()) return nullptr;
    auto* tagged = GetRuntime().Scenes().FindWithTag("MergeCamera");
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) return nullptr;
    const Engine::Vec2 screen = camera->WorldToScreen(worldPosition);
    for (const auto& slot : slots_) {
        auto* root = slot.Root.Get();
        if (!slot.Card || !root || !root->ActiveInHierarchy()) continue;
        if (auto rect = ScreenRect(*root); rect && rect->Contains(screen)) return &slot;
    }
    return nullptr;
}

// ---- Drops ---------------------------------------------------------------------------------

bool TaskCardView::TryHandIn(Engine::Vec2 worldPosition, Data::TileType type, int level) {
    const Slot* slot = Contains(worldPosition);
    if (!slot || !handIn_ || slot->IsCompleteInProgress || slot->Card->Type != TaskCardInfo::TaskType::Order)
        return false;
    const std::shared_ptr<TaskCardInfo> card = slot->Card;
    const auto& requirements = card->RequirementList();
    Engine::GameObject* root = slot->Root.Get();
    // The shown requirement slots in order, counting only those shown.
    int index = 0;
    for (int i = 0; i < RequirementSlots && static_cast<std::size_t>(i) < requirements.size(); ++i) {
        auto* view = root ? root->Find("Requirements/Req" + std::to_string(i)) : nullptr;
        if (!view || !view->ActiveSelf()) continue;
        const Data::TaskRequirement& requirement = requirements[static_cast<std::size_t>(i)];
        if (requirement.IsTile() && requirement.Type() == type && requirement.Level() == level &&
            handIn_->CanComplete(*card, requirement, index)) {
            handIn_->CompleteRequirement(*card, type, level);
            MarkDirty();
            return true;
        }
        ++index;
    }
    return false;
}

void TaskCardView::HandedIn() {
    if (signals_) signals_->Fire(CompleteOrderRequirementSignal{});
}

// ---- Flights into the cards and the reward burst -------------------------------------------

void TaskCardView::CollectTaskItem(const CollectTaskItemSignal& signal) {
    const Slot* slot = SlotOf(signal.OrderData.UniqueId);
    Engine::GameObject* item = signal.Item;
    auto* target = slot ? slot->Root->Find("Requirements/Req" + std::to_string(signal.Index)) : nullptr;
    const auto center = target ? ScreenCenter(*target) : std::nullopt;
    auto* tagged = GetScene() ? GetRuntime().Scenes().FindWithTag("MergeCamera") : nullptr;
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    Engine::Ref<Engine::GameObject> root = slot ? slot->Root : Engine::Ref<Engine::GameObject>();
    auto arrive = [root, onComplete = signal.OnComplete] {
        if (auto* card = root.Get())
            for (int i = 0; i < RequirementSlots; ++i)
                SetActive(card, "Requirements/Req" + std::to_string(i) + "/Check", true);
        if (onComplete) onComplete();
    };
    if (item && center && camera && particles_) {
        // A copy of the item flies over the strip into the card (the canvas draws over the
        // board); the item itself stays until the serve takes it.
        Data::RewardData copy;
        copy.Type = Data::RewardType::Tile;
        std::string icon;
        if (auto* tile = item->GetComponent<Board::BaseMergeTile>()) {
            copy.Value = Data::ToString(tile->Type());
            copy.Level = tile->Level();
        } else if (auto* picture = item->GetComponentInChildren<Engine::SpriteRenderer>()) {
            icon = picture->sprite;
        }
        const Engine::Vec2 from = camera->WorldToScreen(Engine::WorldPositionOf(*item));
        particles_->FlyToScreen(copy, icon, from, *center, 1.5f, arrive);
    } else if (item && center && camera && tweener_) {
        const Engine::Vec2 world = camera->ScreenToWorld(*center);
        tweener_->MoveLocal(*item, Engine::LocalPositionFor(*item, world), signal.AnimationDuration)
            .SetEase(Engine::Ease::InOutQuart)
            .OnComplete(arrive);
    } else {
        arrive();
    }
    if (signal.SpawnRewardParticles && scheduler_) {
        // Up from the start, so the order service, which finishes the serve once the burst is
        // over, never finds it not yet begun.
        areRewardsInProgress_ = true;
        Engine::Vec2 from = center.value_or(Engine::Vec2{});
        scheduler_->Start(
            [](TaskCardView* self, Data::MerchantOrderData order, Engine::Vec2 at, double wait) -> Async::Task<void> {
                co_await self->scheduler_->Delay(wait);
                co_await self->RewardBurst(std::move(order), at);
            }(this, signal.OrderData, from, signal.AnimationDuration),
            Lifetime(), "order item flight");
    }
}

void TaskCardView::SpawnRewardParticles(const SpawnRewardParticlesSignal& signal) {
    if (!scheduler_) return;
    const Slot* slot = SlotOf(signal.OrderData.UniqueId);
    // A card that no longer shows bursts from the strip's middle.
    Engine::Vec2 start{};
    if (auto from = slot ? ScreenCenter(*slot->Root) : std::nullopt)
        start = *from;
    else if (auto middle = Owner() ? ScreenCenter(*Owner()) : std::nullopt)
        start = *middle;
    scheduler_->Start(RewardBurst(signal.OrderData, start), Lifetime(), "order reward burst");
}

Async::Task<void> TaskCardView::RewardBurst(Data::MerchantOrderData order, Engine::Vec2 from) {
    areRewardsInProgress_ = true;
    try {
        // What flies: the order's coins, then each reward that is shown as a particle (no card
        // pack, no friend's gift). The strip grants nothing: the order service pays the order.
        std::vector<Data::RewardData> flying;
        if (order.GoldReward > 0) {
            Data::RewardData coins;
            coins.Type = Data::RewardType::Currency;
            coins.Currency = Data::CurrencyType::Coins;
            coins.Value = std::to_string(order.GoldReward);
            flying.push_back(coins);
        }
        if (orderRewards_)
            for (const Data::RewardData& reward : std::vector<Data::RewardData>(orderRewards_->GetRewards(order))) {
                if (reward.Type == Data::RewardType::CardPack ||
                    (reward.Type == Data::RewardType::Tile && reward.Value == "SocialGift"))
                    continue;
                if (reward.IsCurrency() && reward.Currency == Data::CurrencyType::Coins) continue;
                flying.push_back(reward);
            }
        for (const Data::RewardData& reward : flying) {
            int amount = reward.IsTile() ? reward.Quantity : 1;
            if (!reward.IsTile()) {
                try {
                    amount = std::stoi(reward.Value);
                } catch (const std::exception&) {
                    amount = 1;
                }
            }
            const int count = std::clamp(amount, 1, MaxParticles);
            for (int i = 0; i < count && particles_; ++i) {
                const Engine::Vec2 to = !targets_         ? from
                                        : reward.IsTile() ? targets_->InventoryIconPosition()
                                                          : targets_->GetTopBarPosition(reward.Currency);
                ++particlesInFlight_;
                Engine::Ref<TaskCardView> self = SelfRef<TaskCardView>();
                particles_->FlyToScreen(reward, "", from, to, 1.0f, [self] {
                    if (auto* view = self.Get()) --view->particlesInFlight_;
                });
                co_await scheduler_->Delay(0.1);
            }
        }
        // Every particle lands within its second of flight; a sprite that never lands does not
        // hold the strip for ever.
        for (int waited = 0; particlesInFlight_ > 0 && waited < 30; ++waited) co_await scheduler_->Delay(0.1);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[TaskCardView] The reward burst stopped: ") + e.what());
    }
    particlesInFlight_ = 0;
    areRewardsInProgress_ = false;
}

}  // namespace Pebblefen::Orders
