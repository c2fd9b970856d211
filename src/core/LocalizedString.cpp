#include "core/LocalizedString.h"

#include <stdexcept>

#include "core/LocalizedTextProvider.h"

namespace Tesk::Core::Util::Locale {

const std::string& LocalizedString::GetLocalized() const {
    if (auto it = Texts.find(LocalizedTextProvider::CurrentLanguage()); it != Texts.end()) return it->second;
    if (auto it = Texts.find(Pebblefen::Language::en); it != Texts.end()) return it->second;
    throw std::out_of_range("No text for " + Pebblefen::ToString(LocalizedTextProvider::CurrentLanguage()) +
                            " or en in this phrase");
}

}  // namespace Tesk::Core::Util::Locale
