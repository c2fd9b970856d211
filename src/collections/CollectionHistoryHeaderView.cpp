/*
 * Registers the season header with its template fields and names the crystal ball as the image the
 * shared line code downloads into. Texts, progress, arrow and tap action are filled in from
 * outside by the history window's BindLine.
 */
#include "collections/CollectionHistoryHeaderView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Collections {

using Header = CollectionHistoryHeaderView;

PF_COMPONENT(CollectionHistoryHeaderView, "CollectionHistoryHeaderView",
             .Field("CrystalBallImage", &Header::CrystalBallImage)
                 .Field("ProgressFill", &Header::ProgressFill)
                 .Field("SeasonText", &Header::SeasonText)
                 .Field("TitleText", &Header::TitleText)
                 .Field("DetailText", &Header::DetailText)
                 .Field("ExpandArrow", &Header::ExpandArrow));

Engine::Image* CollectionHistoryHeaderView::ArtImage() const { return CrystalBallImage.Get(); }

}  // namespace Pebblefen::Collections
