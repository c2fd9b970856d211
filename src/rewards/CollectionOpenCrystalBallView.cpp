/*
 * Runs one display as a small state machine driven by taps. SetData stores the display data,
 * resets stage_ and busy_, and binds the rewards to slots while their container is still hidden.
 * OnTap and OnOpenAll check both fields, set busy_ and start a coroutine; Reveal is the step that
 * clears busy_ again, so OpenAll ends by awaiting it. BindFragments records what each slot shows
 * in revealed_, and GrantAndClose later reads that list to replace slots with flying items. Slots,
 * pack icons and the container are put back or hidden in OnDisable, ready for the next display.
 */
#include "rewards/CollectionOpenCrystalBallView.h"

#include <algorithm>
#include <numeric>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/CollectionData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "framework/core/Haptics.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ICardPacks.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/PopupMotion.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/widgets/CollectionFragmentView.h"

namespace Pebblefen::Rewards {

using View = CollectionOpenCrystalBallView;
using PopupMotion::SetShown;
// Title and RewardMiddle are inherited, so &View::Title has the base class's member-pointer type;
// the casts turn it into a pointer to a member of this view, like the other fields.
PF_SIGNAL_VIEW(CollectionOpenCrystalBallView, "CollectionOpenCrystalBallView",
               .Field("Title", static_cast<Engine::Ref<Engine::Text> View::*>(&View::Title))
                   .Field("RewardMiddle", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardMiddle))
                   .Field("TapButton", &View::TapButton)
                   .Field("OpenAllButton", &View::OpenAllButton)
                   .Field("CrystalBallImage", &View::CrystalBallImage)
                   .Field("FragmentSlotContainer", &View::FragmentSlotContainer)
                   .Field("FragmentSlots", &View::FragmentSlots)
                   .Field("PackCountPip", &View::PackCountPip)
                   .Field("PackCountText", &View::PackCountText));

// Hands each dependency to the layer that uses it: the reward base, the shard item support, this
// class, then SignalView. The tweener goes to two of them, so it is copied into ConstructBase
// first and moved only in the last call; swapping those would pass an empty pointer to the base.
void CollectionOpenCrystalBallView::Construct(
    std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
    std::shared_ptr<CollectionRewardItemView::Pool> shardPool, std::shared_ptr<RewardInfo> rewardInfo,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<RewardLanding> landing,
    std::shared_ptr<RewardLedger> ledger, Di::Optional<ICollectionResolver> collections,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, Di::Optional<Framework::Core::Haptics> haptics,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    ConstructBase(std::move(rewardVfx), std::move(itemPool), std::move(rewardInfo), std::move(gameData),
                  std::move(landing), tweener, std::move(haptics));
    UseShardItems(std::move(shardPool), std::move(collections));
    ledger_ = std::move(ledger);
    analytics_ = std::move(analytics);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), Di::Optional<Engine::Tweener>(std::move(tweener)));
}

// Hooks up the buttons and records the authored layout before any display moves a slot.
// authoredSlots_ gets one entry per slot, a default one for an empty reference, so its indexes
// keep matching FragmentSlots in OnDisable.
void CollectionOpenCrystalBallView::Initialize() {
    if (auto* button = TapButton.Get()) button->onClick.AddListener([this] { OnTap(); }, Lifetime());
    if (auto* button = OpenAllButton.Get()) button->onClick.AddListener([this] { OnOpenAll(); }, Lifetime());
    // The authored layout each display starts from.
    for (const auto& slot : FragmentSlots)
        authoredSlots_.push_back(slot && slot->Owner() ? slot->Owner()->GetTransform() : Engine::Transform{});
    if (auto* container = FragmentSlotContainer.Get()) containerAuthoredActive_ = container->ActiveSelf();
    Ui::SignalView::Initialize();
}

// Undoes what a display did to the layout. Authored slots get their saved transform back; extra
// slots and pack icons are only hidden, since they are placed again when next needed. The second
// loop bound covers a disable that comes before Initialize has filled authoredSlots_.
void CollectionOpenCrystalBallView::OnDisable() {
    for (std::size_t i = 0; i < FragmentSlots.size() && i < authoredSlots_.size(); ++i)
        if (auto* slot = FragmentSlots[i].Get(); slot && slot->Owner())
            slot->Owner()->GetTransform() = authoredSlots_[i];
    for (auto* slot : extraSlots_) PopupMotion::SetShown(slot, false);
    HidePackIcons(0);
    PopupMotion::SetShown(FragmentSlotContainer.Get(), containerAuthoredActive_);
}

// Reports one step of the display. Id is added only for "Start", and Level only when the caller
// passes one, as OpenAll does with the number of packs opened. Without display data nothing is
// sent, so viewData_ has to be set before the first call.
void CollectionOpenCrystalBallView::SendScreenView(const char* value, const char* level) {
    if (!analytics_ || !viewData_) return;
    Framework::Core::EventParameters parameters{
        {"Type", "DisplayAndReward"}, {"Value", value}, {"Reason", viewData_->Reason}};
    if (std::string(value) == "Start")
        parameters.emplace_back("Id", viewData_->ContainerAnalyticsId(Data().LoadingIcon()));
    if (level) parameters.emplace_back("Level", level);
    parameters.emplace_back("TransactionId", viewData_->TransactionId);
    analytics_->Invoke(Core::PebblefenEvents::ScreenView, parameters);
}

// Starts a new display on the reused view. The data may arrive as a shared pointer or by value. A
// shared pointer is kept as it is, so rewards that OpenAll appends also show up in the caller's
// object; a value is copied.
void CollectionOpenCrystalBallView::SetData(const std::any& data) {
    std::shared_ptr<MultiRewardView::DisplayAndRewardData> given;
    if (auto* p = std::any_cast<std::shared_ptr<MultiRewardView::DisplayAndRewardData>>(&data)) given = *p;
    if (auto* v = std::any_cast<MultiRewardView::DisplayAndRewardData>(&data))
        given = std::make_shared<MultiRewardView::DisplayAndRewardData>(*v);
    // Reached for a wrong type and for a null pointer alike. Dropping viewData_ matters because
    // OnTap and OnOpenAll test it, so taps do nothing on a view that has no data.
    if (!given) {
        viewData_.reset();
        Engine::Log::Error("CollectionOpenCrystalBallView expects DisplayAndRewardData");
        Hide();
        return;
    }
    viewData_ = given;
    SetPriority(100);
    SetViewClosedOnOverlayClick(false);
    stage_ = Stage::Intro;
    busy_ = false;
    BeginLedgerTracking(given.get());
    SendScreenView("Start", nullptr);
    if (Signals()) Signals()->Fire(MultiRewardView::StartedSignal{});
    // The intro: the ball shows, the fragments wait for the first tap.
    PopupMotion::SetShown(FragmentSlotContainer.Get(), false);
    // The previous reveal shrank the ball to zero, so its scale has to be set back as well as its
    // visibility.
    if (auto* image = CrystalBallImage.Get()) {
        PopupMotion::SetShown(image, true);
        if (image->Owner()) image->Owner()->GetTransform().localScale = {1, 1};
    }
    if (auto* title = Title.Get()) {
        title->text = given->Title;
        PopupMotion::SetShown(title, true);
    }
    if (auto* image = CrystalBallImage.Get(); image && !given->ContainerIcon.empty()) {
        if (given->ContainerTileType == Data::TileType::None) {
            image->sprite = given->ContainerIcon;
        } else {
            // The callback may run after this call has returned, so it holds a Ref and tests it
            // instead of keeping the raw image pointer.
            Engine::Ref<Engine::Image> shown = image->SelfRef<Engine::Image>();
            image->sprite = Data().GetMergeTileOrPlaceholder(given->ContainerTileType, given->ContainerTileLevel,
                                                             [shown](const std::string& sprite) {
                                                                 if (shown) shown->sprite = sprite;
                                                             });
        }
    }
    // Needs viewData_, and the button update after it also needs stage_ at Intro, so both come
    // after the resets above. The slots are filled while their container is hidden, which leaves
    // Reveal only the container to show.
    BindFragments();
    UpdateOpenAllButton();
    ShowPackCount(false);
}

// Rebuilds revealed_ from the current rewards, and runs again when OpenAll has added more. Slot i
// belongs to reward i. A slot is hidden if it lies past the rewards or if its reward is not a
// shard the collection knows: with 3 rewards and 5 slots, slots 3 and 4 go dark. A reward skipped
// here gets no entry in revealed_, and GrantAndClose picks it up separately.
void CollectionOpenCrystalBallView::BindFragments() {
    revealed_.clear();
    const auto& rewards = viewData_->Rewards;
    const int n = static_cast<int>(rewards.size());
    const Data::CollectionData* collection = CurrentCollection();
    const auto slots = PrepareSlots(n);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto* slot = slots[i];
        if (!slot) continue;
        const int index = static_cast<int>(i);
        const Data::CollectionShardData* shard = nullptr;
        const Data::CollectionSetData* set = nullptr;
        const bool shown = index < n && collection && collection->TryGetShard(rewards[i].Value, shard, set);
        PopupMotion::SetShown(slot, shown);
        if (!shown) continue;
        const bool isNew =
            std::find(viewData_->NewIndexes.begin(), viewData_->NewIndexes.end(), index) != viewData_->NewIndexes.end();
        Ui::CollectionsSetItem item;
        item.Icon = shard->IncompleteSprite;
        item.PieceIndex = collection->MaskIndex(shard->IncompleteSprite);
        item.ShowImage = true;
        item.FullImage = set->CompletedSprite;
        item.IsNew = isNew;
        item.IsBadgeVisible = false;
        item.FrameColor = FrameColorOf(*collection);
        item.Rarity = shard->Rarity;
        slot->Bind(item);
        // The reward and sprite are stored by value, so the entry does not point into the Rewards
        // vector, which OpenAll can grow. Index ties it back to its place there.
        revealed_.push_back({index, slot, rewards[i], shard->IncompleteSprite, isNew});
    }
}

// Size of the first slot that has an object; 100 by 100 stands in when there is none, so the pack
// layout still gets a usable size.
Engine::Vec2 CollectionOpenCrystalBallView::SlotSize() const {
    for (const auto& slot : FragmentSlots)
        if (slot && slot->Owner()) return slot->Owner()->GetTransform().sizeDelta;
    return {100, 100};
}

// Gets at least count slots where it can and lays them out. In the returned list position i stands
// for reward i, so empty references stay in it as null, and it may be longer than count;
// BindFragments hides the surplus.
std::vector<Ui::CollectionFragmentView*> CollectionOpenCrystalBallView::PrepareSlots(int count) {
    const auto& packs = viewData_->Packs;
    int packTotal = 0;
    for (const auto& pack : packs) packTotal += pack.Count;
    // Grouping needs two or more packs whose counts add up exactly to the rewards, because cells
    // are matched to packs by position alone. Packs of 3 and 4 group 7 rewards; with 6 rewards the
    // grouping is dropped.
    const bool byPack = packs.size() >= 2 && packTotal == count;
    Ui::CollectionFragmentView* templateSlot = nullptr;
    for (const auto& slot : FragmentSlots)
        if (slot) {
            templateSlot = slot.Get();
            break;
        }
    auto* container = FragmentSlotContainer.Get();
    std::vector<Ui::CollectionFragmentView*> all;
    for (const auto& slot : FragmentSlots) all.push_back(slot.Get());
    layout_ = {};
    // The authored layout stays when it has room and no grouping is wanted, or when there is no
    // slot to copy from or no container to fill. layout_ was cleared just above, so LastLayout
    // reports it as empty.
    if ((!byPack && static_cast<int>(FragmentSlots.size()) >= count) || !templateSlot || !container) {
        HidePackIcons(0);
        all.insert(all.end(), extraSlots_.begin(), extraSlots_.end());
        return all;
    }
    // Clones only what is lacking and keeps it for later: 5 authored slots and 12 rewards make 7
    // clones, and a following display of 9 makes none.
    while (static_cast<int>(FragmentSlots.size() + extraSlots_.size()) < count) {
        auto& clone = GetRuntime().Scenes().Instantiate(SlotTemplate, container);
        clone.SetName(templateSlot->Owner()->Name() + " (Extra " + std::to_string(extraSlots_.size() + 1) + ")");
        auto* slot = clone.GetComponent<Ui::CollectionFragmentView>();
        // Without the component extraSlots_ would not grow, and the loop would never end.
        if (!slot) break;
        // Place sets only anchors, position and scale, so the clone takes its size from the
        // authored slot here.
        clone.GetTransform() = templateSlot->Owner()->GetTransform();
        extraSlots_.push_back(slot);
    }
    all.insert(all.end(), extraSlots_.begin(), extraSlots_.end());
    // Extras left from a larger display must not be laid out, as the grid is computed for the
    // number of cells it is given.
    std::vector<Ui::CollectionFragmentView*> cells(all.begin(), all.begin() + std::min<std::size_t>(all.size(), count));
    if (byPack) {
        LayOutByPack(cells, packs);
    } else {
        HidePackIcons(0);
        // LayOutGrid dereferences every cell, so nulls are taken out first. LayOutByPack gets them
        // unfiltered and skips them itself, because there a cell's position decides its pack.
        std::vector<Ui::CollectionFragmentView*> present;
        for (auto* cell : cells)
            if (cell) present.push_back(cell);
        LayOutGrid(present);
    }
    // Returns the full list rather than the trimmed cells, so that the caller can also hide slots
    // beyond count.
    return all;
}

namespace {

// Puts an object at an offset from its parent's centre. Both anchors sit on the same point, so
// sizeDelta remains the object's own size; pivot and size are left alone.
void Place(Engine::GameObject& object, Engine::Vec2 at, float scale) {
    auto& rect = object.GetTransform();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = at;
    rect.localScale = {scale, scale};
}

}  // namespace

// Sizes the grid by the first cell, so the cells are taken to be equally large. The empty check
// protects front(). Cells must not contain null.
void CollectionOpenCrystalBallView::LayOutGrid(const std::vector<Ui::CollectionFragmentView*>& cells) {
    if (cells.empty()) return;
    layout_ = FragmentLayout::Grid(static_cast<int>(cells.size()), cells.front()->Owner()->GetTransform().sizeDelta);
    for (std::size_t k = 0; k < cells.size(); ++k) Place(*cells[k]->Owner(), layout_.Cells[k], layout_.Scale);
}

// Places one icon per pack and cell k at layout position k. It relies on the container being
// present, which PrepareSlots checks before calling, because PackIcon creates its objects under
// it.
void CollectionOpenCrystalBallView::LayOutByPack(const std::vector<Ui::CollectionFragmentView*>& cells,
                                                 const std::vector<MultiRewardView::Pack>& packs) {
    std::vector<int> counts;
    for (const auto& pack : packs) counts.push_back(pack.Count);
    const Engine::Vec2 size = SlotSize();
    layout_ = FragmentLayout::ByPack(counts, size);
    for (std::size_t p = 0; p < packs.size(); ++p) {
        auto& icon = PackIcon(p);
        auto& rect = icon.GetTransform();
        rect.sizeDelta = size * FragmentLayout::PackIconSize;
        Place(icon, layout_.Icons[p], layout_.Scale);
        if (auto* image = icon.GetComponent<Engine::Image>()) {
            Engine::Ref<Engine::Image> shown = image->SelfRef<Engine::Image>();
            image->sprite =
                Data().GetMergeTileOrPlaceholder(packs[p].Type, packs[p].Level, [shown](const std::string& sprite) {
                    if (shown) shown->sprite = sprite;
                });
        }
        icon.SetActive(true);
    }
    // Bounded by both lists, as there may be fewer slots than layout positions if cloning stopped
    // early.
    for (std::size_t k = 0; k < cells.size() && k < layout_.Cells.size(); ++k)
        if (cells[k]) Place(*cells[k]->Owner(), layout_.Cells[k], layout_.Scale);
    // Turns off icons left from a display with more packs: after four packs, a row of two hides
    // icons 2 and 3.
    HidePackIcons(packs.size());
}

// Returns the icon at index, first creating all that are missing up to it. The container must
// exist. packIcons_ holds raw pointers, so an icon depends on its parent to stay alive once the
// local handle is gone.
Engine::GameObject& CollectionOpenCrystalBallView::PackIcon(std::size_t index) {
    auto* container = FragmentSlotContainer.Get();
    while (packIcons_.size() < index + 1) {
        auto object = Engine::GameObject::Create("PackIcon " + std::to_string(packIcons_.size() + 1));
        object->layer = container->layer;
        object->GetTransform().isRect = true;
        auto& image = object->AddComponent<Engine::Image>();
        image.preserveAspect = true;
        // Keeps the icon from catching taps meant for the buttons.
        image.raycastTarget = false;
        object->SetParent(container);
        packIcons_.push_back(object.get());
    }
    return *packIcons_[index];
}

void CollectionOpenCrystalBallView::HidePackIcons(std::size_t from) {
    for (std::size_t i = from; i < packIcons_.size(); ++i) packIcons_[i]->SetActive(false);
}

// Shows the number of packs only from two upwards. With pop, the pip jumps to 1.8 times its size
// and settles back to 1 within 0.3 seconds.
void CollectionOpenCrystalBallView::ShowPackCount(bool pop) {
    auto* pip = PackCountPip.Get();
    auto* text = PackCountText.Get();
    if (!pip || !text) return;
    const std::size_t k = viewData_ ? viewData_->Packs.size() : 0;
    pip->SetActive(k > 1);
    if (k < 2) return;
    text->text = std::to_string(k);
    if (!pop) return;
    // An earlier tween still running would go on writing the same scale.
    Tweens().KillTarget(pip->SelfRef());
    pip->GetTransform().localScale = {1.8f, 1.8f};
    Tweens().ScaleLocal(*pip, {1, 1}, 0.3).SetEase(Engine::Ease::OutBack);
}

// Asks by signal how many packs are waiting: a listener writes Count into the local object, which
// is read straight after Fire. If the signal is not sent, or nobody answers, the button follows
// Count's initial value. A ledger row is required because OpenAll sends its id with the request.
void CollectionOpenCrystalBallView::UpdateOpenAllButton() {
    auto* button = OpenAllButton.Get();
    if (!button) return;
    UnopenedPacksSignal waiting;
    if (stage_ == Stage::Intro && viewData_ && !viewData_->LedgerRowId.empty() && Signals()) Signals()->Fire(waiting);
    const bool offered = waiting.Count > 0;
    PopupMotion::SetShown(button, offered);
}

// busy_ is set before the coroutine starts, so a second tap cannot start another. For the grant,
// stage_ also moves to Granting, which matches neither branch; it stays that way until SetData
// resets it for the next display.
void CollectionOpenCrystalBallView::OnTap() {
    if (busy_ || !viewData_) return;
    if (stage_ == Stage::Intro) {
        busy_ = true;
        Scheduler().Start(Reveal(), Lifetime(), "CrystalBall.Reveal");
    } else if (stage_ == Stage::Revealed) {
        busy_ = true;
        stage_ = Stage::Granting;
        Scheduler().Start(GrantAndClose(), Lifetime(), "CrystalBall.Grant");
    }
}

void CollectionOpenCrystalBallView::OnOpenAll() {
    if (busy_ || stage_ != Stage::Intro || !viewData_) return;
    busy_ = true;
    Scheduler().Start(OpenAll(), Lifetime(), "CrystalBall.OpenAll");
}

// stage_ changes at once, but busy_ holds further taps back until the animation time has passed.
// Callers set busy_ beforehand and count on this coroutine to release it.
Async::Task<void> CollectionOpenCrystalBallView::Reveal() {
    stage_ = Stage::Revealed;
    PopupMotion::SetShown(OpenAllButton.Get(), false);
    if (auto* haptics = Haptic()) haptics->HeavyClick();
    // The reveal: the ball shrinks away and the fragments pop in.
    if (auto* image = CrystalBallImage.Get(); image && image->Owner())
        Tweens().ScaleLocal(*image->Owner(), {0, 0}, RevealSeconds).SetEase(Engine::Ease::InBack);
    if (auto* container = FragmentSlotContainer.Get()) {
        container->SetActive(true);
        container->GetTransform().localScale = {0.2f, 0.2f};
        Tweens().ScaleLocal(*container, {1, 1}, RevealSeconds).SetEase(Engine::Ease::OutBack);
    }
    co_await Scheduler().Delay(RevealSeconds);
    busy_ = false;
}

// The signal object is both question and answer: listeners fill in the added rewards, their new
// indexes and the number of packs opened. With nothing added, it goes straight on to the reveal.
Async::Task<void> CollectionOpenCrystalBallView::OpenAll() {
    OpenAllPacksSignal request;
    request.LedgerRowId = viewData_->LedgerRowId;
    request.ShownRewards = viewData_->Rewards;
    if (Signals()) Signals()->Fire(request);
    if (!request.AddedRewards.empty()) {
        // Taken before the insert, since the added indexes count from the start of the added list:
        // with 6 rewards already shown, added index 2 becomes 8.
        const int offset = static_cast<int>(viewData_->Rewards.size());
        viewData_->Rewards.insert(viewData_->Rewards.end(), request.AddedRewards.begin(), request.AddedRewards.end());
        for (int index : request.AddedNewIndexes) viewData_->NewIndexes.push_back(index + offset);
        viewData_->HasNewIndexes = true;
        // Has to be refreshed before BindFragments, which compares the pack counts with the
        // enlarged reward list. A row without packs gives an empty list and so no grouping.
        viewData_->Packs = ledger_->Packs(viewData_->LedgerRowId).value_or(std::vector<MultiRewardView::Pack>{});
        BindFragments();
        SendScreenView("OpenAll", std::to_string(request.PacksOpened).c_str());
        ShowPackCount(true);
        if (auto* haptics = Haptic()) haptics->LightClick();
        // Leaves the new pack count on screen for a moment before the ball gives way to the
        // fragments.
        co_await Scheduler().Delay(PackCountSeconds);
    }
    co_await Reveal();
}

// Lays a flying item exactly over its fragment, so that swapping one for the other does not show.
// Running tweens are stopped first, as they could overwrite the position or scale set here. If the
// cell has no screen position, the item stays where it was created.
void CollectionOpenCrystalBallView::MatchCell(MultiRewardItemView& item, Ui::CollectionFragmentView& cell) {
    Tweens().KillTarget(item.Owner()->SelfRef());
    item.SetAlpha(1);
    auto* object = item.Owner();
    const auto at = ScreenPoints::CenterOf(*cell.Owner());
    if (at) ScreenPoints::MoveTo(*object, *at);
    // As large as the fragment: the pieces' masks the same height on screen.
    auto* shard = dynamic_cast<CollectionRewardItemView*>(&item);
    const float cellScale = cell.Owner()->GetTransform().localScale.y;
    const float cellMask = cell.MaskSize().y;
    const float itemMask = shard && shard->MaskImage && shard->MaskImage->Owner()
                               ? shard->MaskImage->Owner()->GetTransform().sizeDelta.y
                               : object->GetTransform().sizeDelta.y;
    // A cell mask 120 high at scale 0.5 and an item mask 150 high give 120 * 0.5 / 150 = 0.4. An
    // item without a mask is measured by its own height, and a height of zero falls back to 1.
    const float scale = itemMask > 0 ? cellMask * cellScale / itemMask : 1;
    object->GetTransform().localScale = {scale, scale};
}

// Turns every reward into an item, waits for the flight and the grant, then reports the end and
// closes. Items are parented to the view's own object, not to the slot container.
Async::Task<void> CollectionOpenCrystalBallView::GrantAndClose() {
    auto* container = FragmentSlotContainer.Get();
    Engine::GameObject* parent = Owner();
    const Engine::Vec2 origin =
        (container ? ScreenPoints::CenterOf(*container) : ScreenPoints::CenterOf(*Owner())).value_or(Middle());
    std::vector<Engine::Ref<MultiRewardItemView>> items;
    std::vector<int> shownIndexes;
    for (const auto& fragment : revealed_) {
        const Engine::Vec2 at = ScreenPoints::CenterOf(*fragment.Slot->Owner()).value_or(origin);
        // Start and target are the same point, so the item rests on its fragment until
        // AnimateRewards moves it.
        auto& item = CreateAndMoveItem(fragment.Sprite, "", *parent, at, at, &fragment.Reward, 1);
        PopupMotion::SetShown(item.New.Get(), fragment.IsNew);
        PopupMotion::SetShown(item.Text.Get(), false);
        MatchCell(item, *fragment.Slot);
        // Comes after MatchCell, which still reads the slot's position and scale.
        PopupMotion::SetShown(fragment.Slot, false);
        items.push_back(item.SelfRef<MultiRewardItemView>());
        shownIndexes.push_back(fragment.Index);
    }
    // Rewards no fragment shows still fly, from the container's middle.
    const auto& rewards = viewData_->Rewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const int index = static_cast<int>(i);
        // Compares by index rather than by value, so two equal rewards each get their own item.
        if (std::find(shownIndexes.begin(), shownIndexes.end(), index) != shownIndexes.end()) continue;
        const Info info = GetRewardInfo(rewards[i]);
        auto& item = CreateAndMoveItem(info.first, "", *parent, origin, origin, &rewards[i], 1);
        const bool isNew =
            std::find(viewData_->NewIndexes.begin(), viewData_->NewIndexes.end(), index) != viewData_->NewIndexes.end();
        PopupMotion::SetShown(item.New.Get(), isNew);
        PopupMotion::SetShown(item.Text.Get(), false);
        items.push_back(item.SelfRef<MultiRewardItemView>());
    }
    const double stagger = FragmentLayout::FlightStagger(static_cast<int>(items.size()));
    // A local copy keeps the data alive through the wait and inside the closing callback, even if
    // viewData_ is replaced meanwhile.
    auto data = viewData_;
    co_await AnimateRewards(items, data->Reason, data->TransactionId, data->EventId, data->EventInstanceId, true,
                            stagger);
    SendScreenView("End", nullptr);
    if (Signals()) Signals()->Fire(MultiRewardView::FinishedSignal{});
    // OnClose is passed on in the callback, after FinishedSignal has already been fired.
    FadeOverlayAndHide([data] {
        if (data->OnClose) data->OnClose();
    });
}

}  // namespace Pebblefen::Rewards
