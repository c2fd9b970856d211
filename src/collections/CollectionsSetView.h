#pragma once
// One page of the collection book: a set's shards as pieces of its picture (collected ones show
// their part, with "+2" for two duplicates and "new" until the set is left), its progress, the
// set's completion rewards and artist, the finished picture with "Completed!" once every shard is
// in (and a button replaying the set's story, where it has one), and arrows to the neighbouring
// sets. A set opened to show one shard highlights that piece and has no arrows.
//
// Leaving the set (close or arrow) asks the collections to forget its new shards and clears its
// badge in the list. Compute holds the rules, shared with the older set view.
//
// Template ("Templates/Views/<the collection's SetViewPrefabName>"): "TitleText",
// "SetIconImage", "SetIconBackgroundImage", "ProgressSlider", "ProgressText",
// "ProgressCompleteMark", "CompletionTitleText", "RewardContainer" and "ShardContainer" (their
// first child is the row template), "CompleteSetPanel", "CompleteSetImage",
// "CompleteSetBackgroundImage", "ArtistNameTag", "ArtistNameText", "PlayNarrativeButton",
// "CloseWindowButton", "PreviousSetButton", "NextSetButton", the book halves and their sprites,
// "HolographicOverlay", "CompleteSetPrestigeTint".
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collections/CollectionRewardSlotView.h"
#include "data/records/CollectionState.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"
#include "ui/widgets/CollectionFragmentView.h"

namespace Engine {
class Image;
class Slider;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
struct CollectionData;
struct CollectionSetData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Collections {

class CollectionsSetView : public Ui::BindableSignalView {
public:
    using CollectionsSetItem = Ui::CollectionsSetItem;

    struct CollectionsSetViewData {
        Data::CollectionState State;
        const Data::CollectionSetData* ActiveSet = nullptr;
        const Data::CollectionData* ActiveCollection = nullptr;
        int HighlightedIndex = -1;
    };

    // What the page shows for one set and record.
    struct Model {
        int SetIndex = -1;  // the set's position in the collection
        std::string Title, Icon, CompletedSprite, Artist;
        Engine::Color BgColor = Engine::Color::White();
        int TotalCollected = 0, TotalSetSize = 0;
        float TotalProgress = 0;
        bool IsCompleted = false, IsArtistSet = false, IsPrestigeActive = false;
        bool ShowPrevious = false, ShowNext = false, ShowNarrative = false;
        std::vector<CollectionRewardItem> Rewards;
        std::vector<CollectionsSetItem> SetItems;
    };
    static Model Compute(const Data::CollectionData& collection, const Data::CollectionSetData& set,
                         const Data::CollectionState& state, int highlightedIndex);
    // The set's new shards: the unseen ids whose set part is the set's name.
    static std::vector<std::string> UnseenOf(const Data::CollectionState& state, const std::string& setName);

    static constexpr const char* CompletedKey = "COLLECTION_SET_COMPLETED";
    static constexpr const char* CompleteToWinKey = "COLLECTION_SET_COMPLETE_TO_WIN";
    static constexpr const char* ArtistKey = "COLLECTION_SET_ARTIST";

    void Construct(Di::Optional<Core::ILocalizedTextProvider> texts, std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    Ui::BindableProperty<std::string> Title, Icon, CompletedSprite, Artist;
    Ui::BindableProperty<Engine::Color> BgColor{Engine::Color::White()};
    Ui::BindableProperty<float> TotalProgress{0.0f};
    Ui::BindableProperty<int> TotalCollected{0}, TotalSetSize{0};
    Ui::BindableProperty<bool> IsCompleted{false}, IsArtistSet{false}, IsPrestigeActive{false};
    Ui::BindableList<CollectionsSetItem> SetItems;
    Ui::BindableList<CollectionRewardItem> Rewards;

    Engine::Ref<Engine::Text> TitleText, ProgressText, CompletionTitleText, ArtistNameText;
    Engine::Ref<Engine::Image> SetIconImage, SetIconBackgroundImage, CompleteSetImage, CompleteSetBackgroundImage,
        BookBackgroundRightImage, BookBackgroundLeftImage;
    Engine::Ref<Engine::Slider> ProgressSlider;
    Engine::Ref<Engine::GameObject> ProgressCompleteMark, RewardContainer, ShardContainer, CompleteSetPanel,
        ArtistNameTag, PlayNarrativeButton, CloseWindowButton, PreviousSetButton, NextSetButton, HolographicOverlay;
    Engine::Ref<Engine::GameObject> RewardTemplate, ShardTemplate;  // the rows' templates (ListItemTemplate)
    std::string BookBackgroundNormalSprite, BookBackgroundPrestigeSprite;
    Engine::Color CompleteSetPrestigeTint{1, 0.7405458f, 0, 1};

    void Start() override;

    // The buttons' actions.
    void CloseSet();
    void PlayDialog();
    void PreviousSet() { MoveBy(-1); }
    void NextSet() { MoveBy(1); }
    const std::optional<CollectionsSetViewData>& Data() const { return data_; }

    // The older set view places a piece by a layout margin: left -(p mod 3) × 180, top
    // floor(p / 3) × -247.5, p the position of the piece's mask in MaskSprites (-1 when absent).
    static Engine::Vec2 LegacyOffset(int maskPosition);

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;
    // The older set view: no arrows, rewards without collected state, no prestige look.
    bool legacy_ = false;

private:
    void MoveBy(int step);
    void ClearUnseen();
    void UpdateNarrativeButton();
    std::string Text(const char* key, const char* fallback) const;

    Di::Optional<Core::ILocalizedTextProvider> texts_;
    std::optional<CollectionsSetViewData> data_;
    Model model_;
};

}  // namespace Pebblefen::Collections
