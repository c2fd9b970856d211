/*
 * Loads pictures by address and hands the resulting sprites to callbacks. Load keeps one entry per
 * address and starts LoadInternal, which reads the disk cache or awaits Download, decodes the
 * bytes and ends in Finish, where the waiting callbacks run. Download goes through Get, which adds
 * a token where MaySendToken allows it. Clear raises the generation number; each load carries the
 * number it started with, and a mismatch tells it that its result is no longer wanted.
 */
#include "ui/RemoteSpriteLoader.h"

#include <SDL.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/base/Log.h"
#include "platform/engine/WebRequest.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Ui {

namespace fs = std::filesystem;

namespace {

struct Url {
    std::string scheme, host, path, query;
};

// scheme://[user@]host[:port]/path?query#fragment; what is missing stays empty.
Url Parse(const std::string& address) {
    Url u;
    std::string rest = address;
    // The fragment goes first, so that a "?" inside it is not taken for the start of a query.
    if (auto hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    if (auto at = rest.find("://"); at != std::string::npos) {
        u.scheme = rest.substr(0, at);
        std::transform(u.scheme.begin(), u.scheme.end(), u.scheme.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        rest = rest.substr(at + 3);
        auto slash = rest.find_first_of("/?");
        std::string authority = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
        if (auto user = authority.rfind('@'); user != std::string::npos) authority = authority.substr(user + 1);
        // A bracketed IPv6 host has colons of its own, so it is cut after the "]": "[::1]:8080"
        // gives "[::1]". Cutting at the first colon would leave only "[".
        if (!authority.empty() && authority.front() == '[') {
            u.host = authority.substr(0, authority.find(']') + 1);
        } else {
            u.host = authority.substr(0, authority.find(':'));
        }
        std::transform(u.host.begin(), u.host.end(), u.host.begin(), [](unsigned char c) { return std::tolower(c); });
    }
    if (auto q = rest.find('?'); q != std::string::npos) {
        u.query = rest.substr(q + 1);
        rest.resize(q);
    }
    u.path = rest;
    return u;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// The cache uses this as a file name: a key may be long or hold characters such as "?" that some
// file systems refuse, while the 20-byte digest always gives 40 hex digits.
std::string Sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA-1 failed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xAF becomes "af".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

// The name given to the texture and the sprite. Unlike CacheKey it leaves out the query.
std::string FileNameOf(const std::string& address) {
    const std::string path = Parse(address).path;
    return path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
}

}  // namespace

// The last two dependencies may be absent and are then null. Without settings no token is sent to
// any host; without authentication IdToken answers with an empty text.
RemoteSpriteLoader::RemoteSpriteLoader(std::shared_ptr<Engine::WebRequests> web,
                                       std::shared_ptr<Async::Scheduler> scheduler,
                                       std::shared_ptr<Engine::AppFiles> files,
                                       Di::Optional<Backend::IAuthentication> auth,
                                       Di::Optional<IRemoteImageSettings> settings)
    : web_(std::move(web)),
      scheduler_(std::move(scheduler)),
      files_(std::move(files)),
      auth_(auth.Shared()),
      settings_(settings.Shared()) {}

// Callers still waiting get their empty answer from inside the destructor, so whatever their
// callbacks capture must still be alive then.
RemoteSpriteLoader::~RemoteSpriteLoader() { Clear(); }

fs::path RemoteSpriteLoader::CacheDirectory() const { return files_->CachePath() / "remote-sprites"; }

// A path without a slash is used whole. Any change to this format changes the hashes, and files
// cached before would no longer be found.
std::string RemoteSpriteLoader::CacheKey(const std::string& address) {
    const Url u = Parse(address);
    const std::string name = u.path.substr(u.path.rfind('/') == std::string::npos ? 0 : u.path.rfind('/') + 1);
    return u.query.empty() ? name : name + "?" + u.query;
}

fs::path RemoteSpriteLoader::CachePath(const std::string& address) const {
    return CacheDirectory() / Sha1Hex(CacheKey(address));
}

std::optional<RemoteSpriteLoader::Bytes> RemoteSpriteLoader::ReadCached(const std::string& address) const {
    const fs::path path = CachePath(address);
    std::error_code ec;
    // With the error code overload a file system error counts as "not cached" instead of throwing.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has the fail bit without the end-of-file bit, so it is
    // caught here too. An empty file passes as empty bytes, which Decode then refuses.
    if (in.bad() || (!in.eof() && in.fail())) {
        Engine::Log::Warning("[RemoteSpriteLoader] cache read failed, downloading again: " + path.string());
        return std::nullopt;
    }
    return bytes;
}

// A failed write is logged and not passed on: the caller already has the bytes, so the picture can
// still be shown.
void RemoteSpriteLoader::WriteCached(const std::string& address, const Bytes& bytes) const {
    try {
        const fs::path path = CachePath(address);
        fs::create_directories(path.parent_path());
        fs::path tmp = path;
        tmp += ".tmp";
        {
            // The inner scope closes the file before the rename. The flush comes before the check
            // so that an error in writing out buffered bytes is seen there.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            if (!out) throw std::runtime_error("could not write " + tmp.string());
        }
        fs::rename(tmp, path);  // replaces an existing file in one step
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[RemoteSpriteLoader] cache write failed: ") + e.what());
    }
}

void RemoteSpriteLoader::Load(const std::string& address, SpriteCallback done) {
    if (address.empty()) {
        if (done) done(nullptr);
        return;
    }
    auto it = sprites_.find(address);
    if (it != sprites_.end()) {
        // A finished entry may hold a null sprite: bytes that did not decode leave the address
        // answering empty until Clear. A load that threw has no entry left, so it starts anew.
        if (it->second.done) {
            if (done) done(it->second.sprite);
        } else {
            it->second.waiting.push_back(std::move(done));
        }
        return;
    }
    // The entry must exist before the load starts: further calls for this address then join its
    // waiting list instead of starting a second load.
    sprites_[address].waiting.push_back(std::move(done));
    scheduler_->Start(LoadInternal(address, generation_), Async::Lifetime(alive_), "RemoteSpriteLoader.Load");
}

// Sprites are destroyed even if callers still hold pointers to them, so callers must stop using
// them first. The ID token is kept.
void RemoteSpriteLoader::Clear() {
    ++generation_;
    // Loads still running answer their callers empty when they finish; the rest is forgotten.
    auto old = std::move(sprites_);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    sprites_.clear();
    for (auto& o : created_) {
        if (auto* texture = dynamic_cast<Engine::Texture*>(o.get())) texture->Destroy();
        if (auto* sprite = dynamic_cast<Engine::Sprite*>(o.get())) sprite->Destroy();
    }
    created_.clear();
    // The callbacks run last and over the moved-out map: one that calls Load again adds to the new
    // map and does not disturb this loop.
    for (auto& [address, entry] : old)
        if (!entry.done)
            for (auto& callback : entry.waiting)
                if (callback) callback(nullptr);
}

void RemoteSpriteLoader::Finish(const std::string& address, int requestGeneration,
                                std::shared_ptr<Engine::Sprite> sprite, bool retry) {
    if (requestGeneration != generation_) return;  // Clear answered its callers already
    auto it = sprites_.find(address);
    if (it == sprites_.end()) return;
    // The list is taken out first, because the entry may be erased next and a callback may itself
    // change the map through Load or Clear.
    auto waiting = std::move(it->second.waiting);
    if (retry) {
        sprites_.erase(it);  // the next Load tries again
    } else {
        it->second.done = true;
        it->second.sprite = sprite;
        it->second.waiting.clear();
    }
    // By now the entry is settled, so a callback that loads the same address again is answered at
    // once, or starts a new load after a failure.
    for (auto& callback : waiting)
        if (callback) callback(sprite);
}

// The address is taken by value because the coroutine outlives the caller's string.
Async::Task<void> RemoteSpriteLoader::LoadInternal(std::string address, int requestGeneration) {
    // A frame dropped with its chain (the loader gone) still counts down, on the shared counts.
    struct Done {
        std::shared_ptr<Counts> counts;
        ~Done() { --counts->pendingLoads; }
    } done{counts_};
    ++counts_->pendingLoads;
    std::shared_ptr<Engine::Sprite> sprite;
    bool retry = false;
    try {
        std::optional<Bytes> bytes = ReadCached(address);
        if (!bytes) bytes = co_await Download(address);
        // Checked after the wait, since Clear may have run meanwhile. Decoding for an old
        // generation would add objects to created_ that nobody asked for.
        if (requestGeneration == generation_) {
            sprite = Decode(address, *bytes);
            if (!sprite) {
                Engine::Log::Warning("[RemoteSpriteLoader] not an image: " + address);
                // An error page kept in the cache would be served for good: drop it.
                std::error_code ec;
                fs::remove(CachePath(address), ec);
            }
        }
    } catch (const std::exception& e) {
        // Failures thrown by the download or the decoding end here, so Finish below is still
        // reached and the callers are not left waiting.
        Engine::Log::Warning("[RemoteSpriteLoader] " + address + ": " + e.what());
        sprite.reset();
        retry = true;
    }
    Finish(address, requestGeneration, sprite, retry);
}

Async::Task<RemoteSpriteLoader::Bytes> RemoteSpriteLoader::Download(std::string address) {
    // Wait for a free slot of the four.
    std::shared_ptr<Counts> counts = counts_;
    // The condition holds the shared counts and not the loader, so it can be tested even after the
    // loader is gone.
    std::function<bool()> free = [counts] { return counts->activeDownloads < MaxConcurrent; };
    co_await scheduler_->WaitUntil(free);
    ++counts->activeDownloads;
    // Gives the slot back on each way out, a throw included. The slot covers both requests when a
    // 401 leads to a second one.
    struct Slot {
        std::shared_ptr<Counts> counts;
        ~Slot() { --counts->activeDownloads; }
    } slot{counts};
    Response r = co_await Get(address, false);
    // Only one repeat: a second 401 falls through to the throw below.
    if (r.status == 401) r = co_await Get(address, true);
    // A local file (the embedded server's art) has no HTTP status: read is success.
    const bool local = address.rfind("file://", 0) == 0;
    // Other success codes, such as 204, count as failures. The bytes are cached before anyone
    // knows that they are an image; LoadInternal deletes the file if they do not decode. If Clear
    // came in between, that check waits for the next load that reads the file.
    if (r.body && (r.status == 200 || (local && r.status == 0))) {
        WriteCached(address, *r.body);
        co_return *r.body;
    }
    throw std::runtime_error("HTTP " + std::to_string(r.status));
}

// The host must equal a list entry exactly: an entry "example.com" does not cover
// "img.example.com". Parse lowers the host's case and drops the port, so entries need to be in
// lower case and without a port.
bool RemoteSpriteLoader::MaySendToken(const std::string& address) const {
    if (!settings_) return false;
    const Url u = Parse(address);
    if (u.host.empty()) return false;
    if (u.scheme != "https" && !(u.scheme == "http" && IsLoopback(u.host))) return false;
    const auto hosts = settings_->TokenHosts();
    return std::find(hosts.begin(), hosts.end(), u.host) != hosts.end();
}

// An HTTP error status is returned without a body, so that Download can react to a 401; a request
// that failed in any other way throws.
Async::Task<RemoteSpriteLoader::Response> RemoteSpriteLoader::Get(std::string address, bool refreshToken) {
    std::string token;
    if (MaySendToken(address)) token = co_await IdToken(refreshToken);
    auto request = Engine::WebRequest::Get(address);
    request->SetTimeout(TimeoutSeconds);
    request->SetMaxBytes(MaxImageBytes);
    // An empty token, from a host not on the list or a player not signed in, sends the request
    // without the header.
    if (!token.empty()) request->SetRequestHeader("Authorization", "Bearer " + token);
    request = co_await web_->Send(request);
    Response r;
    r.status = request->ResponseCode();
    switch (request->Result()) {
        case Engine::WebRequestResult::Success: r.body = request->Text(); break;
        case Engine::WebRequestResult::ProtocolError: break;  // an HTTP error status comes back as a status
        default: throw std::runtime_error(request->Error());
    }
    co_return r;
}

// The token is kept in token_ and used again for later pictures until a refresh is asked for. With
// no signed-in user the answer is empty and nothing is stored.
Async::Task<std::string> RemoteSpriteLoader::IdToken(bool refresh) {
    if (!auth_ || !auth_->CurrentUser()) co_return std::string();
    if (!refresh && token_) co_return *token_;
    // Dropped before the wait, so that a failed fetch does not leave the old token to be used
    // again.
    token_.reset();
    std::string token = co_await auth_->GetIdToken(refresh);
    token_ = token;
    co_return token;
}

// Returns null for bytes that cannot be made into a picture. On success the texture and the sprite
// both go into created_, which is how Clear finds them.
std::shared_ptr<Engine::Sprite> RemoteSpriteLoader::Decode(const std::string& address, const Bytes& bytes) {
    if (bytes.empty()) return nullptr;
    std::string error;
    SDL_Surface* loaded =
        Engine::ImageLibrary::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
    if (!loaded) return nullptr;
    // One fixed format of 32 bits per pixel, whatever the file had, lets the rows below be read as
    // whole 32-bit values.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because a surface row may end in padding: 5 pixels take 20 bytes, and with
    // a pitch of 24 a single copy would shift each following row by one pixel.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * rgba->pitch);
        std::copy(row, row + rgba->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    // Read out before the surface is freed, as the texture and the sprite still need the size.
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    const std::string name = FileNameOf(address);
    auto texture = Engine::Texture::FromPixels(w, h, pixels, name);
    if (!texture) return nullptr;
    auto sprite = Engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                                         100, {}, name);
    created_.push_back(texture);
    created_.push_back(sprite);
    return sprite;
}

// Splits the comma-separated setting anew on each call: " a.example, ,b.example" gives "a.example"
// and "b.example".
std::vector<std::string> RemoteImageSettings::TokenHosts() {
    std::vector<std::string> hosts;
    std::stringstream list(settings_->GetCachedValue<std::string>("RemoteImageTokenHosts"));
    std::string host;
    while (std::getline(list, host, ',')) {
        // For a blank entry the search finds nothing and the whole text is erased. The next line
        // then gets npos + 1, which wraps to 0 and is valid on the empty text.
        host.erase(0, host.find_first_not_of(" \t"));
        host.erase(host.find_last_not_of(" \t") + 1);
        if (!host.empty()) hosts.push_back(host);
    }
    return hosts;
}

}  // namespace Pebblefen::Ui
