// docs/signals.md against the signals the game declares: every signal a subsystem's descriptor
// declares has its row (level, whether firing it unheard is silent, the subsystem that declares
// it), and every row that names where it is declared names a declaration there. A failure prints
// the rows as they should read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Subsystem.h"
#include "platform/di/Container.h"
#include "startup/Subsystems.h"

namespace {

using Pebblefen::Framework::Core::InstallLevel;

// One row of the table, from either side. DeclaredSignals leaves declared empty, as the game gives
// only a folder, held in Declared.
struct Row {
    std::string level;
    std::string fired;     // "silent" or "reported"
    std::string declared;  // "src/board/BoardInstall.cpp", or "—"
};

// The labels are compared letter for letter with the document's level column. DeclaredSignals
// visits only the levels listed here, so a new level needs its entry.
const std::pair<InstallLevel, const char*> kLevels[] = {
    {InstallLevel::Project, "app-wide"},
    {InstallLevel::Bootstrap, "boot"},
    {InstallLevel::Global, "global"},
    {InstallLevel::Preload, "preload"},
    {InstallLevel::UserInterface, "user interface"},
    {InstallLevel::Game, "game"},
    {InstallLevel::World, "island"},
};

// "Pebblefen::Board::MergeGrid::GridUpdatedSignal" -> "MergeGrid::GridUpdatedSignal"
std::string DocName(const std::string& name) {
    // Strips the root, Framework if present, and one more namespace:
    // "Pebblefen::Framework::Data::X" becomes "X". A name outside Pebblefen comes back unchanged.
    static const std::regex prefix(R"(^Pebblefen::(Framework::)?[A-Z][A-Za-z]*::)");
    return std::regex_replace(name, prefix, "");
}

std::filesystem::path DocPath() { return std::filesystem::path(PF_CONTENT_DIR) / ".." / "docs" / "signals.md"; }

std::map<std::string, Row> ReadDoc() {
    std::map<std::string, Row> rows;
    std::ifstream in(DocPath());
    // The backticks around the first cell keep the table's heading and separator lines out. Cells
    // need exactly this spacing, or the line is passed over.
    static const std::regex row(R"(^\| `([^`]+)` \| ([^|]+?) \| ([^|]+?) \| ([^|]+?) \|$)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        // A name listed twice keeps its last row. A file that cannot be opened gives an empty map.
        if (std::regex_match(line, m, row)) rows[m[1]] = {m[2], m[3], m[4]};
    }
    return rows;
}

// folder is the subsystem's name, which the tests take as its directory under src/.
struct Declared {
    std::string folder;
    Row row;
};

// Every signal of every subsystem's descriptor, declared level by level into a container of
// its own.
std::map<std::string, Declared> DeclaredSignals() {
    std::map<std::string, Declared> out;
    for (const auto* subsystem : Pebblefen::Startup::Subsystems())
        for (const auto& [level, levelName] : kLevels) {
            auto declare = subsystem->At(level).signals;
            // A subsystem with nothing to declare at this level has an empty function here, and
            // calling it would throw.
            if (!declare) continue;
            Di::Container c("signals");
            declare(c);
            for (const auto& d : c.Bus().Declarations()) {
                // A signal declared with an id is a row of its own: X with id "a" is listed as X
                // "a", quotes included.
                std::string name = DocName(d.name) + (d.id.empty() ? "" : " \"" + d.id + "\"");
                out[name] = {std::string(subsystem->name),
                             {levelName, d.optionalSubscriber ? "silent" : "reported", ""}};
            }
        }
    return out;
}

TEST(SignalsDoc, ListsEverySignalTheGameDeclaresWhereItIsDeclared) {
    const auto doc = ReadDoc();
    // Stops here, or a document that was moved or reformatted would report every signal as
    // missing.
    ASSERT_FALSE(doc.empty()) << "no rows read from " << DocPath();
    std::string wrong;
    for (const auto& [name, d] : DeclaredSignals()) {
        auto it = doc.find(name);
        const std::string prefix = "src/" + d.folder + "/";
        // rfind from position 0 asks whether the text starts with the prefix:
        // "src/board/BoardInstall.cpp" passes for folder board. The closing slash keeps a longer
        // folder name from passing; the file's own name is not checked. A "—" fails here, since
        // the signal is declared.
        if (it == doc.end() || it->second.level != d.row.level || it->second.fired != d.row.fired ||
            it->second.declared.rfind(prefix, 0) != 0)
            wrong += "| `" + name + "` | " + d.row.level + " | " + d.row.fired + " | " + prefix + "… |" +
                     (it == doc.end() ? "  (no row)"
                                      : "  (reads: " + it->second.level + " | " + it->second.fired + " | " +
                                            it->second.declared + ")") +
                     "\n";
    }
    EXPECT_TRUE(wrong.empty()) << "rows of docs/signals.md to write or mend:\n" << wrong;
}

// The opposite direction, by folder alone: level and firing are compared in the test above, which
// also catches an unreadable document.
TEST(SignalsDoc, NamesNoDeclarationThatIsNotThere) {
    const auto declared = DeclaredSignals();
    std::string wrong;
    for (const auto& [name, row] : ReadDoc()) {
        // Such a row claims no place. If the game does declare the signal, the test above reports
        // it.
        if (row.declared == "—") continue;
        auto it = declared.find(name);
        if (it == declared.end() || row.declared.rfind("src/" + it->second.folder + "/", 0) != 0)
            wrong += "| `" + name + "` | " + row.level + " | " + row.fired + " | — |  (" +
                     (it == declared.end() ? "declared nowhere" : "declared in src/" + it->second.folder) + ")\n";
    }
    EXPECT_TRUE(wrong.empty()) << "rows of docs/signals.md that name a declaration the game does not make:\n" << wrong;
}

}  // namespace
