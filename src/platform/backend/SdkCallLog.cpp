/*
 * Each Append opens the file, adds one record and flushes it, so no handle stays open between
 * calls and ReadLines, which opens the file itself, sees the records written so far.
 */
#include "platform/backend/SdkCallLog.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Backend {

SdkCallLog::SdkCallLog(std::shared_ptr<Engine::AppFiles> files, std::string relative)
    : files_(std::move(files)), relative_(std::move(relative)) {}

std::filesystem::path SdkCallLog::Path() const { return files_->Resolve(relative_); }

void SdkCallLog::Append(const nlohmann::ordered_json& line) const {
    const auto path = Path();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Indent -1 keeps a record on one line, as line breaks inside texts are escaped. The replace
    // handler puts U+FFFD for invalid UTF-8, where the default one would throw.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) Engine::Log::Warning("[SdkCallLog] Could not write " + path.string());
}

std::vector<nlohmann::json> SdkCallLog::ReadLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(Path(), std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty()) continue;
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_discarded()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Backend
