/*
 * Copies the whole text table into one named dictionary, filed under the current language, then
 * selects that language and tells the observers.
 */
#include "core/LocalizedTextResource.h"

#include "core/Language.h"
#include "core/LocalizedTextProvider.h"
#include "platform/ui/ResourceDictionary.h"

namespace Pebblefen::Core {

LocalizedTextResource::LocalizedTextResource(std::shared_ptr<LocalizedTextProvider> textProvider,
                                             std::shared_ptr<Engine::ResourceDictionaries> dictionaries)
    : textProvider_(std::move(textProvider)), dictionaries_(std::move(dictionaries)) {}

void LocalizedTextResource::Publish() {
    const std::string configuration = ToString(textProvider_->CurrentLanguage());
    auto& dictionary = dictionaries_->Dictionary(ResourceName);
    // Sets keys only, so a text cleared from the provider since an earlier Publish is not
    // withdrawn here.
    for (const auto& [key, text] : textProvider_->LocalStrings) dictionary.SetResource(key, text, configuration);
    dictionary.SelectConfiguration(configuration);
    // Comes last so that observers find the new texts already selected.
    dictionary.NotifyObservers(/*forceUpdateAll*/ false);
}

}  // namespace Pebblefen::Core
