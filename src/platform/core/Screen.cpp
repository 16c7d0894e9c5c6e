#include "platform/core/Screen.h"

#include "platform/core/Engine.h"

namespace pelmora {

int Screen::width() {
    return Engine::Current().config().screenWidth;
}
int Screen::height() {
    return Engine::Current().config().screenHeight;
}
bool Screen::fullScreen() {
    return Engine::Current().config().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
    Engine::Current().SetFullScreen(fullScreen);
}

}  // namespace pelmora
