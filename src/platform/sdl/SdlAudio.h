// Sound output through an SDL audio device: a few voices mixed on SDL's audio thread.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoiceTable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pelmora {

class SdlAudio : public AudioBackend {
  public:
    /// Opens the default output device (probed only when a sound server or card is present); failing
    /// that SDL's "dummy" driver; failing that returns a HeadlessAudio. Logs one line when it falls
    /// back. Never fails.
    static std::unique_ptr<AudioBackend> Create();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop = false) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;
    /// Lets go of the clips of voices that ended on the audio thread.
    void Update(float unscaledDeltaTime) override;
    std::string_view name() const override { return name_; }

  private:
    SdlAudio() = default;
    /// Starts SDL's audio subsystem and opens a device on its driver; false (all closed again) on failure.
    bool Open(std::string& error);
    static void MixCallback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool paused_ = false;
    std::string name_;
    // Guarded by the device lock while the device is open; the audio thread reads it in Mix.
    AudioVoiceTable voices_;
    AudioMixer mixer_{44100};  // remade at the device's rate once it is open
};

}  // namespace pelmora
