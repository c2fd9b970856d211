#pragma once
// The app's own folders: the persistent files folder (saves, preferences, the device id), a
// cache folder under it (downloaded content, saved catalogs) and a temporary folder.
//
//   <data>/          --data-dir, else $XDG_DATA_HOME/pebblefen, else ~/.local/share/pebblefen
//   <data>/cache/    may be deleted at any time; everything in it can be fetched again
//   <data>/tmp/      scratch files of a running app (partial downloads, archives to unpack)
//
// Names that come from outside data (catalog entries, save names, remote files) go through
// Resolve/ResolveUnder, which refuse anything that could leave the folder: a ".." segment or
// an absolute name raises PathError instead of reading or writing elsewhere.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// "Path '../../etc/passwd' leaves its folder"
class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppFiles {
public:
    // Reads an environment variable; null when unset. Tests pass their own.
    using EnvLookup = std::function<const char*(const char*)>;

    static constexpr const char* AppFolderName = "pebblefen";

    // Creates the folders when missing, each 0700 (MakeOwnerOnlyFolder); throws
    // std::system_error when it can't.
    explicit AppFiles(std::filesystem::path dataDir);

    // The files folder for this run: "--data-dir <path>" or "--data-dir=<path>" among the
    // command-line arguments, else DefaultDataDir.
    static std::filesystem::path ResolveDataDir(const std::vector<std::string>& args, const EnvLookup& env = {});
    // $XDG_DATA_HOME/pebblefen when that is an absolute path, else $HOME/.local/share/pebblefen
    // (the account's home folder when HOME is unset).
    static std::filesystem::path DefaultDataDir(const EnvLookup& env = {});

    const std::filesystem::path& PersistentDataPath() const { return data_; }
    const std::filesystem::path& CachePath() const { return cache_; }
    const std::filesystem::path& TemporaryPath() const { return temp_; }

    // `relative` under the files folder. Throws PathError for ".." segments, absolute or empty
    // names. Nothing is created.
    std::filesystem::path Resolve(std::string_view relative) const { return ResolveUnder(data_, relative); }
    static std::filesystem::path ResolveUnder(const std::filesystem::path& folder, std::string_view relative);
    // Throws PathError unless `relative` is a plain relative name (see Resolve).
    static void CheckRelative(std::string_view relative);

    // Creates the folder (0700) and its parents; returns it. Throws std::system_error on failure.
    std::filesystem::path MakeFolder(std::string_view relative) const;
    static const std::filesystem::path& EnsureFolder(const std::filesystem::path& folder);

private:
    std::filesystem::path data_, cache_, temp_;
};

// Writes `bytes` so that a crash or power loss leaves either the old file or the new one, never
// a torn mix: the bytes go to "<file>.tmp", which is flushed to disk, renamed over the file, and
// the folder entry is flushed too. Creates the parent folder. Throws std::system_error.
// The temporary file is made new, 0600, never through a symbolic link (a leftover or a planted
// link of its name is removed first), so the file ends up 0600 and no link is ever written
// through.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
// Removes "<file>.tmp", what a write of `file` that was cut short (a kill, a power loss) left
// behind; a loader calls it once its load of `file` has settled, when no write of the file can
// still be running. Only the name is removed, never anything a link there points to. True when
// there was one; a failure is logged, never thrown.
bool RemoveStaleTemporary(const std::filesystem::path& file);

// Files only the account running the game may read (preferences, the device id, sign-in
// state): 0600 in a 0700 folder from the moment they exist.
//
// WriteFileAtomically into a folder made (or narrowed) by MakeOwnerOnlyFolder.
void WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view bytes);
// Creates the folder 0700 (its missing parents as usual), or narrows an existing one to 0700
// when it is a real folder of this account; a symbolic link is used as it is and never
// changed through, nor is a shared folder (sticky, such as /tmp). Throws std::system_error
// when the folder can't be made or is no folder.
void MakeOwnerOnlyFolder(const std::filesystem::path& folder);
// A new, empty file open for writing, 0600: whatever had the name (a leftover, a link or a
// second name of another file planted there) is removed first, and O_EXCL | O_NOFOLLOW make
// sure nothing else is opened in its place. The descriptor is the caller's to close. Throws
// std::system_error.
int CreateOwnerOnlyFile(const std::filesystem::path& file);
// Narrows an existing file to 0600 (a file of an older version, or copied in); false when it
// can't, and for anything but a regular file of this account: a symbolic link is not followed.
bool RestrictToOwner(const std::filesystem::path& file);

// The whole file; throws std::system_error when it can't be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace Engine
