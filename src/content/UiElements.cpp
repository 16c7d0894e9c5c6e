/*
 * Builds interface elements in layers: Rect makes a placed child of the given parent, Box and
 * Label add an image or a text to such a child, and TextButton puts a label over a box. Nothing is
 * remembered between calls; the returned reference is for the caller to adjust or wire further.
 */
#include "content/UiElements.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pelmora {

RectTransform& UiElements::Rect(const std::string& name, Transform& parent, const UiPlace& place) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // With separate anchors the size is a difference from the anchored span: over a full parent, 0
    // covers it exactly and -24 leaves 12 units free on either side.
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return rect;
}

Image& UiElements::Box(const std::string& name, Transform& parent, const UiPlace& place, Color color,
                       bool blocksPointer) {
    Image& image = Rect(name, parent, place).gameObject().AddComponent<Image>();
    image.color = color;
    image.raycastTarget = blocksPointer;
    return image;
}

Text& UiElements::Label(const std::string& name, Transform& parent, const UiPlace& place,
                        const std::string& text, float fontSize, Color color) {
    Text& label = Rect(name, parent, place).gameObject().AddComponent<Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    label.shrinkToFit = true;  // a longer text than planned gets smaller, never spills out of its box
    return label;
}

Button& UiElements::TextButton(const std::string& name, Transform& parent, const UiPlace& place,
                               const std::string& caption, Color color) {
    // The box must catch the pointer, because the caption over it does not; a press on the text
    // thus reaches the button on the box's object.
    Image& box = Box(name, parent, place, color, true);
    Label(name + "Caption", box.transform(), Fill(), caption, 64.0f);
    return box.gameObject().AddComponent<Button>();
}

}  // namespace pelmora
