/*
 * Shows one set in detail, as its finished art or as a grid of pieces. Show stores the set in
 * shown_, fills the texts and asks the art source; the answer, immediate or late, ends in ShowArt,
 * which fills the completed image or goes on to BindCells. showCount_ and shownSet_ tie a late
 * answer to the Show that asked for it. Taps arrive at OnPointerClick, which works out their
 * target from the object that was hit.
 */
#include "collections/CollectionHistorySetPanel.h"

#include "collections/CollectionHistoryView.h"
#include "data/CollectionData.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "ui/binding/ListItemTemplate.h"
#include "ui/widgets/CollectionFragmentView.h"

namespace Pebblefen::Collections {

using Panel = CollectionHistorySetPanel;

PF_COMPONENT(CollectionHistorySetPanel, "CollectionHistorySetPanel",
             .Field("TitleText", &Panel::TitleText)
                 .Field("ArtistText", &Panel::ArtistText)
                 .Field("ProgressText", &Panel::ProgressText)
                 .Field("ArtistTagText", &Panel::ArtistTagText)
                 .Field("ShardContainer", &Panel::ShardContainer)
                 .Field("CompletedFrame", &Panel::CompletedFrame)
                 .Field("ArtistTag", &Panel::ArtistTag)
                 .Field("LoadingSpinner", &Panel::LoadingSpinner)
                 .Field("CloseButton", &Panel::CloseButton)
                 .Field("PlayDialogButton", &Panel::PlayDialogButton)
                 .Field("Backdrop", &Panel::Backdrop)
                 .Field("CompletedImage", &Panel::CompletedImage)
                 .Field("LoadingSpinnerImage", &Panel::LoadingSpinnerImage)
                 .Field("ShardTemplate", &Panel::ShardTemplate));

namespace {

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

Engine::Color ToColor(const Data::RgbaColor& c) { return {c.r, c.g, c.b, c.a}; }

// Walks up from the hit object through its parents, so a tap on a label or icon inside a button
// counts as a tap on the button.
bool Inside(Engine::GameObject* hit, Engine::GameObject* target) {
    if (!target) return false;
    for (auto* o = hit; o; o = o->Parent())
        if (o == target) return true;
    return false;
}

}  // namespace

void Panel::Show(const CollectionHistorySet& set, const std::string& title, const std::string& artist,
                 const std::vector<int>& counts, bool isComplete, const Data::CollectionData* theme,
                 const std::string& placeholder, const ArtSource& art, std::function<void()> onPlayDialog) {
    // Each Show takes a new number, so an answer asked for by an earlier Show no longer matches,
    // even when the same set is opened again.
    const int show = ++showCount_;
    shownSet_ = set.id;
    // The set and its counts are copied because a late picture binds the cells after the caller's
    // arguments may be gone. The theme stays a borrowed pointer and has to remain valid until
    // then.
    shown_ = {set, counts, isComplete, theme};
    playDialog_ = isComplete && !set.dialogId.empty() ? std::move(onPlayDialog) : std::function<void()>();
    SetActive(PlayDialogButton.Get(), static_cast<bool>(playDialog_));
    if (auto* owner = Owner()) owner->SetActive(true);

    if (auto* text = TitleText.Get()) text->text = title;
    if (auto* text = ArtistText.Get()) {
        text->text = artist;
        SetActive(text->Owner(), !artist.empty() && !isComplete);
    }
    if (auto* text = ArtistTagText.Get()) text->text = artist;
    SetActive(ArtistTag.Get(), !artist.empty() && isComplete);

    // Counts the pieces held at least once, not the copies: counts {2, 0, 1} read "2/3", while a
    // complete set of three reads "3/3" whatever its counts say.
    int held = 0;
    for (int c : counts)
        if (c > 0) ++held;
    const int total = set.ShardCount();
    if (auto* text = ProgressText.Get())
        text->text = std::to_string(isComplete ? total : held) + "/" + std::to_string(total);
    SetActive(ShardContainer.Get(), !isComplete);
    SetActive(CompletedFrame.Get(), isComplete);
    // The panel is reused between sets, so the previous art is removed here and the image stays
    // off until ShowArt has a sprite for it.
    if (auto* image = CompletedImage.Get()) {
        image->SetSprite(nullptr);
        image->sprite.clear();
        image->SetEnabled(false);
    }

    // A set the player never touched shows its empty pieces at once, without its art.
    const bool untouched = !isComplete && held == 0;
    if (auto* image = LoadingSpinnerImage.Get()) image->sprite = placeholder;
    struct Outcome {
        bool done = false;
        std::shared_ptr<Engine::Sprite> sprite;
    };
    // Shared with the callback, since the source may answer before art() returns or long after
    // Show has ended. An immediate answer is read from here below to decide whether the spinner is
    // needed.
    auto outcome = std::make_shared<Outcome>();
    if (!untouched && art) {
        Engine::Ref<Panel> self = SelfRef<Panel>();
        art([outcome, self, show](std::shared_ptr<Engine::Sprite> sprite) {
            const bool late = outcome->done;  // never: each source answers once
            outcome->done = true;
            outcome->sprite = sprite;
            if (late) return;
            auto* panel = self.Get();
            // A picture for a set no longer shown is dropped.
            if (!panel || panel->showCount_ != show || !panel->shownSet_) return;
            SetActive(panel->LoadingSpinner.Get(), false);
            panel->ShowArt(sprite);
        });
    }
    const bool waiting = !untouched && !outcome->done;
    SetActive(LoadingSpinner.Get(), waiting);
    // Draws the first state: pieces without art while waiting or when nothing was asked for, or
    // the sprite itself if the answer came at once.
    ShowArt(outcome->done ? outcome->sprite : nullptr);
}

void Panel::ShowArt(const std::shared_ptr<Engine::Sprite>& art) {
    if (shown_.complete) {
        if (auto* image = CompletedImage.Get()) {
            image->SetSprite(art);
            image->SetEnabled(art != nullptr);
        }
        return;
    }
    BindCells(art);
}

void Panel::BindCells(const std::shared_ptr<Engine::Sprite>& art) {
    auto* templ = ShardTemplate.Get();
    auto* container = ShardContainer.Get();
    auto* marker = templ ? templ->GetComponent<Ui::ListItemTemplate>() : nullptr;
    if (!marker || marker->address.empty() || !container || !GetScene()) return;
    if (templ->ActiveSelf()) templ->SetActive(false);
    const auto& counts = shown_.counts;
    // Cells are made once and kept; the ones beyond the set's shards are hidden.
    while (cells_.size() < counts.size()) {
        auto& copy = GetRuntime().Scenes().Instantiate(marker->address, container);
        auto* cell = copy.GetComponent<Ui::CollectionFragmentView>();
        if (!cell) return;
        cells_.push_back(cell->SelfRef<Ui::CollectionFragmentView>());
    }
    const auto* theme = shown_.theme;
    // Goes through all the kept cells: with 9 cells from an earlier set and 6 counts now, cells 0
    // to 5 are bound and 6 to 8 hidden.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        auto* cell = cells_[i].Get();
        if (!cell) continue;
        const bool shown = i < counts.size();
        SetActive(cell->Owner(), shown);
        if (!shown) continue;
        const int index = static_cast<int>(i);
        const int p = CollectionHistoryView::PieceOf(shown_.set, index);
        const int count = counts[i];
        Ui::CollectionsSetItem item;
        // The piece number comes from the server's list, so it is checked against the theme's
        // masks; a number out of range leaves the icon at its default.
        if (theme && p >= 0 && p < static_cast<int>(theme->MaskSprites.size()))
            item.Icon = theme->MaskSprites[static_cast<std::size_t>(p)];
        item.ShowImage = count >= 1 && art != nullptr;
        item.PieceIndex = p < 0 ? 0 : p;
        if (theme) item.Background = count >= 1 ? theme->CompleteBg : theme->IncompleteBg;
        item.FrameColor = theme ? ToColor(theme->ShardFrameColor) : Engine::Color{0, 0, 0, 0};
        item.Rarity =
            index < static_cast<int>(shown_.set.rarities.size()) ? shown_.set.rarities[static_cast<std::size_t>(i)] : 0;
        cell->Bind(item);
        // Every held cell gets the same full sprite, and null takes away the art a reused cell had
        // from an earlier binding.
        if (auto* image = cell->ShardImage.Get()) image->SetSprite(item.ShowImage ? art : nullptr);
    }
}

// Clearing shownSet_ makes the callback in Show drop a picture still on its way. showCount_ alone
// would still match, as it does not change here.
void Panel::Hide() {
    shownSet_.reset();
    playDialog_ = {};
    if (auto* owner = Owner()) owner->SetActive(false);
}

void Panel::OnPointerClick(Engine::PointerEventData& e) {
    if (e.dragging) return;
    auto* hit = e.hit.Get();
    // The backdrop has to be hit itself, while the buttons accept hits on their children, so a tap
    // on something nested in the backdrop does not close the panel.
    if (Inside(hit, CloseButton.Get()) || (hit && hit == Backdrop.Get())) return Hide();
    if (Inside(hit, PlayDialogButton.Get()) && playDialog_) {
        // The action is copied first so that it survives if running it leads to Show or Hide,
        // which overwrite playDialog_.
        auto play = playDialog_;
        play();
    }
}

}  // namespace Pebblefen::Collections
