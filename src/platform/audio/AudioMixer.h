// Sums the playing voices into the output buffer, with a limiter so that many cues at once never clip.
#pragma once

#include "platform/audio/AudioVoiceTable.h"

namespace pelmora {

/// Mixes on whichever thread feeds the device; the caller holds the voice table for the call.
class AudioMixer {
  public:
    static constexpr int kOutputChannels = 2;
    /// The output's peak never goes above this (-1 dBFS), whatever plays at once.
    static constexpr float kCeiling = 0.891f;

    /// frequency: output sample frames per second.
    explicit AudioMixer(int frequency);

    /// Overwrites out (frames x kOutputChannels, interleaved) with the voices' sum, moving each voice
    /// on: looping voices wrap to their start, the others end at their clip's end.
    void Mix(AudioVoiceTable& voices, float* out, int frames);
    /// The limiter's gain now: 1 when the sum fits, lower while it holds a loud sum down.
    float gain() const { return gain_; }

  private:
    void Limit(float* out, int frames);

    int frequency_;
    float gain_ = 1.0f;
    float release_;  // share of the way back to gain 1 covered per frame
};

}  // namespace pelmora
