#pragma once
// One entry of a player's social feed (a document under users/{uid}/feed): a gift for a filled
// friends' order, a friend request, an accepted request or a profile like, written by its author
// into the recipient's feed.
#include <cstdint>
#include <optional>
#include <string>

#include "data/records/SocialUser.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Social {

// Stored as its number in the entry's "Type".
enum class SocialFeedEntryType : std::int32_t {
    Reward = 0,                 // a gift, claimable once
    RewardAcknowledgement = 1,  // never written by the game; left out of the feed
    History = 2,                // a claimed gift
    FriendRequest = 3,
    FriendAccept = 4,         // written by the backend alone
    FriendAcceptDisplay = 5,  // a FriendAccept this game has taken in
    ProfileLike = 6,
};

struct SocialFeedEntry {
    std::string AuthorId;
    std::optional<Data::SocialUser> Author;  // the author's user record, device ids blank
    Framework::Data::SaveTime Timestamp = Framework::Data::SaveTime::min();  // the server's time of writing
    SocialFeedEntryType Type = SocialFeedEntryType::Reward;
    Framework::Data::SaveTime Expiry = Framework::Data::SaveTime::min();

    // The entry's time in UTC (min while the server's time is pending).
    Framework::Data::SaveTime ParsedTimeStamp() const { return Timestamp; }
};

}  // namespace Pebblefen::Social
