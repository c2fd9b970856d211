/*
 * Looks up a phrase's text by language, falling back to English.
 */
#include "core/LocalizedString.h"

#include <stdexcept>

namespace Pebblefen::Core {

// The returned reference points into Texts, so it lasts only while that entry does.
const std::string& LocalizedString::GetLocalized(Core::Language language) const {
    if (auto it = Texts.find(language); it != Texts.end()) return it->second;
    if (auto it = Texts.find(Core::Language::en); it != Texts.end()) return it->second;
    throw std::out_of_range("No text for " + Core::ToString(language) + " or en in this phrase");
}

}  // namespace Pebblefen::Core
