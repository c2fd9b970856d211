/*
 * Settings stay text on their whole way through fetched_, active_ and defaults_, and are converted
 * only when a caller asks a ConfigValue for a type. Fetch parses the server file before it waits
 * out the delay, so an edit made during the wait is seen by a later fetch, not this one. Activate
 * doesn't read the file: it goes by the waiting map and by the activation flag that the last
 * successful fetch left in serverActivateFails_. The two writers change only the file, never the
 * maps in memory.
 */
#include "platform/backend/RemoteConfigBackend.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/async/Scheduler.h"
#include "platform/base/Value.h"
#include "platform/engine/AppFiles.h"

namespace Backend {

namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

template <class T>
std::string ShortestText(T value) {
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same value. No
    // number type used here comes near 64 characters.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string TextOf(const RemoteConfigBackend::Default& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return ShortestText(i); }
        // A float needs its own overload: widened to double first, 0.05f would come out as
        // "0.05000000074505806" instead of "0.05".
        std::string operator()(float f) const { return ShortestText(f); }
        std::string operator()(double d) const { return ShortestText(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<bool> OptionalBool(const Engine::Value& doc, std::string_view field) {
    const auto* v = doc.Find(field);
    // A missing field and a null one both mean "not said", which lets the callers' value_or fall
    // back to the flag set in code.
    if (!v || v->IsNull()) return std::nullopt;
    const auto& text = v->Text(field);
    if (text != "true" && text != "false") v->Fail(field, "expected true or false, found '" + text + "'");
    return text == "true";
}

}  // namespace

// ---- ConfigValue ----------------------------------------------------------------------------

RemoteConfigBackend::ConfigValue::ConfigValue(std::string key, std::string text, Source source)
    : key_(std::move(key)), text_(std::move(text)), source_(source) {}

bool RemoteConfigBackend::ConfigValue::AsBool() const {
    if (source_ == Source::Static) return false;
    const auto t = Lowered(text_);
    if (t == "true" || t == "t" || t == "yes" || t == "y" || t == "on" || t == "1") return true;
    if (t == "false" || t == "f" || t == "no" || t == "n" || t == "off" || t == "0" || t.empty()) return false;
    throw RemoteConfigError("Remote config value '" + key_ + "' is not a boolean: '" + text_ + "'");
}

std::int64_t RemoteConfigBackend::ConfigValue::AsLong() const {
    // Without this return, the empty text of an unknown key would fail the check below and throw.
    // An empty text that came from the server or the defaults does throw.
    if (source_ == Source::Static) return 0;
    std::int64_t out = 0;
    const char* first = text_.data();
    const char* last = first + text_.size();
    // from_chars takes a minus sign but no plus sign, so "+5" would be refused without this step.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    // For "2.5" the conversion stops at the dot with 2 in `out`, so only end != last gives it
    // away. A number too large for 64 bits shows up in ec.
    if (text_.empty() || ec != std::errc() || end != last)
        throw RemoteConfigError("Remote config value '" + key_ + "' is not a whole number: '" + text_ + "'");
    return out;
}

// ---- The client -----------------------------------------------------------------------------

struct RemoteConfigBackend::ServerState {
    std::unordered_map<std::string, std::string> values;
    // Unset differs from 0 or false: an explicit false in the file overrides a true set in code,
    // while an unset field leaves the code's setting in force.
    std::optional<double> fetchDelaySeconds;
    std::optional<bool> fetchFails;
    std::optional<bool> activateFails;
};

RemoteConfigBackend::RemoteConfigBackend(std::shared_ptr<Engine::AppFiles> files,
                                         std::shared_ptr<Async::Scheduler> scheduler,
                                         Di::Optional<ServerFolder> serverFolder)
    : files_(std::move(files)), scheduler_(std::move(scheduler)), serverFolder_(std::move(serverFolder)) {}

RemoteConfigBackend::~RemoteConfigBackend() = default;

std::filesystem::path RemoteConfigBackend::ServerFilePath() const {
    return serverFolder_ ? serverFolder_->Path() / kServerFileName : files_->Resolve(kServerFile);
}

RemoteConfigBackend::ServerState RemoteConfigBackend::ReadServer() const {
    ServerState state;
    const auto path = ServerFilePath();
    std::error_code ec;
    // With the error_code form a path that can't be checked counts as a missing file and doesn't
    // throw.
    if (!std::filesystem::exists(path, ec)) return state;
    const auto doc = Engine::ParseJson(Engine::ReadWholeFile(path), kServerFile);
    if (!doc.IsMap()) doc.Fail({}, "expected an object");
    if (const auto* values = doc.Find("values"); values && !values->IsNull()) {
        if (!values->IsMap()) values->Fail("values", "expected an object of key: value");
        for (const auto& [key, value] : values->Entries()) {
            if (value.IsNull()) continue;  // null: the server has no value for the key
            state.values[key] = value.Text(key);
        }
    }
    if (const auto* delay = doc.Find("fetchDelaySeconds"); delay && !delay->IsNull())
        state.fetchDelaySeconds = delay->AsDouble("fetchDelaySeconds");
    state.fetchFails = OptionalBool(doc, "fetchFails");
    state.activateFails = OptionalBool(doc, "activateFails");
    return state;
}

Async::Task<void> RemoteConfigBackend::SetDefaults(std::vector<std::pair<std::string, Default>> defaults) {
    defaults_.clear();
    // When a key is listed twice, the later entry wins.
    for (const auto& [key, value] : defaults) defaults_[key] = TextOf(value);
    co_return;
}

Async::Task<void> RemoteConfigBackend::Fetch(double cacheExpirationSeconds) {
    // With an expiration of 60 and a success at real time 100, a call at 159 returns here and one
    // at 160 goes to the server. Returning here leaves fetchCount_ alone.
    if (cacheExpirationSeconds > 0.0 && lastFetchRealTime_ &&
        scheduler_->Now().realTime - *lastFetchRealTime_ < cacheExpirationSeconds)
        co_return;  // the last answer is recent enough
    ServerState server;
    try {
        server = ReadServer();
    } catch (...) {
        // A broken file counts as an answered fetch too, and it fails at once, without the delay.
        ++fetchCount_;
        throw;
    }
    const double delay = server.fetchDelaySeconds.value_or(fetchDelaySeconds_);
    if (delay > 0.0) co_await scheduler_->Delay(delay);
    // Counted after the wait and before the failure check, so a failing fetch is included but one
    // still waiting is not.
    ++fetchCount_;
    if (server.fetchFails.value_or(fetchFails_))
        throw RemoteConfigError("Remote config fetch failed: the server did not answer");
    // Nothing below can be reached by a failed fetch, so it leaves the waiting values, the
    // activation flag and the cache time untouched. A second success before Activate replaces the
    // waiting values as a whole; the two sets are not merged.
    fetched_ = std::move(server.values);
    serverActivateFails_ = server.activateFails;
    lastFetchRealTime_ = scheduler_->Now().realTime;
}

Async::Task<bool> RemoteConfigBackend::Activate() {
    // Checked even when nothing is waiting. The fetched values stay in place, so a later Activate
    // can still use them once the flag is off.
    if (serverActivateFails_.value_or(activateFails_)) throw RemoteConfigError("Remote config activation failed");
    if (!fetched_) co_return false;
    // The old active map is replaced, not merged, so a key the server no longer sends falls back
    // to its default.
    active_ = std::move(*fetched_);
    // Moving from the map leaves the optional engaged; without the reset, a second call would
    // activate the moved-from map and return true.
    fetched_.reset();
    co_return true;
}

RemoteConfigBackend::ConfigValue RemoteConfigBackend::GetValue(std::string_view key) const {
    const std::string k(key);
    // A key that is present wins even with an empty text; only a missing key falls through to the
    // default.
    if (auto it = active_.find(k); it != active_.end()) return {k, it->second, Source::Remote};
    if (auto it = defaults_.find(k); it != defaults_.end()) return {k, it->second, Source::Default};
    return {k, {}, Source::Static};
}

void RemoteConfigBackend::WriteServerValues(const std::vector<std::pair<std::string, std::string>>& values) const {
    const auto path = ServerFilePath();
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // The last argument turns exceptions off: text that doesn't parse gives a discarded value,
        // which is no object, so the file is started afresh.
        doc = nlohmann::ordered_json::parse(Engine::ReadWholeFile(path), nullptr, false);
        if (!doc.is_object()) doc = nlohmann::ordered_json::object();
    }
    // The assignment drops the older values and keeps the other fields. `out` points into doc, and
    // ordered_json keeps its members in a vector, so add no field to doc while `out` is in use.
    auto& out = doc["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, text] : values) out[key] = text;
    Engine::WriteFileAtomically(path, doc.dump(2));
}

void RemoteConfigBackend::WriteServerValue(const std::filesystem::path& serverFolder, const std::string& key,
                                           const std::string& text) {
    const auto path = serverFolder / kServerFileName;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        doc = nlohmann::ordered_json::parse(Engine::ReadWholeFile(path), nullptr, false);
        // Unlike WriteServerValues, this must not start afresh: the caller changes one key, and
        // the other values in the file would be lost.
        if (!doc.is_object())
            throw Engine::DataError({path.string(), 0}, "", "the server's remote settings are not a JSON object");
    }
    // For a missing field, operator[] inserts null, which the next check turns into an object.
    auto& values = doc["values"];
    if (!values.is_object()) values = nlohmann::ordered_json::object();
    values[key] = text;
    std::filesystem::create_directories(serverFolder, ec);
    Engine::WriteFileAtomically(path, doc.dump(2));
}

}  // namespace Backend
