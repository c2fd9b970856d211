#pragma once
// The detail of one past set in the collection history: its title, artist and count, and either
// its finished art (complete) or its pieces, each collected one showing its part of the art
// (the current collection's piece shapes, backgrounds and frame colour dress them). A complete set
// with a story offers its replay. The art is awaited only when something of the set is held; a
// picture for a set no longer shown is dropped. Closed by its close button or by a tap on the
// backdrop.
//
// Template fields: "TitleText", "ArtistText", "ProgressText", "ShardContainer", "CompletedFrame",
// "CompletedImage", "ArtistTag", "ArtistTagText", "ShardTemplate" (a ListItemTemplate naming a
// piece, a CollectionFragmentView),
// "LoadingSpinner", "LoadingSpinnerImage", "CloseButton", "PlayDialogButton", "Backdrop".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collections/CollectionHistory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine
namespace Pebblefen::Data {
struct CollectionData;
}
namespace Pebblefen::Ui {
class CollectionFragmentView;
}

namespace Pebblefen::Collections {

class CollectionHistorySetPanel : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::Text> TitleText, ArtistText, ProgressText, ArtistTagText;
    Engine::Ref<Engine::GameObject> ShardContainer, CompletedFrame, ArtistTag, LoadingSpinner, CloseButton,
        PlayDialogButton, Backdrop;
    Engine::Ref<Engine::Image> CompletedImage, LoadingSpinnerImage;
    Engine::Ref<Engine::GameObject> ShardTemplate;  // a ListItemTemplate of a CollectionFragmentView

    // Asks for the set's full picture and answers once, at once or later (null when it has none
    // or its download failed).
    using ArtCallback = std::function<void(std::shared_ptr<Engine::Sprite>)>;
    using ArtSource = std::function<void(ArtCallback)>;
    void Show(const CollectionHistorySet& set, const std::string& title, const std::string& artist,
              const std::vector<int>& counts, bool isComplete, const Data::CollectionData* theme,
              const std::string& placeholder, const ArtSource& art, std::function<void()> onPlayDialog);
    void Hide();
    void OnPointerClick(Engine::PointerEventData& e) override;

    const std::optional<std::string>& ShownSet() const { return shownSet_; }
    bool HasPlayAction() const { return static_cast<bool>(playDialog_); }
    const std::vector<Engine::Ref<Ui::CollectionFragmentView>>& Cells() const { return cells_; }

private:
    struct Shown {
        CollectionHistorySet set;
        std::vector<int> counts;
        bool complete = false;
        const Data::CollectionData* theme = nullptr;
    };
    void ShowArt(const std::shared_ptr<Engine::Sprite>& art);
    void BindCells(const std::shared_ptr<Engine::Sprite>& art);

    std::optional<std::string> shownSet_;
    Shown shown_;
    std::function<void()> playDialog_;
    std::vector<Engine::Ref<Ui::CollectionFragmentView>> cells_;
    int showCount_ = 0;  // which Show a late picture belongs to
};

}  // namespace Pebblefen::Collections
