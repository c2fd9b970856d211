// shotdiff A B: compares two PNGs, or each PNG in folder A with the one of the same name in B,
// pixel for pixel (red, green, blue and alpha). Prints one line per picture: "same", or how many
// pixels differ, the largest channel difference and the box they lie in. Exit code 0 when every
// picture is the same, 1 when one differs or is missing from B, 2 on an unreadable picture.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const fs::path& path) {
        if (SDL_Surface* loaded = IMG_Load(path.string().c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    const Uint8* Row(int y) const { return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch; }
};

enum Outcome { Same = 0, Differs = 1, Unreadable = 2 };

Outcome Compare(const fs::path& a, const fs::path& b, const std::string& label) {
    if (!fs::exists(b)) {
        std::printf("%s: missing in %s\n", label.c_str(), b.parent_path().string().c_str());
        return Differs;
    }
    Picture pa(a), pb(b);
    for (const auto* p : {&pa, &pb}) {
        if (!p->surface) {
            std::printf("%s: unreadable (%s)\n", label.c_str(), IMG_GetError());
            return Unreadable;
        }
    }
    const int w = pa.surface->w, h = pa.surface->h;
    if (w != pb.surface->w || h != pb.surface->h) {
        std::printf("%s: sizes differ, %dx%d and %dx%d\n", label.c_str(), w, h, pb.surface->w, pb.surface->h);
        return Differs;
    }
    long count = 0;
    int largest = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const Uint8* ra = pa.Row(y);
        const Uint8* rb = pb.Row(y);
        for (int x = 0; x < w; ++x) {
            int delta = 0;
            for (int c = 0; c < 4; ++c) delta = std::max(delta, std::abs(int(ra[x * 4 + c]) - int(rb[x * 4 + c])));
            if (delta == 0) continue;
            ++count;
            largest = std::max(largest, delta);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (count == 0) {
        std::printf("%s: same (%dx%d)\n", label.c_str(), w, h);
        return Same;
    }
    std::printf("%s: %ld of %ld pixels differ, by up to %d, within x %d..%d, y %d..%d\n", label.c_str(), count,
                long(w) * h, largest, x0, x1, y0, y1);
    return Differs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shotdiff A.png B.png | shotdiff FOLDER_A FOLDER_B\n");
        return 2;
    }
    const fs::path a = argv[1], b = argv[2];
    if (!fs::is_directory(a)) return Compare(a, b, a.filename().string());
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(a))
        if (entry.is_regular_file() && entry.path().extension() == ".png") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    if (pictures.empty()) {
        std::printf("no PNG in %s\n", a.string().c_str());
        return Differs;
    }
    int worst = Same;
    for (const auto& p : pictures) worst = std::max<int>(worst, Compare(p, b / p.filename(), p.filename().string()));
    return worst;
}
