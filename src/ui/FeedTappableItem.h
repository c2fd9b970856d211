#pragma once
// A row of the news window that opens its entry's link when tapped: the tap button answers only
// while there is a link, and a tap opens it through the system's link opener (an empty link
// does nothing).
//
// Template field: "tapButton" (a Button, usually the row itself).
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"

namespace Pebblefen::Ui {

class FeedTappableItem : public Engine::Component {
public:
    void Construct(std::shared_ptr<Engine::IUrlOpener> urlOpener) { urlOpener_ = std::move(urlOpener); }

    // Keeps the link, makes the button answer only with one, and puts ButtonTap in place of
    // every listener it had.
    void SetTapUrl(const std::string& url);
    void ButtonTap();
    const std::string& TapUrl() const { return tapUrl_; }

    Engine::Ref<Engine::Button> tapButton;

    // The field as a member of the row type T (for T's template fields).
    template <class T>
    static constexpr Engine::Ref<Engine::Button> T::*TapButtonOf() {
        return static_cast<Engine::Ref<Engine::Button> T::*>(&FeedTappableItem::tapButton);
    }

private:
    std::shared_ptr<Engine::IUrlOpener> urlOpener_;
    std::string tapUrl_;
};

}  // namespace Pebblefen::Ui
