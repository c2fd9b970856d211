#pragma once
// One phrase in every language it has: the text of the current language, else the English one.
#include <map>
#include <string>

#include "core/Language.h"

namespace Pebblefen::Core {

class LocalizedString {
public:
    std::map<Core::Language, std::string> Texts;

    // The text in `language` (the text provider's current language), else the English one.
    // Throws std::out_of_range naming both languages when neither has a text.
    const std::string& GetLocalized(Core::Language language) const;
};

}  // namespace Pebblefen::Core
