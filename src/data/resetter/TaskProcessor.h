#pragma once
// The gems an old-layout player earned by tasks: 5 for every completion counted in the old task
// record's "TaskCompletionCount" (task id to times completed). Counts that are no 32-bit
// integer are skipped. Tasks pay no coins.
#include "data/resetter/FileProcessor.h"

namespace Pebblefen::Data {

class TaskProcessor final : public FileProcessor {
public:
    static constexpr const char* FileName = "Pebblefen.Scripts.Data.TaskState0.json";
    static constexpr int GemMultiplier = 5;

    TaskProcessor(const JsonFileIO& io, const std::filesystem::path& saveFolder);

    int CalculateGemAward() override;
    int CalculateCoinAward() override { return 0; }
};

}  // namespace Pebblefen::Data
