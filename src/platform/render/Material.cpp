// Material properties: small name-keyed lists (a handful of entries), blended as the sky fade needs.
#include "platform/render/Material.h"

#include <algorithm>

namespace pelmora {
namespace {

// Keeps a material's colours and floats in two small lists of name-value pairs, searched from the
// front by FindValue. Setting a property overwrites its entry or appends a new one and raises
// version_, while a getter hands back the caller's fallback for a missing name. Lerp runs LerpList
// over both lists; for each name EndValue settles what either end contributes, and the blend
// function mixes the two. Clone builds a new material and fills it through CopyPropertiesFrom.
template <class T>
T* FindValue(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (auto& [key, value] : list) {
        // Points into the list itself, so the pointer holds only until an entry is added or the
        // list is replaced.
        if (key == name) return &value;
    }
    return nullptr;
}

template <class T>
const T* FindValue(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& [key, value] : list) {
        if (key == name) return &value;
    }
    return nullptr;
}

Color LerpColor(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
float LerpFloat(float a, float b, float t) {
    return a + (b - a) * t;
}

// The value of name for one end of a blend: that end's own, else this material's, else the other end's.
template <class T>
T EndValue(const std::vector<std::pair<std::string, T>>& end,
           const std::vector<std::pair<std::string, T>>& own,
           const std::vector<std::pair<std::string, T>>& other, const std::string& name) {
    if (const T* v = FindValue(end, name)) return *v;
    if (const T* v = FindValue(own, name)) return *v;
    return *FindValue(other, name);
}

// Blends one property list; the result is built aside because own may be a or b itself.
template <class T, class Blend>
void LerpList(std::vector<std::pair<std::string, T>>& own, const std::vector<std::pair<std::string, T>>& a,
              const std::vector<std::pair<std::string, T>>& b, float t, Blend blend) {
    // Starting from a copy of own keeps the properties that neither a nor b holds.
    std::vector<std::pair<std::string, T>> result = own;
    auto blendName = [&](const std::string& name) {
        // With 2 in a, none in b and 6 in own, t 0.25 gives 2 + (6 - 2) * 0.25 = 3.
        const T value = blend(EndValue(a, own, b, name), EndValue(b, own, a, name), t);
        if (T* slot = FindValue(result, name)) {
            *slot = value;
        } else {
            result.emplace_back(name, value);
        }
    };
    for (const auto& entry : a) blendName(entry.first);
    for (const auto& entry : b) {
        // Names held by both were already blended in the first loop.
        if (!FindValue(a, entry.first)) blendName(entry.first);
    }
    own = std::move(result);
}

}  // namespace

Material::Material(std::string name, Color albedo) : name_(std::move(name)) {
    SetColor(kColor, albedo);
}

std::shared_ptr<Material> Material::Create(std::string name, Color albedo) {
    return std::make_shared<Material>(std::move(name), albedo);
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(name_);
    // Also replaces the white albedo set by the constructor. The copy counts its own version from
    // there.
    copy->CopyPropertiesFrom(*this);
    return copy;
}

Vector2 Material::mainTextureOffset() const {
    return {GetFloat(kMainTexOffsetX), GetFloat(kMainTexOffsetY)};
}

void Material::SetMainTextureOffset(const Vector2& offset) {
    SetFloat(kMainTexOffsetX, offset.x);
    SetFloat(kMainTexOffsetY, offset.y);
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (Color* slot = FindValue(colors_, property)) {
        *slot = value;
    } else {
        colors_.emplace_back(std::string(property), value);
    }
    ++version_;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const Color* found = FindValue(colors_, property);
    return found ? *found : fallback;
}

bool Material::HasColor(std::string_view property) const {
    return FindValue(colors_, property) != nullptr;
}

void Material::SetFloat(std::string_view property, float value) {
    if (float* slot = FindValue(floats_, property)) {
        *slot = value;
    } else {
        floats_.emplace_back(std::string(property), value);
    }
    ++version_;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const float* found = FindValue(floats_, property);
    return found ? *found : fallback;
}

// The name and the transparent flag stay as they are; only the two lists blend.
void Material::Lerp(const Material& a, const Material& b, float t) {
    LerpList(colors_, a.colors_, b.colors_, t, LerpColor);
    LerpList(floats_, a.floats_, b.floats_, t, LerpFloat);
    ++version_;
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Copying onto itself changes nothing, so version_ stays put too.
    if (&other == this) return;
    colors_ = other.colors_;
    floats_ = other.floats_;
    transparent_ = other.transparent_;
    ++version_;
}

}  // namespace pelmora
