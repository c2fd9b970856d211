#pragma once
// Pictures named by the backend as web addresses (the art of past collection sets), turned into
// sprites: from a disk cache when there, else downloaded (at most four at a time, each capped in
// size) and kept in the cache for good. Each address is loaded once until Clear, which the
// owning view calls when it closes.
//
//   loader.Load(url, [](std::shared_ptr<Engine::Sprite> s) { if (s) image.SetSprite(s); });
//
// The cache: "<cache folder>/remote-sprites/<sha1 of the key>", the key being the address's last
// path segment (as written) and its query with the "?" ("set_12.png?size=512"): addresses that
// differ only in host or directories share one file. A file is written as "<name>.tmp" and moved
// into place. Bytes that fail to decode (an error page served with status 200) are not an image:
// the answer is empty and the cache file is deleted, so a later load downloads again.
//
// The player's ID token goes as "Authorization: Bearer ..." only to https hosts on the token
// allow-list (IRemoteImageSettings; loopback hosts may be plain http); the HTTP client never
// carries it on to another host on a redirect. A 401 is retried once with a fresh token.
//
// Every failure answers empty, with a warning "[RemoteSpriteLoader] <address>: <why>"; a failed
// download is tried again by the next Load. A Clear while a download runs: the download still
// fills the cache, but nothing is made and its callers get empty.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/backend/IAuthentication.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/WebRequests.h"
#include "platform/ui/Sprite.h"
#include "ui/IRemoteImageSettings.h"

namespace Pebblefen::Ui {

class RemoteSpriteLoader final : public Di::IDisposable {
public:
    static constexpr int MaxConcurrent = 4;
    static constexpr int TimeoutSeconds = 30;
    static constexpr std::uint64_t MaxImageBytes = 8u << 20;
    using SpriteCallback = std::function<void(std::shared_ptr<Engine::Sprite>)>;
    using Bytes = std::string;

    using Deps = Di::Deps<Engine::WebRequests, Async::Scheduler, Engine::AppFiles,
                          Di::Optional<Backend::IAuthentication>, Di::Optional<IRemoteImageSettings>>;
    RemoteSpriteLoader(std::shared_ptr<Engine::WebRequests> web, std::shared_ptr<Async::Scheduler> scheduler,
                       std::shared_ptr<Engine::AppFiles> files, Di::Optional<Backend::IAuthentication> auth = {},
                       Di::Optional<IRemoteImageSettings> settings = {});
    ~RemoteSpriteLoader() override;
    RemoteSpriteLoader(const RemoteSpriteLoader&) = delete;
    RemoteSpriteLoader& operator=(const RemoteSpriteLoader&) = delete;

    // Answers at once for an empty address (empty) or an address already loaded; otherwise when
    // the one load of that address finishes.
    void Load(const std::string& address, SpriteCallback done);
    // Forgets every load, destroys every texture and sprite made, and starts a new generation:
    // loads still running make nothing and answer empty. The disk cache stays.
    void Clear();
    void Dispose() override { Clear(); }

    int PendingLoads() const { return counts_->pendingLoads; }
    int ActiveDownloads() const { return counts_->activeDownloads; }

    std::filesystem::path CacheDirectory() const;
    static std::string CacheKey(const std::string& address);
    std::filesystem::path CachePath(const std::string& address) const;
    std::optional<Bytes> ReadCached(const std::string& address) const;
    void WriteCached(const std::string& address, const Bytes& bytes) const;

private:
    struct Entry {
        bool done = false;
        std::shared_ptr<Engine::Sprite> sprite;
        std::vector<SpriteCallback> waiting;
    };
    struct Response {
        long status = 0;
        std::optional<Bytes> body;
    };

    Async::Task<void> LoadInternal(std::string address, int requestGeneration);
    Async::Task<Bytes> Download(std::string address);
    Async::Task<Response> Get(std::string address, bool refreshToken);
    Async::Task<std::string> IdToken(bool refresh);
    bool MaySendToken(const std::string& address) const;
    std::shared_ptr<Engine::Sprite> Decode(const std::string& address, const Bytes& bytes);
    void Finish(const std::string& address, int requestGeneration, std::shared_ptr<Engine::Sprite> sprite, bool retry);

    std::shared_ptr<Engine::WebRequests> web_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::AppFiles> files_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<IRemoteImageSettings> settings_;
    std::map<std::string, Entry> sprites_;
    std::vector<std::shared_ptr<Engine::Object>> created_;
    // Shared with the loads in flight, whose frames may end after the loader (dropped chains).
    struct Counts {
        int pendingLoads = 0;
        int activeDownloads = 0;
    };
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
    int generation_ = 0;
    std::optional<std::string> token_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Ui
