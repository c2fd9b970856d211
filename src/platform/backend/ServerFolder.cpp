/*
 * Picks the server folder from three sources in turn, where an empty option or variable counts as
 * not given.
 */
#include "platform/backend/ServerFolder.h"

#include <cstdlib>
#include <system_error>

namespace Backend {

namespace fs = std::filesystem;

namespace {

fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // If the absolute form can't be worked out, the path stays relative and is only tidied.
    return (ec ? path : absolute).lexically_normal();
}

}  // namespace

ServerFolder ServerFolder::Choose(const fs::path& dataFolder, const fs::path& option, const EnvLookup& env) {
    if (!option.empty()) return ServerFolder(Absolute(option));
    const char* named = env ? env(Variable) : std::getenv(Variable);
    if (named && *named) return ServerFolder(Absolute(named));
    return ServerFolder(dataFolder / ClientFolderName);
}

}  // namespace Backend
