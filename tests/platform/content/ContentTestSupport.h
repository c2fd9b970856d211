#pragma once
// A content system over the test content pack (tests/fixtures/content-hosts): "shipped" is the
// content folder, "remote" the content host, reached as file:// through {RemoteRoot}.
#include <gtest/gtest.h>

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
