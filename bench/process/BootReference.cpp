// The least a boot must do with its files: read each once and parse it with the library the game
// uses for it (YAML with yaml-cpp, JSON, JSON lines and CBOR records with nlohmann-json, pictures
// with SDL2_image); other files are only read. The files come one path per line from the list file
// named on the command line (BootProcessBench writes it from what a real boot opened). With
// --undecoded pictures are only read, not decoded (a boot that sizes a picture from its header and
// decodes it only when it is drawn does no more than that for a picture nothing draws).
//   BootReference [--undecoded] files.txt
// Prints how many files and bytes it read; exit code 1 when a file does not read or parse.
#include <SDL.h>
#include <SDL_image.h>
#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string t(suffix);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the bytes read.
std::size_t ReadAndParse(const std::string& path, bool decodePictures) {
    if (EndsWith(path, ".png") && decodePictures) {
        SDL_Surface* picture = IMG_Load(path.c_str());
        if (!picture) throw std::runtime_error(IMG_GetError());
        const std::size_t bytes = static_cast<std::size_t>(picture->pitch) * picture->h;
        SDL_FreeSurface(picture);
        return bytes;
    }
    const std::string text = ReadAll(path);
    if (EndsWith(path, ".yaml") || EndsWith(path, ".yml")) {
        YAML::Node doc = YAML::Load(text);
        (void)doc;
    } else if (EndsWith(path, ".jsonl")) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) nlohmann::json doc = nlohmann::json::parse(line);
    } else if (EndsWith(path, ".json")) {
        // Saved records are JSON text, or the same tree in CBOR (their ".version" file says which).
        const bool textual = !text.empty() && (text[0] == '{' || text[0] == '[');
        nlohmann::json doc = textual ? nlohmann::json::parse(text) : nlohmann::json::from_cbor(text);
    }
    return text.size();
}

}  // namespace

int main(int argc, char** argv) {
    const bool undecoded = argc == 3 && std::string(argv[1]) == "--undecoded";
    if (argc != 2 && !undecoded) {
        std::fprintf(stderr, "usage: BootReference [--undecoded] FILE_LIST\n");
        return 2;
    }
    const char* listFile = argv[argc - 1];
    std::ifstream list(listFile);
    if (!list) {
        std::fprintf(stderr, "BootReference: cannot read %s\n", listFile);
        return 2;
    }
    std::size_t files = 0, bytes = 0;
    int failures = 0;
    for (std::string path; std::getline(list, path);) {
        if (path.empty()) continue;
        try {
            bytes += ReadAndParse(path, !undecoded);
            ++files;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "BootReference: %s: %s\n", path.c_str(), e.what());
            ++failures;
        }
    }
    std::printf("%zu files, %zu bytes\n", files, bytes);
    return failures == 0 ? 0 : 1;
}
