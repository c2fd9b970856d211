#pragma once
// One phrase in every language it has: the text of the current language, else the English one.
#include <map>
#include <string>

#include "core/Language.h"

namespace Tesk::Core::Util::Locale {

class LocalizedString {
public:
    std::map<Pebblefen::Language, std::string> Texts;

    // The text in `language` (the text provider's current language), else the English one.
    // Throws std::out_of_range naming both languages when neither has a text.
    const std::string& GetLocalized(Pebblefen::Language language) const;
};

}  // namespace Tesk::Core::Util::Locale
