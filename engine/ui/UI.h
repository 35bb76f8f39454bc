#pragma once
// One-line builders for widgets in code. Each returns the widget's GameObject, named as given;
// composite widgets get fixed child names ("Text", "Checkmark", "Label", "Background", "Fill",
// "Handle") so panels and tests can find their parts.
//
//   GameObject* menu = UI::CreatePanel(canvas, "Menu");
//   UI::CreateText(menu, "Title", "LONG TOSS", UI::At({0.5f, 0.85f}, {0, 0}, {900, 200}), 96);
//   UI::CreateButton(menu, "Play", "PLAY", UI::At({0.5f, 0.3f}, {0, 0}, {600, 180}));
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
class GameObject;
class RectTransform;
class ToggleGroup;
}  // namespace engine

namespace engine::UI {

// RectTransform fields in one value.
struct Layout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    void ApplyTo(RectTransform& rt) const;
    Layout& WithPivot(Vector2 p) {
        pivot = p;
        return *this;
    }
};

// Fills the parent, inset by margins in canvas units.
Layout Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
// A fixed size whose pivot sits at position from a point anchor (fractions of the parent).
Layout At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
// A fixed size offset from the parent's centre.
inline Layout Centered(Vector2 position, Vector2 size) {
    return At({0.5f, 0.5f}, position, size);
}
// Between two anchors, with corner offsets (Unity's offsetMin / offsetMax).
Layout Span(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0});

// A root object with a Canvas; portrait reference 1080 x 1920.
GameObject* CreateCanvas(World& world, const std::string& name, int sortingOrder = 0);
// A bare RectTransform, for grouping.
GameObject* CreateObject(GameObject* parent, const std::string& name, const Layout& layout = Stretch());
// A backdrop Image (clear unless a colour is given). It is a raycast target, so a panel
// stops taps reaching what lies behind it; set raycastTarget false for an overlay that must not.
GameObject* CreatePanel(GameObject* parent, const std::string& name, const Layout& layout = Stretch(),
                        Color color = Color::Clear(), const std::string& sprite = "");
GameObject* CreateImage(GameObject* parent, const std::string& name, const Layout& layout,
                        const std::string& sprite = "", Color color = Color::White());
// Labels are not raycast targets: taps pass to the button or panel they sit on.
GameObject* CreateText(GameObject* parent, const std::string& name, const std::string& text,
                       const Layout& layout, int fontSize = 40,
                       Text::Alignment alignment = Text::Alignment::MiddleCenter,
                       Color color = Color::White());
// A Button with an Image (its target graphic) and a child "Text" label filling it.
GameObject* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                         const Layout& layout, const std::string& sprite = "");
// A Toggle with a background Image, a child "Checkmark" Image and a child "Label" Text.
GameObject* CreateToggle(GameObject* parent, const std::string& name, const std::string& label,
                         const Layout& layout, bool isOn = false, ToggleGroup* group = nullptr);
// A Slider with "Background", "Fill" and "Handle" children kept in step with its value.
GameObject* CreateSlider(GameObject* parent, const std::string& name, const Layout& layout,
                         float minValue = 0, float maxValue = 1, float value = 0, bool wholeNumbers = false);

// The first Text on the widget or below it (a button's or toggle's label), or null.
Text* LabelOf(GameObject* widget);

}  // namespace engine::UI
