// Sound output without a device: voices play silently for their clip's length on real (unscaled) time.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioVoiceTable.h"

namespace pelmora {

/// Keeps the playing state exactly as a device would, one frame at a time, so tests and headless runs
/// see the same isPlaying answers as a windowed game.
class HeadlessAudio : public AudioBackend {
  public:
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop = false) override;
    void Stop(VoiceId voice) override { voices_.Stop(voice); }
    bool IsPlaying(VoiceId voice) const override { return voices_.Find(voice) != nullptr; }
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    /// Advances every voice by the frame's real seconds unless paused; voices at their end stop (or wrap
    /// when they loop).
    void Update(float unscaledDeltaTime) override;
    std::string_view name() const override { return "headless"; }

  private:
    AudioVoiceTable voices_;
    bool paused_ = false;
};

}  // namespace pelmora
