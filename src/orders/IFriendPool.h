#pragma once
// What the friends' orders need of the social feed: the friends in the pool who author them.
// The social feed implements it; without it (or with an empty pool) no friends' order is made.
#include <string>
#include <vector>

namespace Pebblefen::Orders {

struct FriendOrderAuthor {
    std::string UserId;
    std::string Username;
    int AvatarId = 0;
};

class IFriendPool {
public:
    virtual ~IFriendPool() = default;
    // The pool's members that are not expired, in id order.
    virtual std::vector<FriendOrderAuthor> ActiveFriends() const = 0;
    virtual bool IsFriendPoolReady() const = 0;
};

}  // namespace Pebblefen::Orders
