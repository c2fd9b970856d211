#pragma once
// A localised text for a rich-text field: the text of its key, with its "<color=#…>" tags
// coloured (the object's Text is switched to rich text). Without a provider or a text field it
// does nothing.
#include "core/AbstractLocalizedText.h"

namespace Pebblefen::Core {

class AbstractLocalizedRichText : public AbstractLocalizedText {
public:
    void SetText() override;
};

}  // namespace Pebblefen::Core
