#pragma once
// The player's own user record as the backend holds it (SocialUserProvider): read after it was
// created or merged on the backend.
#include "data/records/SocialUser.h"
#include "platform/async/Task.h"

namespace Pebblefen::Social {

class IOwnUser {
public:
    virtual ~IOwnUser() = default;
    virtual Async::Task<Data::SocialUser> UserAsync() = 0;
};

}  // namespace Pebblefen::Social
