/*
 * Turns the JSON text of the settings into a BackendConfig and answers lookups in it. Load is the
 * outer path: it reads the file if there is one, passes the text to Parse, falls back to the
 * defaults on an error and then applies the environment. Parse copies values out of the document
 * through Reader, which leaves the default in place for an absent key and throws for a value of
 * the wrong kind. Operation serves the resulting entries by name.
 */
#include "platform/backend/BackendConfig.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <type_traits>

#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Backend {

namespace {

using nlohmann::json;

// The names accepted under "operations". An operation added to the header must be added here too,
// or Parse refuses a file that sets it.
constexpr std::array KnownOperations = {Operations::Reload,
                                        Operations::SignInAnonymously,
                                        Operations::SignInWithCredential,
                                        Operations::SignInWithCustomToken,
                                        Operations::Link,
                                        Operations::Unlink,
                                        Operations::Delete,
                                        Operations::Reauthenticate,
                                        Operations::Call,
                                        Operations::Download,
                                        Operations::Upload,
                                        Operations::GetMetadata,
                                        Operations::DownloadUrl,
                                        Operations::DeleteObject,
                                        Operations::List,
                                        Operations::GetIdToken,
                                        Operations::GetDocument,
                                        Operations::QueryDocuments,
                                        Operations::SetDocument,
                                        Operations::UpdateDocument,
                                        Operations::DeleteDocument};

class Reader {
public:
    Reader(std::string_view file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw std::runtime_error(file_ + ": field '" + field + "': " + problem);
    }
    const json& Object(const json& parent, const std::string& key, const std::string& field) const {
        const json& value = parent.at(key);
        if (!value.is_object()) Fail(field, "expected an object");
        return value;
    }
    // The type of `out` picks the accepted JSON kind, and an absent key leaves `out` untouched, so
    // the member initialisers act as the defaults. A null counts as a wrong kind, not as absent.
    // With the prefix "operations.reload." and the key "delaySeconds", an error names
    // "operations.reload.delaySeconds".
    template <class T>
    void Read(const json& object, const char* key, const std::string& prefix, T& out) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        const std::string field = prefix + key;
        // bool has to be tested before the integral branch: std::is_integral_v<bool> is true, so
        // true and false would otherwise be refused as not being whole numbers.
        if constexpr (std::is_same_v<T, bool>) {
            if (!it->is_boolean()) Fail(field, "expected true or false");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!it->is_string()) Fail(field, "expected a text");
        } else if constexpr (std::is_integral_v<T>) {
            // 1 passes here but 1.0 does not, since nlohmann stores it as a floating-point number;
            // the branch below takes both.
            if (!it->is_number_integer()) Fail(field, "expected a whole number");
        } else {
            if (!it->is_number()) Fail(field, "expected a number");
        }
        out = it->get<T>();
    }

private:
    std::string file_;
};

}  // namespace

const OperationBehaviour& BackendConfig::Operation(std::string_view name) const {
    // Shared by all names without an entry, and static so that the returned reference stays valid.
    // A reference to a real entry lasts only as long as that entry stays in the map.
    static const OperationBehaviour immediate;
    auto it = operations.find(name);
    return it == operations.end() ? immediate : it->second;
}

// Keys that aren't read here are ignored, at the top level and inside an entry. Operation names
// are checked against the list above, but function names are not, so a misspelt function is stored
// without an error.
BackendConfig BackendConfig::Parse(std::string_view text, std::string_view fileName) {
    const Reader reader(fileName);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(std::string(fileName) + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) reader.Fail("(document)", "expected an object");

    BackendConfig config;
    reader.Read(doc, "projectId", "", config.projectId);
    reader.Read(doc, "customTokenLifetimeSeconds", "", config.customTokenLifetimeSeconds);
    reader.Read(doc, "idTokenLifetimeSeconds", "", config.idTokenLifetimeSeconds);
    if (doc.contains("operations")) {
        const json& ops = reader.Object(doc, "operations", "operations");
        for (auto it = ops.begin(); it != ops.end(); ++it) {
            const std::string field = "operations." + it.key();
            bool known = false;
            for (const char* name : KnownOperations) known = known || it.key() == name;
            if (!known) reader.Fail(field, "unknown operation");
            if (!it->is_object()) reader.Fail(field, "expected an object");
            // Each entry starts from the defaults, so { "delaySeconds": 8 } gives a delay of 8, an
            // empty failure and code -1.
            OperationBehaviour behaviour;
            reader.Read(*it, "delaySeconds", field + ".", behaviour.delaySeconds);
            reader.Read(*it, "failure", field + ".", behaviour.failure);
            reader.Read(*it, "code", field + ".", behaviour.code);
            config.operations[it.key()] = behaviour;
        }
    }
    if (doc.contains("functions")) {
        const json& functions = reader.Object(doc, "functions", "functions");
        for (auto it = functions.begin(); it != functions.end(); ++it) {
            const std::string field = "functions." + it.key();
            if (!it->is_object()) reader.Fail(field, "expected an object");
            FunctionBehaviour behaviour;
            reader.Read(*it, "failure", field + ".", behaviour.failure);
            reader.Read(*it, "code", field + ".", behaviour.code);
            reader.Read(*it, "times", field + ".", behaviour.times);
            if (behaviour.times < 0) reader.Fail(field + ".times", "expected 0 or more");
            config.functions[it.key()] = behaviour;
        }
    }
    if (doc.contains("playGames")) {
        const json& pg = reader.Object(doc, "playGames", "playGames");
        auto& out = config.playGames;
        reader.Read(pg, "initDelaySeconds", "playGames.", out.initDelaySeconds);
        reader.Read(pg, "initFailure", "playGames.", out.initFailure);
        reader.Read(pg, "signInDelaySeconds", "playGames.", out.signInDelaySeconds);
        reader.Read(pg, "signInStatus", "playGames.", out.signInStatus);
        reader.Read(pg, "serverAuthCode", "playGames.", out.serverAuthCode);
        reader.Read(pg, "playerId", "playGames.", out.playerId);
        reader.Read(pg, "displayName", "playGames.", out.displayName);
        reader.Read(pg, "email", "playGames.", out.email);
    }
    return config;
}

BackendConfig BackendConfig::Load(const std::filesystem::path& file, const EnvLookup& env) {
    BackendConfig config;
    std::error_code ec;
    // With an error_code, exists() returns false instead of throwing when the path can't be
    // examined, which then counts as a missing file.
    if (std::filesystem::exists(file, ec)) {
        try {
            // Parse returns a whole config or throws, so one bad field discards all the settings
            // of the file, not just that field.
            config = Parse(Engine::ReadWholeFile(file), file.string());
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[Backend] Settings ignored: ") + e.what());
            config = BackendConfig{};
        }
    }
    // A given `env` replaces the process environment entirely. A variable that is unset or empty
    // leaves the project id as it was.
    const char* projectId = env ? env(ProjectIdVariable) : std::getenv(ProjectIdVariable);
    if (projectId && *projectId) config.projectId = projectId;
    return config;
}

}  // namespace Backend
