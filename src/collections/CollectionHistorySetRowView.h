#pragma once
// One set of a past season in the collection history: its icon, title and artist, one dot per
// shard in the shard's piece shape (gold: collected, grey: missing), the count and, once the set
// is complete, its badge. A tap that is not a drag opens the set panel.
//
// Template fields: "IconImage", "TitleText", "ArtistText", "ProgressText", "CompleteBadge",
// "ShardImages" (the dots), "CollectedColor", "MissingColor".
#include <string>
#include <vector>

#include "collections/CollectionHistoryLine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Collections {

class CollectionHistorySetRowView final : public CollectionHistoryLine {
public:
    Engine::Ref<Engine::Image> IconImage;
    Engine::Ref<Engine::Text> TitleText, ArtistText, ProgressText;
    Engine::Ref<Engine::GameObject> CompleteBadge;
    std::vector<Engine::Ref<Engine::Image>> ShardImages;
    Engine::Color CollectedColor{1, 0.78f, 0.25f, 1};
    Engine::Color MissingColor{0.55f, 0.5f, 0.6f, 0.45f};
    std::string BoundSet;  // the set's id

    // The dots: one per flag, in the shard's shape where it has one; the rest hidden.
    void ShowDots(const std::vector<bool>& collected, const std::vector<std::string>& shapes);

protected:
    Engine::Image* ArtImage() const override;
};

}  // namespace Pebblefen::Collections
