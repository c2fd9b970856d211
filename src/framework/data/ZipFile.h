#pragma once
// Zip archives of save files, as the cloud backup writes and reads them.
//
//   ZipFile::Zip(files, saveFolder / "latest.zip", now);  // one entry per file, by bare name
//   std::optional<std::string> reason;
//   if (!ZipFile::Validate(bytes, &required, reason)) ...  // "Empty", "Missing PlayerState0.json", ...
//   ZipFile::UnZip(stagingFolder, bytes);                 // every entry below stagingFolder
//
// An archive comes from the network, so unpacking trusts nothing in it: before a byte is
// written, every entry must be a plain file or folder whose name stays inside the target folder
// (no absolute name, no ".." step, no backslash, no link or device), there must be at most
// MaxEntries of them, none may unpack to more than MaxEntryBytes and all together to no more
// than MaxTotalBytes; the sizes are checked again while reading, whatever the archive claims.
// Validation reads every entry within the same bounds, so a damaged or oversized archive is
// found before anything of the save folder is touched.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/InputLimits.h"

namespace Pebblefen::Framework::Data {

// A zip archive that can't be opened, read or written.
class ZipException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipFile {
public:
    static constexpr int CompressionLevel = 3;
    static constexpr std::size_t ZipBufferBytes = 4096;
    static constexpr std::size_t UnzipBufferBytes = 2048;
    // A save folder holds a few dozen small files; these leave room for growth and no more. An
    // entry is bounded as a file of a content package is.
    static constexpr std::size_t MaxEntries = 10'000;
    static constexpr std::uint64_t MaxEntryBytes = Engine::InputLimits::MaxPackageMemberBytes;
    static constexpr std::uint64_t MaxTotalBytes = 4 * MaxEntryBytes;

    // Writes the archive: one entry per file in the given order, named by its bare file name,
    // Deflate at level 3, each entry's time `entryTime`. The folder of outputPath is created
    // when missing; an archive already there is replaced whole. Throws ZipException or
    // std::filesystem::filesystem_error; no archive of fewer files is left in its place.
    static void Zip(const std::vector<std::filesystem::path>& files, const std::filesystem::path& outputPath,
                    Engine::UtcTime entryTime);

    // Whether the archive file is whole: not empty, with exactly `expectedEntries` entries
    // (none expected: -1), and every entry reading back with its CRC. False comes with the
    // reason: "Empty", "EntryCount {n} expected {m}", "TestArchive", "TooLarge" or the error
    // met ("ZipException <message>"). Never throws.
    static bool Validate(const std::filesystem::path& path, int expectedEntries, std::optional<std::string>& reason);
    // The same for an archive held in memory, with the names that must be present ("Missing
    // <name>" for the first that is not); no names: nullptr.
    static bool Validate(std::span<const std::uint8_t> data, const std::vector<std::string>* requiredEntries,
                         std::optional<std::string>& reason);

    // Unpacks the archive into the folder `filePath` (created when missing). Throws ZipException
    // for an entry refused as above (then nothing is written) or an archive that fails to read;
    // files written before a read failure stay.
    static void UnZip(const std::filesystem::path& filePath, std::span<const std::uint8_t> data);

    // Why an entry name may not be unpacked; none when it may.
    static std::optional<std::string> UnsafeEntryName(std::string_view name);
};

}  // namespace Pebblefen::Framework::Data
