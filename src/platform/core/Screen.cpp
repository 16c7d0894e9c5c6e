#include "platform/core/Screen.h"

#include "platform/core/Engine.h"

namespace pelmora {

int Screen::width() {
    return Engine::Current().config().screenWidth;
}
int Screen::height() {
    return Engine::Current().config().screenHeight;
}

}  // namespace pelmora
