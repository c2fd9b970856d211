#pragma once
// Which view presents each collection screen: a collection that names its own template for a
// screen gets the newer view in that template; one that names none (or no collection) gets the
// older view.
//
//   auto [type, prefab] = CollectionsUiVariant::ListView(collection);   // CollectionsListViewLegacy, ""
#include <string>

#include "ui/SignalView.h"

namespace Pebblefen::Data {
struct CollectionData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Collections {

struct CollectionsUiVariant {
    struct Choice {
        Ui::ViewType Type;
        std::string PrefabName;
    };
    static Choice ListView(const Data::CollectionData* collection);
    static Choice SetView(const Data::CollectionData* collection);
    static Choice StartPopup(const Data::CollectionData* collection);
    static Choice EndPopup(const Data::CollectionData* collection);
};

}  // namespace Pebblefen::Collections
