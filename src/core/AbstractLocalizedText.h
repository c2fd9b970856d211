#pragma once
// A scene component that puts the text of its key into the object's text field when it starts
// (the key comes from the derived component). Without a provider or a text field it does
// nothing.
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace Pebblefen::Core {

class LocalizedTextProvider;

class AbstractLocalizedText : public Engine::Component {
public:
    // Injected by the scene's container.
    void Construct(std::shared_ptr<LocalizedTextProvider> provider) { textProvider = std::move(provider); }

    virtual std::string StringToken() const = 0;
    virtual void SetText();

    void Start() override { SetText(); }

protected:
    std::shared_ptr<LocalizedTextProvider> textProvider;
};

}  // namespace Pebblefen::Core
