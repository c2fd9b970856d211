/*
 * Reads stored JSON text under size and depth limits and turns a breach or a parse failure into a
 * StoredBodyException naming its kind. ReadFile bounds the bytes as they come in; Parse runs
 * CheckWritten, the check a writer can also call, before building a tree. Failures handed to
 * SkippedBodies are logged, kept once and passed to a single listener.
 */
#include "platform/backend/StoredBody.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/base/InputLimits.h"
#include "platform/base/Log.h"

namespace Backend {

namespace fs = std::filesystem;

const char* NameOf(StoredBodyError error) {
    switch (error) {
        case StoredBodyError::TooLarge: return "StoredBodyTooLarge";
        case StoredBodyError::TooDeep: return "StoredBodyTooDeep";
        case StoredBodyError::Malformed: return "StoredBodyMalformed";
    }
    // Reached only for a value outside the enum.
    return "StoredBodyMalformed";
}

StoredBodyException::StoredBodyException(StoredBodyError error, const std::string& detail)
    : BackendException(std::string(NameOf(error)) + ": " + detail), error_(error), detail_(detail) {}

namespace {

void LogSkipped(const SkippedBody& body) {
    Engine::Log::Error("[Backend] " + body.what + " '" + body.where + "' skipped: " + NameOf(body.error) + " (" +
                       body.detail + ")");
}

[[noreturn]] void TooLarge(std::size_t bytes) {
    throw StoredBodyException(StoredBodyError::TooLarge,
                              std::to_string(bytes) + " bytes, more than " + std::to_string(StoredBody::MaxBytes));
}

}  // namespace

void StoredBody::CheckWritten(std::string_view text, int maxDepth) {
    if (text.size() > MaxBytes) TooLarge(text.size());
    // The result is the line where the nesting goes too deep, or 0 when the text keeps within
    // maxDepth.
    if (const int line = Engine::InputLimits::JsonLineTooDeep(text, maxDepth))
        throw StoredBodyException(StoredBodyError::TooDeep, "nested more than " + std::to_string(maxDepth) +
                                                                " deep (line " + std::to_string(line) + ")");
}

nlohmann::json StoredBody::Parse(std::string_view text, int maxDepth) {
    CheckWritten(text, maxDepth);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Only the position: the parser's message may quote the text, which may hold a token.
        throw StoredBodyException(StoredBodyError::Malformed, "not JSON (byte " + std::to_string(e.id) + ")");
    }
}

std::string StoredBody::ReadFile(const fs::path& file) {
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO without a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "can't open " + file.filename().string());
    struct stat st {};
    // Only a regular file's size is trusted to refuse early; if fstat fails or the file is of
    // another kind, the counted read below sets the limit.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > MaxBytes) {
        ::close(fd);
        TooLarge(static_cast<std::size_t>(st.st_size));
    }
    // Read to one byte past the limit, whatever the size said: the file may be growing.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category(), "can't read " + file.filename().string());
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each chunk, so the text never outgrows MaxBytes by more than one buffer. A
        // file of exactly MaxBytes passes.
        if (text.size() > MaxBytes) {
            ::close(fd);
            TooLarge(text.size());
        }
    }
    ::close(fd);
    return text;
}

void SkippedBodies::Add(SkippedBody body) {
    LogSkipped(body);
    Keep(std::move(body));
}

void SkippedBodies::Keep(SkippedBody body) {
    // The detail is not compared: a body that fails again in the same way but at another byte is
    // still a known one.
    const bool known = std::any_of(bodies_.begin(), bodies_.end(), [&](const SkippedBody& b) {
        return b.what == body.what && b.where == body.where && b.error == body.error;
    });
    // Past MaxKept the listener isn't told either.
    if (known || bodies_.size() >= MaxKept) return;
    bodies_.push_back(std::move(body));
    // The listener gets a reference into bodies_, valid only until the vector grows, so it must
    // copy what it wants to keep.
    if (listener_) listener_(bodies_.back());
}

void SkippedBodies::SetListener(Listener listener) {
    listener_ = std::move(listener);
    // The listener must not add bodies during this replay, since growing the vector invalidates
    // the loop's iterators.
    if (listener_)
        for (const auto& body : bodies_) listener_(body);
}

void SkippedBodies::Report(SkippedBodies* bodies, SkippedBody body) {
    if (bodies) return bodies->Add(std::move(body));
    LogSkipped(body);
}

}  // namespace Backend
