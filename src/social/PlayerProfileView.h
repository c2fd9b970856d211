#pragma once
// The older profile editor: the legacy profile photo and background, picked from a grid of photos
// (rows of 4, the ids below 1000; those from 1000 on are the tutorial's characters) and a strip of
// backgrounds (whose ids are their places in the table), and the name. Save sends the name with
// the picked ids (UpdateProfileSignal); a name shorter than 3 characters is refused here and the
// old one restored. The save button stays off from Save until the backend answers; a refusal
// shows its reason and restores the old name, a success closes the view. A tap during a drag
// selects nothing, so scrolling picks no cell.
//
// Opened with the player's own SocialUser. Ids the tables lack show the provider's fallback (the
// first photo), and nothing selected means the first of each list. The lists scroll to the picked
// row and background; a single row or background stays at the start.
//
// Template fields: "AvatarImage", "BackgroundImage" (Image), "UsernameInput" (InputField),
// "UsernameText", "ErrorText", "SaveButtonText" (Text), "SaveButton", "EditButton", "CloseButton"
// (Button), "AvatarScroll", "BackgroundScroll" (ScrollRect), "AvatarGrid", "BackgroundStrip" (the
// cells' parents; a cell of "CellTemplate" is an Image with a Button and a "Selected" child).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/records/SocialUser.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class Image;
class InputField;
class ScrollRect;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Rewards {
class ISocialUserProvider;
}
namespace Pebblefen::Ui {
struct SocialAvatarData;
}

namespace Pebblefen::Social {

class PlayerProfileView : public Ui::SignalView {
public:
    static constexpr int RowLength = 4;
    static constexpr int TutorialPhotoIds = 1000;
    static constexpr const char* SaveKey = "SAVE_BUTTON";
    static constexpr const char* SavingKey = "SAVING_BUTTON";

    struct AvatarItem {
        int Id = 0;
        int Index = 0;
        bool IsSelected = false;
        std::string Sprite;
        int RowIndex = 0;
    };
    struct AvatarRow {
        std::vector<AvatarItem> Items;
    };

    void Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Core::ILocalizedTextProvider> texts = {},
                   Di::Optional<Rewards::ISocialUserProvider> users = {},
                   Di::Optional<Ui::SocialAvatarData> photos = {});

    // The photo grid and the background strip for the shown user, from the (id, picture) lists.
    void InitAvatars(const std::vector<std::pair<int, std::string>>& photos);
    void InitBackgrounds(const std::vector<std::string>& backgrounds);
    // Where the lists scroll: the avatar grid's vertical position and the strip's horizontal one
    // (a single row or background: the start).
    static float RowFraction(int selected, int count);
    void UpdateScrollPositions();

    void SelectAvatar(int row, int index);
    void SelectBg(int index);
    void EditName();
    void Save();

    bool EditMode = false;
    std::string Username = "Test Guy";
    std::string Avatar, AvatarBackground, ErrorMessage;
    std::vector<AvatarRow> AvatarRows;
    std::vector<AvatarItem> AvatarBackgrounds;
    bool SaveDisabled() const { return saveDisabled_; }
    const AvatarItem* SelectedAvatar() const;
    const AvatarItem* SelectedBackground() const;

    Engine::Ref<Engine::Image> AvatarImage, BackgroundImage;
    Engine::Ref<Engine::InputField> UsernameInput;
    Engine::Ref<Engine::Text> UsernameText, ErrorText, SaveButtonText;
    Engine::Ref<Engine::Button> SaveButton, EditButton, CloseButton;
    Engine::Ref<Engine::ScrollRect> AvatarScroll, BackgroundScroll;
    Engine::Ref<Engine::GameObject> AvatarGrid, BackgroundStrip;
    std::string CellTemplate = "Templates/Social/ProfilePhotoCell";

protected:
    void Initialize() override;
    // The player's own SocialUser; anything else keeps what is shown.
    void SetData(const std::any& data) override;

private:
    std::vector<std::pair<int, std::string>> PhotoTable(const char* map) const;
    void Rebuild();
    void Draw();
    void SetSaving(bool saving);
    std::string Text(const char* key) const;

    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Rewards::ISocialUserProvider> users_;
    std::shared_ptr<Ui::SocialAvatarData> photos_;
    std::vector<Di::Subscription> subscriptions_;
    Data::SocialUser self_;
    std::string oldUsername_;
    int selectedRowIndex_ = 0, selectedIndex_ = 0, selectedBgIndex_ = 0;
    bool saveDisabled_ = false;
};

}  // namespace Pebblefen::Social
