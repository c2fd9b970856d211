/*
 * Has SDL decode the whole file into memory, works out the length from the byte count, and frees
 * the samples again.
 */
#include "platform/audio/WavClip.h"

#include <SDL.h>

namespace Engine {

bool ReadWavInfo(const std::filesystem::path& file, WavInfo& info, std::string* error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
        if (error) *error = file.string() + ": " + SDL_GetError();
        return false;
    }
    const int bytesPerSample = SDL_AUDIO_BITSIZE(spec.format) / 8;
    info.Rate = spec.freq;
    info.Channels = spec.channels;
    // 176400 bytes of 16-bit stereo are 176400 / (2 * 2) = 44100 frames, one second at 44100 Hz.
    const double frames =
        bytesPerSample > 0 && spec.channels > 0 ? static_cast<double>(length) / (bytesPerSample * spec.channels) : 0;
    info.Seconds = spec.freq > 0 ? frames / spec.freq : 0;
    SDL_FreeWAV(buffer);
    // A file that decodes but holds no sound counts as a failure.
    if (info.Seconds <= 0) {
        if (error) *error = file.string() + ": no samples";
        return false;
    }
    return true;
}

}  // namespace Engine
