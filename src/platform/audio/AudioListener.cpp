// The global sound switch.
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace pelmora {

// Forwards the global pause to the current engine's Audio module, which holds the state; nothing
// is stored here.
void AudioListener::SetPause(bool paused) {
    Engine::Current().GetModule<Audio>().SetPaused(paused);
}

bool AudioListener::pause() {
    return Engine::Current().GetModule<Audio>().paused();
}

}  // namespace pelmora
