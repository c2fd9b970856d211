#pragma once
// The booster's confirmation: a yes/no question popup with three pictures in a row (slot 1, a
// plus mark, slot 2, an arrow, slot 3) showing what the booster will do, e.g. the scissors and an
// arrow to the item it cuts, or the mirror plus an item and an arrow to the item one level up.
// It answers only ShowBoosterPopupSignal (the plain questions stay with the question popup) and
// hides on QuestionPopupView::HideSignal.
//
//   signals.Fire(BoosterPopupView::ShowBoosterPopupSignal{{.Message = text, .YesCallback = yes,
//                                                          .NoCallback = no}, ...slots});
//
// A slot shows its item's picture when it names an item, else its sprite; a slot with neither
// is hidden. An item picture still loading arrives later and is put in only while the popup
// that asked for it is the current one (popupVersion).
//
// Template ("Templates/Views/pnlBoosterPopup"): the question popup's children, plus
// "Window/Pictures" with "Slot1", "Plus", "Slot2", "Arrow" and "Slot3" (Images).
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/TileType.h"
#include "framework/ui/QuestionPopupView.h"

namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class BoosterPopupView : public Framework::Ui::QuestionPopupView {
public:
    using Tile = std::pair<Data::TileType, int>;  // an item's type and level

    struct ShowBoosterPopupSignal : Framework::Ui::QuestionPopupView::ShowSignal {
        std::shared_ptr<Engine::Sprite> Sprite1;
        bool IsPlusActive = false;
        std::shared_ptr<Engine::Sprite> Sprite2;
        bool IsArrowActive = false;
        std::shared_ptr<Engine::Sprite> Sprite3;
        std::optional<Tile> Tile1, Tile2, Tile3;
    };

    void Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals,
                   Di::Optional<Framework::Core::ICurrencyFormatter> currencyFormatter,
                   Di::Optional<Data::GameData> gameData);

    void ShowPopup(const ShowBoosterPopupSignal& signal);

    // What the pictures show: the sprite address (an item's) or the given sprite, per slot.
    bool IsSprite1Active = false, IsSprite2Active = false, IsSprite3Active = false;
    bool IsPlusActive = false, IsArrowActive = false;
    std::string SlotAddress[3];
    int PopupVersion() const { return popupVersion_; }

protected:
    void Initialize() override;
    void SetDefaultValues() override;
    bool AnswersQuestions() const override { return false; }

private:
    void FillSlot(int slot, const std::shared_ptr<Engine::Sprite>& sprite, const std::optional<Tile>& tile);
    void RefreshPictures();

    std::shared_ptr<Data::GameData> gameData_;
    Di::Subscription shown_;
    int popupVersion_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Board
