#pragma once
// What the collections tutorial needs of the collections: whether they have started an event and
// show the journal button, and the start popup of the current collection (the view's class and
// template, and the collection's title and start pictures; all empty without a current
// collection). The popup gets a CollectionsPopupViewData (the season's end popup too).
#include <functional>
#include <string>

namespace Pebblefen::Tutorial {

struct CollectionsPopupViewData {
    std::string Title;
    std::string Caption1;
    std::string Caption2;
    std::string ButtonText;
    std::string Icon;  // sprite names
    std::string Bg;
    std::function<void()> OnClose;
    std::function<void()> OnShow;  // run when the popup takes the data
};

class ICollectionsIntro {
public:
    struct StartPopup {
        std::string ViewName;    // the popup view's class
        std::string PrefabName;  // its template
        std::string Title;       // empty without a current collection
        std::string StartIcon;
        std::string StartBg;
    };

    virtual ~ICollectionsIntro() = default;
    virtual bool IsIntroduced() const = 0;
    virtual StartPopup CurrentStartPopup() const = 0;
};

}  // namespace Pebblefen::Tutorial
