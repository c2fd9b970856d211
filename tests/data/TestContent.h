#pragma once
// The test content pack (tests/fixtures/data-pack) with per-test replacements of single files, so a
// fault case reads as "the pack, but with this file".
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/AssetVariants.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "platform/base/Value.h"

namespace Pebblefen::Testing {

inline std::string TestPackRoot() { return std::string(PF_FIXTURE_DIR) + "/data-pack"; }

class PackFiles final : public Data::IDataFileSource {
public:
    explicit PackFiles(std::string root = TestPackRoot()) : folder_(std::move(root)) {}

    // Replaces a file's text; std::nullopt removes the file.
    PackFiles& With(const std::string& path, std::optional<std::string> text) {
        overrides_[path] = std::move(text);
        return *this;
    }

    bool Exists(const std::string& path) const override {
        auto it = overrides_.find(path);
        return it != overrides_.end() ? it->second.has_value() : folder_.Exists(path);
    }
    std::string ReadText(const std::string& path) const override {
        auto it = overrides_.find(path);
        if (it == overrides_.end()) return folder_.ReadText(path);
        if (!it->second) throw Engine::DataError(Engine::SourceMark{path, 0}, {}, "file not found");
        return *it->second;
    }

private:
    Data::FolderDataFileSource folder_;
    std::map<std::string, std::optional<std::string>> overrides_;
};

// A loaded pack with the sources it was loaded from.
struct LoadedPack {
    PackFiles files;
    Data::FixedAssetVariants variants;
    Data::AchievementSet achievements;
    std::unique_ptr<Data::DataLoader> loader;

    explicit LoadedPack(PackFiles f = PackFiles()) : files(std::move(f)) {}
    Data::DataLoader& Load() {
        loader = std::make_unique<Data::DataLoader>(files, variants, achievements);
        return *loader;
    }
};

}  // namespace Pebblefen::Testing
