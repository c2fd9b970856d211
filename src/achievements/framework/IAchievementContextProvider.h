#pragma once
// Which achievement contexts are current (the running events), and when one ends.
#include <string>
#include <vector>

#include "platform/base/Clock.h"

namespace Pebblefen::Achievements {

class IAchievementContextProvider {
public:
    virtual ~IAchievementContextProvider() = default;
    virtual std::vector<std::string> GetContexts() = 0;
    virtual Engine::UtcTime GetContextEndDate(const std::string& context) = 0;
};

}  // namespace Pebblefen::Achievements
