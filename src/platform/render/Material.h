// A surface look: albedo colour, iridescence colour, texture offset, transparency and named properties.
#pragma once

#include "platform/math/MathTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {

/// Materials are shared by value holders (std::shared_ptr): a change to a shared material shows on every
/// renderer that uses it. The well-known properties are ordinary entries of the property map, so a blend
/// of two materials covers them too.
class Material {
  public:
    static constexpr std::string_view kColor = "_Color";  // albedo
    static constexpr std::string_view kIridescenceColor = "_IridescenceColor";
    static constexpr std::string_view kTopColor = "_TopColor";        // sky gradient, top
    static constexpr std::string_view kBottomColor = "_BottomColor";  // sky gradient, horizon and below
    static constexpr std::string_view kMainTexOffsetX = "_MainTexOffsetX";
    static constexpr std::string_view kMainTexOffsetY = "_MainTexOffsetY";

    explicit Material(std::string name = "Material", Color albedo = Color::White());

    /// A new shared material with the given name and albedo colour.
    static std::shared_ptr<Material> Create(std::string name = "Material", Color albedo = Color::White());
    /// A new material with a copy of this one's name and properties (an instance for one renderer).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Albedo colour (property "_Color"); alpha below 1 shows only when the material is transparent.
    Color color() const { return GetColor(kColor); }
    void SetColorValue(const Color& value) { SetColor(kColor, value); }
    Color iridescenceColor() const { return GetColor(kIridescenceColor, Color::Black()); }
    void SetIridescenceColor(const Color& value) { SetColor(kIridescenceColor, value); }
    /// Offset of the main texture in texture units (the greybox surface stripes slide with it).
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(const Vector2& offset);
    /// Alpha blended, drawn after the opaque surfaces, farthest first.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool value) { transparent_ = value; }

    /// Sets or adds a colour property.
    void SetColor(std::string_view property, const Color& value);
    /// The colour property, or fallback when absent.
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    bool HasColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    /// The float property, or fallback when absent.
    float GetFloat(std::string_view property, float fallback = 0.0f) const;

    /// Every colour and float property becomes a + (b - a) * t, for properties that a or b holds (a value
    /// missing on one side counts as this material's own). Safe when this material is a or b.
    void Lerp(const Material& a, const Material& b, float t);
    /// Replaces this material's properties and flags by those of other (keeps the name).
    void CopyPropertiesFrom(const Material& other);

    /// Bumped on every change; the GL renderer uses it to skip unchanged materials.
    unsigned version() const { return version_; }
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

  private:
    std::string name_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    bool transparent_ = false;
    unsigned version_ = 0;
};

}  // namespace pelmora
