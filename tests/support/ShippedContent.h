#pragma once
// The file of a shipped content address, as the shipped catalog (content/catalog.yaml) names it,
// for tests that read shipped content without a content system.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/base/Value.h"

namespace TestSupport {

inline std::filesystem::path ShippedPath(const std::string& address) {
    static const Engine::Value catalog = Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/catalog.yaml");
    const Engine::Value* entry = catalog.At("entries").Find(address);
    if (!entry) throw std::runtime_error("No content at address '" + address + "'");
    return std::filesystem::path(PF_CONTENT_DIR) / (entry->IsMap() ? entry->GetString("path") : entry->Text());
}

}  // namespace TestSupport
