#pragma once
// The text component's localised form in scene files:
//   components:
//     - type: Text
//     - type: LocalizedText
//       stringToken: ERROR_OCCURRED
#include <string>

#include "core/AbstractLocalizedText.h"

namespace Pebblefen::Core {

class LocalizedText final : public Core::AbstractLocalizedText {
public:
    std::string stringToken;
    std::string StringToken() const override { return stringToken; }
};

}  // namespace Pebblefen::Core
