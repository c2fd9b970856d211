#pragma once
// An object template preloaded as its document (the scene manager builds copies from it).
#include <string>

#include "platform/base/Value.h"

namespace Pebblefen::Framework::Ui {

struct TemplateAsset {
    std::string address;
    Engine::Value document;
};

}  // namespace Pebblefen::Framework::Ui
