#include "platform/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace Engine {

SdlMixerDevice::SdlMixerDevice(std::function<std::filesystem::path(const std::string&)> resolve)
    : resolve_(std::move(resolve)) {}

SdlMixerDevice::~SdlMixerDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [address, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerDevice::Open(std::string* error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(32);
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
    try {
        file = resolve_(address).string();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        if (error) *error = file + ": " + Mix_GetError();
        return false;
    }
    chunks_[address] = chunk;
    return true;
}

namespace {
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

IAudioDevice::Voice SdlMixerDevice::Play(const std::string& address, float gain, bool loop) {
    std::string error;
    if (!LoadClip(address, &error)) {
        Log::Error("[Audio] Cannot play " + address + ": " + error);
        return 0;
    }
    Mix_Chunk* chunk = chunks_[address];
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: this sound is skipped
    Mix_Volume(channel, MixVolume(gain));
    std::erase_if(voices_, [channel](const auto& v) { return v.second.Channel == channel; });
    const Voice voice = next_++;
    voices_[voice] = {channel, chunk};
    return voice;
}

void SdlMixerDevice::Stop(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (Mix_GetChunk(it->second.Channel) == it->second.Chunk) Mix_HaltChannel(it->second.Channel);
    voices_.erase(it);
}

bool SdlMixerDevice::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Mix_Playing(it->second.Channel) &&
           Mix_GetChunk(it->second.Channel) == it->second.Chunk;
}

void SdlMixerDevice::SetGain(Voice voice, float gain) {
    if (IsPlaying(voice)) Mix_Volume(voices_.at(voice).Channel, MixVolume(gain));
}

void SdlMixerDevice::PauseAll() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerDevice::ResumeAll() {
    if (open_) Mix_Resume(-1);
}

}  // namespace Engine
