/*
 * Runs the avatar editor: it lists the parts and colours of one category at a time, applies
 * choices to the portrait and writes the finished look into the player's record. A tab tap goes
 * through ShowCategory or ShowSubCategory to StartItemList, whose coroutine PopulateItemList fills
 * the palette and the list. A tap on an entry reaches SelectItem or SelectColor, which change the
 * portrait and raise unsavedChanges_; the saved avatar changes only in Save. Builds can overlap,
 * so buildGeneration_ lets a newer one retire an older, and isCleaningUp_ makes choices ignored
 * while a list is being built. Construct must run before SetData, which loads the saved avatar and
 * opens the first category.
 */
#include "social/AvatarCustomizationView.h"

#include <algorithm>
#include <chrono>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/HtmlColor.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "social/AvatarPartCatalog.h"
#include "social/CosmeticColorService.h"
#include "social/CustomizationItemView.h"
#include "social/ProfilePortraitLarge.h"
#include "social/SocialProfileProvider.h"
#include "social/SocialUserProvider.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/CosmeticIconView.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IAvatarPortraits.h"
#include "ui/ICosmeticTintMask.h"
#include "ui/widgets/SharedWidgets.h"

namespace Pebblefen::Social {

using View = AvatarCustomizationView;
using Category = CategoryTab::CustomizationCategory;

PF_SIGNAL_VIEW(AvatarCustomizationView, "AvatarCustomizationView",
               .Field("BtnCloseButton", &View::BtnCloseButton)
                   .Field("GoBackButton", &View::GoBackButton)
                   .Field("SaveButton", &View::SaveButton)
                   .Field("RevertButton", &View::RevertButton)
                   .Field("RandomizeButton", &View::RandomizeButton)
                   .Field("ConfirmCloseSave", &View::ConfirmCloseSave)
                   .Field("ConfirmCloseDiscard", &View::ConfirmCloseDiscard)
                   .Field("ConfirmCloseCancel", &View::ConfirmCloseCancel)
                   .Field("profilePortrait", &View::profilePortrait)
                   .Field("LookItemsPaletteParent", &View::LookItemsPaletteParent)
                   .Field("StyleItemsPaletteParent", &View::StyleItemsPaletteParent)
                   .Field("ConfirmSave", &View::ConfirmSave)
                   .Field("ConfirmDiscard", &View::ConfirmDiscard)
                   .Field("ConfirmClose", &View::ConfirmClose)
                   .Field("MainCategoryLook", &View::MainCategoryLook)
                   .Field("SubCategoryLook", &View::SubCategoryLook)
                   .Field("MainCategoryLookItemsParent", &View::MainCategoryLookItemsParent)
                   .Field("SubCategoryLookItemsParent", &View::SubCategoryLookItemsParent)
                   .Field("MainCategoryStyle", &View::MainCategoryStyle)
                   .Field("SubCategoryStyle", &View::SubCategoryStyle)
                   .Field("MainCategoryStyleItemsParent", &View::MainCategoryStyleItemsParent)
                   .Field("SubCategoryStyleItemsParent", &View::SubCategoryStyleItemsParent)
                   .Field("PanelToggle", &View::PanelToggle)
                   .Field("ItemTemplate", &View::ItemTemplate)
                   .Field("PaletteTemplate", &View::PaletteTemplate)
                   .Field("LookDefaultCategory", &View::LookDefaultCategory)
                   .Field("StyleDefaultCategory", &View::StyleDefaultCategory));

namespace {

// Accepts null, so callers can pass an unassigned reference or a failed lookup without checking it
// first.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The toggle may sit on a child of the entry rather than on the entry itself, so the lookup goes
// down the hierarchy.
Engine::Toggle* ToggleOf(Engine::GameObject* object) {
    return object ? object->GetComponentInChildren<Engine::Toggle>(true) : nullptr;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps both halves of the "part:colour" analytics text filled: an empty part with colour #ffffff
// is reported as "None:#ffffff".
std::string NoneIfEmpty(const std::string& text) { return text.empty() ? "None" : text; }

}  // namespace

// The Di::Optional services may be absent and are tested where they are used. definitions_ is
// dereferenced without a test throughout the class, so it must be supplied.
void View::Construct(std::shared_ptr<Data::IDataLoader> definitions,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                     std::shared_ptr<AvatarPartCatalog> catalog, Di::Optional<Ui::AtlasAssetLoader> atlases,
                     Di::Optional<Data::GameData> gameData, Di::Optional<Core::ISendAnalyticsCommand> analytics,
                     Di::Optional<CosmeticColorService> colors, Di::Optional<Ui::IAvatarPortraits> portraits,
                     Di::Optional<Framework::Core::ITimeProvider> time, Di::Optional<Ui::ICosmeticTintMask> tintMask,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    definitions_ = std::move(definitions);
    player_ = std::move(player);
    catalog_ = std::move(catalog);
    atlases_ = std::move(atlases);
    gameData_ = std::move(gameData);
    analytics_ = std::move(analytics);
    colors_ = std::move(colors);
    portraits_ = std::move(portraits);
    time_ = std::move(time);
    tintMask_ = std::move(tintMask);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// Calls the base first, then wires the tabs unless SetData has already done so.
void View::Start() {
    Ui::SignalView::Start();
    InitTabs();
}

// The tabs, the templates' hiding and the buttons, once (the data may come before the start).
void View::InitTabs() {
    // Without an owner there is no hierarchy to search, so tabsWired_ stays false and a later call
    // can try again. Once it is set, a second call returns here, which keeps the button handlers
    // from being added twice.
    if (tabsWired_ || !Owner()) return;
    tabsWired_ = true;
    const auto all = Owner()->GetComponentsInChildren<CategoryTab>(true);
    tabs_.clear();
    // Sub-category tabs are found by the same search but left out here; PopulateSubCategoryTabs
    // wires those when their main tab opens.
    for (auto* tab : all)
        if (tab->IsTopLevel) tabs_.push_back(tab);
    Engine::Log::Info("[InitTabs] Found " + std::to_string(tabs_.size()) + " main category tabs (filtered from " +
                      std::to_string(all.size()) + " total)");
    const auto life = Lifetime();
    bool first = true;
    for (auto* tab : tabs_) {
        Engine::Log::Info("[InitTabs] tab " + tab->Key());
        auto* toggle = ToggleOf(tab->Owner());
        if (!toggle) continue;
        // Switched on before this view's own listener is attached a few lines down, so the first
        // wiring lights the tab without starting a list build.
        if (first) toggle->SetIsOn(true, true);
        first = false;
        // The listener id is kept per toggle so that exactly this handler can be taken off before
        // a new one is added, leaving other listeners on the toggle alone.
        if (auto old = showCategoryListeners_.find(toggle); old != showCategoryListeners_.end())
            toggle->onValueChanged.RemoveListener(old->second);
        // The category is copied out so that the handler holds a value and not the tab pointer.
        const auto category = tab->Category;
        showCategoryListeners_[toggle] =
            ListenAsOneOfList(*toggle, [this, category](bool on) { ShowCategory(category, on); });
        Engine::Log::Info("[InitTabs] Wired up main tab: " + tab->Key());
    }
    if (auto* toggle = PanelToggle.Get())
        toggle->onValueChanged.AddListener([this](bool on) { TogglePanel(on); }, life);
    // Skips buttons that are not assigned and ties each handler to the view's lifetime.
    const auto wire = [&](Engine::Ref<Engine::Button>& ref, auto handler) {
        if (auto* button = ref.Get()) button->onClick.AddListener(handler, life);
    };
    wire(GoBackButton, [this] { GoBackToMainCategory(); });
    wire(BtnCloseButton, [this] { Close(); });
    wire(SaveButton, [this] { Save(); });
    wire(RevertButton, [this] { Revert(); });
    wire(RandomizeButton, [this] { Randomize(); });
    // The same handler as the plain save button. What makes it close the window is pendingClose_,
    // which Close raised when it opened the question.
    wire(ConfirmCloseSave, [this] { Save(); });
    wire(ConfirmCloseDiscard, [this] { DiscardAndClose(); });
    // Clearing pendingClose_ matters as much as hiding the question: left set, the next ordinary
    // Save would close the window.
    wire(ConfirmCloseCancel, [this] {
        pendingClose_ = false;
        SetShown(ConfirmClose.Get(), false);
    });
}

// One entry of a list (tabs, parts, colours) is on: switching one on switches the others off,
// and tapping the one that is on keeps it on (unless a list is being built, which sets them).
std::uint64_t View::ListenAsOneOfList(Engine::Toggle& toggle, std::function<void(bool)> then) {
    // Enforces the one-entry rule before calling `then`, so a handler such as SelectItem already
    // finds the tapped entry as the single one switched on. `then` also runs with false when the
    // lit entry is tapped again, which is why the handlers test their flag first. The returned id
    // lets a caller remove the listener later.
    Engine::Toggle* self = &toggle;
    return toggle.onValueChanged.AddListener(
        [this, self, then = std::move(then)](bool on) {
            // The switch back on is silent; a notifying one would call this listener again and
            // treat the tap as a fresh choice.
            if (on)
                KeepOnlyOn(*self);
            else if (!isCleaningUp_)
                self->SetIsOn(true, false);
            then(on);
        },
        Lifetime());
}

// The list is simply the chosen entry's siblings, so the toggle must sit on a direct child of the
// list. Siblings are switched off silently, because a notified "off" would reach their own
// listener, which switches an entry back on.
void View::KeepOnlyOn(Engine::Toggle& chosen) {
    auto* entry = chosen.Owner();
    auto* list = entry ? entry->Parent() : nullptr;
    if (!list) return;
    for (const auto& child : list->Children()) {
        if (child.get() == entry) continue;
        if (auto* other = ToggleOf(child.get()); other && other != &chosen) other->SetIsOn(false, false);
    }
}

// Points at the live record, so writes through it change the player's state; null when there is no
// save manager.
Data::PlayerState* View::Player() const { return player_ ? &player_->Data() : nullptr; }

// Built afresh on each call and cheap, since the rules object holds references to the definitions
// and the two records. It therefore sees marks made a moment ago by MarkViewed.
AvatarCustomizationRules View::Rules() const {
    // Static because the returned rules keep references into it; a local empty state would be gone
    // by the time they are used.
    static const Data::PlayerState empty;
    const auto* player = Player();
    const auto& state = player ? *player : empty;
    return AvatarCustomizationRules(definitions_->AvatarCustomizationData(), state.UnlockedCustomizations,
                                    state.ViewedCustomizations);
}

// Attaches once and keeps the result. If there is no slot or the attached portrait is of another
// type, portrait_ stays null and the next call tries again; methods that need the portrait test
// for that.
void View::EnsurePortrait() {
    if (portrait_ || !portraits_) return;
    if (auto* slot = profilePortrait.Get())
        portrait_ = dynamic_cast<ProfilePortraitLarge*>(portraits_->Attach(*slot, false));
}

// Gives a player without a profile an empty one. SetData and SaveAvatarState call it first because
// they go on to read or write the profile's avatar.
void View::EnsureSocialProfileExists() {
    auto* player = Player();
    if (!player || player->SocialProfile) return;
    Engine::Log::Info("Creating new SocialProfile for avatar customization");
    player->SocialProfile = Data::SocialProfile{};
}

void View::SetData(const std::any&) {
    // Both records are maps that always exist; the forced save writes them as they are.
    if (player_) player_->ForceSave();
    // A tap beside the window must not drop unsaved changes: only Close (the close button, the
    // back key) leaves, and it asks first.
    SetViewClosedOnOverlayClick(false);
    // The tabs and the mode switch must be wired before ChooseDefaultTab, whose notification
    // reaches TogglePanel through them. The profile must exist before the avatar is read below,
    // where it is dereferenced without a test.
    InitTabs();
    EnsureSocialProfileExists();
    EnsurePortrait();
    // Both flags are reset together with the loaded avatar, so a question left over from an
    // earlier opening cannot influence this one.
    unsavedChanges_ = pendingClose_ = false;
    SetShown(ConfirmClose.Get(), false);
    SetShown(ConfirmSave.Get(), false);
    SetShown(ConfirmDiscard.Get(), false);
    if (auto* player = Player(); player && portrait_)
        portrait_->LoadAvatar(player->SelfId.value_or(""), player->SocialProfile->Avatar);
    // A switch of mode has just built the list of the category it shows; building it a second
    // time would mark its new colours seen before their dots were ever on the screen.
    const auto builds = buildGeneration_;
    ChooseDefaultTab();
    if (buildGeneration_ == builds) ShowCategory(lastCategory_, true);
    UpdateTabBadges();
    SendEvent("ViewCustomize");
}

// Turning the switch off with notification is what leads to TogglePanel and Style mode when the
// switch was on. SelectTab, by contrast, only changes which tab is lit and builds nothing.
void View::ChooseDefaultTab() {
    if (auto* toggle = PanelToggle.Get()) toggle->SetIsOn(false, true);
    SelectTab(Category::body);
}

// Shows or hides everything belonging to one mode. When shown, exactly one of the main and sub
// panels is visible, picked by isShowingSubCategory_; when hidden, both go, along with the mode's
// palette.
void View::ShowMode(ItemMode mode, bool shown) {
    const bool look = mode == ItemMode::Look;
    auto* main = look ? MainCategoryLook.Get() : MainCategoryStyle.Get();
    auto* sub = look ? SubCategoryLook.Get() : SubCategoryStyle.Get();
    SetShown(main, shown && !isShowingSubCategory_);
    SetShown(sub, shown && isShowingSubCategory_);
    SetShown(look ? LookItemsPaletteParent.Get() : StyleItemsPaletteParent.Get(), shown);
}

void View::TogglePanel(bool isEnabled) {
    Engine::Log::Info(std::string("TogglePanel ") + (isEnabled ? "True" : "False"));
    // The old mode is hidden while itemMode_ still names it. Changing the field first would leave
    // the old panels on screen.
    ShowMode(itemMode_, false);
    itemMode_ = isEnabled ? ItemMode::Look : ItemMode::Style;
    ShowMode(itemMode_, true);
    ShowSwitchState();
    // Opens the mode's default category. A key that FromKey does not recognise falls back to body
    // for Look and clothes_under for Style. This comes last because ShowCategory picks its panels
    // from itemMode_.
    const auto key = itemMode_ == ItemMode::Look ? LookDefaultCategory : StyleDefaultCategory;
    ShowCategory(
        CategoryTab::FromKey(key).value_or(itemMode_ == ItemMode::Look ? Category::body : Category::clothes_under),
        true);
}

// The switch's two halves: "LookOn" and "StyleOn" show which mode is on.
void View::ShowSwitchState() {
    auto* toggle = PanelToggle.Get();
    auto* owner = toggle ? toggle->Owner() : nullptr;
    if (!owner) return;
    SetShown(owner->Find("LookOn"), itemMode_ == ItemMode::Look);
    SetShown(owner->Find("StyleOn"), itemMode_ == ItemMode::Style);
}

CategoryTab* View::FindMainTab(Category category) const {
    for (auto* tab : tabs_)
        if (tab->Category == category) return tab;
    return nullptr;
}

// Four containers, chosen by mode and by main or sub panel. Both fields must therefore be up to
// date before a list build starts, since PopulateItemList asks here where to put its entries.
Engine::GameObject* View::GetItemsParent() const {
    const bool look = itemMode_ == ItemMode::Look;
    if (isShowingSubCategory_) return look ? SubCategoryLookItemsParent.Get() : SubCategoryStyleItemsParent.Get();
    return look ? MainCategoryLookItemsParent.Get() : MainCategoryStyleItemsParent.Get();
}

// Depends on the mode alone: the main and sub panels of one mode share a palette.
Engine::GameObject* View::GetPaletteParent() const {
    return itemMode_ == ItemMode::Look ? LookItemsPaletteParent.Get() : StyleItemsPaletteParent.Get();
}

// A missing category is not fatal: the empty list still lets the build run, which then shows at
// most the "None" tile. With `listKeys` the known keys are logged as well, to help track down a
// key that does not match the catalogue.
std::vector<std::string> View::CatalogueParts(const std::string& key, bool listKeys) {
    const auto* parts = catalog_ ? catalog_->Parts(key) : nullptr;
    if (parts) return AvatarCustomizationRules::WithoutVariants(*parts);
    Engine::Log::Warning("No parts found for " + key + ", using empty parts list");
    if (listKeys && catalog_) {
        std::string keys;
        for (const auto& [k, list] : catalog_->PartsMap()) keys += (keys.empty() ? "" : ", ") + k;
        Engine::Log::Warning("Available keys in partsMap: " + keys);
    }
    return {};
}

void View::ShowCategory(Category tabCategory, bool isEnabled) {
    // Remembered so that SetData can reopen this category.
    lastCategory_ = tabCategory;
    if (!isEnabled) return;
    auto* tab = FindMainTab(tabCategory);
    if (!tab) {
        Engine::Log::Error(std::string("Could not find tab for category ") + CategoryTab::KeyOf(tabCategory));
        return;
    }
    const bool look = itemMode_ == ItemMode::Look;
    auto* main = look ? MainCategoryLook.Get() : MainCategoryStyle.Get();
    auto* sub = look ? SubCategoryLook.Get() : SubCategoryStyle.Get();
    // A tab with sub-categories lists no parts itself. It swaps in the sub panel, fills the row of
    // sub tabs and empties the item area, which stays empty until a sub tab is tapped.
    if (tab->HasSubCategories) {
        // Tapping the tab that is already open would otherwise switch off the chosen sub tab and
        // clear its list.
        if (isShowingSubCategory_ && currentMainCategory_ == tabCategory) {
            Engine::Log::Info("Already showing subcategories for " + tab->Key() + ", skipping re-population");
            return;
        }
        currentMainCategory_ = tabCategory;
        isShowingSubCategory_ = true;
        SetShown(main, false);
        SetShown(sub, true);
        PopulateSubCategoryTabs(*tab);
        ClearItemsFromParent(look ? SubCategoryLookItemsParent.Get() : SubCategoryStyleItemsParent.Get());
        return;
    }
    // Must be cleared before StartItemList, or GetItemsParent would send the entries to the hidden
    // sub panel.
    isShowingSubCategory_ = false;
    SetShown(main, true);
    SetShown(sub, false);
    if (portrait_) portrait_->ClearPreviousPartSelections();
    SelectTab(tabCategory);
    StartItemList(tab->Key(), CatalogueParts(tab->Key(), false));
}

// Sets the tabs silently; with notification each newly lit tab would call back into ShowCategory.
void View::SelectTab(Category tabCategory) {
    Engine::Log::Info(std::string("SelectTab ") + CategoryTab::KeyOf(tabCategory));
    for (auto* tab : tabs_)
        if (auto* toggle = ToggleOf(tab->Owner())) toggle->SetIsOn(tab->Category == tabCategory, false);
}

void View::PopulateSubCategoryTabs(CategoryTab& mainTab) {
    if (!mainTab.HasSubCategories) {
        Engine::Log::Warning("Category " + mainTab.Key() + " has no subcategories");
        return;
    }
    auto* container = mainTab.SubCategoryTabsContainer.Get();
    if (!container) {
        Engine::Log::Error("SubCategoryTabsContainer not assigned for " + mainTab.Key());
        return;
    }
    // Goes over the container's tabs, hidden ones included, and shows those named in the main
    // tab's SubCategories. A container shared by several main tabs would thus show the right
    // subset for each.
    for (auto* tab : container->GetComponentsInChildren<CategoryTab>(true)) {
        const bool listed = std::find(mainTab.SubCategories.begin(), mainTab.SubCategories.end(), tab->Category) !=
                            mainTab.SubCategories.end();
        if (auto* owner = tab->Owner()) owner->SetActive(listed);
        if (!listed) continue;
        auto* toggle = ToggleOf(tab->Owner());
        if (!toggle) {
            Engine::Log::Error("No Toggle component found on tab " + tab->Key());
            continue;
        }
        // The row starts with nothing chosen, matching the emptied item area.
        toggle->SetIsOn(false, false);
        // One handler per tab however often the row is filled.
        toggle->onValueChanged.RemoveAllListeners();
        // A tap leads to ShowSubCategory, which builds the list for this tab's key.
        const auto category = tab->Category;
        ListenAsOneOfList(*toggle, [this, category](bool on) { ShowSubCategory(category, on); });
    }
}

// Unlike ShowCategory it leaves the panels alone, as the sub panel is already open by the time one
// of its tabs can be tapped.
void View::ShowSubCategory(Category subCategory, bool isEnabled) {
    if (!isEnabled) return;
    if (portrait_) portrait_->ClearPreviousPartSelections();
    const std::string key = CategoryTab::KeyOf(subCategory);
    StartItemList(key, CatalogueParts(key, true));
}

// Swaps the panels back, hides the sub tabs and clears the sub list. The main panel's entries need
// no new build, because opening the sub-categories cleared only the sub container. With
// isShowingSubCategory_ false, tapping the same main tab opens its sub-categories again.
void View::GoBackToMainCategory() {
    if (!isShowingSubCategory_) return;
    isShowingSubCategory_ = false;
    const bool look = itemMode_ == ItemMode::Look;
    SetShown(look ? MainCategoryLook.Get() : MainCategoryStyle.Get(), true);
    SetShown(look ? SubCategoryLook.Get() : SubCategoryStyle.Get(), false);
    if (auto* tab = FindMainTab(currentMainCategory_))
        if (auto* container = tab->SubCategoryTabsContainer.Get())
            for (auto* sub : container->GetComponentsInChildren<CategoryTab>(true))
                if (auto* owner = sub->Owner()) owner->SetActive(false);
    ClearItemsFromParent(look ? SubCategoryLookItemsParent.Get() : SubCategoryStyleItemsParent.Get());
}

void View::ClearItemsFromParent(Engine::GameObject* parent) {
    if (!parent) return;
    // A copy, because SetParent(nullptr) below takes entries out of the parent's own list while
    // the loop runs.
    const auto children = parent->Children();
    for (const auto& child : children) {
        // Inactive children are passed over, so a hidden object kept in the container survives the
        // clearing.
        if (!child->ActiveSelf()) continue;
        // Listeners go first so that nothing done to the entry from here on can be taken for a
        // tap.
        if (auto* toggle = child->GetComponent<Engine::Toggle>()) toggle->onValueChanged.RemoveAllListeners();
        if (auto* item = child->GetComponent<CustomizationItemView>())
            if (auto* icon = item->Icon.Get()) icon->Hide();  // its pending loads change nothing
        // Out of the list at once; the object itself goes at the frame's end.
        child->SetActive(false);
        child->SetParent(nullptr);
        if (auto* scene = parent->GetScene()) scene->GetRuntime().Destroy(*child);
    }
}

// Remembers the category for RefreshShownList and starts the build tied to the view's lifetime. A
// build already waiting is not cancelled here; it notices the newer generation when it resumes.
void View::StartItemList(const std::string& partCategory, std::vector<std::string> availableParts) {
    if (!Owner() || !Owner()->GetScene()) return;
    shownCategory_ = partCategory;
    GetRuntime().Scheduler().Start(PopulateItemList(partCategory, std::move(availableParts)), Lifetime(),
                                   "AvatarCustomizationView.ItemList");
}

// The part's colours won since it was last looked at, and the new colours of the category's
// palette variants.
View::NewColors View::NewColorsOf(const std::string& partCategory, const std::string& part) const {
    NewColors out;
    // Without the colour service nothing counts as new.
    if (!colors_) return out;
    // The set drops a colour that is new both for the part and through a palette variant, so it
    // gets one swatch. For example, {red, blue} and {blue} give two colours, in sorted order.
    std::set<std::string> found;
    if (IsNewPaletteItem(part)) found = colors_->GetNewColors(partCategory, part);
    if (colors_->HasNewPaletteVariant(partCategory)) {
        const auto variants = colors_->GetNewPaletteVariantColors(partCategory, part);
        if (!variants.empty()) {
            found.insert(variants.begin(), variants.end());
            // Raised only when a variant adds colours to this very part. Callers use it to decide
            // whether the variants are marked as seen and whether the palette scrolls to the first
            // new swatch.
            out.FromPaletteVariants = true;
        }
    }
    out.Colors.assign(found.begin(), found.end());
    return out;
}

// Stamps the keys chosen by KeysSeenBy with one common time and saves at once. Callers must work
// out the new colours beforehand, since they stop being new once the marks are written.
void View::MarkViewed(const std::string& partCategory, const std::string& part, bool requirePrefix,
                      bool paletteVariantsNew) {
    auto* player = Player();
    if (!player) return;
    const auto keys = Rules().KeysSeenBy(partCategory, part, requirePrefix, paletteVariantsNew);
    // Nothing to mark means no save is forced.
    if (keys.empty()) return;
    const auto now = std::chrono::floor<std::chrono::milliseconds>(time_ ? time_->Now() : Engine::UtcTime{});
    for (const auto& key : keys) player->ViewedCustomizations[key] = now;
    player_->ForceSave();
}

Async::Task<void> View::PopulateItemList(std::string partCategory, std::vector<std::string> availableParts) {
    // The number this build owns. If build 4 is waiting for icons when build 5 starts, 4 finds the
    // counter at 5 on resuming and stops without touching the container.
    const auto generation = ++buildGeneration_;
    // While this is set, SelectItem and SelectColor return at once, and entries may be switched
    // off without springing back on.
    isCleaningUp_ = true;
    // However the build ends, the newest build leaves the flag clear.
    struct Done {
        View* view;
        // The coroutine can be torn down after the view is gone, so the destructor checks this
        // before it uses the view pointer.
        std::weak_ptr<int> alive;
        std::uint64_t generation;
        ~Done() {
            // An older build that ends late must leave the flag alone, as it now belongs to the
            // newer build still running.
            if (!alive.expired() && view->buildGeneration_ == generation) view->isCleaningUp_ = false;
        }
    } done{this, alive_, generation};

    const auto& data = definitions_->AvatarCustomizationData();
    const auto* config = data.Cosmetics.Find(partCategory);
    if (!config) {
        Engine::Log::Error("No config data found for " + partCategory);
        co_return;
    }
    if (!portrait_) co_return;
    const auto parts = portrait_->GetPartSelections();
    const auto found = parts.find(partCategory);
    const std::string part = found == parts.end() ? "" : found->second;
    std::string color = GetCurrentSelectedColorOrDefault(partCategory, part, portrait_->GetColorSelections());
    const auto options = portrait_->GetItemColorOptions(partCategory, part);
    // The part may not offer the colour held for its category. With options {red, blue} and a held
    // green, the portrait is given red, so the look and the lit swatch agree. That changes the
    // look, so it counts as unsaved.
    if (!options.empty() && !Contains(options, color)) {
        color = options.front();
        auto colours = portrait_->GetColorSelections();
        auto selected = portrait_->GetPartSelections();
        portrait_->SetColor(partCategory, color, colours, selected);
        unsavedChanges_ = true;
    }
    // Taken before MarkViewed, which would make the same colours look old; the palette below still
    // needs them for its dots.
    const auto fresh = NewColorsOf(partCategory, part);
    if (!fresh.Colors.empty() && !part.empty()) MarkViewed(partCategory, part, false, fresh.FromPaletteVariants);
    // The palette is filled and the old entries removed before the wait below, so the new
    // category's colours appear without waiting for the preview icons.
    auto* firstNew = PopulateColorSelector(partCategory, options, color, fresh.Colors, part);
    if (fresh.FromPaletteVariants && firstNew && firstNew->Owner()) ScrollPaletteToItem(*firstNew->Owner());

    auto* container = GetItemsParent();
    ClearItemsFromParent(container);
    std::vector<std::string> listed = Rules().ListedParts(config, availableParts, parts);
    Engine::Toggle* selected = nullptr;
    // Categories that allow it begin with a tile of empty id, which takes the part off. It is the
    // selected entry when the category has no part.
    if (container && config->AllowNone) {
        std::shared_ptr<Engine::Sprite> empty;
        if (gameData_ && atlases_ && !gameData_->EmptyCosmeticIcon.empty())
            empty = atlases_->GetCachedSprite(gameData_->EmptyCosmeticIcon);
        auto* none = CreateCustomizationItem(*container, partCategory, "", empty, true, false, false,
                                             Engine::Color::White(), false);
        if (part.empty()) selected = none;
    }
    // The raw pointer may not be valid after the wait, so the container is held as a reference and
    // resolved again afterwards. If it is gone, the build ends.
    Engine::Ref<Engine::GameObject> containerRef;
    if (container) containerRef = std::static_pointer_cast<Engine::GameObject>(container->shared_from_this());

    const auto previews = co_await GetPreviewOverrides(listed, config);
    if (buildGeneration_ != generation) co_return;  // a newer list has taken the container
    container = containerRef.Get();
    if (!container) co_return;

    // An entry's tint is picked in this order: white with a preview icon, since that picture is
    // drawn as it is; the first of the part's own colour options; the category's tint; and this
    // grey if none of those can be parsed.
    Engine::Color defaultTint{0.25f, 0.25f, 0.25f, 0.5f};
    Engine::Color parsed;
    if (Engine::TryParseHtmlColor(config->CategoryTint, parsed)) defaultTint = parsed;
    for (const auto& id : listed) {
        const auto preview = previews.find(id);
        const bool hasPreview = preview != previews.end();
        Engine::Color iconColor = defaultTint;
        if (hasPreview) {
            iconColor = Engine::Color::White();
        } else if (const auto own = portrait_->GetItemColorOptions(partCategory, id);
                   !own.empty() && Engine::TryParseHtmlColor(own.front(), parsed)) {
            iconColor = parsed;
        }
        const bool isNew = IsNewItem(id), isNewPalette = IsNewPaletteItem(id);
        Engine::Log::Info("Create item " + partCategory + ":" + id + " previewIcon:" + (hasPreview ? "True" : "False") +
                          " isNew:" + (isNew ? "True" : "False"));
        auto* toggle = CreateCustomizationItem(*container, partCategory, id, hasPreview ? preview->second : nullptr,
                                               hasPreview, true, isNew, iconColor, isNewPalette);
        if (id == part) selected = toggle;
    }
    // The notification comes while isCleaningUp_ is still set: the listener switches the siblings
    // off, but SelectItem returns early. Clearing the flag first would turn merely opening a list
    // into a choice, apply the part again and raise unsavedChanges_.
    if (selected) selected->SetIsOn(true, true);
    isCleaningUp_ = false;
    // The main tabs' badges are worked out again because this build may have marked keys as seen.
    UpdateTabBadges();
}

// Loads the preview icons one after another and returns them by part id. Parts without a
// configured icon are left out, and the caller draws those with the tinted icon instead.
Async::Task<std::map<std::string, std::shared_ptr<Engine::Sprite>>> View::GetPreviewOverrides(
    std::vector<std::string> availableParts, const Data::CosmeticCategory* categoryConfig) {
    std::map<std::string, std::shared_ptr<Engine::Sprite>> out;
    if (!categoryConfig || !categoryConfig->Items || !atlases_) co_return out;
    for (const auto& part : availableParts) {
        const auto* item = categoryConfig->Items->Find(part);
        if (!item || item->PreviewIcon.empty()) continue;
        try {
            // The outer optional tells "not answered yet" from "answered with no sprite", so a
            // null answer also ends the wait. It is shared with the callback so that a late answer
            // still has somewhere to write if this coroutine is gone.
            auto answer = std::make_shared<std::optional<std::shared_ptr<Engine::Sprite>>>();
            atlases_->LoadSpriteAsync(item->PreviewIcon, [answer](std::shared_ptr<Engine::Sprite> s) { *answer = s; });
            auto answered = [answer] { return answer->has_value(); };
            co_await GetRuntime().Scheduler().WaitUntil(answered);
            // A null sprite is stored too. The part then counts as having a preview, and
            // CreateCustomizationItem disables its image.
            out[part] = **answer;
        } catch (const std::exception& e) {
            Engine::Log::Exception(std::string("Preview icon load failed: ") + e.what());
            // Stops at the first failure but keeps the icons already loaded, so the list is still
            // built.
            break;
        }
    }
    co_return out;
}

// Makes one tile of the list and returns its toggle, or null without a template or a toggle. An
// empty `itemId` stands for "no part" and is carried into the handler, so tapping that tile makes
// SelectItem take the part off.
Engine::Toggle* View::CreateCustomizationItem(Engine::GameObject& parent, const std::string& partCategory,
                                              const std::string& itemId, std::shared_ptr<Engine::Sprite> icon,
                                              bool hasIcon, bool isFlipped, bool isNew, Engine::Color tint,
                                              bool isNewPalette) {
    if (ItemTemplate.empty()) return nullptr;
    auto& entry = GetRuntime().Scenes().Instantiate(ItemTemplate, &parent);
    entry.SetName(itemId.empty() ? "None" : itemId);
    entry.SetActive(true);
    if (auto* view = entry.GetComponent<CustomizationItemView>()) {
        auto* iconView = view->Icon.Get();
        const auto* category = definitions_->AvatarCustomizationData().Cosmetics.Find(partCategory);
        // A tile is drawn in one of two ways, a ready sprite or the tinted icon view. Each branch
        // switches the other one off, so a template with both visible does not show them on top of
        // each other.
        if (hasIcon) {
            if (iconView) iconView->Hide();
            if (auto* image = view->ItemIcon.Get()) {
                image->SetSprite(icon);
                image->color = Engine::Color::White();
                image->SetEnabled(icon != nullptr);
            }
        } else if (iconView) {
            if (auto* image = view->ItemIcon.Get()) image->SetEnabled(false);
            if (tintMask_) iconView->SetTintMaskMaterial(tintMask_);
            iconView->Show(itemId, category, tint, isFlipped, atlases_.get());
        }
        if (auto* badge = view->NewBadge.Get()) {
            if (auto* mark = badge->BadgeImage.Get())
                mark->SetActive(isNew);
            else
                Engine::Log::Warning("NewBadge component found but BadgeImage is null for item " + itemId);
            if (auto* mark = badge->NewPaletteImage.Get()) mark->SetActive(isNewPalette);
        }
    }
    auto* toggle = entry.GetComponent<Engine::Toggle>();
    if (!toggle) return nullptr;
    // Set silently and before the listener is added, so a template saved as switched on cannot
    // count as a choice.
    toggle->SetIsOn(false, false);
    ListenAsOneOfList(*toggle, [this, partCategory, itemId](bool on) { SelectItem(on, partCategory, itemId); });
    return toggle;
}

// Rebuilds the palette and returns the first new swatch, or null if there is none, so that the
// caller can scroll to it.
Engine::Toggle* View::PopulateColorSelector(const std::string& partCategory,
                                            const std::vector<std::string>& colorOptions,
                                            const std::string& currentlySelectedColor,
                                            const std::vector<std::string>& newColors, const std::string& partId) {
    // Locked colours are asked for only when there is a real part; the "None" choice shows no
    // locks.
    const auto locked =
        !partId.empty() && colors_ ? colors_->GetLockedColors(partCategory, partId) : std::vector<std::string>{};
    auto* palette = GetPaletteParent();
    ClearItemsFromParent(palette);
    if (!palette) return nullptr;
    Engine::Toggle* firstNew = nullptr;
    Engine::Toggle* current = nullptr;
    int index = 0;
    for (const auto& swatch : AvatarCustomizationRules::OrderPalette(colorOptions, newColors, locked)) {
        auto* toggle = CreatePaletteItem(*palette, partCategory, swatch.Color, currentlySelectedColor, swatch.IsNew,
                                         swatch.IsLocked, index++);
        if (!toggle) continue;
        if (swatch.IsNew && !firstNew) firstNew = toggle;
        if (swatch.Color == currentlySelectedColor) current = toggle;
    }
    // Done after the loop so that every swatch exists by then. The switch is silent, which keeps
    // SelectColor out of it, but it also bypasses the listener, so KeepOnlyOn has to be called by
    // hand.
    if (current) {
        current->SetIsOn(true, false);
        KeepOnlyOn(*current);
    }
    return firstNew;
}

Engine::Toggle* View::CreatePaletteItem(Engine::GameObject& parent, const std::string& partCategory,
                                        const std::string& color, const std::string& currentlySelectedColor, bool isNew,
                                        bool isLocked, int index) {
    if (PaletteTemplate.empty()) return nullptr;
    auto& entry = GetRuntime().Scenes().Instantiate(PaletteTemplate, &parent);
    entry.SetName("Color" + std::to_string(index));
    entry.SetActive(true);
    if (auto* slot = entry.GetComponent<ColorSlotView>()) {
        Engine::Color parsed;
        // A colour that cannot be parsed leaves the template's own colour in place.
        if (auto* image = slot->Swatch.Get(); image && Engine::TryParseHtmlColor(color, parsed)) image->color = parsed;
        SetShown(slot->Pip.Get(), isNew);
        SetShown(slot->Lock.Get(), isLocked);
    }
    auto* toggle = entry.GetComponent<Engine::Toggle>();
    if (!toggle) return nullptr;
    // A locked swatch is visible but inert: it cannot be tapped and gets no listener, so it never
    // reaches SelectColor.
    toggle->interactable = !isLocked;
    toggle->SetIsOn(false, false);
    (void)currentlySelectedColor;  // the caller switches the current swatch on
    if (!isLocked)
        ListenAsOneOfList(*toggle, [this, partCategory, color](bool on) { SelectColor(on, partCategory, color); });
    return toggle;
}

// Centres the swatch in the view as far as the ends of the content allow. Each axis moves only if
// the content is larger than the view there, which also keeps the divisor above zero.
void View::ScrollPaletteToItem(Engine::GameObject& item) {
    auto* palette = GetPaletteParent();
    auto* scroll = palette ? palette->GetComponentInParent<Engine::ScrollRect>() : nullptr;
    if (!scroll || !scroll->Owner()) return;
    auto* content = scroll->content.Get() ? scroll->content.Get() : palette;
    auto* viewport = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->Owner();
    const auto itemRect = Engine::ScreenRectOf(item);
    const auto contentRect = Engine::ScreenRectOf(*content);
    const auto viewRect = Engine::ScreenRectOf(*viewport);
    if (!itemRect || !contentRect || !viewRect) return;
    auto position = scroll->NormalizedPosition();
    // Distance of the swatch's centre from the content's left edge. With content 600 wide, a view
    // of 200 and a centre at 300, the position is (300 - 100) / 400 = 0.5. A centre at 50 gives
    // -0.125, clamped to 0.
    const float x = itemRect->x + itemRect->w / 2 - contentRect->x;
    // Measured from the content's top edge, so it is negative further down; position 1 is the top.
    // With content 500 high, a view of 100 and a centre 250 below the top, y is -250 and the
    // position is 1 - (-50 + 250) / 400 = 0.5.
    const float y = itemRect->y + itemRect->h / 2 - (contentRect->y + contentRect->h);
    if (contentRect->w > viewRect->w)
        position.x = std::clamp((x - viewRect->w * 0.5f) / (contentRect->w - viewRect->w), 0.0f, 1.0f);
    if (contentRect->h > viewRect->h)
        position.y = std::clamp(1 - ((-viewRect->h * 0.5f) - y) / (contentRect->h - viewRect->h), 0.0f, 1.0f);
    scroll->SetNormalizedPosition(position);
}

// Puts the part on the portrait, marks it as seen, then settles its colour and rebuilds the
// palette. The item list stays as it is; only the tapped tile loses its badges.
void View::SelectItem(bool isEnabled, const std::string& partCategory, const std::string& part) {
    if (!isEnabled || isCleaningUp_ || !portrait_) return;
    Engine::Log::Info("Select item " + partCategory + ":" + part);
    auto parts = portrait_->GetPartSelections();
    auto colours = portrait_->GetColorSelections();
    portrait_->SetCustomization(partCategory, part, parts, &colours);
    unsavedChanges_ = true;
    // Read before MarkViewed for the same reason as in PopulateItemList: afterwards the colours
    // would no longer be new.
    const auto fresh = NewColorsOf(partCategory, part);
    if (!part.empty()) {
        MarkViewed(partCategory, part, true, fresh.FromPaletteVariants);
        DisableItemBadge();
        UpdateTabBadges();
    }
    const auto options = portrait_->GetItemColorOptions(partCategory, part);
    // The selections are read from the portrait again, after SetCustomization has applied the
    // part.
    std::string color = GetCurrentSelectedColorOrDefault(partCategory, part, portrait_->GetColorSelections());
    const auto* config = definitions_->AvatarCustomizationData().Cosmetics.Find(partCategory);
    // Three outcomes: a colour the part does not offer is replaced by its first option; a part
    // with no options gets its default colour, except in a skin category; otherwise the current
    // colour stays.
    if (!options.empty() && !Contains(options, color)) {
        color = options.front();
        SelectColor(true, partCategory, color);
    } else if (options.empty() && !(config && config->IsSkin)) {
        color = ProfilePortraitLarge::GetDefaultColor(*definitions_, config, part);
        SelectColor(true, partCategory, color);
        color.clear();  // no swatch shows as the current one
    }
    auto* firstNew = PopulateColorSelector(partCategory, options, color, fresh.Colors, part);
    if (fresh.FromPaletteVariants && firstNew && firstNew->Owner()) ScrollPaletteToItem(*firstNew->Owner());
}

// Runs from a swatch's listener and is also called directly by SelectItem when a new part needs
// another colour. It does not rebuild the palette, as the listener has already moved the lit
// swatch.
void View::SelectColor(bool isEnabled, const std::string& partCategory, const std::string& color) {
    if (!isEnabled || isCleaningUp_ || !portrait_) return;
    Engine::Log::Info("Select color " + partCategory + ":" + color);
    auto colours = portrait_->GetColorSelections();
    auto parts = portrait_->GetPartSelections();
    portrait_->SetColor(partCategory, color, colours, parts);
    unsavedChanges_ = true;
}

// Finds the tapped tile as the first active entry that is on. That works because the listener has
// switched the siblings off before SelectItem gets here.
void View::DisableItemBadge() {
    auto* container = GetItemsParent();
    if (!container) return;
    for (const auto& child : container->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* toggle = child->GetComponent<Engine::Toggle>();
        if (!toggle || !toggle->isOn) continue;
        if (auto* view = child->GetComponent<CustomizationItemView>())
            if (auto* badge = view->NewBadge.Get()) {
                SetShown(badge->BadgeImage.Get(), false);
                SetShown(badge->NewPaletteImage.Get(), false);
            }
        return;
    }
}

bool View::IsEntitled(const std::string& partId) const { return Rules().IsEntitled(partId); }
bool View::IsNewItem(const std::string& partId) const { return Rules().IsNewItem(partId); }
bool View::IsNewPaletteItem(const std::string& partId) const { return Rules().IsNewPaletteItem(partId); }

// Looks only at parts the list would show for the current look, so a new part held back by a
// filter does not light the tab. The result can change when another category's part changes.
bool View::CategoryHasNewItems(const std::string& partCategory) {
    const auto* config = definitions_->AvatarCustomizationData().Cosmetics.Find(partCategory);
    const auto parts = portrait_ ? portrait_->GetPartSelections() : Selections{};
    const auto* listed = catalog_ ? catalog_->Parts(partCategory) : nullptr;
    if (!listed) return false;
    const auto rules = Rules();
    for (const auto& id : rules.ListedParts(config, AvatarCustomizationRules::WithoutVariants(*listed), parts))
        if (rules.IsNewItem(id)) return true;
    return false;
}

// True for a listed part with new colours, or for a new palette variant of the category. The
// second test runs even when the catalogue has no parts under this key.
bool View::CategoryHasNewPaletteItems(const std::string& partCategory) {
    const auto* config = definitions_->AvatarCustomizationData().Cosmetics.Find(partCategory);
    const auto parts = portrait_ ? portrait_->GetPartSelections() : Selections{};
    if (const auto* listed = catalog_ ? catalog_->Parts(partCategory) : nullptr) {
        const auto rules = Rules();
        for (const auto& id : rules.ListedParts(config, AvatarCustomizationRules::WithoutVariants(*listed), parts))
            if (rules.IsNewPaletteItem(id)) return true;
    }
    return colors_ && colors_->HasNewPaletteVariant(partCategory);
}

// Goes over the main tabs only and skips those without a badge. Must be called after MarkViewed
// for the dots to follow what was just seen.
void View::UpdateTabBadges() {
    for (auto* tab : tabs_) {
        auto* badge = tab->NewBadge.Get();
        if (!badge) continue;
        const auto key = tab->Key();
        SetShown(badge->BadgeImage.Get(), CategoryHasNewItems(key));
        SetShown(badge->NewPaletteImage.Get(), CategoryHasNewPaletteItems(key));
    }
}

// Tries the colour chosen for the category, then the first colour of the part's own palette, then
// the category default. An empty chosen colour counts as none. A palette that exists but is empty
// gives DefaultColor, while a palette name that is not found falls through to the category
// default.
std::string View::GetCurrentSelectedColorOrDefault(const std::string& partCategory, const std::string& partId,
                                                   const Selections& currentColorSelections) const {
    if (const auto chosen = currentColorSelections.find(partCategory);
        chosen != currentColorSelections.end() && !chosen->second.empty())
        return chosen->second;
    const auto& data = definitions_->AvatarCustomizationData();
    const auto* config = data.Cosmetics.Find(partCategory);
    if (config && config->Items)
        if (const auto* item = config->Items->Find(partId); item && !item->TintPalette.empty())
            if (const auto* palette = data.Palettes.Find(item->TintPalette))
                return palette->empty() ? ProfilePortraitLarge::DefaultColor : palette->front();
    return ProfilePortraitLarge::GetDefaultColor(*definitions_, config, "");
}

// The order matters: SaveAvatarState writes the look into the profile that SaveAsync then
// announces, and unsavedChanges_ must be false before Close, which would otherwise ask the
// question again.
void View::Save() {
    SaveAvatarState();
    SaveAsync();
    unsavedChanges_ = false;
    if (pendingClose_) {
        SetShown(ConfirmClose.Get(), false);
        Close();
        pendingClose_ = false;
    }
}

// Compares the portrait with the saved avatar, reports the difference, then overwrites the saved
// avatar and forces a save. The comparison has to come first, as nothing would differ afterwards.
void View::SaveAvatarState() {
    EnsureSocialProfileExists();
    auto* player = Player();
    if (!player || !player->SocialProfile || !portrait_) {
        Engine::Log::Warning("PlayerState or SocialProfile is null, cannot save avatar state");
        return;
    }
    auto& profile = *player->SocialProfile;
    const bool hadAvatar = profile.Avatar.has_value();
    std::vector<std::pair<std::string, std::string>> changed;
    const auto parts = portrait_->GetPartSelections();
    const auto colours = portrait_->GetColorSelections();
    for (const auto& [category, part] : parts) {
        std::optional<std::string> current;
        if (const auto c = colours.find(category); c != colours.end()) current = c->second;
        // With no earlier avatar each category is reported. Otherwise one is skipped when part and
        // colour both match: a saved hat_a in #ffffff against a current hat_b in #ffffff yields
        // the pair (category, "hat_b:#ffffff").
        if (hadAvatar) {
            const auto& saved = *profile.Avatar;
            const auto savedPart = saved.AvatarPartSelections.find(category);
            const auto savedColour = saved.AvatarColorSelections.find(category);
            // An absent saved colour reads as "", an absent current one as none: a category
            // with no colour on either side always counts as changed.
            const std::string savedText = savedColour == saved.AvatarColorSelections.end() ? "" : savedColour->second;
            if (savedPart != saved.AvatarPartSelections.end() && savedPart->second == part && current == savedText)
                continue;
        }
        changed.emplace_back(category, NoneIfEmpty(part) + ":" + NoneIfEmpty(current.value_or("")));
    }
    SendEvent(hadAvatar ? "SaveDelta" : "Save", std::move(changed));
    portrait_->SaveToSocialProfile(&profile);
    player_->ForceSave();
}

// Announces the saved profile through signals and waits for nothing. Each signal is fired only if
// declared, so the editor also works where nobody has set up the receiving side.
void View::SaveAsync() {
    auto* signals = Signals();
    auto* player = Player();
    if (!signals || !player || !player->SocialProfile) return;
    const auto& profile = *player->SocialProfile;
    if (signals->IsDeclared<SocialProfileProvider::UpdateSocialProfileSignal>())
        signals->Fire(SocialProfileProvider::UpdateSocialProfileSignal{});
    if (signals->IsDeclared<SocialUserProvider::UpdateProfileSignal>())
        signals->Fire(SocialUserProvider::UpdateProfileSignal{.Username = profile.Username.value_or("")});
    if (signals->IsDeclared<UpdateAvatarSignal>())
        signals->Fire(UpdateAvatarSignal{.PlayerId = player->SelfId.value_or(""), .Avatar = profile.Avatar});
}

// With unsaved changes it only shows the question and returns; pendingClose_ then tells Save to
// finish the closing. Without them it closes and asks for the profile view, provided that view
// type and the signal exist.
void View::Close() {
    if (unsavedChanges_) {
        SetShown(ConfirmClose.Get(), true);
        pendingClose_ = true;
        return;
    }
    Ui::SignalView::Close();
    auto* signals = Signals();
    const auto profile = Ui::ViewType::Named("MyProfileView");
    if (signals && !profile.IsEmpty() && signals->IsDeclared<ShowViewSignal>())
        signals->Fire(ShowViewSignal{.ViewToShow = profile});
}

// The flags must be cleared before Close, or it would show the question again. The saved avatar
// needs no undoing, because choices stay in the portrait until Save and SetData loads the saved
// look on the next opening.
void View::DiscardAndClose() {
    SendEvent("DiscardAndClose");
    unsavedChanges_ = pendingClose_ = false;
    SetShown(ConfirmClose.Get(), false);
    Close();
}

// Loads the saved avatar back into the portrait, then rebuilds the shown list so that the lit
// entry and palette match it again.
void View::Revert() {
    if (auto* player = Player(); player && portrait_)
        portrait_->LoadAvatar(player->SelfId.value_or(""),
                              player->SocialProfile ? player->SocialProfile->Avatar : std::nullopt);
    unsavedChanges_ = false;
    SendEvent("RevertAvatar");
    RefreshShownList();
}

// The list and palette shown again for the look the portrait now wears.
void View::RefreshShownList() {
    if (shownCategory_.empty()) return;
    // The rebuild may replace a colour the part does not offer and raise the flag. Restoring it
    // keeps the caller's verdict: false after Revert, true after Randomize.
    const bool unsaved = unsavedChanges_;
    StartItemList(shownCategory_, CatalogueParts(shownCategory_, false));
    unsavedChanges_ = unsaved;
}

// The frame number serves as the argument for the random look, with 0 when no frame source is set.
void View::Randomize() {
    if (portrait_)
        portrait_->RandomizeAvatar(static_cast<std::int32_t>(portrait_->FrameNumber ? portrait_->FrameNumber() : 0));
    unsavedChanges_ = true;
    SendEvent("Randomize");
    RefreshShownList();
}

// Puts the event's type first and the extra pairs after it; does nothing without an analytics
// service.
void View::SendEvent(const std::string& type, std::vector<std::pair<std::string, std::string>> more) {
    if (!analytics_) return;
    Framework::Core::EventParameters parameters{{"Type", type}};
    for (auto& p : more) parameters.push_back(std::move(p));
    analytics_->Invoke(Core::ToString(Core::PebblefenEvents::SocialProfile), parameters);
}

}  // namespace Pebblefen::Social
