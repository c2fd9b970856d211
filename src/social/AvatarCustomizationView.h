#pragma once
// The avatar editor. It opens from the own profile (or any feature) by
//
//   Signals.Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Named("AvatarCustomizationView")});
//
// and shows its own portrait with the saved avatar, a switch between two modes ("Look": body
// features, "Style": clothes and accessories), each with a strip of category tabs (a tab may open
// a row of sub-category tabs), the parts the player may wear in the chosen category and the
// palette of the chosen part. Parts and colours won but not looked at yet carry "new" marks, on
// the entries and on the main tabs; looking clears them and is saved at once, whatever becomes of
// the look itself. Every choice shows on the portrait; only Save writes the avatar into the
// player's social profile (one forced save of the player record: the saved look is the old one
// or the new one) and asks the social services to upload it. Closing with unsaved changes asks
// first; the editor then reopens the own profile view.
//
// A list waits for its parts' ready pictures; a newer list (another tab, another mode) voids an
// older one still waiting, so the container only ever holds the latest choice's entries.
//
// Template fields: "BtnCloseButton", "GoBackButton", "profilePortrait" (the portrait's slot),
// "PanelToggle" (a toggle: on is Look), "ConfirmSave", "ConfirmDiscard", "ConfirmClose" (panels),
// "MainCategoryLook", "SubCategoryLook", "MainCategoryLookItemsParent",
// "SubCategoryLookItemsParent", "LookItemsPaletteParent", and the same for Style; the buttons
// "SaveButton", "RevertButton", "RandomizeButton", "ConfirmCloseSave", "ConfirmCloseDiscard",
// "ConfirmCloseCancel"; "ItemTemplate" and "PaletteTemplate" (template addresses of an entry and
// a swatch); "LookDefaultCategory" and "StyleDefaultCategory" (the category a switch to the mode
// shows).
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Ref.h"
#include "social/AvatarCustomizationRules.h"
#include "social/CategoryTab.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class Sprite;
class Toggle;
}  // namespace Engine
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Ui {
class AtlasAssetLoader;
class IAvatarPortraits;
class ICosmeticTintMask;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Social {

class AvatarPartCatalog;
class CosmeticColorService;
class ProfilePortraitLarge;

class AvatarCustomizationView : public Ui::SignalView {
public:
    using CustomizationCategory = CategoryTab::CustomizationCategory;
    using Selections = std::map<std::string, std::string>;
    enum class ItemMode { Look = 0, Style = 1 };

    void Construct(std::shared_ptr<Data::IDataLoader> definitions,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                   std::shared_ptr<AvatarPartCatalog> catalog, Di::Optional<Ui::AtlasAssetLoader> atlases,
                   Di::Optional<Data::GameData> gameData, Di::Optional<Core::ISendAnalyticsCommand> analytics,
                   Di::Optional<CosmeticColorService> colors, Di::Optional<Ui::IAvatarPortraits> portraits,
                   Di::Optional<Framework::Core::ITimeProvider> time, Di::Optional<Ui::ICosmeticTintMask> tintMask,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);
    void Start() override;

    void SetData(const std::any& data) override;
    void ShowCategory(CustomizationCategory tabCategory, bool isEnabled);
    void ShowSubCategory(CustomizationCategory subCategory, bool isEnabled);
    void GoBackToMainCategory();
    void SelectTab(CustomizationCategory tabCategory);
    void ChooseDefaultTab();
    void TogglePanel(bool isEnabled);
    void SelectItem(bool isEnabled, const std::string& partCategory, const std::string& part);
    void SelectColor(bool isEnabled, const std::string& partCategory, const std::string& color);

    bool IsEntitled(const std::string& partId) const;
    bool IsNewItem(const std::string& partId) const;
    bool IsNewPaletteItem(const std::string& partId) const;
    bool CategoryHasNewItems(const std::string& partCategory);
    bool CategoryHasNewPaletteItems(const std::string& partCategory);
    void UpdateTabBadges();
    std::string GetCurrentSelectedColorOrDefault(const std::string& partCategory, const std::string& partId,
                                                 const Selections& currentColorSelections) const;

    // The window's buttons.
    void Close() override;
    void Save();
    void DiscardAndClose();
    void Revert();
    void Randomize();

    ItemMode Mode() const { return itemMode_; }
    bool HasUnsavedChanges() const { return unsavedChanges_; }
    bool IsBuildingList() const { return isCleaningUp_; }
    CustomizationCategory LastCategory() const { return lastCategory_; }
    ProfilePortraitLarge* Portrait() const { return portrait_; }
    // The entries of the list shown now (by item id, the empty entry named "None").
    Engine::GameObject* GetItemsParent() const;
    Engine::GameObject* GetPaletteParent() const;

    Engine::Ref<Engine::Button> BtnCloseButton, GoBackButton, SaveButton, RevertButton, RandomizeButton,
        ConfirmCloseSave, ConfirmCloseDiscard, ConfirmCloseCancel;
    Engine::Ref<Engine::GameObject> profilePortrait, LookItemsPaletteParent, StyleItemsPaletteParent, ConfirmSave,
        ConfirmDiscard, ConfirmClose, MainCategoryLook, SubCategoryLook, MainCategoryLookItemsParent,
        SubCategoryLookItemsParent, MainCategoryStyle, SubCategoryStyle, MainCategoryStyleItemsParent,
        SubCategoryStyleItemsParent;
    Engine::Ref<Engine::Toggle> PanelToggle;
    std::string ItemTemplate, PaletteTemplate;
    std::string LookDefaultCategory = "body", StyleDefaultCategory = "clothes_under";

private:
    struct NewColors {
        std::vector<std::string> Colors;
        bool FromPaletteVariants = false;
    };
    void InitTabs();
    void EnsurePortrait();
    void EnsureSocialProfileExists();
    void ShowMode(ItemMode mode, bool shown);
    void ShowSwitchState();
    void RefreshShownList();
    CategoryTab* FindMainTab(CustomizationCategory category) const;
    void PopulateSubCategoryTabs(CategoryTab& mainTab);
    std::vector<std::string> CatalogueParts(const std::string& key, bool listKeys);
    Async::Task<void> PopulateItemList(std::string partCategory, std::vector<std::string> availableParts);
    Async::Task<std::map<std::string, std::shared_ptr<Engine::Sprite>>> GetPreviewOverrides(
        std::vector<std::string> availableParts, const Data::CosmeticCategory* categoryConfig);
    void StartItemList(const std::string& partCategory, std::vector<std::string> availableParts);
    Engine::Toggle* PopulateColorSelector(const std::string& partCategory, const std::vector<std::string>& colorOptions,
                                          const std::string& currentlySelectedColor,
                                          const std::vector<std::string>& newColors, const std::string& partId);
    Engine::Toggle* CreateCustomizationItem(Engine::GameObject& parent, const std::string& partCategory,
                                            const std::string& itemId, std::shared_ptr<Engine::Sprite> icon,
                                            bool hasIcon, bool isFlipped, bool isNew, Engine::Color tint,
                                            bool isNewPalette);
    Engine::Toggle* CreatePaletteItem(Engine::GameObject& parent, const std::string& partCategory,
                                      const std::string& color, const std::string& currentlySelectedColor, bool isNew,
                                      bool isLocked, int index);
    NewColors NewColorsOf(const std::string& partCategory, const std::string& part) const;
    void MarkViewed(const std::string& partCategory, const std::string& part, bool requirePrefix,
                    bool paletteVariantsNew);
    void DisableItemBadge();
    void ScrollPaletteToItem(Engine::GameObject& item);
    void ClearItemsFromParent(Engine::GameObject* parent);
    void SaveAvatarState();
    void SaveAsync();
    void SendEvent(const std::string& type, std::vector<std::pair<std::string, std::string>> more = {});
    AvatarCustomizationRules Rules() const;
    Data::PlayerState* Player() const;
    // Keeps `chosen` the only toggle on among its list's entries.
    static void KeepOnlyOn(Engine::Toggle& chosen);
    std::uint64_t ListenAsOneOfList(Engine::Toggle& toggle, std::function<void(bool)> then);

    std::shared_ptr<Data::IDataLoader> definitions_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<AvatarPartCatalog> catalog_;
    std::shared_ptr<Ui::AtlasAssetLoader> atlases_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<CosmeticColorService> colors_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Ui::ICosmeticTintMask> tintMask_;

    ProfilePortraitLarge* portrait_ = nullptr;
    ItemMode itemMode_ = ItemMode::Look;
    bool isShowingSubCategory_ = false;
    CustomizationCategory currentMainCategory_ = CustomizationCategory::head;
    CustomizationCategory lastCategory_ = CustomizationCategory::head;
    std::vector<CategoryTab*> tabs_;  // children of the view, gone with it
    std::map<Engine::Toggle*, std::uint64_t> showCategoryListeners_;
    bool tabsWired_ = false;
    std::string shownCategory_;  // the category key of the list shown now
    bool isCleaningUp_ = false;
    bool unsavedChanges_ = false, pendingClose_ = false;
    // Each list build takes the next number; a build that wakes to a newer number stops.
    std::uint64_t buildGeneration_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
