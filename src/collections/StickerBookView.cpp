/*
 * Shows the sticker book's tabs and rows and turns taps on stickers into claims. SetData picks a
 * category, builds its rows and then the tabs; the bindable lists hand each row and tab to its own
 * view, and a row passes its stickers on in the same way. A tap travels back from sticker to row
 * to book, which fires ClaimStickerSignal and waits for OnClaim before it redraws anything. Claims
 * and reached levels are read through the pointers kept in viewData_, so tests made after a claim
 * already see it. Callbacks hold Ref handles and check them, as a view may be gone when they run.
 */
#include "collections/StickerBookView.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "framework/core/Haptics.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "rewards/EffectPools.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardSignals.h"
#include "rewards/ScreenPoints.h"
#include "ui/AudioClips.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = StickerBookView;

PF_SIGNAL_VIEW(StickerBookView, "StickerBookView",
               .Field("TitleText", &View::TitleText)
                   .Field("CloseButton", &View::CloseButton)
                   .Field("StickerSetScrollRect", &View::StickerSetScrollRect)
                   .Field("StickerSetContainer", &View::StickerSetContainer)
                   .Field("CategoryScrollRect", &View::CategoryScrollRect)
                   .Field("CategoryContainer", &View::CategoryContainer));

PF_COMPONENT(StickerItemView, "StickerItemView",
             .Field("SilhouetteImage", &StickerItemView::SilhouetteImage)
                 .Field("OutlineImage", &StickerItemView::OutlineImage)
                 .Field("StickerImage", &StickerItemView::StickerImage)
                 .Field("GemBadge", &StickerItemView::GemBadge)
                 .Field("Button", &StickerItemView::Button));

// The row is registered as injectable because its Construct takes a binding context; the sticker
// and tab views have no Construct.
PF_INJECTABLE_COMPONENT(StickerSetRowView, "StickerSetRowView",
                        .Field("TitleText", &StickerSetRowView::TitleText)
                            .Field("CheckImage", &StickerSetRowView::CheckImage)
                            .Field("CheckedSprite", &StickerSetRowView::CheckedSprite)
                            .Field("UncheckedSprite", &StickerSetRowView::UncheckedSprite)
                            .Field("StickerContainer", &StickerSetRowView::StickerContainer));

PF_COMPONENT(StickerCategoryItemView, "StickerCategoryItemView",
             .Field("TabImage", &StickerCategoryItemView::TabImage)
                 .Field("SelectedTabImage", &StickerCategoryItemView::SelectedTabImage)
                 .Field("IconImage", &StickerCategoryItemView::IconImage)
                 .Field("UnclaimedBadge", &StickerCategoryItemView::UnclaimedBadge)
                 .Field("Button", &StickerCategoryItemView::Button));

namespace {

// Sets both the object's active state and the image's enabled state. An empty sprite leaves the
// object active but turns its image off, so no blank picture is drawn.
void Show(const Engine::Ref<Engine::Image>& ref, bool active, const std::string& sprite) {
    auto* image = ref.Get();
    if (!image) return;
    if (auto* owner = image->Owner()) owner->SetActive(active);
    image->sprite = sprite;
    image->SetEnabled(!sprite.empty());
}

// Wires a tap on the object's button once.
void OnTap(Engine::GameObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) {
        // Earlier listeners are dropped first, so one tap runs one action.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

}  // namespace

// ---- One sticker -----------------------------------------------------------------------------

StickerItemView::Look StickerItemView::LookOf(const StickerItem& s) {
    // While the sprite loads, silhouette and outline are both off and only the item image shows
    // it. After loading, a reached but unclaimed sticker gives silhouette plus gem badge; a
    // reached and claimed one gives outline plus item image. A claimed sticker that doesn't count
    // as discovered keeps the outline alone. The badge ignores loading, so a claimable sticker is
    // marked from the start.
    return {.Silhouette = !s.IsLoading && !s.IsClaimed,
            .Outline = !s.IsLoading && s.IsClaimed,
            .Sticker = s.IsLoading || (s.IsDiscovered && s.IsClaimed),
            .GemBadge = s.IsDiscovered && !s.IsClaimed};
}

// Runs again each time the sticker changes. Data is stored first because the tap handler reads it
// when the tap comes, so a view bound to a new sticker reports that one and not the sticker it was
// wired with.
void StickerItemView::Bind(const StickerItem& sticker) {
    Data = sticker;
    const auto look = LookOf(sticker);
    Show(SilhouetteImage, look.Silhouette, sticker.Sprite);
    Show(OutlineImage, look.Outline, sticker.Sprite);
    Show(StickerImage, look.Sticker, sticker.Sprite);
    if (auto* badge = GemBadge.Get()) badge->SetActive(look.GemBadge);
    if (wired_) return;
    wired_ = true;
    Engine::Ref<StickerItemView> self = SelfRef<StickerItemView>();
    // The button object is optional in the template; without it the tap is taken on the sticker's
    // own object, if that has a Button component.
    OnTap(Button.Get() ? Button.Get() : Owner(), [self] {
        auto* view = self.Get();
        if (view && view->OnClicked) view->OnClicked(*view, view->Data);
    });
}

// ---- One row ---------------------------------------------------------------------------------

void StickerSetRowView::Construct(std::shared_ptr<Ui::BindingContext> ctx) { ctx_ = std::move(ctx); }

// The title and check mark are refreshed on every call, ahead of the equality test, while the
// sticker list is rebuilt only when some field of the set differs from the last one bound.
void StickerSetRowView::Bind(const StickerSetItem& set) {
    if (auto* text = TitleText.Get()) text->text = set.Title;
    if (auto* image = CheckImage.Get()) {
        image->sprite = set.IsAllClaimed ? CheckedSprite : UncheckedSprite;
        image->SetEnabled(!image->sprite.empty());
    }
    // Compares the title, chain, check state and every sticker. A claim or a newly loaded sprite
    // makes the sets differ and so reaches the list below.
    if (bound_ && *bound_ == set) return;
    bound_ = set;
    // The list is bound to the container once; later sets only replace its contents. Binding has
    // to come before the Replace below so that the first set finds its item callback in place.
    if (!bound_list_ && ctx_ && StickerContainer.Get()) {
        bound_list_ = true;
        Engine::Ref<StickerSetRowView> self = SelfRef<StickerSetRowView>();
        ctx_->BindList<StickerItem>(stickers_, StickerContainer.Get(),
                                    [self](Engine::GameObject& object, const StickerItem& sticker, int) {
                                        auto* view = object.GetComponent<StickerItemView>();
                                        if (!view) return;
                                        object.SetName("Level" + std::to_string(sticker.Level));
                                        // The row adds nothing to the tap and passes it on to
                                        // OnStickerClicked, which the book sets. It is looked up
                                        // at tap time through the handle, so the handler can be
                                        // replaced without binding the stickers again.
                                        view->OnClicked = [self](StickerItemView& v, const StickerItem& s) {
                                            auto* row = self.Get();
                                            if (row && row->OnStickerClicked) row->OnStickerClicked(v, s);
                                        };
                                        view->Bind(sticker);
                                    });
    }
    stickers_.Replace(set.StickerData);
}

void StickerSetRowView::RefreshSticker(int level, const StickerItem& sticker) {
    if (level < 0 || level >= stickers_.Count()) return;
    stickers_.Set(level, sticker);
    if (bound_ && static_cast<std::size_t>(level) < bound_->StickerData.size())
        bound_->StickerData[static_cast<std::size_t>(level)] = sticker;
}

void StickerSetRowView::OnDestroy() {
    if (ctx_) ctx_->Dispose(false);
}

// ---- One tab ---------------------------------------------------------------------------------

void StickerCategoryItemView::Bind(const StickerCategoryItem& item) {
    // The tap handler reads item_ instead of a captured copy, so it reports the category bound
    // last even though it is wired only once.
    item_ = item;
    if (auto* tab = TabImage.Get()) tab->SetActive(!item.IsSelected);
    if (auto* tab = SelectedTabImage.Get()) tab->SetActive(item.IsSelected);
    if (auto* icon = IconImage.Get()) {
        icon->sprite = item.Sprite;
        icon->SetEnabled(!item.Sprite.empty());
    }
    if (auto* badge = UnclaimedBadge.Get()) badge->SetActive(item.HasUnclaimed);
    if (wired_) return;
    wired_ = true;
    Engine::Ref<StickerCategoryItemView> self = SelfRef<StickerCategoryItemView>();
    OnTap(Button.Get() ? Button.Get() : Owner(), [self] {
        auto* view = self.Get();
        if (view && view->OnClicked) view->OnClicked(view->item_);
    });
}

// ---- The book --------------------------------------------------------------------------------

void View::Construct(Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Data::GameData> gameData,
                     Di::All<Rewards::RewardGranter> granters, std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener, Di::Optional<ShrineClearPool> shrineClear,
                     Di::Optional<Ui::AudioClips> clips, Di::Optional<Framework::Core::Haptics> haptics) {
    texts_ = std::move(texts);
    gameData_ = std::move(gameData);
    granters_ = std::move(granters);
    if (shrineClear) shrineClear_ = shrineClear->Shared();
    clips_ = std::move(clips);
    haptics_ = std::move(haptics);
    // The shared arguments are moved into the base here, so code in this class reaches the bus
    // through Signals() afterwards.
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

void View::Start() {
    // Without a text provider the title falls back to a fixed English text.
    if (auto* title = TitleText.Get()) title->text = texts_ ? texts_->GetLocalString(TitleKey) : "Sticker Book";
    Engine::Ref<View> self = SelfRef<View>();
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->Close();
    });
    Ui::BindableSignalView::Start();
}

// The gem count shows above the book while it is open.
void View::OnEnable() {
    Ui::BindableSignalView::OnEnable();
    if (Signals() && Signals()->IsDeclared<Rewards::CurrencyVisibilitySignal>())
        Signals()->Fire(Rewards::CurrencyVisibilitySignal{"Top"});
}

void View::OnDisable() {
    // Mirrors OnEnable: the counter is sent back to "UI" before the base class disables the view,
    // just as it went to "Top" after the base had enabled it.
    if (Signals() && Signals()->IsDeclared<Rewards::CurrencyVisibilitySignal>())
        Signals()->Fire(Rewards::CurrencyVisibilitySignal{"UI"});
    Ui::BindableSignalView::OnDisable();
}

void View::SetupBindings() {
    Engine::Ref<View> self = SelfRef<View>();
    BindList<StickerSetItem>(StickerSetData, StickerSetContainer.Get(),
                             [self](Engine::GameObject& object, const StickerSetItem& set, int) {
                                 auto* row = object.GetComponent<StickerSetRowView>();
                                 if (!row) return;
                                 object.SetName(Data::ToString(set.Type));
                                 // The callback is set before Bind and again on every bind, so an
                                 // object that gets a different set still reports to this book.
                                 row->OnStickerClicked = [self](StickerItemView& v, const StickerItem& s) {
                                     if (auto* view = self.Get()) view->ClaimSticker(v, s);
                                 };
                                 row->Bind(set);
                             });
    BindList<StickerCategoryItem>(StickerCategoryData, CategoryContainer.Get(),
                                  [self](Engine::GameObject& object, const StickerCategoryItem& tab, int) {
                                      auto* view = object.GetComponent<StickerCategoryItemView>();
                                      if (!view) return;
                                      object.SetName(tab.Data.Name);
                                      view->OnClicked = [self](const StickerCategoryItem& picked) {
                                          if (auto* book = self.Get()) book->SelectCategory(picked);
                                      };
                                      view->Bind(tab);
                                  });
}

// A category with an empty chain list gives null just like an unknown one, so callers need a
// single test and a non-null result has at least one chain.
const std::vector<Data::TileType>* View::TypesOf(const std::string& categoryName) const {
    if (!viewData_ || !viewData_->CategoryTileTypes) return nullptr;
    auto it = viewData_->CategoryTileTypes->find(categoryName);
    return it == viewData_->CategoryTileTypes->end() || it->second.empty() ? nullptr : &it->second;
}

const Data::StickerBookData::CategoryEntry* View::StartingCategory(const StickerBookViewData& data) {
    if (!data.Data || data.Data->Categories.empty()) return nullptr;
    // Empty maps stand in for records that weren't given: nothing is then reached, no category has
    // a claimable sticker and the first one is chosen.
    static const StickerBook::Reached noneReached;
    static const StickerBook::Claimed noneClaimed;
    const auto& reached = data.MaxTileTypeLevel ? *data.MaxTileTypeLevel : noneReached;
    const auto& claimed = data.ClaimedStickers ? *data.ClaimedStickers : noneClaimed;
    for (const auto& category : data.Data->Categories) {
        if (!data.CategoryTileTypes) break;
        auto it = data.CategoryTileTypes->find(category.Name);
        if (it == data.CategoryTileTypes->end() || it->second.empty()) continue;
        if (StickerBook::HasUnclaimedStickers(it->second, reached, claimed)) return &category;
    }
    // This fallback may be a category without chains. SetData then builds no tab for it, and its
    // selected index stays -1.
    return &data.Data->Categories.front();
}

float View::CategoryScrollPosition(int index, int count) {
    // Only the two ends are used. Index 3 of 5 gives 0.6 and so 1; index 2 of 4 gives exactly 0.5,
    // which isn't past the middle, and so 0. An index of -1 or an empty strip also gives 0.
    return count > 0 && index >= 0 && static_cast<float>(index) / static_cast<float>(count) > 0.5f ? 1.0f : 0.0f;
}

// The view data is stored before anything is built because TypesOf and PopulateStickerSets read it
// from viewData_. Data of another type, or without categories, is logged and leaves the lists as
// they were.
void View::SetData(const std::any& data) {
    const auto* d = std::any_cast<StickerBookViewData>(&data);
    if (d) viewData_ = *d;
    if (!d || !d->Data || d->Data->Categories.empty()) {
        Engine::Log::Error("No sticker book categories defined");
        return;
    }
    // StartingCategory returns null only without data or categories, and both were ruled out just
    // above.
    currentCategory_ = StartingCategory(*d)->Name;
    PopulateStickerSets(currentCategory_);
    std::vector<StickerCategoryItem> tabs;
    int selected = -1;
    for (const auto& category : d->Data->Categories) {
        const auto* types = TypesOf(category.Name);
        if (!types) continue;
        // Counts built tabs, not data entries, since categories without chains are skipped. With
        // A, an empty B and C, choosing C gives index 1 of 2, not 2 of 3.
        if (category.Name == currentCategory_) selected = static_cast<int>(tabs.size());
        StickerCategoryItem tab;
        tab.Data = category;
        tab.IsSelected = category.Name == currentCategory_;
        tab.HasUnclaimed = StickerBook::HasUnclaimedStickers(*types, *d->MaxTileTypeLevel, *d->ClaimedStickers);
        if (gameData_)
            tab.Sprite = gameData_->GetMergeTileOrPlaceholder(category.CategoryIconType, category.CategoryIconLevel,
                                                              [](const std::string&) {});
        tabs.push_back(std::move(tab));
    }
    // The tabs go in before the strip is moved, because the scroll position is worked out from the
    // new count.
    StickerCategoryData.Replace(std::move(tabs));
    if (auto* strip = CategoryScrollRect.Get())
        strip->SetNormalizedPosition(
            {CategoryScrollPosition(selected, StickerCategoryData.Count()), strip->NormalizedPosition().y});
}

// Besides returning the rows, this replaces firstClaimableSticker_, so a call for another category
// also changes the sticker the tutorial is pointed to. When nothing can be claimed, the member is
// left empty and the row is -1.
std::vector<StickerSetItem> View::BuildStickerSets(const StickerBookViewData& data, const std::string& categoryName,
                                                   int& firstClaimableRow) {
    firstClaimableRow = -1;
    firstClaimableSticker_.reset();
    std::vector<StickerSetItem> rows;
    const auto* types = TypesOf(categoryName);
    if (!types || !gameData_) return rows;
    for (auto type : *types) {
        const auto* meta = gameData_->GetTileSetMetadata(type);
        if (!meta) {
            Engine::Log::Warning("No metadata found for TileType " + Data::ToString(type));
            // A skipped chain leaves no gap: row indices count the rows built, not the positions
            // in the type list.
            continue;
        }
        StickerSetItem row;
        row.Title = texts_ ? texts_->GetLocalString(meta->NameTag) : meta->NameTag;
        row.Type = type;
        // Starts true and is and-ed with each sticker, so one unclaimed level clears it.
        row.IsAllClaimed = true;
        // MaxLevel is included: with a value of 9 the row gets ten stickers, levels 0 to 9. A
        // sticker's level is therefore also its index in StickerData, which OnClaim relies on.
        for (int level = 0; level <= meta->MaxLevel; ++level) {
            StickerItem sticker;
            sticker.SetTitle = row.Title;
            sticker.CategoryName = categoryName;
            sticker.Type = type;
            sticker.Level = level;
            sticker.IsDiscovered = StickerBook::IsDiscovered(*data.MaxTileTypeLevel, type, level);
            sticker.IsClaimed = StickerBook::IsClaimed(*data.ClaimedStickers, type, level);
            Engine::Ref<View> self = SelfRef<View>();
            const auto rowIndex = static_cast<int>(rows.size());
            sticker.Sprite =
                gameData_->GetMergeTileOrPlaceholder(type, level, [self, rowIndex, level](const std::string& s) {
                    auto* view = self.Get();
                    if (!view || rowIndex >= view->StickerSetData.Count()) return;
                    auto set = view->StickerSetData[rowIndex];
                    if (static_cast<std::size_t>(level) >= set.StickerData.size()) return;
                    set.StickerData[static_cast<std::size_t>(level)].Sprite = s;
                    set.StickerData[static_cast<std::size_t>(level)].IsLoading = false;
                    view->StickerSetData.Set(rowIndex, std::move(set));
                });
            // Getting the loading icon back means the real sprite isn't there yet; LookOf uses the
            // flag to show that icon without a silhouette or outline.
            sticker.IsLoading = sticker.Sprite == gameData_->LoadingIcon();
            row.IsAllClaimed = row.IsAllClaimed && sticker.IsClaimed;
            // Only the first match in chain and level order is kept. The copy is made here because
            // the sticker is moved into the row below.
            if (!firstClaimableSticker_ && sticker.IsDiscovered && !sticker.IsClaimed) {
                firstClaimableSticker_ = sticker;
                firstClaimableRow = rowIndex;
            }
            row.StickerData.push_back(std::move(sticker));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void View::PopulateStickerSets(const std::string& categoryName) {
    if (!viewData_) return;
    int firstRow = -1;
    // Rows are replaced before scrolling, as ScrollToSet measures the container's children. A
    // firstRow of -1 becomes 0 below and shows the top of the list.
    StickerSetData.Replace(BuildStickerSets(*viewData_, categoryName, firstRow));
    ScrollToSet(std::max(firstRow, 0));
}

// Rows 0 and 1 leave the list at the top; a later row's top lines up with the viewport's top.
void View::ScrollToSet(int index) {
    auto* scroll = StickerSetScrollRect.Get();
    auto* container = StickerSetContainer.Get();
    if (!scroll || !container) return;
    // Normalized positions run from 1 at the top to 0 at the bottom, so every case not handled
    // below leaves the list at the top.
    float p = 1.0f;
    const auto& children = container->Children();
    auto height = [](const Engine::GameObject& object) {
        auto placement = Engine::PlacementOf(object);
        return placement ? placement->rect.h : 0.0f;
    };
    // The child measured is index + 1, so the bound is tested for that child and not for index
    // itself.
    if (index >= 2 && static_cast<std::size_t>(index + 1) < children.size()) {
        auto& row = *children[static_cast<std::size_t>(index + 1)];
        // The distance the content can travel: its height less the viewport's. At zero or below,
        // all rows fit and nothing needs scrolling.
        const float s = height(*container) - height(*scroll->Owner());
        if (s > 0) {
            const auto& t = row.GetTransform();
            // Turns the row's pivot position, negative going down, into the depth of its top edge
            // as a share of the travel. With y at -700, height 200, pivot 0.5 and a travel of
            // 1000, the top lies at 700 - 100 = 600, so o is 0.6 and p 0.4. A row deeper than the
            // travel is capped at the bottom.
            const float o = (-t.anchoredPosition.y - height(row) * (1 - t.pivot.y)) / s;
            p = o < 0 ? 1.0f : 1.0f - std::min(o, 1.0f);
        }
    }
    scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, p});
}

void View::SelectCategory(const StickerCategoryItem& category) {
    // Picking the open category again does nothing, so the rows keep their scroll position and no
    // signal is sent.
    if (category.Data.Name.empty() || category.Data.Name == currentCategory_) return;
    currentCategory_ = category.Data.Name;
    std::vector<StickerCategoryItem> tabs = StickerCategoryData.Items();
    // Only the selection changes; the badges keep the state that SetData and later claims gave
    // them.
    for (auto& tab : tabs) tab.IsSelected = tab.Data.Name == currentCategory_;
    StickerCategoryData.Replace(std::move(tabs));
    PopulateStickerSets(currentCategory_);
    // Sent last, so whoever hears it finds the new rows and the new first claimable sticker in
    // place.
    if (Signals() && Signals()->IsDeclared<CategoryChanged>()) Signals()->Fire(CategoryChanged{currentCategory_});
}

void View::ClaimSticker(StickerItemView& itemView, const StickerItem& sticker) {
    // Taps on unreached or already claimed stickers end here without a signal.
    if (!sticker.IsDiscovered || sticker.IsClaimed) return;
    // The screen point is taken at the tap and kept for OnClaim, which gets the sticker's data but
    // not its view.
    if (auto* owner = itemView.Owner())
        if (auto point = Rewards::ScreenPoints::CenterOf(*owner)) claimTouchPosition_ = *point;
    Engine::Ref<View> self = SelfRef<View>();
    // The sticker is captured by value: the reference passed in is the item view's own Data, which
    // a new bind overwrites.
    Signals()->Fire(
        StickerBook::ClaimStickerSignal{.Type = sticker.Type, .Level = sticker.Level, .OnClaim = [self, sticker] {
                                            if (auto* view = self.Get()) view->OnClaim(sticker);
                                        }});
}

// Runs after the service has recorded the claim, so everything here is display: first the row,
// then the flight and effects, last the tab's badge.
void View::OnClaim(const StickerItem& sticker) {
    int rowIndex = -1;
    for (int i = 0; i < StickerSetData.Count(); ++i)
        if (StickerSetData[i].Title == sticker.SetTitle) {
            rowIndex = i;
            break;
        }
    if (rowIndex < 0) {
        Engine::Log::Error("Could not find sticker set for " + sticker.SetTitle);
        return;
    }
    // The row is copied, changed and put back with Set, so the list gets one complete new row
    // instead of an edit it can't notice.
    auto row = StickerSetData[rowIndex];
    const auto level = static_cast<std::size_t>(sticker.Level);
    if (level < row.StickerData.size()) row.StickerData[level].IsClaimed = true;
    // Worked out afresh from all stickers: with nine of ten claimed it stays false, and the tenth
    // claim turns it true.
    row.IsAllClaimed =
        std::all_of(row.StickerData.begin(), row.StickerData.end(), [](const StickerItem& s) { return s.IsClaimed; });
    StickerSetData.Set(rowIndex, std::move(row));
    // The gems are credited already; they fly from the sticker to the counter.
    if (viewData_)
        for (const auto& granter : granters_)
            if (granter && granter->HandlesType() == Data::RewardType::Currency) {
                // The amount is the one read when the book was opened. The loop stops at the first
                // currency granter, so a claim shows one flight even if several handle currency.
                Data::RewardData gems;
                gems.Type = Data::RewardType::Currency;
                gems.Currency = Data::CurrencyType::Gems;
                gems.Value = std::to_string(viewData_->GemRewardAmount);
                granter->FlyParticle(gems, claimTouchPosition_, "", [] {});
                break;
            }
    // Burst, sound and vibration don't depend on a granter having been found.
    PlayClaimEffects(claimTouchPosition_);
    for (int i = 0; i < StickerCategoryData.Count(); ++i) {
        if (StickerCategoryData[i].Data.Name != sticker.CategoryName) continue;
        const auto* types = TypesOf(sticker.CategoryName);
        // The claimed record is live and already holds this claim, so the test asks what is left
        // in the category. TypesOf gives null without view data, so the records are read only when
        // viewData_ is set. The badge is only ever cleared here.
        if (StickerCategoryData[i].HasUnclaimed &&
            (!types ||
             !StickerBook::HasUnclaimedStickers(*types, *viewData_->MaxTileTypeLevel, *viewData_->ClaimedStickers))) {
            auto tab = StickerCategoryData[i];
            tab.HasUnclaimed = false;
            StickerCategoryData.Set(i, std::move(tab));
        }
        // Leaves once the category's tab is found, changed or not; the error below is for a
        // category that has no tab.
        return;
    }
    Engine::Log::Error("Could not find sticker category for " + sticker.SetTitle);
}

void View::PlayClaimEffects(Engine::Vec2 at) {
    if (shrineClear_) Rewards::EffectPools::PlayOnCanvas(*shrineClear_, at);
    if (clips_)
        if (auto* sound = clips_->ShrineTileAnimation.Get()) sound->Play();
    if (haptics_) haptics_->HeavyClick();
}

Engine::Vec2 View::GetFirstClaimableStickerPosition() const {
    if (!firstClaimableSticker_ || !StickerSetContainer.Get()) return {};
    // Walks the displayed objects instead of the data, since only they have a place on screen.
    // Inactive rows and those without a sticker view are passed over.
    for (const auto& rowObject : StickerSetContainer.Get()->Children()) {
        if (!rowObject || !rowObject->ActiveSelf()) continue;
        auto* row = rowObject->GetComponent<StickerSetRowView>();
        if (!row || !row->StickerContainer.Get()) continue;
        for (const auto& object : row->StickerContainer.Get()->Children()) {
            auto* sticker = object ? object->GetComponent<StickerItemView>() : nullptr;
            if (sticker && object->ActiveSelf() && sticker->Data == *firstClaimableSticker_)
                return Rewards::ScreenPoints::CenterOf(*object).value_or(Engine::Vec2{});
        }
    }
    return {};
}

std::optional<Engine::Vec2> View::FirstClaimableStickerScreenPoint() const {
    if (!firstClaimableSticker_) return std::nullopt;
    const Engine::Vec2 at = GetFirstClaimableStickerPosition();
    // The search returns a zero point when it finds nothing, which is turned into no value here.
    if (at.x == 0 && at.y == 0) return std::nullopt;
    return at;
}

}  // namespace Pebblefen::Collections
