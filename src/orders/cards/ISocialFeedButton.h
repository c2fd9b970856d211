#pragma once
// What the card strip's social badge needs of the social feed, which sits above the orders: how
// many feed notifications wait (the badge shows while there is any) and opening the feed's hub
// (the badge's button). The social feed serves it; unbound, the badge stays hidden.
namespace Pebblefen::Orders {

class ISocialFeedButton {
public:
    virtual ~ISocialFeedButton() = default;
    virtual int NotificationCount() const = 0;
    virtual void OpenFeed() = 0;
};

}  // namespace Pebblefen::Orders
