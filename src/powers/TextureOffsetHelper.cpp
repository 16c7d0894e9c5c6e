/*
 * Recomputes the offset from the clock each frame, so one sway takes 2π / offsetSpeed seconds at
 * any frame rate.
 */
#include "powers/TextureOffsetHelper.h"

#include "platform/core/Time.h"
#include "platform/render/Material.h"

#include <cmath>

namespace pelmora {

void TextureOffsetHelper::Awake() {
    temp = Vector2(0.0f, 0.0f);
}

void TextureOffsetHelper::Update() {
    temp.y = std::sin(Time::time() * offsetSpeed);
    if (material) material->SetMainTextureOffset(temp);
}

}  // namespace pelmora
