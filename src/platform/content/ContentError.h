#pragma once
// What the content system raises for content it can't give: "No content at address 'GameData'".
#include <stdexcept>

namespace Engine {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
