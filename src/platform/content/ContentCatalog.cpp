/*
 * Builds a catalog from a parsed document and answers lookups on it. LoadFile and ParseText both
 * end in Parse, which rejects unknown fields, turns each listed address into an entry through
 * ParseEntry and hands it to Add. Entries live in a vector that keeps catalog order, while index_
 * maps an address to its position there; Add is the one place that writes both, and Overlay merges
 * through it too.
 */
#include "platform/content/ContentCatalog.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/AppFiles.h"

namespace Engine {

namespace {

constexpr std::pair<ContentType, const char*> kTypeNames[] = {
    {ContentType::Scene, "scene"}, {ContentType::Template, "template"}, {ContentType::Data, "data"},
    {ContentType::Text, "text"},   {ContentType::Texture, "texture"},   {ContentType::Audio, "audio"},
    {ContentType::Font, "font"},   {ContentType::File, "file"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Callers test for a map first, as only its entries are looked at. A misspelt field such as "szie"
// fails here instead of being ignored.
void CheckFields(const Value& map, std::initializer_list<std::string_view> known, const char* what) {
    for (const auto& [key, value] : map.Entries())
        if (std::find(known.begin(), known.end(), key) == known.end())
            value.Fail(key, std::string("unknown field of ") + what);
}

// A refused path is reported as a DataError at the value's line rather than as a bare PathError.
std::string RelativePath(const Value& v, std::string_view field) {
    const std::string& text = v.Text(field);
    try {
        AppFiles::CheckRelative(text);
    } catch (const PathError& e) {
        v.Fail(field, e.what());
    }
    return text;
}

std::uint64_t Size(const Value& v, std::string_view field) {
    auto n = v.AsInt(field);
    // Must come before the cast, which would turn -1 into 18446744073709551615.
    if (n < 0) v.Fail(field, "expected a size of 0 or more bytes");
    return static_cast<std::uint64_t>(n);
}

// Accepts the short form (a bare path) and the map form. Both start from the type the path implies
// and the caller's default for remote; only a map can override them or add groups, size and hash.
ContentEntry ParseEntry(const std::string& address, const Value& v, const std::string& version, bool remoteByDefault) {
    ContentEntry e;
    e.address = address;
    e.remote = remoteByDefault;
    if (address.empty()) v.Fail("entries", "an entry needs an address");
    if (v.IsScalar()) {
        e.path = RelativePath(v, address);
        e.type = ContentTypeOfPath(e.path);
    } else if (v.IsMap()) {
        CheckFields(v, {"path", "type", "groups", "remote", "size", "hash"}, "a catalog entry");
        e.path = RelativePath(v.At("path"), "path");
        e.type = ContentTypeOfPath(e.path);
        if (auto* t = v.Find("type")) {
            auto parsed = ParseContentType(t->Text("type"));
            if (!parsed)
                t->Fail("type", "unknown content type '" + t->Text() +
                                    "' (scene, template, data, text, texture, audio, font, file)");
            e.type = *parsed;
        }
        if (auto* g = v.Find("groups")) {
            if (g->IsScalar()) {
                e.groups.push_back(g->Text("groups"));
            } else if (g->IsList()) {
                for (const auto& item : g->Items()) e.groups.push_back(item.Text("groups"));
            } else {
                g->Fail("groups", "expected a group name or a list of them");
            }
        }
        if (auto* r = v.Find("remote")) e.remote = r->AsBool("remote");
        if (auto* s = v.Find("size")) e.size = Size(*s, "size");
        if (auto* h = v.Find("hash")) e.stamp = h->Text("hash");
    } else {
        v.Fail(address, "expected a path or a map with 'path'");
    }
    // No hash, or an empty one, ties the copy to the catalog version: version 3 gives "v3", and a
    // catalog without a version gives "v0". Raising the version therefore makes cached copies of
    // such entries count as missing.
    if (e.stamp.empty()) e.stamp = "v" + version;
    return e;
}

}  // namespace

const char* ToString(ContentType type) {
    for (const auto& [t, name] : kTypeNames)
        if (t == type) return name;
    return "file";
}

std::optional<ContentType> ParseContentType(std::string_view text) {
    for (const auto& [t, name] : kTypeNames)
        if (text == name) return t;
    return std::nullopt;
}

ContentType ContentTypeOfPath(std::string_view path) {
    // The folder wins over the extension: "Scenes/Boot.yaml" is a Scene, "Data/Boot.yaml" is Data.
    // The folder test is case-sensitive and holds only at the start of the path, while the
    // extension is lowered first.
    if (path.rfind("Scenes/", 0) == 0) return ContentType::Scene;
    if (path.rfind("Templates/", 0) == 0) return ContentType::Template;
    std::string ext = Lower(std::filesystem::path(std::string(path)).extension().string());
    if (ext == ".yaml" || ext == ".yml" || ext == ".json") return ContentType::Data;
    if (ext == ".txt" || ext == ".md" || ext == ".ink" || ext == ".csv") return ContentType::Text;
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".webp") return ContentType::Texture;
    if (ext == ".ogg" || ext == ".wav" || ext == ".mp3") return ContentType::Audio;
    if (ext == ".ttf" || ext == ".otf") return ContentType::Font;
    return ContentType::File;
}

std::string ContentEntry::Name() const {
    std::string_view a = address;
    // The slash goes first so that a dot in a folder can't cut the name: "v1.2/Boot" gives "Boot".
    // A leading dot is kept, so ".hidden" stays whole.
    if (auto slash = a.rfind('/'); slash != std::string_view::npos) a.remove_prefix(slash + 1);
    if (auto dot = a.rfind('.'); dot != std::string_view::npos && dot > 0) a = a.substr(0, dot);
    return std::string(a);
}

bool ContentEntry::InGroup(std::string_view group) const {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

ContentCatalog ContentCatalog::Parse(const Value& doc, bool remoteByDefault) {
    ContentCatalog c;
    if (doc.IsNull()) return c;
    if (!doc.IsMap()) doc.Fail("catalog", "expected a map with 'version' and 'entries'");
    CheckFields(doc, {"version", "remote", "entries", "packages"}, "a catalog");

    // Read before the entries, whose default stamp is made from it.
    if (auto* v = doc.Find("version")) {
        c.version_ = v->Text("version");
        if (c.version_.empty()) v->Fail("version", "expected a version");
    }
    if (auto* r = doc.Find("remote")) {
        if (!r->IsMap()) r->Fail("remote", "expected a map with 'baseUrl' and 'catalog'");
        CheckFields(*r, {"baseUrl", "catalog"}, "the remote location");
        c.remote_.baseUrl = r->GetString("baseUrl");
        c.remote_.catalog = r->GetString("catalog");
    }
    if (auto* entries = doc.Find("entries"); entries && !entries->IsNull()) {
        if (!entries->IsMap()) entries->Fail("entries", "expected a map from address to path");
        for (const auto& [address, value] : entries->Entries()) {
            // Add would quietly replace the first entry, so a repeat within one document is caught
            // here.
            if (c.Find(address)) value.Fail(address, "address listed twice");
            c.Add(ParseEntry(address, value, c.version_, remoteByDefault));
        }
    }
    if (auto* packages = doc.Find("packages"); packages && !packages->IsNull()) {
        if (!packages->IsMap()) packages->Fail("packages", "expected a map from group to package");
        for (const auto& [group, value] : packages->Entries()) {
            if (!value.IsMap()) value.Fail(group, "expected a map with 'zip'");
            CheckFields(value, {"zip", "size"}, "a package");
            ContentPackage p;
            p.group = group;
            p.zip = RelativePath(value.At("zip"), "zip");
            if (auto* s = value.Find("size")) p.size = Size(*s, "size");
            c.packages_.push_back(std::move(p));
        }
    }
    return c;
}

ContentCatalog ContentCatalog::ParseText(std::string_view text, const std::string& displayName, bool remoteByDefault) {
    // The display name decides the format, not the path LoadFile reads from.
    bool json = Lower(std::filesystem::path(displayName).extension().string()) == ".json";
    return Parse(json ? ParseJson(text, displayName) : ParseYaml(text, displayName), remoteByDefault);
}

ContentCatalog ContentCatalog::LoadFile(const std::filesystem::path& file, const std::string& displayName,
                                        bool remoteByDefault) {
    return ParseText(ReadWholeFile(file), displayName, remoteByDefault);
}

// The pointer leads into entries_, so it holds only until the next Add or Overlay; the same goes
// for those InGroup returns.
const ContentEntry* ContentCatalog::Find(std::string_view address) const {
    auto it = index_.find(std::string(address));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const ContentPackage* ContentCatalog::PackageOf(std::string_view group) const {
    for (const auto& p : packages_)
        if (p.group == group) return &p;
    return nullptr;
}

std::vector<const ContentEntry*> ContentCatalog::InGroup(std::string_view group) const {
    std::vector<const ContentEntry*> out;
    for (const auto& e : entries_)
        if (e.InGroup(group)) out.push_back(&e);
    return out;
}

void ContentCatalog::Add(ContentEntry entry) {
    auto it = index_.find(entry.address);
    if (it != index_.end()) {
        entries_[it->second] = std::move(entry);
        return;
    }
    // Has to precede the push_back: size() is then the position the entry is about to take, and
    // its address hasn't been moved out yet.
    index_.emplace(entry.address, entries_.size());
    entries_.push_back(std::move(entry));
}

// Entries the newer catalog doesn't list stay, with the stamps they had. No versions are compared
// here: the other catalog's version is taken even when it is lower.
void ContentCatalog::Overlay(const ContentCatalog& newer) {
    for (const auto& e : newer.entries_) Add(e);
    for (const auto& p : newer.packages_) {
        auto it = std::find_if(packages_.begin(), packages_.end(),
                               [&](const ContentPackage& o) { return o.group == p.group; });
        if (it != packages_.end())
            *it = p;
        else
            packages_.push_back(p);
    }
    version_ = newer.version_;
    if (newer.remote_.IsSet()) remote_ = newer.remote_;
}

int ContentCatalog::CompareVersions(std::string_view a, std::string_view b) {
    auto next = [](std::string_view& s) {
        auto dot = s.find('.');
        std::string_view part = s.substr(0, dot);
        s = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
        return part;
    };
    auto numeric = [](std::string_view p) {
        return !p.empty() && std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Runs until both are used up, a missing part counting as "0": "1.0" against "1" compares 1
    // with 1, then 0 with 0, and gives 0.
    while (!a.empty() || !b.empty()) {
        std::string_view pa = next(a), pb = next(b);
        if (pa.empty()) pa = "0";
        if (pb.empty()) pb = "0";
        // Digits are compared as text, so a long part can't overflow. Without leading zeros the
        // longer number is the larger: "10" beats "9" by length. Equal lengths fall through to the
        // text comparison below, which also ranks parts that aren't numbers, so "beta" comes after
        // "2".
        if (numeric(pa) && numeric(pb)) {
            while (pa.size() > 1 && pa.front() == '0') pa.remove_prefix(1);
            while (pb.size() > 1 && pb.front() == '0') pb.remove_prefix(1);
            if (pa.size() != pb.size()) return pa.size() < pb.size() ? -1 : 1;
        }
        if (int c = pa.compare(pb); c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace Engine
