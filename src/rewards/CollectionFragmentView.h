#pragma once
// One fragment slot of the collection popups: a shard's piece of the set's picture seen through
// a piece-sized mask (RectMask2D), its frame, the new-card badge and the rarity stars. It stands
// in for the collections feature's own slot until that feature exists.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Image;
}

namespace Pebblefen::Rewards {

class CollectionFragmentView final : public Engine::Component {
public:
    // What a slot shows.
    struct CollectionsSetItem {
        std::string Icon;       // the shard's piece mask
        int PieceIndex = -1;    // its place in the picture (-1: none)
        bool ShowImage = true;  // the picture shows through the mask
        std::string FullImage;  // the set's picture
        bool IsNew = false;
        bool IsBadgeVisible = false;
        Engine::Color FrameColor = Engine::Color::Clear();
        int Rarity = 0;  // stars
    };

    // Template values.
    Engine::Ref<Engine::Image> MaskImage;
    Engine::Ref<Engine::Image> ShardImage;
    Engine::Ref<Engine::Image> ShardFrameImage;
    Engine::Ref<Engine::GameObject> NewBadge;
    std::vector<Engine::Ref<Engine::GameObject>> Stars;

    void Bind(const CollectionsSetItem& item);
    // The new-card badge's object (its rectangle), null without one.
    Engine::GameObject* NewBadgeRect() const { return NewBadge.Get(); }
    const CollectionsSetItem& Bound() const { return bound_; }

private:
    CollectionsSetItem bound_;
};

}  // namespace Pebblefen::Rewards
