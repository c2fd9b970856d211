/*
 * Packs files into a zip archive, checks archives and unpacks them, all through libzip. Check and
 * UnZip both read entries with EntrySize and ReadEntry, so they share the same test for damage and
 * hold sizes to the same limits. Validate turns failures into false with a reason, while Zip and
 * UnZip throw. UnZip does not call Validate; it makes its own checks before it writes.
 */
#include "framework/data/ZipFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Log.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

struct ArchiveCloser {
    // zip_discard drops the archive without writing its changes, so a Zip that throws before the
    // close leaves no half-made archive behind.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to `error`, so it is copied before zip_error_fini frees it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string ArchiveError(zip_t* z) { return zip_error_strerror(zip_get_error(z)); }

Archive OpenFile(const fs::path& path) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) throw ZipException(ErrorText(code));
    return Archive(z);
}

Archive OpenBytes(std::span<const std::uint8_t> data) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes, and it does not copy them either: `data` must
    // outlive the returned Archive.
    zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipException(text);
    }
    zip_t* z = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // and frees it.
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipException(text);
    }
    zip_error_fini(&error);
    return Archive(z);
}

std::uint64_t EntrySize(zip_t* z, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(z, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw ZipException("Entry " + std::to_string(index) + " can't be read: " + ArchiveError(z));
    return stat.size;
}

// Reads one entry to its end in chunks, handing each to `sink`; false when the entry does not
// read back (a damaged stream or CRC) or holds more or fewer bytes than it claims.
template <class Sink>
bool ReadEntry(zip_t* z, zip_uint64_t index, std::uint64_t claimed, std::size_t chunk, Sink&& sink) {
    Entry file(zip_fopen_index(z, index, 0));
    if (!file) return false;
    std::vector<char> buffer(chunk);
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0) return false;
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        // The size in the header is only a claim. Stopping before `sink` means that an entry
        // claiming 100 bytes hands over at most 100, however much it unpacks to.
        if (total > claimed) return false;
        sink(buffer.data(), static_cast<std::size_t>(got));
    }
    return total == claimed;
}

// The checks both forms of Validate share, on an opened archive.
bool Check(zip_t* z, int expectedEntries, const std::vector<std::string>* required,
           std::optional<std::string>& reason) {
    const zip_int64_t count = zip_get_num_entries(z, 0);
    if (count <= 0) {
        reason = "Empty";
        return false;
    }
    // A negative number turns this check off; the form of Validate that takes bytes passes -1.
    if (expectedEntries >= 0 && count != expectedEntries) {
        reason = "EntryCount " + std::to_string(count) + " expected " + std::to_string(expectedEntries);
        return false;
    }
    if (required) {
        for (const auto& name : *required) {
            if (zip_name_locate(z, name.c_str(), 0) < 0) {
                reason = "Missing " + name;
                return false;
            }
        }
    }
    if (static_cast<std::uint64_t>(count) > ZipFile::MaxEntries) {
        reason = "TooLarge";
        return false;
    }
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const std::uint64_t size = EntrySize(z, i);
        total += size;
        if (size > ZipFile::MaxEntryBytes || total > ZipFile::MaxTotalBytes) {
            reason = "TooLarge";
            return false;
        }
        // The empty sink throws the bytes away: reading to the end is what makes libzip compare
        // the CRC.
        if (!ReadEntry(z, i, size, ZipFile::UnzipBufferBytes, [](const char*, std::size_t) {})) {
            reason = "TestArchive";
            return false;
        }
    }
    reason.reset();
    return true;
}

// Save files are the player's alone: folders 0700, files 0600, never written through a link.
constexpr auto OwnerFolder = fs::perms::owner_all;
constexpr auto OwnerFile = fs::perms::owner_read | fs::perms::owner_write;

void MakeOwnerFolder(const fs::path& folder) {
    fs::create_directories(folder);
    // Replaces the mode of a folder that was already there too; create_directories alone would
    // leave it as it was.
    fs::permissions(folder, OwnerFolder, fs::perm_options::replace);
}

std::vector<std::uint8_t> ReadSource(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ZipException("Can't read " + file.string());
    std::vector<std::uint8_t> bytes;
    // The last read usually comes up short and fails, yet its bytes count: a file ten bytes longer
    // than the buffer arrives as one full read and one failed read with a gcount of 10.
    char buffer[ZipFile::ZipBufferBytes];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    // End of file and a read error both end the loop; without this test a broken read would be
    // packed as a shorter file.
    if (in.bad()) throw ZipException("Can't read " + file.string());
    return bytes;
}

}  // namespace

// Returns what is wrong with the name, worded to fit into an error message, or nullopt when no
// check objects. UnZip appends the name to its target folder, so a name that leads elsewhere has
// to be refused first.
std::optional<std::string> ZipFile::UnsafeEntryName(std::string_view name) {
    if (name.empty()) return "an empty name";
    if (name.find('\\') != std::string_view::npos) return "a backslash";
    if (name.front() == '/') return "an absolute name";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return "a drive name";
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "a control character";
    std::string_view rest = name;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        // Whole steps are compared: "a/../b" is refused at its second step, while "a/..b" passes.
        // Without a further slash substr runs to the end, so a closing ".." is caught as well.
        if (rest.substr(0, slash) == "..") return "a parent-folder step";
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return std::nullopt;
}

void ZipFile::Zip(const std::vector<fs::path>& files, const fs::path& outputPath, Engine::UtcTime entryTime) {
    if (outputPath.has_parent_path()) fs::create_directories(outputPath.parent_path());
    int code = 0;
    zip_t* raw = zip_open(outputPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!raw) throw ZipException("Can't create " + outputPath.string() + ": " + ErrorText(code));
    Archive archive(raw);
    const time_t stamp = std::chrono::system_clock::to_time_t(entryTime);
    // The archive is written when it is closed; the contents must live until then.
    std::vector<std::vector<std::uint8_t>> contents;
    contents.reserve(files.size());
    for (const auto& file : files) {
        contents.push_back(ReadSource(file));
        const auto& bytes = contents.back();
        zip_source_t* source = zip_source_buffer(raw, bytes.data(), bytes.size(), 0);
        if (!source) throw ZipException("Can't add " + file.string() + ": " + ArchiveError(raw));
        // Folders are dropped from the name, so "a/x.json" and "b/x.json" both become "x.json";
        // the second zip_file_add then fails, because no overwrite flag is given, and Zip throws.
        const std::string name = file.filename().string();
        const zip_int64_t index = zip_file_add(raw, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw ZipException("Can't add " + name + ": " + ArchiveError(raw));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(raw, at, ZIP_CM_DEFLATE, CompressionLevel) != 0 ||
            zip_file_set_mtime(raw, at, stamp, 0) != 0)
            throw ZipException("Can't add " + name + ": " + ArchiveError(raw));
    }
    // On failure `archive` still holds the handle and discards it; on success libzip has freed it,
    // so it must be released or it would be freed twice.
    if (zip_close(raw) != 0) throw ZipException("Can't write " + outputPath.string() + ": " + ArchiveError(raw));
    archive.release();  // closed
    std::error_code ec;
    // Without entries libzip leaves no file behind, so there may be nothing to set the mode on.
    if (fs::exists(outputPath, ec)) fs::permissions(outputPath, OwnerFile, fs::perm_options::replace);
}

bool ZipFile::Validate(const fs::path& path, int expectedEntries, std::optional<std::string>& reason) {
    try {
        const Archive archive = OpenFile(path);
        return Check(archive.get(), expectedEntries, nullptr, reason);
    } catch (const std::exception& e) {
        reason = std::string("ZipException ") + e.what();
        return false;
    }
}

bool ZipFile::Validate(std::span<const std::uint8_t> data, const std::vector<std::string>* requiredEntries,
                       std::optional<std::string>& reason) {
    try {
        const Archive archive = OpenBytes(data);
        return Check(archive.get(), -1, requiredEntries, reason);
    } catch (const std::exception& e) {
        reason = std::string("ZipException ") + e.what();
        return false;
    }
}

// A refused name, type or size stops the work before the folder is touched. Damage in an entry's
// data shows only while it is unpacked, so files written before that entry stay in the folder.
void ZipFile::UnZip(const fs::path& filePath, std::span<const std::uint8_t> data) {
    Log::Info("Unzipping bytes");
    const Archive archive = OpenBytes(data);
    zip_t* z = archive.get();
    const zip_int64_t count = zip_get_num_entries(z, 0);
    if (count < 0) throw ZipException("The archive can't be read: " + ArchiveError(z));
    if (static_cast<std::uint64_t>(count) > MaxEntries)
        throw ZipException("The archive has " + std::to_string(count) + " entries, more than " +
                           std::to_string(MaxEntries));

    // Every entry is looked at before anything is written.
    struct Planned {
        std::string name;
        std::uint64_t size;
    };
    std::vector<Planned> plan;
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* raw = zip_get_name(z, i, 0);
        if (!raw) throw ZipException("Entry " + std::to_string(i) + " has no name: " + ArchiveError(z));
        const std::string name = raw;
        if (auto why = UnsafeEntryName(name)) throw ZipException("Refused entry '" + name + "': " + *why);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(z, i, 0, &system, &attributes) != 0)
            throw ZipException("Entry '" + name + "' can't be read: " + ArchiveError(z));
        if (system == ZIP_OPSYS_UNIX) {
            // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives
            // 0xA1FF, masked to 0xA000, a symbolic link, which is refused. A type of 0 passes,
            // since it means that no type was stored.
            const auto type = (attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                throw ZipException("Refused entry '" + name + "': a link or device, not a file");
        }
        const std::uint64_t size = EntrySize(z, i);
        total += size;
        if (size > MaxEntryBytes || total > MaxTotalBytes)
            throw ZipException("Refused entry '" + name + "': the archive unpacks to more than its limit");
        plan.push_back({name, size});
    }

    MakeOwnerFolder(filePath);
    // `i` is the archive's index as well, because the first pass planned one item per entry, in
    // order.
    for (zip_uint64_t i = 0; i < plan.size(); ++i) {
        const auto& [name, size] = plan[i];
        Log::Info("Entry Name: " + name);
        const auto slash = name.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
        const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
        Log::Info(folder);
        Log::Info(fileName);
        if (!folder.empty()) {
            Log::Info("CreateDirectory: " + (filePath / folder).string());
            MakeOwnerFolder(filePath / folder);
        }
        if (fileName.empty()) continue;  // a folder entry
        const fs::path target = filePath / name;
        // O_NOFOLLOW makes the open fail when the target itself is a link, so the bytes don't land
        // in the file it points to.
        Engine::FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.Get() < 0) throw ZipException("Can't create " + target.string());
        // The mode given to open counts only for a new file; fchmod also sets it on one that was
        // already there.
        bool written = ::fchmod(out.Get(), 0600) == 0;
        // A failed write stops the writing but not the reading, so `whole` still tells damage in
        // the archive from trouble on the disk.
        const bool whole = ReadEntry(z, i, size, UnzipBufferBytes, [&](const char* bytes, std::size_t n) {
            while (written && n > 0) {
                const ssize_t done = ::write(out.Get(), bytes, n);
                if (done < 0 && errno == EINTR) continue;
                if (done <= 0) {
                    written = false;
                    break;
                }
                bytes += done;
                n -= static_cast<std::size_t>(done);
            }
        });
        // Some write errors show up only on close.
        if (out.Close() != 0) written = false;
        if (!whole) throw ZipException("Entry '" + name + "' is damaged");
        if (!written) throw ZipException("Can't write " + target.string());
    }
}

}  // namespace Pebblefen::Framework::Data
