#pragma once
// Sprites a template keeps at hand by address (set in the template), for views that pick one.
//
// Template fields: "Assets" (list of sprite addresses).
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Pebblefen::Framework::Ui {

class AssetReferenceList final : public Engine::Component {
public:
    std::vector<std::string> Assets;
};

}  // namespace Pebblefen::Framework::Ui
