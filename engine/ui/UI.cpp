/*
 * Builds widgets from code: a Layout describes the placement, NewWidget creates the object and
 * applies it, and the Create functions add the components and child objects that make up the
 * widget. NewWidget returns null when there is neither a parent nor a current world, and the
 * functions built on it pass that null on. Toggle and slider get their graphic parts assigned
 * before their state is set, so the first state already reaches the visuals.
 */
#include "engine/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::UI {

void Layout::ApplyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = anchoredPosition;
    rt.sizeDelta = sizeDelta;
}

Layout Stretch(float left, float bottom, float right, float top) {
    // Right and top are insets, hence the minus signs. Stretch(10, 0, 20, 0) gives sizeDelta.x -30
    // and position.x -5, so in a parent 200 wide the rect runs from 10 to 180.
    return Span({0, 0}, {1, 1}, {left, bottom}, {-right, -top});
}

Layout At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    Layout l;
    // Equal anchors leave no distance between them, so sizeDelta is the whole size whatever the
    // parent measures.
    l.anchorMin = l.anchorMax = anchor;
    l.pivot = pivot;
    l.anchoredPosition = position;
    l.sizeDelta = size;
    return l;
}

Layout Span(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    Layout l;
    l.anchorMin = anchorMin;
    l.anchorMax = anchorMax;
    // With the pivot at the centre: size is the offsets' spread, position their midpoint.
    l.sizeDelta = offsetMax - offsetMin;
    l.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
    return l;
}

namespace {

GameObject* NewWidget(GameObject* parent, const std::string& name, const Layout& layout) {
    // The parent's own world comes first, so a child is created in the same world as its parent
    // even when another one is current.
    World* world = parent ? &parent->world() : World::CurrentOrNull();
    LT_FAIL_NULL_V_MSG(world, nullptr, "UI widget '" + name + "' built with no parent and no current world");
    if (!parent) Log::Warning("UI widget '" + name + "' built without a parent; it is placed at the root");
    GameObject* go = world->CreateGameObject(name, parent ? &parent->transform() : nullptr);
    layout.ApplyTo(RectTransform::Ensure(*go));
    return go;
}

Image* AddImage(GameObject& go, const std::string& sprite, Color color) {
    auto* img = go.AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

}  // namespace

GameObject* CreateCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject* go = world.CreateGameObject(name);
    RectTransform::Ensure(*go);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

GameObject* CreateObject(GameObject* parent, const std::string& name, const Layout& layout) {
    return NewWidget(parent, name, layout);
}

GameObject* CreatePanel(GameObject* parent, const std::string& name, const Layout& layout, Color color,
                        const std::string& sprite) {
    GameObject* go = NewWidget(parent, name, layout);
    if (go) AddImage(*go, sprite, color);
    return go;
}

GameObject* CreateImage(GameObject* parent, const std::string& name, const Layout& layout,
                        const std::string& sprite, Color color) {
    GameObject* go = NewWidget(parent, name, layout);
    if (go) AddImage(*go, sprite, color);
    return go;
}

GameObject* CreateText(GameObject* parent, const std::string& name, const std::string& text,
                       const Layout& layout, int fontSize, Text::Alignment alignment, Color color) {
    GameObject* go = NewWidget(parent, name, layout);
    if (!go) return nullptr;
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    // Caps best fit at the requested size if it is turned on later; the default cap of 40 would
    // shrink a larger label and let a smaller one grow.
    t->maxSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    // A label is not a pointer target, so it does not get in the way of the widget it sits on.
    t->raycastTarget = false;
    return go;
}

GameObject* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                         const Layout& layout, const std::string& sprite) {
    GameObject* go = NewWidget(parent, name, layout);
    if (!go) return nullptr;
    Image* img = AddImage(*go, sprite, Color::White());
    go->AddComponent<Button>()->targetGraphic = img;
    CreateText(go, "Text", label, Stretch(), 40, Text::Alignment::MiddleCenter, Color::Black());
    return go;
}

GameObject* CreateToggle(GameObject* parent, const std::string& name, const std::string& label,
                         const Layout& layout, bool isOn, ToggleGroup* group) {
    GameObject* go = NewWidget(parent, name, layout);
    if (!go) return nullptr;
    Image* background = AddImage(*go, "", Color::White());
    auto* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    // A square check box on the left, the label in the rest.
    const float h = go->GetComponent<RectTransform>()->rect().height;
    // For a height of 60 the mark is 44 square, from 8 to 52 across, and the label starts at 60.
    // The height is resolved once here, so neither follows a later resize.
    GameObject* check =
        CreateImage(go, "Checkmark", At({0, 0.5f}, {8, 0}, {h - 16, h - 16}, {0, 0.5f}), "", Color::Black());
    Image* mark = check->GetComponent<Image>();
    mark->raycastTarget = false;
    toggle->graphic = mark;
    CreateText(go, "Label", label, Stretch(h, 0, 0, 0), 40, Text::Alignment::MiddleLeft, Color::Black());
    // Set before joining the group, so SetGroup sees the wanted state and can switch this toggle
    // off when another member is already on.
    toggle->SetIsOnWithoutNotify(isOn);
    // The call above returns early when isOn is false, as a new toggle is off already, so the mark
    // has to be disabled here.
    mark->SetEnabled(toggle->isOn());
    toggle->SetGroup(group);
    return go;
}

GameObject* CreateSlider(GameObject* parent, const std::string& name, const Layout& layout, float minValue,
                         float maxValue, float value, bool wholeNumbers) {
    GameObject* go = NewWidget(parent, name, layout);
    if (!go) return nullptr;
    auto* slider = go->AddComponent<Slider>();
    CreateImage(go, "Background", Stretch(), "", Color(0.25f, 0.25f, 0.25f, 1));
    GameObject* fill = CreateImage(go, "Fill", Stretch(), "", Color::White());
    // The handle is 40 wide and as tall as the slider. Its offsets stay put when UpdateVisuals
    // moves both x anchors to the value, so on a horizontal slider it stays centred there.
    GameObject* handle =
        CreateImage(go, "Handle", Span({0, 0}, {0, 1}, {-20, 0}, {20, 0}), "", Color::White());
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->targetGraphic = handle->GetComponent<Image>();
    // The range and rounding go first because a value is clamped on entry: 50 set under the
    // default 0..1 would be stored as 1.
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
    slider->SetWholeNumbers(wholeNumbers);
    slider->SetValueWithoutNotify(value);
    slider->UpdateVisuals();
    return go;
}

Text* LabelOf(GameObject* widget) {
    // Accepts null, so the result of a failed Create call can be passed straight in.
    return widget ? widget->GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace engine::UI
