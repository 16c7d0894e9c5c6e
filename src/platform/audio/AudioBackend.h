// The contract between the engine's sound calls and a sound output (a device, or none at all).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace pelmora {

class AudioClip;

/// Names one playing of a clip; 0 names nothing. Ids are not reused while the backend lives.
using VoiceId = std::uint32_t;

/// A sound output. All calls come from the main thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts clip from its beginning at volume (0 to 1), over and over when loop is set (until
    /// stopped); returns the new voice, 0 when nothing plays.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop = false) = 0;
    /// Ends the voice at once; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// True from Play until the clip has played to its end or the voice was stopped; a global pause
    /// holds voices where they are, still playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Holds (true) or resumes (false) every voice, including ones started while held.
    virtual void SetPaused(bool paused) = 0;
    /// Once per frame with the real seconds the frame took (time scale does not apply to sound).
    virtual void Update(float /*unscaledDeltaTime*/) {}
    /// Short name for logs ("headless", "sdl:pulseaudio").
    virtual std::string_view name() const = 0;
};

}  // namespace pelmora
