// The global sound switch.
#include "platform/AudioListener.h"

#include "platform/Audio.h"
#include "platform/Engine.h"

namespace pelmora {

// Nothing is stored here: the flag lives in the engine's Audio module, which pause() asks again
// each time.
void AudioListener::SetPause(bool paused) {
    Engine::Current().GetModule<Audio>().SetPaused(paused);
}

bool AudioListener::pause() {
    return Engine::Current().GetModule<Audio>().paused();
}

}  // namespace pelmora
