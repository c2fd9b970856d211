#include "core/LocalizedString.h"

#include <stdexcept>

namespace Tesk::Core::Util::Locale {

const std::string& LocalizedString::GetLocalized(Pebblefen::Language language) const {
    if (auto it = Texts.find(language); it != Texts.end()) return it->second;
    if (auto it = Texts.find(Pebblefen::Language::en); it != Texts.end()) return it->second;
    throw std::out_of_range("No text for " + Pebblefen::ToString(language) + " or en in this phrase");
}

}  // namespace Tesk::Core::Util::Locale
