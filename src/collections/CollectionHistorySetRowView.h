#pragma once
// One set of a past season in the collection history: its icon, title and artist, one dot per
// shard in the shard's piece shape (gold: collected, grey: missing), the count and, once the set
// is complete, its badge. A tap that is not a drag opens the set panel.
//
// Template fields: "IconImage", "TitleText", "ArtistText", "ProgressText", "CompleteBadge",
// "ShardImages" (the dots), "CollectedColor", "MissingColor".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collections/CollectionHistoryView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Collections {

class CollectionHistorySetRowView : public Engine::Component,
                                    public Engine::IPointerClickHandler,
                                    public ICollectionHistoryArtRow {
public:
    Engine::Ref<Engine::Image> IconImage;
    Engine::Ref<Engine::Text> TitleText, ArtistText, ProgressText;
    Engine::Ref<Engine::GameObject> CompleteBadge;
    std::vector<Engine::Ref<Engine::Image>> ShardImages;
    Engine::Color CollectedColor{1, 0.78f, 0.25f, 1};
    Engine::Color MissingColor{0.55f, 0.5f, 0.6f, 0.45f};

    std::function<void()> OnClick;
    std::string BoundSet;  // the set's id

    // The dots: one per flag, in the shard's shape where it has one; the rest hidden.
    void ShowDots(const std::vector<bool>& collected, const std::vector<std::string>& shapes);
    void OnPointerClick(Engine::PointerEventData& e) override;

    const std::optional<std::string>& ArtUrl() const override { return art_.url; }
    std::optional<std::string>& PendingArtUrl() override { return art_.pending; }
    void ApplyArt(std::shared_ptr<Engine::Sprite> sprite) override;
    void BindArt(const std::optional<std::string>& url, const std::string& placeholder);
    // The picture was dropped: back to the placeholder, the address pending again.
    void ForgetArt(const std::string& placeholder);

private:
    CollectionHistoryArt art_;
};

}  // namespace Pebblefen::Collections
