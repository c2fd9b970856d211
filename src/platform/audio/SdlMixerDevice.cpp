/*
 * Plays clips on SDL_mixer channels through function pointers taken from the library at run time.
 * Open fills the function table and starts the output; LoadClip and Play need it to have
 * succeeded. Play decodes the clip if needed, takes a free channel and hands out a new voice
 * number, which the other calls map back to that channel. The decoded chunks belong to the device
 * and live until its destructor, so repeated sounds share one chunk.
 */
#include "platform/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace Engine {

// The library's functions this device calls, by their names in the library.
struct SdlMixerDevice::Functions {
    void* library = nullptr;
    // decltype takes each signature from the header without calling or referencing the function,
    // so the program needs no link to the library.
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;

    // False with the reason when the library or one of its functions is missing. Once loaded the
    // library stays for the rest of the run: the decoders it brings keep memory of their own that
    // unloading it would strand.
    bool Load(const std::string& file, std::string& error) {
        library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!library) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* why = dlerror();
            error = "cannot load " + file + (why ? std::string(": ") + why : std::string());
            return false;
        }
        bool found = true;
        // Looks up one symbol and casts it to the type of the pointer it fills. The first missing
        // name goes into the error; later ones don't overwrite it.
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function && found) {
                error = file + " has no " + name;
                found = false;
            }
        };
        find(OpenAudio, "Mix_OpenAudio");
        find(AllocateChannels, "Mix_AllocateChannels");
        find(CloseAudio, "Mix_CloseAudio");
        find(LoadWAV_RW, "Mix_LoadWAV_RW");
        find(FreeChunk, "Mix_FreeChunk");
        find(PlayChannelTimed, "Mix_PlayChannelTimed");
        find(Volume, "Mix_Volume");
        find(HaltChannel, "Mix_HaltChannel");
        find(GetChunk, "Mix_GetChunk");
        find(Playing, "Mix_Playing");
        find(Pause, "Mix_Pause");
        find(Resume, "Mix_Resume");
        find(Quit, "Mix_Quit");
        return found;
    }
};

SdlMixerDevice::SdlMixerDevice(std::function<std::filesystem::path(const std::string&)> resolve, std::string library)
    : resolve_(std::move(resolve)), library_(std::move(library)) {}

SdlMixerDevice::~SdlMixerDevice() {
    // Without a successful Open there are no chunks and no output to release.
    if (!open_) return;
    // Channels stop before their chunks are freed, and chunks are freed while the mixer is still
    // open.
    mix_->HaltChannel(-1);
    for (auto& [address, chunk] : chunks_) mix_->FreeChunk(chunk);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerDevice::Open(std::string* error) {
    if (open_) return true;
    // The table is kept when opening the output fails, so another Open goes straight to the
    // output.
    if (!mix_) {
        auto functions = std::make_unique<Functions>();
        std::string why;
        if (!functions->Load(library_, why)) {
            if (error) *error = why;
            return false;
        }
        // mix_ is set once every function was found, so a non-null mix_ has no null entries.
        mix_ = std::move(functions);
    }
    // 44100 Hz stereo with 1024 sample frames per buffer, about 23 ms of sound at a time.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the subsystem is shut down, which could replace it.
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix_->AllocateChannels(32);
    open_ = true;
    return true;
}

bool SdlMixerDevice::LoadClip(const std::string& address, std::string* error) {
    if (chunks_.count(address)) return true;
    if (!open_) {
        if (error) *error = "the audio output is not open";
        return false;
    }
    std::string file;
    // resolve_ may throw for an address it can't map; the caller gets that as an ordinary failure.
    try {
        file = resolve_(address).string();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    // The final 1 makes SDL_mixer close the file stream, whether or not decoding succeeds.
    Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) {
        if (error) *error = file + ": " + SDL_GetError();
        return false;
    }
    chunks_[address] = chunk;
    return true;
}

namespace {
// Maps a gain to the library's 0 to 128 scale: 0.5 becomes 64, and anything above 1 becomes 128.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

IAudioDevice::Voice SdlMixerDevice::Play(const std::string& address, float gain, bool loop) {
    std::string error;
    if (!LoadClip(address, &error)) {
        Log::Error("[Audio] Cannot play " + address + ": " + error);
        return 0;
    }
    Mix_Chunk* chunk = chunks_[address];
    // The first -1 asks for any free channel, the loop count is -1 for endless or 0 for once, and
    // the last -1 sets no time limit.
    const int channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0) return 0;  // every channel busy: this sound is skipped
    // A channel keeps the volume of its previous sound, so it is set on every start.
    mix_->Volume(channel, MixVolume(gain));
    // The channel was free, so an older voice on it has ended. Dropping it keeps at most one voice
    // per channel, and the map no larger than the channel count.
    std::erase_if(voices_, [channel](const auto& v) { return v.second.Channel == channel; });
    const Voice voice = next_++;
    voices_[voice] = {channel, chunk};
    return voice;
}

void SdlMixerDevice::Stop(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // The channel is halted if it still holds the chunk this voice started with.
    if (mix_->GetChunk(it->second.Channel) == it->second.Chunk) mix_->HaltChannel(it->second.Channel);
    voices_.erase(it);
}

bool SdlMixerDevice::IsPlaying(Voice voice) const {
    // Voices exist only after a successful Open, so a found voice also means mix_ is set.
    auto it = voices_.find(voice);
    return it != voices_.end() && mix_->Playing(it->second.Channel) &&
           mix_->GetChunk(it->second.Channel) == it->second.Chunk;
}

void SdlMixerDevice::SetGain(Voice voice, float gain) {
    if (IsPlaying(voice)) mix_->Volume(voices_.at(voice).Channel, MixVolume(gain));
}

void SdlMixerDevice::PauseAll() {
    if (open_) mix_->Pause(-1);
}

void SdlMixerDevice::ResumeAll() {
    if (open_) mix_->Resume(-1);
}

}  // namespace Engine
