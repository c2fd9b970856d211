/*
 * Turns a booster's signal into a question with a row of pictures. ShowPopup fills the three
 * slots, RefreshPictures copies them to the template's objects and centres the row, and the
 * inherited Display receives the text, callbacks and cost. Item pictures may arrive after that;
 * their callback checks popupVersion_ and then runs RefreshPictures again.
 */
#include "board/BoosterPopupView.h"

#include <algorithm>

#include "data/GameData.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Pebblefen::Board {

namespace {
constexpr const char* kSlots[3] = {"Window/Pictures/Slot1", "Window/Pictures/Slot2", "Window/Pictures/Slot3"};
}  // namespace

void BoosterPopupView::Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                 std::shared_ptr<Di::SignalBus> signals,
                                 Di::Optional<Framework::Core::ICurrencyFormatter> currencyFormatter,
                                 Di::Optional<Data::GameData> gameData) {
    QuestionPopupView::Construct(std::move(viewDisplayManager), std::move(signals), std::move(currencyFormatter));
    gameData_ = gameData.Shared();
}

void BoosterPopupView::Initialize() {
    QuestionPopupView::Initialize();
    auto* bus = Signals();
    if (!bus) return;  // never injected: the question popup's own start said so
    // With the signal undeclared the popup stays unsubscribed, and only a direct call of ShowPopup
    // fills it.
    if (!bus->IsDeclared<ShowBoosterPopupSignal>()) return;
    shown_ = bus->Subscribe<ShowBoosterPopupSignal>([this](const ShowBoosterPopupSignal& s) { ShowPopup(s); }, *this);
}

void BoosterPopupView::SetDefaultValues() {
    QuestionPopupView::SetDefaultValues();
    YesButtonText = "Yes";
    NoButtonText = "No";
}

// An item takes precedence over a sprite. An item without game data hides its slot even if a
// sprite was given as well.
void BoosterPopupView::FillSlot(int slot, const std::shared_ptr<Engine::Sprite>& sprite,
                                const std::optional<Tile>& tile) {
    bool* active[3] = {&IsSprite1Active, &IsSprite2Active, &IsSprite3Active};
    std::string& address = SlotAddress[slot];
    Engine::GameObject* object = Owner() ? Owner()->Find(kSlots[slot]) : nullptr;
    Engine::Image* image = object ? object->GetComponent<Engine::Image>() : nullptr;
    // Both the address and the sprite of the last show are dropped first, because a slot may
    // change from one kind of picture to the other.
    address.clear();
    if (image) image->SetSprite(nullptr);
    if (tile && gameData_) {
        // The callback compares this copy with the member. It tests alive first, since reading
        // popupVersion_ through a destroyed view would be invalid.
        const int version = popupVersion_;
        std::weak_ptr<int> alive = alive_;
        address = gameData_->GetMergeTileOrPlaceholder(tile->first, tile->second,
                                                       [this, alive, version, slot](const std::string& late) {
                                                           // Only into the popup that asked for it.
                                                           if (alive.expired() || version != popupVersion_) return;
                                                           SlotAddress[slot] = late;
                                                           RefreshPictures();
                                                       });
        *active[slot] = true;
    } else if (tile) {
        Engine::Log::Warning("[BoosterPopupView] no game data for the item pictures");
        *active[slot] = false;
    } else {
        *active[slot] = sprite != nullptr;
        if (image && sprite) image->SetSprite(sprite);
    }
}

void BoosterPopupView::ShowPopup(const ShowBoosterPopupSignal& s) {
    // Goes up before any slot is filled, so the callbacks made below carry the new number and late
    // pictures for the previous popup are ignored.
    ++popupVersion_;
    FillSlot(0, s.Sprite1, s.Tile1);
    IsPlusActive = s.IsPlusActive;
    FillSlot(1, s.Sprite2, s.Tile2);
    IsArrowActive = s.IsArrowActive;
    FillSlot(2, s.Sprite3, s.Tile3);
    RefreshPictures();
    Display(s.Message, s.Icon, s.YesCallback, s.NoCallback, s.YesButtonState, s.NoButtonState, s.YesButtonText,
            s.NoButtonText, s.CostData, 1);
}

void BoosterPopupView::RefreshPictures() {
    Engine::GameObject* owner = Owner();
    if (!owner) return;
    const bool active[3] = {IsSprite1Active, IsSprite2Active, IsSprite3Active};
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* slot = owner->Find(kSlots[i]);
        if (!slot) continue;
        slot->SetActive(active[i]);
        auto* image = slot->GetComponent<Engine::Image>();
        // An empty address means FillSlot has already put the given sprite into the image, so it
        // is left alone.
        if (image && !SlotAddress[i].empty()) image->sprite = SlotAddress[i];
    }
    if (auto* plus = owner->Find("Window/Pictures/Plus")) plus->SetActive(IsPlusActive);
    if (auto* arrow = owner->Find("Window/Pictures/Arrow")) arrow->SetActive(IsArrowActive);
    // The row stays centred in the window whatever is hidden.
    auto* row = owner->Find("Window/Pictures");
    if (!row) return;
    float left = 0, right = 0;
    bool any = false;
    for (const auto& child : row->Children()) {
        // Hidden children take no part in the extent, so the row is centred on what is visible.
        if (!child->ActiveSelf()) continue;
        const auto& t = child->GetTransform();
        // The edges are taken with anchoredPosition as the child's centre.
        const float l = t.anchoredPosition.x - t.sizeDelta.x / 2, r = t.anchoredPosition.x + t.sizeDelta.x / 2;
        // The first visible child sets both edges; comparing it with the initial 0 would stretch
        // the extent to the row's origin.
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        any = true;
    }
    // Moves the row against the midpoint of its visible extent: edges at -200 and 100 have their
    // midpoint at -50, so the row goes to 50.
    row->GetTransform().anchoredPosition.x = any ? -(left + right) / 2 : 0;
}

PF_INJECTABLE_COMPONENT(BoosterPopupView, "BoosterPopupView",
                        .Field("supportsPromo",
                               static_cast<bool BoosterPopupView::*>(&BoosterPopupView::supportsPromo)));

}  // namespace Pebblefen::Board
