#pragma once
// A content system over the test content pack (tests/fixtures/content-hosts): "shipped" is the
// content folder, "remote" the content host, reached as file:// through {RemoteRoot}.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "platform/async/Scheduler.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/ServiceTestSupport.h"

namespace ContentTest {

inline std::filesystem::path Fixture(const char* part) {
    return std::filesystem::path(PF_FIXTURE_DIR) / "content-hosts" / part;
}

class ContentFixture : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::WebRequests requests{runtime};
    ServiceTest::TempFolder tmp{"content"};
    Engine::AppFiles files{tmp / "data"};
    std::filesystem::path remoteRoot = Fixture("remote");
    std::unique_ptr<Engine::ContentSystem> content = Make();

    // A fresh system over the same files folder: what the next run of the app sees.
    std::unique_ptr<Engine::ContentSystem> Make() {
        auto c = std::make_unique<Engine::ContentSystem>(Fixture("shipped"), files, &requests);
        c->SetRuntimeProperty("RemoteRoot", [this] { return "file://" + remoteRoot.string(); });
        return c;
    }
    // A writable copy of the remote folder, made the remote root.
    std::filesystem::path CopyRemote() {
        auto copy = tmp / "remote";
        std::filesystem::copy(Fixture("remote"), copy, std::filesystem::copy_options::recursive);
        remoteRoot = copy;
        return copy;
    }
    std::shared_ptr<Engine::ContentDownload> Download(const std::string& group) {
        auto op = content->DownloadGroup(group);
        ServiceTest::PumpUntil(runtime, requests, [&] { return op->IsDone(); });
        return op;
    }
    template <class T>
    Async::Handle<T> Run(Async::Task<T> task) {
        auto handle = runtime.Scheduler().Start(std::move(task));
        ServiceTest::PumpUntil(runtime, requests, [&] { return handle.IsDone(); });
        return handle;
    }
};

// A zip archive holding the given members, each deflated.
inline void WriteZip(const std::filesystem::path& file,
                     const std::vector<std::pair<std::string, std::string>>& members) {
    std::filesystem::remove(file);
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, bytes] : members) {
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        const zip_int64_t at = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
        ASSERT_GE(at, 0);
        ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 9), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Rewrites the size every member of the archive claims for its unpacked bytes, in its local
// header and in the central directory: what a hand-made hostile package does.
inline void ClaimUnpackedSize(const std::filesystem::path& file, std::uint32_t size) {
    std::string bytes = TestSupport::ReadText(file);
    auto patch = [&](const char* signature, std::size_t offset) {
        for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4))
            for (int i = 0; i < 4; ++i) bytes[at + offset + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    TestSupport::WriteText(file, bytes);
}

// The message of what fn throws as E; empty when it throws nothing.
template <class E, class F>
std::string ErrorOf(F&& fn) {
    try {
        fn();
    } catch (const E& e) {
        return e.what();
    }
    return {};
}

}  // namespace ContentTest
