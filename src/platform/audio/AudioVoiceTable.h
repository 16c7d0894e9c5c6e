// A fixed set of voice slots shared by the audio backends: which clip plays where, by voice id.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <array>
#include <memory>

namespace pelmora {

/// One playing of a clip. position is in the clip's sample frames and may be fractional.
struct AudioVoice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;
    float volume = 1.0f;
    bool active = false;
    bool loop = false;  // wraps to the start at the clip's end instead of ending
    std::uint64_t startOrder = 0;
};

/// Voice ids are unique across every table of the process, so a source holding a voice of an output that
/// was replaced never mistakes a voice of the new one for its own.
/// Fixed capacity so that starting a sound never allocates; when every slot is busy the oldest voice
/// gives way. Not thread-safe: a backend that mixes on another thread locks around it.
class AudioVoiceTable {
  public:
    static constexpr int kCapacity = 16;

    /// Puts clip in a free (or the oldest) slot from its beginning; returns the new id.
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop = false);
    /// The active voice with this id, or null.
    AudioVoice* Find(VoiceId id);
    const AudioVoice* Find(VoiceId id) const;
    /// Ends a voice and lets go of its clip.
    void Stop(VoiceId id);
    std::array<AudioVoice, kCapacity>& slots() { return slots_; }

  private:
    std::array<AudioVoice, kCapacity> slots_{};
    std::uint64_t startCount_ = 0;
};

}  // namespace pelmora
