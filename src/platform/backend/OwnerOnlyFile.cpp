/*
 * Passes both calls unchanged to the Engine functions of the same names, adding no checks of its
 * own.
 */
#include "platform/backend/OwnerOnlyFile.h"

#include "platform/engine/AppFiles.h"

namespace Backend {

void WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view bytes) {
    Engine::WriteOwnerOnlyFile(file, bytes);
}

bool RestrictToOwner(const std::filesystem::path& file) { return Engine::RestrictToOwner(file); }

}  // namespace Backend
