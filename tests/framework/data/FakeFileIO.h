#pragma once
// A file layer that keeps writes in memory and lets the test finish each one, with success or
// with a failure, when it likes.
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/IFileIO.h"
#include "framework/data/SaveEncoding.h"

namespace SaveTest {

class FakeFileIO final : public Pebblefen::Framework::Data::IFileIO {
public:
    struct Write {
        std::filesystem::path path;
        std::string json;  // the record as written
        WriteDone done;
    };

    std::unique_ptr<Pebblefen::Framework::Data::ISaveData> LoadOrCreate(
        const Pebblefen::Framework::Data::RecordType& type, const std::filesystem::path& path) override {
        loadedFrom.push_back(path);
        if (unreadable) return nullptr;
        if (stored) return std::exchange(stored, nullptr);
        return type.create();
    }
    void SaveDataToFile(const Pebblefen::Framework::Data::ISaveData& data, const std::filesystem::path& path,
                        WriteDone done) override {
        ++attempts;
        writes.push_back(
            {path,
             Pebblefen::Framework::Data::SaveEncoding::Encode(data, Pebblefen::Framework::Data::SaveEncoding::Json),
             std::move(done)});
    }
    void TryWriteFile(const std::filesystem::path& path, std::string contents,
                      std::function<void(bool)> done) override {
        texts.emplace_back(path, std::move(contents));
        if (done) done(true);
    }
    // `queued` stands for the writes the worker still has: run, and forgotten, by the first wait.
    bool WaitForPendingWrites(std::chrono::milliseconds timeout) override {
        waits.push_back(timeout);
        if (queued) std::exchange(queued, {})();
        return true;
    }
    std::function<void()> queued;
    void NoteFolderReplaced() override { ++replacements; }
    std::uint64_t FolderReplacements() const override { return replacements; }
    std::uint64_t replacements = 0;
    void Delete(const std::filesystem::path& path) override { deleted.push_back(path); }
    const std::filesystem::path& SaveFolder() const override { return folder; }

    // Ends write i as the worker would, on the main thread.
    void Finish(std::size_t i, std::exception_ptr failure = nullptr) {
        if (writes.at(i).done) writes.at(i).done(failure);
    }

    std::filesystem::path folder = "/saves";
    std::unique_ptr<Pebblefen::Framework::Data::ISaveData> stored;  // what the next load finds
    bool unreadable = false;
    int attempts = 0;
    std::vector<std::filesystem::path> loadedFrom;
    std::vector<Write> writes;
    std::vector<std::pair<std::filesystem::path, std::string>> texts;
    std::vector<std::chrono::milliseconds> waits;
    std::vector<std::filesystem::path> deleted;
};

}  // namespace SaveTest
