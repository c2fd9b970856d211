#pragma once
// The sticker book's window: a strip of category tabs (each with its item icon and a badge while
// the category holds a claimable sticker) and the selected category's chains, one row each
// (title, check mark once every sticker is claimed, one sticker per level). A sticker shows its
// silhouette until claimed, with a gem badge while it can be claimed, and the item itself once
// claimed. A tap on a claimable sticker claims it through the service; the gems fly from it, with
// a "ShrineClear" burst at the sticker, the shrine's tile sound and a heavy haptic click.
//
// It opens on the first category with something to claim (else the first), scrolled to the
// first row with a claimable sticker. After a claim only that sticker, its row and its tab
// change; a tab's badge never comes back while the book is open.
//
// Template ("Templates/Views/StickerBookView"): "TitleText", "CloseButton", "CategoryScrollRect"
// and "CategoryContainer" (tabs), "StickerSetScrollRect" and "StickerSetContainer" (rows), with
// the tab and row templates ("Templates/Rows/StickerCategoryTab", "Templates/Rows/StickerSetRow",
// whose stickers copy "Templates/Rows/StickerItem").
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collections/StickerBook.h"
#include "data/StickerBookData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/MergeTileEffect.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableSignalView.h"
#include "ui/binding/IBindable.h"

namespace Engine {
class Image;
class ScrollRect;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class Haptics;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Ui {
class AudioClips;
}  // namespace Pebblefen::Ui
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardGranter;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class StickerBookView;

struct StickerItem {
    std::string Sprite;
    bool IsLoading = false;
    bool IsDiscovered = false;
    bool IsClaimed = false;
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
    std::string SetTitle;
    std::string CategoryName;
    bool operator==(const StickerItem&) const = default;
};

struct StickerSetItem {
    std::string Title;
    Data::TileType Type = Data::TileType::None;  // the chain (the row's object is named after it)
    bool IsAllClaimed = false;
    std::vector<StickerItem> StickerData;
    bool operator==(const StickerSetItem&) const = default;
};

struct StickerCategoryItem {
    std::string Sprite;
    bool HasUnclaimed = false;
    bool IsSelected = false;
    Data::StickerBookData::CategoryEntry Data;
};

// One sticker: silhouette, outline and item image, the gem badge and its button.
class StickerItemView final : public Engine::Component, public Ui::IBindable<StickerItem> {
public:
    Engine::Ref<Engine::Image> SilhouetteImage, OutlineImage, StickerImage;
    Engine::Ref<Engine::GameObject> GemBadge, Button;
    std::function<void(StickerItemView&, const StickerItem&)> OnClicked;
    StickerItem Data;

    void Bind(const StickerItem& sticker) override;
    // Which parts show, by the sticker's state.
    struct Look {
        bool Silhouette, Outline, Sticker, GemBadge;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(const StickerItem& sticker);

private:
    bool wired_ = false;
};

// One chain's row: its title, check mark and stickers.
class StickerSetRowView final : public Engine::Component, public Ui::IBindable<StickerSetItem> {
public:
    void Construct(std::shared_ptr<Ui::BindingContext> ctx);

    Engine::Ref<Engine::Text> TitleText;
    Engine::Ref<Engine::Image> CheckImage;
    std::string CheckedSprite, UncheckedSprite;
    Engine::Ref<Engine::GameObject> StickerContainer;
    std::function<void(StickerItemView&, const StickerItem&)> OnStickerClicked;

    void Bind(const StickerSetItem& set) override;
    // Redraws one sticker of the row.
    void RefreshSticker(int level, const StickerItem& sticker);
    void OnDestroy() override;

private:
    std::shared_ptr<Ui::BindingContext> ctx_;
    Ui::BindableList<StickerItem> stickers_;
    std::optional<StickerSetItem> bound_;
    bool bound_list_ = false;
};

// One category's tab.
class StickerCategoryItemView final : public Engine::Component, public Ui::IBindable<StickerCategoryItem> {
public:
    Engine::Ref<Engine::GameObject> TabImage, SelectedTabImage, UnclaimedBadge, Button;
    Engine::Ref<Engine::Image> IconImage;
    std::function<void(const StickerCategoryItem&)> OnClicked;

    void Bind(const StickerCategoryItem& item) override;

private:
    StickerCategoryItem item_;
    bool wired_ = false;
};

class StickerBookView final : public Ui::BindableSignalView, public Tutorial::IClaimableStickers {
public:
    using StickerBookViewData = StickerBook::StickerBookViewData;
    static constexpr const char* TitleKey = "STICKER_BOOK_TITLE";
    using ShrineClearPool = Di::WithId<Rewards::MergeTileEffect::Pool, "ShrineClear">;

    // A category was picked in the book (the tutorial hears it).
    struct CategoryChanged {
        std::string CategoryName;
    };

    void Construct(Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Data::GameData> gameData,
                   Di::All<Rewards::RewardGranter> granters, std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<ShrineClearPool> shrineClear = {},
                   Di::Optional<Ui::AudioClips> clips = {}, Di::Optional<Framework::Core::Haptics> haptics = {});

    Engine::Ref<Engine::Text> TitleText;
    Engine::Ref<Engine::GameObject> CloseButton, StickerSetContainer, CategoryContainer;
    Engine::Ref<Engine::ScrollRect> StickerSetScrollRect, CategoryScrollRect;

    Ui::BindableList<StickerSetItem> StickerSetData;
    Ui::BindableList<StickerCategoryItem> StickerCategoryData;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The starting category: the first, in data order, with chains and a claimable sticker; else
    // the data's first. None without categories.
    static const Data::StickerBookData::CategoryEntry* StartingCategory(const StickerBookViewData& data);
    // The tab strip's position for the starting tab: 1 (far end) past the middle, else 0.
    static float CategoryScrollPosition(int index, int count);
    // The rows of one category (chains without metadata left out) and the row of its first
    // claimable sticker (-1: none).
    std::vector<StickerSetItem> BuildStickerSets(const StickerBookViewData& data, const std::string& categoryName,
                                                 int& firstClaimableRow);
    void SelectCategory(const StickerCategoryItem& category);
    void ClaimSticker(StickerItemView& itemView, const StickerItem& sticker);
    const std::string& CurrentCategory() const { return currentCategory_; }
    const std::optional<StickerItem>& FirstClaimableSticker() const { return firstClaimableSticker_; }
    // Where the first claimable sticker is shown (the tutorial points there); zero without one.
    Engine::Vec2 GetFirstClaimableStickerPosition() const;
    // Tutorial::IClaimableStickers: the same, none while no claimable sticker shows.
    std::optional<Engine::Vec2> FirstClaimableStickerScreenPoint() const override;
    // A claim's burst, sound and vibration at a screen point (each only where it is bound).
    void PlayClaimEffects(Engine::Vec2 at);

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    void OnClaim(const StickerItem& sticker);
    void PopulateStickerSets(const std::string& categoryName);
    void ScrollToSet(int index);
    const std::vector<Data::TileType>* TypesOf(const std::string& categoryName) const;

    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Data::GameData> gameData_;
    std::vector<std::shared_ptr<Rewards::RewardGranter>> granters_;
    std::shared_ptr<Rewards::MergeTileEffect::Pool> shrineClear_;
    Di::Optional<Ui::AudioClips> clips_;
    Di::Optional<Framework::Core::Haptics> haptics_;
    std::optional<StickerBookViewData> viewData_;
    std::string currentCategory_;
    std::optional<StickerItem> firstClaimableSticker_;
    Engine::Vec2 claimTouchPosition_{};
};

}  // namespace Pebblefen::Collections
