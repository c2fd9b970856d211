#pragma once
// What the backend reads back from its own files: a document's fields, the account records, the
// signed-in session, an object's metadata. Every such body is read here, within the limits its
// writer keeps to, so that a file put in the backend's folders by hand, by another program or by
// a damaged disk can't exhaust the stack or the memory of whoever reads it:
//
//   at most MaxBytes (1 MiB) of text, the size looked at before anything is read;
//   maps and arrays inside each other at most `maxDepth` deep (MaxDepth unless the body's kind
//   says otherwise: a document's values are tagged, so its body nests 2 * 20 + 1 JSON levels
//   for values 20 deep), checked on the text before a tree is built.
//
// A body past a limit, or one that is not JSON, throws StoredBodyException with its named
// error. Its reader skips it and goes on with the rest, reporting it through SkippedBodies.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/backend/BackendErrors.h"

namespace Backend {

enum class StoredBodyError {
    TooLarge,   // "StoredBodyTooLarge": more than MaxBytes
    TooDeep,    // "StoredBodyTooDeep": maps and arrays nested past the body's depth
    Malformed,  // "StoredBodyMalformed": not JSON, or not the shape its reader expects
};

// "StoredBodyTooLarge", "StoredBodyTooDeep", "StoredBodyMalformed".
const char* NameOf(StoredBodyError error);

class StoredBodyException : public BackendException {
public:
    // The message begins with the error's name: "StoredBodyTooDeep: nested more than 41 deep".
    StoredBodyException(StoredBodyError error, const std::string& detail);
    StoredBodyError Error() const { return error_; }
    // The message without the name.
    const std::string& Detail() const { return detail_; }

private:
    StoredBodyError error_;
    std::string detail_;
};

class StoredBody {
public:
    static constexpr std::size_t MaxBytes = 1 << 20;
    static constexpr int MaxDepth = 20;

    // The tree of `text`; throws StoredBodyException.
    static nlohmann::json Parse(std::string_view text, int maxDepth = MaxDepth);
    // Throws StoredBodyException for text past the limits, so that nothing is written that would
    // not read back.
    static void CheckWritten(std::string_view text, int maxDepth = MaxDepth);
    // A body file's whole text; StoredBodyException TooLarge, before it is read, for a larger
    // file. Throws std::system_error when it can't be read.
    static std::string ReadFile(const std::filesystem::path& file);
};

// One body a reader left out.
struct SkippedBody {
    std::string what;   // "Document", "Account records", "Stored sign-in", "Object metadata"
    std::string where;  // the document's path, the file's name
    StoredBodyError error = StoredBodyError::Malformed;
    std::string detail;
};

// The bodies one backend skipped, each once, for whoever reports them further (analytics): the
// backend's parts add to it as they read, from the first file read at construction on. Each
// skipped body is also written to the log as an error naming it (the app's error sink turns
// error lines into analytics events once it runs; bodies skipped earlier are here).
class SkippedBodies {
public:
    using Listener = std::function<void(const SkippedBody&)>;
    // Kept at most; later ones are still logged.
    static constexpr std::size_t MaxKept = 500;

    // Logs it; keeps it and tells the listener unless the same body was skipped before.
    void Add(SkippedBody body);
    // The same, for a reader that has logged it in its own words (naming the error).
    void Keep(SkippedBody body);
    const std::vector<SkippedBody>& All() const { return bodies_; }
    // Told of every body skipped from now on, after each kept one so far.
    void SetListener(Listener listener);

    // Logs the body and adds it to `bodies` when there is one (a part built on its own has none).
    static void Report(SkippedBodies* bodies, SkippedBody body);

private:
    std::vector<SkippedBody> bodies_;
    Listener listener_;
};

}  // namespace Backend
