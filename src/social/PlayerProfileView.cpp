/*
 * Lets the player edit the own profile: the name, the avatar picked from a grid and the background
 * picked from a strip. SetData takes the user and Rebuild turns the photo tables into lists of
 * selectable items; taps and name edits then change only the view's own fields. Draw copies those
 * fields to the widgets, so a change becomes visible once Draw runs. Save sends name and picks in
 * one signal and locks the save button until a success signal closes the view or an error signal
 * unlocks it and restores the old name.
 */
#include "social/PlayerProfileView.h"

#include "core/ILocalizedTextProvider.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/ISocialUserProvider.h"
#include "social/MyProfileView.h"
#include "social/SocialUserProvider.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/RawDataAsset.h"

namespace Pebblefen::Social {

using View = PlayerProfileView;
// The strings must match the template's field names. CellTemplate is text and not a reference:
// Draw passes it to Instantiate to create each cell.
PF_SIGNAL_VIEW(PlayerProfileView, "PlayerProfileView",
               .Field("AvatarImage", static_cast<Engine::Ref<Engine::Image> View::*>(&View::AvatarImage))
                   .Field("BackgroundImage", static_cast<Engine::Ref<Engine::Image> View::*>(&View::BackgroundImage))
                   .Field("UsernameInput", static_cast<Engine::Ref<Engine::InputField> View::*>(&View::UsernameInput))
                   .Field("UsernameText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::UsernameText))
                   .Field("ErrorText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::ErrorText))
                   .Field("SaveButtonText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::SaveButtonText))
                   .Field("SaveButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::SaveButton))
                   .Field("EditButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::EditButton))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButton))
                   .Field("AvatarScroll", static_cast<Engine::Ref<Engine::ScrollRect> View::*>(&View::AvatarScroll))
                   .Field("BackgroundScroll",
                          static_cast<Engine::Ref<Engine::ScrollRect> View::*>(&View::BackgroundScroll))
                   .Field("AvatarGrid", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::AvatarGrid))
                   .Field("BackgroundStrip",
                          static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::BackgroundStrip))
                   .Field("CellTemplate", static_cast<std::string View::*>(&View::CellTemplate)));

// The three optional services may be null: without texts the labels show their keys, without users
// the big pictures start empty, and without photos there is nothing to pick from.
void PlayerProfileView::Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                  std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                  std::shared_ptr<Di::SignalBus> signals,
                                  std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                  std::shared_ptr<Engine::Tweener> tweener,
                                  Di::Optional<Core::ILocalizedTextProvider> texts,
                                  Di::Optional<Rewards::ISocialUserProvider> users,
                                  Di::Optional<Ui::SocialAvatarData> photos) {
    texts_ = std::move(texts);
    users_ = std::move(users);
    photos_ = std::move(photos);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

std::string PlayerProfileView::Text(const char* key) const { return texts_ ? texts_->GetLocalString(key) : key; }

void PlayerProfileView::Initialize() {
    Engine::Log::Info("PlayerProfileView.Initialize");
    SetSaving(false);
    EditMode = false;
    if (auto* button = SaveButton.Get()) button->onClick.AddListener([this] { Save(); }, Lifetime());
    if (auto* button = EditButton.Get()) button->onClick.AddListener([this] { EditName(); }, Lifetime());
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    // Username follows the field only when an edit ends, not with each typed character, so Save
    // sends the text of the last finished edit.
    if (auto* field = UsernameInput.Get())
        field->onEndEdit.AddListener([this](const std::string& text) { Username = text; }, Lifetime());
    if (auto* signals = Signals()) {
        // Subscribes only to signals declared on this bus, so the view also works where the
        // profile signals are not set up. The signal type cannot be deduced from the handler,
        // hence the explicit operator() calls below.
        auto listen = [&]<class S>(auto handler) {
            if (signals->IsDeclared<S>()) subscriptions_.push_back(signals->Subscribe<S>(handler, *this));
        };
        listen.operator()<SocialUserProvider::ProfileSuccessSignal>(
            [this](const SocialUserProvider::ProfileSuccessSignal&) {
                SetSaving(false);
                Close();
            });
        listen.operator()<SocialUserProvider::ProfileErrorSignal>(
            [this](const SocialUserProvider::ProfileErrorSignal& s) {
                // A refused save unlocks the button and puts back the name from before the edit.
                // The picked avatar and background are kept, so the player can save them again
                // without choosing anew.
                SetSaving(false);
                Username = oldUsername_;
                ErrorMessage = s.Reason;
                Draw();
            });
    }
    // Gives the view its lists and cells before any user is set; SetData builds them again for the
    // actual user.
    Rebuild();
    ErrorMessage.clear();
    Ui::SignalView::Initialize();
}

void PlayerProfileView::SetData(const std::any& data) {
    Engine::Log::Info("PlayerProfileView.SetData");
    const auto* user = std::any_cast<Data::SocialUser>(&data);
    // Data of another type is ignored without a message, and the view keeps what it was showing.
    if (!user) return;
    ErrorMessage.clear();
    SetSaving(false);
    EditMode = false;
    // Must be stored before Rebuild, which compares the photo ids with this user's to find the
    // selected items. Picks from an earlier session that were not saved are lost here.
    self_ = *user;
    Username = user->Username.value_or("");
    // The name to return to if a save fails; EditName renews it at the start of each edit.
    oldUsername_ = Username;
    Rebuild();
}

// Reads one table of the photo asset as pairs of id and sprite, in the table's order. A missing
// asset, a missing table or one that is not a map gives an empty list.
std::vector<std::pair<int, std::string>> PlayerProfileView::PhotoTable(const char* map) const {
    std::vector<std::pair<int, std::string>> out;
    const auto* table = photos_ ? photos_->Data.Find(map) : nullptr;
    if (!table || !table->IsMap()) return out;
    for (const auto& [key, sprite] : table->Entries()) {
        // std::stoi throws on a key such as "abc" and on a number too large for int. Catching
        // inside the loop costs only that entry; the rest of the table is still read.
        try {
            out.emplace_back(std::stoi(key), sprite.Text(map));
        } catch (const std::exception&) {
            Engine::Log::Warning(std::string("PlayerProfileView: ") + map + " has a key that is no id: " + key);
        }
    }
    return out;
}

// Recomputes lists, big pictures, cells and scroll positions from self_ and the photo tables. The
// lists come first, because both Draw and UpdateScrollPositions read them.
void PlayerProfileView::Rebuild() {
    InitAvatars(PhotoTable("PlayerProfilePhotos"));
    std::vector<std::string> backgrounds;
    // Only the order survives: the table's ids are dropped, and from here on a background's id is
    // its position, so the third entry has id 2.
    for (auto& [id, sprite] : PhotoTable("PlayerBackgroundPhotos")) backgrounds.push_back(sprite);
    InitBackgrounds(backgrounds);
    // The big pictures: the user's ids through the provider, whose fallback is the first photo.
    Avatar = users_ ? users_->Avatar(self_.AvatarId) : std::string();
    AvatarBackground = users_ ? users_->AvatarBackground(self_.AvatarBackgroundId) : std::string();
    Draw();
    // Scrolling is done here and not in Draw, so picking an item redraws the cells without this
    // moving the lists back to the selection.
    UpdateScrollPositions();
}

// Lays the offered photos out in rows of RowLength and marks the user's own. If RowLength were 3,
// the fifth offered photo would be in row 1 at index 1. Photos left out take no place, so the rows
// have no gaps.
void PlayerProfileView::InitAvatars(const std::vector<std::pair<int, std::string>>& photos) {
    AvatarRows.clear();
    // The zeros also serve when no photo matches: they point at the first photo, which is then the
    // one marked at the end.
    selectedRowIndex_ = selectedIndex_ = 0;
    bool found = false;
    for (const auto& [id, sprite] : photos) {
        if (id >= TutorialPhotoIds) continue;  // the tutorial's characters are never offered
        // A new row is begun only when there is a photo to put in it, so no empty row is created.
        if (AvatarRows.empty() || static_cast<int>(AvatarRows.back().Items.size()) == RowLength)
            AvatarRows.emplace_back();
        const int row = static_cast<int>(AvatarRows.size()) - 1;
        AvatarItem item{id, static_cast<int>(AvatarRows.back().Items.size()), id == self_.AvatarId, sprite, row};
        if (item.IsSelected && !found) {
            found = true;
            selectedRowIndex_ = row;
            selectedIndex_ = item.Index;
        }
        AvatarRows.back().Items.push_back(item);
    }
    // An id the table lacks: the first photo stands selected (what the big picture shows).
    if (!found && !AvatarRows.empty() && !AvatarRows.front().Items.empty())
        AvatarRows.front().Items.front().IsSelected = true;
}

// Here the item's id and index are both its position, so SelectBg can address it directly and Save
// sends the position as the background's id.
void PlayerProfileView::InitBackgrounds(const std::vector<std::string>& backgrounds) {
    AvatarBackgrounds.clear();
    selectedBgIndex_ = 0;
    for (std::size_t p = 0; p < backgrounds.size(); ++p) {
        const int position = static_cast<int>(p);
        AvatarBackgrounds.push_back({position, position, position == self_.AvatarBackgroundId, backgrounds[p], 0});
        if (position == self_.AvatarBackgroundId) selectedBgIndex_ = position;
    }
    // An id within the list was matched in the loop. One outside it, such as -1 or 5 among five
    // backgrounds, falls back to the first, where selectedBgIndex_ already stands.
    if (!AvatarBackgrounds.empty() &&
        (self_.AvatarBackgroundId < 0 || self_.AvatarBackgroundId >= static_cast<int>(AvatarBackgrounds.size())))
        AvatarBackgrounds.front().IsSelected = true;
}

// Maps a position to 0 for the first through 1 for the last: of five, position 2 gives 2 / 4 =
// 0.5. A single item or none gives 0, which also avoids dividing by zero.
float PlayerProfileView::RowFraction(int selected, int count) {
    if (count <= 1) return 0;
    return static_cast<float>(selected) / static_cast<float>(count - 1);
}

// The two lists run opposite ways: the first avatar row gives 1 vertically and the last gives 0,
// while the first background gives 0 horizontally and the last gives 1.
void PlayerProfileView::UpdateScrollPositions() {
    const int rows = static_cast<int>(AvatarRows.size());
    if (auto* scroll = AvatarScroll.Get())
        scroll->SetNormalizedPosition({0, rows <= 1 ? 1.0f : 1.0f - RowFraction(selectedRowIndex_, rows)});
    if (auto* scroll = BackgroundScroll.Get())
        scroll->SetNormalizedPosition({RowFraction(selectedBgIndex_, static_cast<int>(AvatarBackgrounds.size())), 0});
}

// Points into AvatarRows, so the result holds only until the rows are built again. Null when no
// photo is offered.
const PlayerProfileView::AvatarItem* PlayerProfileView::SelectedAvatar() const {
    for (const auto& row : AvatarRows)
        for (const auto& item : row.Items)
            if (item.IsSelected) return &item;
    return nullptr;
}

const PlayerProfileView::AvatarItem* PlayerProfileView::SelectedBackground() const {
    for (const auto& item : AvatarBackgrounds)
        if (item.IsSelected) return &item;
    return nullptr;
}

void PlayerProfileView::SelectAvatar(int row, int index) {
    // A touch that belongs to a drag scrolls the list and must not change the pick.
    if (IsDragging()) return;
    if (row < 0 || row >= static_cast<int>(AvatarRows.size())) return;
    auto& items = AvatarRows[static_cast<std::size_t>(row)].Items;
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    // Every row is cleared, not just this one: SelectedAvatar returns the first marked item, so a
    // mark left further up would win over the new pick.
    for (auto& r : AvatarRows)
        for (auto& item : r.Items) item.IsSelected = false;
    auto& item = items[static_cast<std::size_t>(index)];
    item.IsSelected = true;
    selectedRowIndex_ = row;
    selectedIndex_ = index;
    Avatar = item.Sprite;
    Engine::Log::Info("Selected item " + std::to_string(item.Id) + ", row " + std::to_string(row));
    Draw();
}

void PlayerProfileView::SelectBg(int index) {
    if (IsDragging()) return;
    if (index < 0 || index >= static_cast<int>(AvatarBackgrounds.size())) return;
    for (auto& item : AvatarBackgrounds) item.IsSelected = false;
    auto& item = AvatarBackgrounds[static_cast<std::size_t>(index)];
    item.IsSelected = true;
    // Kept in step with the mark, because the scroll position is computed from this index and not
    // from the items.
    selectedBgIndex_ = index;
    AvatarBackground = item.Sprite;
    Draw();
}

void PlayerProfileView::EditName() {
    // Remembered before the field can change Username, so that a name that is too short, or
    // refused by the backend, can be undone.
    oldUsername_ = Username;
    ErrorMessage.clear();
    EditMode = true;
    if (auto* field = UsernameInput.Get()) {
        field->SetText(Username, false);
        field->ActivateInputField();
    }
    Draw();
}

void PlayerProfileView::Save() {
    // Uses the same minimum and message as MyProfileView. A name of exactly the minimum length
    // passes; a shorter one ends the edit with the old name and the error shown, and nothing is
    // sent.
    if (MyProfileView::Utf16Length(Username) < MyProfileView::MinNameLength) {
        ErrorMessage = Text(MyProfileView::TooShortKey);
        EditMode = false;
        Username = oldUsername_;
        Draw();
        return;
    }
    // Stays locked until one of the two answer signals or a new SetData unlocks it. Locking comes
    // before the signal is fired, so an answer arriving during Fire is not overwritten by it.
    SetSaving(true);
    EditMode = false;
    ErrorMessage.clear();
    Engine::Log::Info("Save!");
    // These pointers stay valid across Draw, which rebuilds the cells but not the lists they point
    // into. With nothing to pick from they are null, and id 0 is sent.
    const auto* avatar = SelectedAvatar();
    const auto* background = SelectedBackground();
    Draw();
    if (auto* signals = Signals())
        signals->Fire(SocialUserProvider::UpdateProfileSignal{Username, avatar ? avatar->Id : 0,
                                                              background ? background->Id : 0});
}

void PlayerProfileView::SetSaving(bool saving) {
    saveDisabled_ = saving;
    if (auto* button = SaveButton.Get()) button->interactable = !saving;
    if (auto* label = SaveButtonText.Get()) label->text = Text(saving ? SavingKey : SaveKey);
}

// Brings all widgets in line with the fields and builds the cells anew, so callers need not say
// what changed. Widgets the template lacks are skipped.
void PlayerProfileView::Draw() {
    if (auto* image = AvatarImage.Get()) image->sprite = Avatar;
    if (auto* image = BackgroundImage.Get()) image->sprite = AvatarBackground;
    if (auto* label = UsernameText.Get()) label->text = Username;
    if (auto* label = ErrorText.Get()) label->text = ErrorMessage;
    // The input field and the plain label take turns: exactly one of them is meant to be active,
    // depending on EditMode.
    if (auto* field = UsernameInput.Get())
        if (auto* owner = field->Owner()) owner->SetActive(EditMode);
    if (auto* label = UsernameText.Get())
        if (auto* owner = label->Owner()) owner->SetActive(!EditMode);
    // The cells: one per photo and background, the picked one framed.
    auto fill = [this](Engine::GameObject* parent, auto each) {
        if (!parent || !GetScene()) return;
        // Walks a copy of the child list, since destroying a child may change the list being
        // walked.
        for (const auto& child : std::vector(parent->Children())) GetRuntime().Destroy(*child);
        // The caller supplies the loop over its items and gets a function that makes one cell from
        // an item and its tap handler. That way the rows of avatars and the flat list of
        // backgrounds share the cell code.
        each([&](const AvatarItem& item, std::function<void()> onTap) {
            auto& cell = GetRuntime().Scenes().Instantiate(CellTemplate, parent);
            if (auto* image = cell.GetComponent<Engine::Image>()) image->sprite = item.Sprite;
            if (auto* frame = cell.Find("Selected")) frame->SetActive(item.IsSelected);
            if (auto* button = cell.GetComponent<Engine::Button>())
                button->onClick.AddListener(std::move(onTap), Lifetime());
        });
    };
    fill(AvatarGrid.Get(), [this](auto make) {
        for (const auto& row : AvatarRows)
            for (const auto& item : row.Items)
                make(item, [this, r = item.RowIndex, i = item.Index] { SelectAvatar(r, i); });
    });
    // As with the avatars, the tap handler keeps the index by value and not a reference to the
    // item, because Rebuild replaces the items.
    fill(BackgroundStrip.Get(), [this](auto make) {
        for (const auto& item : AvatarBackgrounds) make(item, [this, i = item.Index] { SelectBg(i); });
    });
}

}  // namespace Pebblefen::Social
