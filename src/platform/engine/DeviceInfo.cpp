/*
 * Collects the device facts once, in the constructor, and keeps them as plain members. Each source
 * may be missing: ReadSmallFile turns a failed read into an empty string, and the callers then
 * fall back to the next source or leave the detail out. The device id is the one fact that is also
 * written: ReadOrMakeId reuses a valid stored id and otherwise makes and stores a new one.
 */
#include "platform/engine/DeviceInfo.h"

#include "platform/base/RandomId.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <system_error>
#include <thread>

#include "platform/base/Log.h"

namespace Engine {

namespace {

std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // The reverse search stops at the last non-space and base() points just past it, so " ab \n"
    // ends as "ab". An all-space string is already empty here.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string ReadSmallFile(const char* path) {
    try {
        auto text = ReadWholeFile(path);
        // Device-tree strings end in NUL.
        text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
        // Trimmed after the cut, since a NUL is not white space and would shield blanks in front
        // of it.
        return Trim(std::move(text));
    } catch (const std::exception&) {
        return {};
    }
}

// Placeholder strings that firmware leaves in the product fields.
bool IsPlaceholder(const std::string& s) {
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // An empty string counts too, so an unreadable file is handled like a placeholder. "none" must
    // match whole, so a product name that merely contains it is kept.
    return lower.empty() || lower == "none" || lower.find("to be filled") != std::string::npos ||
           lower == "default string" || lower == "system product name";
}

std::string ReadModel(const utsname& uts) {
    std::string dt = ReadSmallFile("/proc/device-tree/model");
    if (!IsPlaceholder(dt)) return dt;
    std::string vendor = ReadSmallFile("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadSmallFile("/sys/devices/virtual/dmi/id/product_name");
    // The vendor is used just as a prefix: "LENOVO" and "20XW" give "LENOVO 20XW", while a vendor
    // without a usable product falls through to the machine name.
    if (!IsPlaceholder(product)) return IsPlaceholder(vendor) ? product : vendor + " " + product;
    return uts.machine;
}

std::string ReadOsRelease() {
    std::string text = ReadSmallFile("/etc/os-release");
    std::size_t at = text.find("PRETTY_NAME=");
    if (at == std::string::npos) return {};
    // 12 is the length of "PRETTY_NAME=".
    std::size_t start = at + 12;
    std::size_t end = text.find('\n', start);
    std::string value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Strips one pair of matching quotes. The size test keeps a lone quote, which is both front
    // and back, from counting as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Trim(value);
}

}  // namespace

DeviceInfo::DeviceInfo(const AppFiles& files, AppBuild build, const AppFiles::EnvLookup& env)
    : build_(std::move(build)) {
    utsname uts{};
    if (uname(&uts) != 0) uts = utsname{};
    model_ = ReadModel(uts);
    os_ = std::string(uts.sysname) + " " + uts.release;
    if (std::string distro = ReadOsRelease(); !distro.empty()) os_ += " (" + distro + ")";

    // sysconf gives -1 when it can't tell, and the size then stays 0. Otherwise 4194304 pages of
    // 4096 bytes make 16384 MB.
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        memoryMb_ = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    // hardware_concurrency may return 0 when the count is unknown.
    processors_ = std::max(1u, std::thread::hardware_concurrency());

    const char* lang = env ? env("LANG") : std::getenv("LANG");
    language_ = LanguageFromLocale(lang ? lang : "");
    id_ = ReadOrMakeId(files);
}

std::string DeviceInfo::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::size_t end = locale.find_first_of("_.@");
    std::string_view lang = locale.substr(0, end);
    // "de_DE.UTF-8" is cut to "de" and passes; "C.UTF-8" is cut to "C" and "POSIX" stays five
    // letters, so both give an empty result.
    if (lang.size() < 2 || lang.size() > 3) return {};
    std::string out;
    for (char c : lang) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

std::string DeviceInfo::ReadOrMakeId(const AppFiles& files) {
    const auto path = files.Resolve(IdFileName);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        RestrictToOwner(path);  // an id stored by an older version may be readable by others
        std::string stored;
        try {
            // A failed read leaves the string empty, which then takes the same path as a damaged
            // id. Trim also drops the newline written after the id.
            stored = Trim(ReadWholeFile(path));
        } catch (const std::exception& e) {
            Log::Warning(std::string("DeviceInfo: can't read the device id: ") + e.what());
        }
        if (IsRandomHexId(stored)) {
            RemoveStaleTemporary(path);  // read: a temporary beside it is a cut-short write's
            return stored;
        }
        Log::Warning("DeviceInfo: the stored device id is damaged; making a new one");
    }
    std::string id = NewRandomHexId();
    try {
        WriteOwnerOnlyFile(path, id + "\n");
    } catch (const std::exception& e) {
        // This run keeps the new id; the next one makes another.
        Log::Error(std::string("DeviceInfo: can't store the device id: ") + e.what());
    }
    return id;
}

}  // namespace Engine
