/*
 * Chooses view type and template name for four collection screens through one shared rule. Each
 * public method only names its pair of views and the definition's field that decides between them.
 */
#include "collections/CollectionsUiVariant.h"

#include "collections/CollectionsListView.h"
#include "collections/CollectionsListViewLegacy.h"
#include "collections/CollectionsPopupView.h"
#include "collections/CollectionsSetView.h"
#include "collections/CollectionsSetViewLegacy.h"
#include "collections/CollectionsStagePopupView.h"
#include "data/CollectionData.h"

namespace Pebblefen::Collections {

namespace {
template <class Newer, class Older>
CollectionsUiVariant::Choice Pick(const Data::CollectionData* collection, std::string Data::CollectionData::*field) {
    // The null test must stay first, since the field is read through the pointer. A
    // SetViewPrefabName of "BookA" gives CollectionsSetView with "BookA"; an empty one gives
    // CollectionsSetViewLegacy with an empty name.
    if (!collection || (collection->*field).empty()) return {Ui::ViewType::Of<Older>(), {}};
    return {Ui::ViewType::Of<Newer>(), collection->*field};
}
}  // namespace

CollectionsUiVariant::Choice CollectionsUiVariant::ListView(const Data::CollectionData* collection) {
    return Pick<CollectionsListView, CollectionsListViewLegacy>(collection, &Data::CollectionData::ListViewPrefabName);
}

CollectionsUiVariant::Choice CollectionsUiVariant::SetView(const Data::CollectionData* collection) {
    return Pick<CollectionsSetView, CollectionsSetViewLegacy>(collection, &Data::CollectionData::SetViewPrefabName);
}

// Start and end popups fall back to the same CollectionsPopupView, so the type alone does not tell
// the two apart there.
CollectionsUiVariant::Choice CollectionsUiVariant::StartPopup(const Data::CollectionData* collection) {
    return Pick<CollectionsStartPopupView, CollectionsPopupView>(collection,
                                                                 &Data::CollectionData::StartPopupPrefabName);
}

CollectionsUiVariant::Choice CollectionsUiVariant::EndPopup(const Data::CollectionData* collection) {
    return Pick<CollectionsEndPopupView, CollectionsPopupView>(collection, &Data::CollectionData::EndPopupPrefabName);
}

}  // namespace Pebblefen::Collections
