// Voice slots of the audio backends.
#include "platform/audio/AudioVoiceTable.h"

#include "platform/audio/AudioClip.h"

namespace pelmora {
namespace {
// Hands out voice ids and keeps the playing voices in a fixed array. Start fills a slot, and Find
// and Stop reach it by the returned id. Once a voice is stopped or displaced its id matches
// nothing, so later calls with it do nothing.
VoiceId nextVoiceId = 1;  // main thread only
}  // namespace

VoiceId AudioVoiceTable::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    AudioVoice* slot = &slots_[0];
    for (AudioVoice& voice : slots_) {
        if (!voice.active) {
            slot = &voice;
            break;
        }
        if (voice.startOrder < slot->startOrder) slot = &voice;
    }
    const VoiceId id = nextVoiceId++;
    if (nextVoiceId == 0) nextVoiceId = 1;
    *slot = AudioVoice{id, clip, 0.0, volume, true, loop, ++startCount_};
    return id;
}

AudioVoice* AudioVoiceTable::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (AudioVoice& voice : slots_) {
        if (voice.active && voice.id == id) return &voice;
    }
    return nullptr;
}

const AudioVoice* AudioVoiceTable::Find(VoiceId id) const {
    return const_cast<AudioVoiceTable*>(this)->Find(id);
}

void AudioVoiceTable::Stop(VoiceId id) {
    if (AudioVoice* voice = Find(id)) {
        voice->active = false;
        voice->clip.reset();
    }
}

}  // namespace pelmora
