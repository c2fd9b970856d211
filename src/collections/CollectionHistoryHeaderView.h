#pragma once
// One season's header in the collection history: its crystal ball, "Season 1", the title, how
// many sets were completed (or how often the whole collection), a progress bar and the arrow
// that shows whether its sets are listed (down: listed). A tap that is not a drag toggles it.
//
// Template fields: "CrystalBallImage", "SeasonText", "TitleText", "DetailText", "ProgressFill"
// (a filled Image), "ExpandArrow".
#include <string>

#include "collections/CollectionHistoryLine.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Collections {

class CollectionHistoryHeaderView final : public CollectionHistoryLine {
public:
    Engine::Ref<Engine::Image> CrystalBallImage, ProgressFill;
    Engine::Ref<Engine::Text> SeasonText, TitleText, DetailText;
    Engine::Ref<Engine::GameObject> ExpandArrow;
    std::string BoundCollection;  // the season's id

protected:
    Engine::Image* ArtImage() const override;
};

}  // namespace Pebblefen::Collections
