// SDL sound output.
#include "platform/sdl/SdlAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/headless/HeadlessAudio.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace pelmora {
namespace {

constexpr int kOutputChannels = AudioMixer::kOutputChannels;

// Holds the audio thread off the voice table for the lifetime of the guard.
class DeviceLock {
  public:
    explicit DeviceLock(std::uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    std::uint32_t device_;
};

// True when a sound server or a sound card may answer. Without either, SDL's probing of every driver
// costs about 100 ms and makes ALSA print its failures, so we go straight to the dummy driver.
bool OutputDeviceLikely() {
    const auto exists = [](const std::string& path) {
        std::error_code ignored;
        return std::filesystem::exists(path, ignored);
    };
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string dir(runtime);
        if (exists(dir + "/pulse/native") || exists(dir + "/pipewire-0")) return true;
    }
    return exists("/dev/snd") || exists("/dev/dsp");
}

}  // namespace

std::unique_ptr<AudioBackend> SdlAudio::Create() {
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    std::string deviceError = "no sound server or sound card found";
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (((chosen && *chosen) || OutputDeviceLikely()) && audio->Open(deviceError)) return audio;
    // No usable device (a server or CI machine): SDL's dummy driver still runs the mixing on time.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    if (audio->Open(error)) {
        Debug::Log("Audio: no output device (" + deviceError + "); playing through SDL's dummy driver.");
        return audio;
    }
    Debug::Log("Audio: no output device (" + deviceError + ") and no dummy driver (" + error +
               "); sound is silent.");
    return std::make_unique<HeadlessAudio>();
}

bool SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = 512;
    wanted.callback = &SdlAudio::MixCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may change; SDL converts format and channels for us.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_ = AudioMixer(obtained.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    name_ = std::string("sdl:") + (driver ? driver : "unknown");
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    DeviceLock lock(device_);
    return voices_.Start(clip, volume, loop);
}

void SdlAudio::Stop(VoiceId voice) {
    DeviceLock lock(device_);
    voices_.Stop(voice);
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    DeviceLock lock(device_);
    return voices_.Find(voice) != nullptr;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    DeviceLock lock(device_);
    if (AudioVoice* v = voices_.Find(voice)) v->volume = volume;
}

void SdlAudio::SetPaused(bool paused) {
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::Update(float /*unscaledDeltaTime*/) {
    DeviceLock lock(device_);
    // Freed here, not on the audio thread, so the mixer never releases memory.
    for (AudioVoice& voice : voices_.slots()) {
        if (!voice.active && voice.clip) voice.clip.reset();
    }
}

void SdlAudio::MixCallback(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mixer_.Mix(audio->voices_, reinterpret_cast<float*>(stream),
                      bytes / static_cast<int>(sizeof(float) * kOutputChannels));
}

}  // namespace pelmora
