#pragma once
// One phrase in every language it has: the text of the current language, else the English one.
#include <map>
#include <string>

#include "core/Language.h"

namespace Tesk::Core::Util::Locale {

class LocalizedString {
public:
    std::map<Pebblefen::Language, std::string> Texts;

    // Throws std::out_of_range naming the phrase's languages when neither the current language
    // nor English has a text.
    const std::string& GetLocalized() const;
};

}  // namespace Tesk::Core::Util::Locale
