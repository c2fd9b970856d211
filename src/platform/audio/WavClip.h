#pragma once
// Reads a WAV file's header and samples without an audio device, to check a clip and to know its
// length: a 16- or 8-bit PCM file or anything SDL decodes.
#include <filesystem>
#include <string>

namespace Engine {

struct WavInfo {
    int Rate = 0;
    int Channels = 0;
    double Seconds = 0;
};

// False with `error` set when the file is missing or not a WAV file SDL can decode.
bool ReadWavInfo(const std::filesystem::path& file, WavInfo& info, std::string* error = nullptr);

}  // namespace Engine
