#pragma once
// The rich text component's localised form in scene files:
//   components:
//     - {type: Text}
//     - {type: LocalizedRichText, stringToken: NEWS_TEASER}
#include <string>

#include "core/AbstractLocalizedRichText.h"

namespace Pebblefen::Core {

class LocalizedRichText final : public Core::AbstractLocalizedRichText {
public:
    std::string stringToken;
    std::string StringToken() const override { return stringToken; }
};

}  // namespace Pebblefen::Core
