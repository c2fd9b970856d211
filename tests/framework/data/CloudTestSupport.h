/*
 * Runs the cloud save and restore commands against a local backend, so a test can look at both
 * ends: the player's save folder and the files the backend stores on disk. CloudFixture signs a
 * player in and builds the commands around its shared fakes. What a command uploads can then be
 * read back with CloudBytes and ReadArchive, and what it reports with Events and Param.
 * TamperingStorage can be slipped between a save command and the backend to falsify answers and
 * record uploads. The commands borrow objects that the fixture owns, so they must not outlive it.
 */
#pragma once
// The cloud backup against a local backend in a scratch folder: a signed-in player, a save
// folder of its own, the two commands, recorded analytics, and helpers that read and write
// archives and whole folders.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeFileIO.h"
#include "SaveTestSupport.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/CloudSaves.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/LocalStorage.h"
#include "platform/engine/Preferences.h"
#include "support/StorageStub.h"

namespace CloudTest {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Every regular file directly in a folder, by name.
inline Files FolderFiles(const fs::path& folder) {
    Files files;
    // With an error code a missing folder gives an empty map instead of an exception, so a test
    // can compare folders that were never created.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = TestSupport::ReadText(entry.path());
    return files;
}

inline void WriteFiles(const fs::path& folder, const Files& files) {
    fs::create_directories(folder);
    for (const auto& [name, text] : files) TestSupport::WriteText(folder / name, text);
}

// One archive entry: a file (or a folder, with a name ending "/"), optionally with the Unix
// file type and mode the archive claims for it.
struct Entry {
    std::string name;
    std::string content;
    // The full mode including the type bits, for example 0100644 for a regular file. Without a
    // value the entry keeps libzip's default attributes.
    std::optional<std::uint32_t> unixMode;
};

// An archive in memory, written by libzip as the game writes it (Deflate) or stored.
inline Bytes MakeArchive(const std::vector<Entry>& entries, bool stored = false) {
    // libzip writes nothing for an archive without entries; its end record alone is one.
    if (entries.empty()) return {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close drops the reference that the open archive takes over. This extra one keeps the
    // buffer alive so that the finished bytes can be read back from it.
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    for (const auto& e : entries) {
        zip_int64_t index;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(z, e.name.c_str(), 0);
        } else {
            // The last argument 0 leaves the text with the caller: libzip neither copies nor frees
            // it and reads it only in zip_close, so the entries must stay unchanged until then.
            zip_source_t* src = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
            index = zip_file_add(z, e.name.c_str(), src, 0);
            if (stored) zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        // The Unix mode goes in the upper 16 bits of the external attributes: 0100644 is 0x81A4
        // and is written as 0x81A40000.
        if (e.unixMode)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, *e.unixMode << 16);
    }
    // Only this call compresses the entries and writes the archive into the buffer; before it
    // there is nothing to read.
    zip_close(z);
    zip_source_open(out);
    // Seeking to the end gives the size of the archive. The position must then go back to the
    // start, or the read below would find no bytes.
    zip_source_seek(out, 0, SEEK_END);
    const auto size = zip_source_tell(out);
    zip_source_seek(out, 0, SEEK_SET);
    Bytes bytes(static_cast<std::size_t>(size));
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    // Releases the extra reference taken by zip_source_keep.
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

// The entries of an archive in memory, by name, in archive order.
inline std::vector<std::pair<std::string, std::string>> ReadArchive(const Bytes& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The source reads directly from the caller's bytes without copying them, which holds because
    // the archive is discarded before this function returns.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &error);
    std::vector<std::pair<std::string, std::string>> entries;
    // Bytes that aren't an archive yield an empty list. When opening fails the source still
    // belongs to this function and must be freed here; after a successful open zip_discard
    // releases it.
    if (!z) {
        zip_source_free(src);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        // st.size is the uncompressed size, so one read can fill the whole text.
        std::string content(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!content.empty()) zip_fread(f, content.data(), content.size());
        zip_fclose(f);
        entries.emplace_back(st.name, content);
    }
    zip_discard(z);
    return entries;
}

inline Bytes ArchiveOf(const Files& files) {
    std::vector<Entry> entries;
    // Files is a sorted map, so the entries are in name order, whatever order a test lists them
    // in.
    for (const auto& [name, text] : files) entries.push_back({name, text, std::nullopt});
    return MakeArchive(entries);
}

// The backend's storage client with hooks: what an upload reports can be changed (a store that
// keeps something other than what was sent), and a metadata read can be made to fail.
class TamperingStorage final : public Backend::IStorage {
public:
    // Holds only a reference, so the wrapped storage must outlive this object.
    explicit TamperingStorage(Backend::IStorage& real) : real_(real) {}

    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string url, std::size_t maxBytes) override {
        co_return co_await real_.GetBytes(std::move(url), maxBytes);
    }
    Async::Task<Backend::StorageMetadata> PutBytes(std::string url, std::vector<std::uint8_t> bytes,
                                                   Backend::StorageMetadata::CustomMap custom) override {
        // The url is copied, not moved, because the record and the hook need it afterwards. If the
        // real upload throws, neither happens. The hook edits the metadata that the caller sees,
        // while the store keeps exactly what was sent.
        auto stored = co_await real_.PutBytes(url, std::move(bytes), std::move(custom));
        puts.push_back(url);
        if (afterPut) afterPut(url, stored);
        co_return stored;
    }
    Async::Task<Backend::StorageMetadata> GetMetadata(std::string url) override {
        // Runs first, so a hook that throws takes the place of the real read.
        if (beforeMetadata) beforeMetadata(url);
        co_return co_await real_.GetMetadata(std::move(url));
    }
    Async::Task<std::string> GetDownloadUrl(std::string url) override {
        co_return co_await real_.GetDownloadUrl(std::move(url));
    }
    Async::Task<void> Delete(std::string url) override { co_await real_.Delete(std::move(url)); }
    Async::Task<std::vector<Backend::StorageMetadata>> List(std::string url) override {
        co_return co_await real_.List(std::move(url));
    }
    void SetMaxUploadRetryTime(double seconds) override { real_.SetMaxUploadRetryTime(seconds); }
    void SetMaxOperationRetryTime(double seconds) override { real_.SetMaxOperationRetryTime(seconds); }
    double MaxUploadRetryTime() const override { return real_.MaxUploadRetryTime(); }
    double MaxOperationRetryTime() const override { return real_.MaxOperationRetryTime(); }

    std::function<void(const std::string& url, Backend::StorageMetadata& stored)> afterPut;
    std::function<void(const std::string& url)> beforeMetadata;
    std::vector<std::string> puts;

private:
    Backend::IStorage& real_;
};

// An event parameter's value; "<none>" when it has none.
inline std::string Param(const Pebblefen::Framework::Core::EventParameters& p, const std::string& key) {
    // The first match wins if a key occurs twice.
    for (const auto& [k, v] : p)
        if (k == key) return v;
    return "<none>";
}

class CloudFixture : public BackendTest::BackendFixture {
protected:
    static constexpr const char* Project = "pebblefen-local";

    CloudFixture() {
        // Must be set before a command or test uses the save folder, as SaveFolder() only returns
        // this field.
        fileIO->folder = folder.Path() / "saves";
        fs::create_directories(fileIO->folder);
        // Taken once. A test that signs out has to use the id of the user it gets back, because
        // SaveUrl and uid keep pointing to this first player.
        uid = Await(Auth().SignInAnonymously()).UserId;
    }

    std::shared_ptr<Backend::IStorage> StorageOf() {
        // The empty deleter makes this a mere view: the fixture's backend owns the storage, and an
        // ordinary shared pointer would delete it a second time. The three helpers below do the
        // same.
        return std::shared_ptr<Backend::IStorage>(&backend->Storage(), [](Backend::IStorage*) {});
    }
    std::shared_ptr<Backend::IAuthentication> AuthOf() {
        return std::shared_ptr<Backend::IAuthentication>(&backend->Auth(), [](Backend::IAuthentication*) {});
    }
    std::shared_ptr<Async::Scheduler> SchedulerOf() {
        return std::shared_ptr<Async::Scheduler>(&scheduler, [](Async::Scheduler*) {});
    }
    std::shared_ptr<Engine::IClock> ClockOf() {
        return std::shared_ptr<Engine::IClock>(&clock, [](Engine::IClock*) {});
    }

    std::unique_ptr<Pebblefen::Framework::Data::CloudSaveCommand> MakeSaveCommand(
        std::shared_ptr<Backend::IStorage> storage = {}) {
        auto command = std::make_unique<Pebblefen::Framework::Data::CloudSaveCommand>(
            analytics, storage ? storage : StorageOf(), AuthOf(), fileIO, preferences, SchedulerOf(), ClockOf(),
            Project);
        // The save command is handed out already initialized, so tests can call it directly.
        command->Initialize();
        return command;
    }
    std::unique_ptr<Pebblefen::Framework::Data::CloudRestoreCommand> MakeRestoreCommand(
        std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files = {}) {
        return std::make_unique<Pebblefen::Framework::Data::CloudRestoreCommand>(
            analytics, StorageOf(), AuthOf(), fileIO, SchedulerOf(), Project, std::move(files));
    }
    Pebblefen::Framework::Data::StorageReference Root() { return {StorageOf(), scheduler, Project}; }

    // The bucket is written out here and again in CloudHas and CloudBytes. It has to agree with
    // Project, or the helpers would look somewhere other than where the commands write.
    std::string Url(const std::string& path) const { return std::string("gs://pebblefen-local.appspot.com/") + path; }
    std::string SaveUrl(const std::string& file) const { return Url("SaveData/" + uid + "/" + file); }

    // An archive put in the player's cloud folder as its own upload would.
    Backend::StorageMetadata Upload(const std::string& file, const Bytes& bytes,
                                    Backend::StorageMetadata::CustomMap meta = {}) {
        // Bypasses the commands, so it leaves no analytics event and doesn't move the sync point.
        return Await(backend->Storage().PutBytes(SaveUrl(file), bytes, std::move(meta)));
    }
    void SupportLeaves(const Bytes& bytes) {
        // Placed by the server side and under SaveRestore instead of SaveData, so it is separate
        // from the player's own archives.
        backend->StorageServer().Publish(Url("SaveRestore/" + uid + "/restore.zip"),
                                         std::string(bytes.begin(), bytes.end()));
    }
    bool CloudHas(const std::string& path) {
        // Looks at the backend's files on disk instead of asking its client, so an injected
        // operation failure can't affect the answer.
        return fs::exists(BackendFolder() / "storage" / "pebblefen-local.appspot.com" / path);
    }
    Bytes CloudBytes(const std::string& path) {
        const std::string text =
            TestSupport::ReadText(BackendFolder() / "storage" / "pebblefen-local.appspot.com" / path);
        return ToBytes(text);
    }

    fs::path SaveFolder() const { return fileIO->folder; }

    // The events of one name, in order.
    std::vector<Pebblefen::Framework::Core::EventParameters> Events(const std::string& name) const {
        std::vector<Pebblefen::Framework::Core::EventParameters> found;
        for (const auto& e : analytics->events)
            if (e.name == name) found.push_back(e.parameters);
        return found;
    }

    std::string uid;
    std::shared_ptr<SaveTest::FakeAnalytics> analytics = std::make_shared<SaveTest::FakeAnalytics>();
    std::shared_ptr<SaveTest::FakeFileIO> fileIO = std::make_shared<SaveTest::FakeFileIO>();
    // This file lies beside the saves folder, not in it, so it is separate from any
    // preferences.json that a test writes among the save files.
    std::shared_ptr<Engine::Preferences> preferences =
        std::make_shared<Engine::Preferences>(folder.Path() / "preferences.json");
};

}  // namespace CloudTest
