#pragma once
// What the view loader reads of the collections: which list view the current collection uses.
// A collection with a list template of its own names "CollectionsListView" and that template;
// older collections use "CollectionsListViewLegacy" with no address.
#include <string>

namespace Pebblefen::Ui {

class ICollectionResolver {
public:
    struct ListView {
        std::string viewName;
        std::string address;  // empty: the view's class name
    };

    virtual ~ICollectionResolver() = default;
    virtual ListView CurrentListView() const = 0;
};

}  // namespace Pebblefen::Ui
