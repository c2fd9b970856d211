#pragma once
// One JSON-lines file under the app's files folder where an SDK stand-in writes each call it
// gets, so a test, a tool or a developer can read what the game did. A line that can't be
// written is logged as a warning and dropped: recording never stops the game. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class AppFiles;
}

namespace Backend {

class SdkCallLog {
public:
    // `relative` names the file inside the files folder ("backend/attribution-calls.jsonl").
    SdkCallLog(std::shared_ptr<Engine::AppFiles> files, std::string relative);

    void Append(const nlohmann::ordered_json& line) const;
    std::filesystem::path Path() const;
    // Every line of the file parsed, in order; empty when there is no file. A line that is not
    // JSON is skipped.
    std::vector<nlohmann::json> ReadLines() const;

private:
    std::shared_ptr<Engine::AppFiles> files_;
    std::string relative_;
};

}  // namespace Backend
