#pragma once
// Publishes the text table to the declarative views: at start every key of the table goes, in
// the table's order, into the resource dictionary "LocalizedText" under the current language's
// name, which is then selected and its observers told (without forcing all of them). Texts
// loaded later reach the views only through another Publish.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class ResourceDictionaries;
}

namespace Pebblefen::Core {

class LocalizedTextProvider;

class LocalizedTextResource final : public Di::IInitializable {
public:
    static constexpr const char* ResourceName = "LocalizedText";

    using Deps = Di::Deps<LocalizedTextProvider, Engine::ResourceDictionaries>;
    LocalizedTextResource(std::shared_ptr<LocalizedTextProvider> textProvider,
                          std::shared_ptr<Engine::ResourceDictionaries> dictionaries);

    void Initialize() override { Publish(); }
    void Publish();

private:
    std::shared_ptr<LocalizedTextProvider> textProvider_;
    std::shared_ptr<Engine::ResourceDictionaries> dictionaries_;
};

}  // namespace Pebblefen::Core
