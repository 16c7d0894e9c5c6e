// Plays one-shot sound cues from a dictionary of audio sources; the sound setting pauses all audio.
#pragma once

#include "flow/SoundCueBinder.h"
#include "flow/SoundTrigger.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace pelmora {

class AudioClip;
class AudioSource;

/// The cue sources, filled in the scene.
using Sounds = std::map<SoundTrigger, Ref<AudioSource>>;

/// A cue known by name only (bound from the interface or an animation event). It plays straight
/// through the sound output rather than through a component of its own: the scene's objects (and so
/// the instance ids some game code seeds its draws with) stay exactly as they were without sound.
struct SoundCue {
    /// Null when its file was missing or damaged (logged at load): the cue is silent.
    std::shared_ptr<const AudioClip> clip;
    /// Real seconds; a play sooner than this after the cue's last one is dropped, so a burst of
    /// arrivals ticks at a steady pace instead of piling up. 0: every play sounds.
    float minInterval = 0.0f;
    float volume = 1.0f;
    bool loop = false;
    double lastPlayed = -1.0e9;
    VoiceId voice = 0;
};

using SoundCues = std::map<std::string, SoundCue, std::less<>>;

/// Persistent.
class SoundManager : public Singleton<SoundManager> {
  public:
    Sounds sounds;
    /// The named cues, filled in the scene.
    SoundCues cues;
    /// The music loops by name, filled in the scene; at most one plays.
    SoundCues music;

    /// Plays (restarts) the cue's source, unless `onlyIfThisSoundNotPlaying` and that cue is playing, or
    /// else `onlyIfNoSoundsPlaying` and any cue is playing.
    void PlaySound(SoundTrigger soundTrigger, bool onlyIfThisSoundNotPlaying, bool onlyIfNoSoundsPlaying);
    /// Plays the cue whose `SoundTrigger` member name, or else named cue, is exactly `sound` (a named
    /// cue within its minInterval of its last play stays quiet); any other text does nothing.
    void TryPlaySound(const std::string& sound);
    /// TryPlaySound on the instance, when there is one (game code calls this at its moments).
    static void TryPlay(const std::string& sound);
    /// Starts the named loop, stopping any other; the same loop already playing goes on undisturbed.
    void PlayMusic(const std::string& name);
    void StopMusic();
    /// True while the named loop plays (also while SOUND off holds it).
    bool MusicPlaying(const std::string& name) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    AudioSource* SourceOf(SoundTrigger soundTrigger) const;
    bool AnyPlaying() const;
    void StartCue(SoundCue& cue);
    void StopCue(SoundCue& cue);
    bool CuePlaying(const SoundCue& cue) const;

    SoundCueBinder binder_;
};

}  // namespace pelmora
