/*
 * Builds a small window under a given canvas, entirely in the constructor, and keeps pointers to
 * the parts a test wants to reach. Each widget is made the same way: the scene creates an object,
 * Rect places it, Panel gives it a tinted nine-sliced image, and Text hangs a label under it. Two
 * generated sprites, with radii 12 and 6, are shared by all the panels. Afterwards the only state
 * that changes here is the click count, raised by the button's handler.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"

namespace platform {

// A window of the test scene's canvas: a title bar, rich text, a text field, a scrolling masked grid of tiles
// and a button, in the game's colours.
struct HarbourUi {
  // Both references are kept, not owned, so the scene and the canvas must outlive this struct.
  engine::Scene& scene;
  engine::Canvas& canvas;
  // The pointers below are set in the constructor and refer to objects and components made through
  // the scene; nothing here deletes them.
  engine::SceneObject* window = nullptr;
  engine::Button* ok = nullptr;
  engine::InputField* name = nullptr;
  engine::ScrollRect* list = nullptr;
  engine::Label* text = nullptr;
  // Raised by the OK button alone. The tiles are buttons too, but they have no handler here, so
  // tapping one leaves the count as it is.
  int clicks = 0;

  // A white rounded rectangle for nine-slicing: corners of `radius` pixels.
  static std::shared_ptr<engine::Sprite> Rounded(int radius) {
    using namespace engine;
    // Two corners plus two middle pixels for the slicing to stretch: radius 12 gives a 26 pixel
    // square.
    int size = radius * 2 + 2;
    Image pixels;
    pixels.width = pixels.height = size;
    pixels.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // The nearest point of the inner square becomes the centre to measure from. Along the
        // straight edges that point is level with the pixel, so only the corners curve.
        float cx = std::clamp(x + 0.5f, float(radius), float(size - radius));
        float cy = std::clamp(y + 0.5f, float(radius), float(size - radius));
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // Coverage fades over one pixel at the rim. With radius 12, pixel (0, 0) lies about 16.3
        // from its centre (12, 12), so its alpha is 0; pixel (0, 12) lies 11.5 away and gets 12 -
        // 11.5 + 0.5 = 1.
        float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
        uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * size + x) * 4];
        // The colour stays white even where alpha is 0, so the tint set in Panel decides the
        // colour.
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * 255);
      }
    }
    auto texture = std::make_shared<Texture>("Rounded");
    texture->SetPixels(std::move(pixels));
    auto sprite = Sprite::Whole(texture, "Rounded");
    // The border equals the radius on all four sides, which keeps the curved corners out of the
    // stretched middle.
    sprite->border = {float(radius), float(radius), float(radius), float(radius)};
    return sprite;
  }

  engine::RectTransform& Rect(engine::SceneObject& object, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                              engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 at) {
    // A RectTransform already on the object is reused, so calling this again moves the object and
    // adds no second component.
    auto& rect = object.GetComponent<engine::RectTransform>() ? *object.GetComponent<engine::RectTransform>()
                                                              : object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }

  engine::UIImage& Panel(engine::SceneObject& object, engine::Color color,
                         const std::shared_ptr<engine::Sprite>& sprite) {
    auto& image = object.AddComponent<engine::UIImage>();
    image.SetColor(color);
    // Without a sprite the image keeps its default type and only takes the colour.
    if (sprite) {
      image.SetSprite(sprite);
      image.SetType(engine::ImageType::eSliced);
    }
    return image;
  }

  engine::Label& Text(engine::SceneObject& parent, const char* name, std::string words, float size,
                      engine::Color color) {
    engine::SceneObject& object = scene.Create(name, &parent);
    // The anchors span the whole parent, so a size of -16 means 16 narrower than the parent: 8
    // units free on the left and on the right.
    Rect(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, 0}, {0, 0});
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetText(std::move(words));
    // The label lies over its parent; as no raycast target, it leaves the pointer to the button or
    // field beneath.
    label.SetRaycastTarget(false);
    return label;
  }

  HarbourUi(engine::Scene& s, engine::Canvas& c) : scene(s), canvas(c) {
    using namespace engine;
    const Color cream = Color::Hex(0xFFF6E3), navy = Color::Hex(0x27365B), green = Color::Hex(0x4CB944);
    auto round = Rounded(12);
    auto small = Rounded(6);

    SceneObject& shadow = scene.Create("Window Shadow", &canvas.Object());
    // Same size and anchors as the window, shifted by (4, -10) from it so that an edge shows.
    Rect(shadow, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {440, 520}, {28, -10});
    Panel(shadow, Color(0, 0, 0, 0.25f), round).SetRaycastTarget(false);

    window = &scene.Create("Harbour", &canvas.Object());
    Rect(*window, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {440, 520}, {24, 0});
    Panel(*window, cream, round);
    auto& column = window->AddComponent<ColumnLayout>();
    column.SetPadding({0, 16, 0, 0});
    // The five children are 52 + 96 + 48 + 184 + 48 = 428 high; four gaps of 12 make 476 of the
    // window's 520, before padding.
    column.SetGap(12);

    SceneObject& title = scene.Create("Title", window);
    Rect(title, {0, 1}, {0, 1}, {0.5f, 0.5f}, {440, 52}, {0, 0});
    Panel(title, navy, round);
    Text(title, "Caption", "Harbour", 26, Color::White()).SetOutline(true);

    SceneObject& body = scene.Create("Story", window);
    Rect(body, {0, 1}, {0, 1}, {0.5f, 0.5f}, {440, 96}, {0, 0});
    // The markup mixes bare and quoted colour values, nested sizes, Cyrillic letters and a last
    // colour tag left open, so one label covers several cases of rich text.
    text = &Text(body, "Text",
                 "Ships <b>moor</b> here for <color=#F5A623>12 gold</color> a day. <i>Гавань</i> means "
                 "harbour. <size=26>Welcome</size> <color=\"teal\">aboard",
                 19, navy);
    text->SetAlignment(TextAnchor::eUpperLeft);

    SceneObject& field = scene.Create("Name Field", window);
    Rect(field, {0, 1}, {0, 1}, {0.5f, 0.5f}, {408, 48}, {0, 0});
    field.AddComponent<LayoutElement>().SetMinSize({408, 48});
    Panel(field, Color::White(), small);
    auto& typed = Text(field, "Typed", "", 20, navy);
    typed.SetAlignment(TextAnchor::eMiddleLeft);
    auto& hint = Text(field, "Placeholder", "Your captain's name", 20, Color(0.55f, 0.58f, 0.66f, 1));
    hint.SetAlignment(TextAnchor::eMiddleLeft);
    name = &field.AddComponent<InputField>();
    // Both labels are children of the field and must exist before they are handed to it.
    name->SetTextLabel(&typed);
    name->SetPlaceholder(&hint);
    name->SetCharacterLimit(20);

    SceneObject& view = scene.Create("Berths", window);
    Rect(view, {0, 1}, {0, 1}, {0.5f, 0.5f}, {408, 184}, {0, 0});
    view.AddComponent<LayoutElement>().SetMinSize({408, 184});
    Panel(view, Color::Hex(0xF1E4C8), small);
    view.AddComponent<Mask>();
    list = &view.AddComponent<ScrollRect>();
    list->SetHorizontal(false);
    SceneObject& content = scene.Create("Content", &view);
    // Pinned to the view's top edge and as wide as the view, with no height of its own; the grid
    // is told to fit its content.
    auto& contentRect = Rect(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& grid = content.AddComponent<GridLayout>();
    grid.SetCellSize({88, 64});
    grid.SetSpacing({8, 8});
    grid.SetPadding(12);
    grid.SetFitContent(true);
    list->SetContent(&contentRect);
    const Color tiles[] = {Color::Hex(0x2A9D8F), Color::Hex(0xE9B949), Color::Hex(0xD9653B),
                           Color::Hex(0x4FB8E6)};
    // Four cells take 4 * 88 + 3 * 8 = 376 of the view's 408, so 24 tiles make six rows. Those
    // need 6 * 64 + 5 * 8 = 424 in height against a view of 184, which leaves plenty to scroll.
    for (int i = 0; i < 24; ++i) {
      SceneObject& tile = scene.Create("Berth " + std::to_string(i + 1), &content);
      Rect(tile, {0, 1}, {0, 1}, {0.5f, 0.5f}, {88, 64}, {0, 0});
      Panel(tile, tiles[i % 4], small);
      tile.AddComponent<Button>();
      Text(tile, "Number", std::to_string(i + 1), 22, Color::White()).SetOutline(true);
    }

    SceneObject& button = scene.Create("OK", window);
    Rect(button, {0, 1}, {0, 1}, {0.5f, 0.5f}, {160, 48}, {0, 0});
    auto& element = button.AddComponent<LayoutElement>();
    element.SetMinSize({160, 48});
    Panel(button, green, round);
    ok = &button.AddComponent<Button>();
    // The handler captures this, so the struct must stay at its address for as long as the button
    // can be clicked.
    ok->OnClick.Add(this, [this] { ++clicks; });
    Text(button, "Label", "Set sail", 22, Color::White()).SetOutline(true);
    column.SetChildAlignment(TextAnchor::eUpperCenter);
    // Without stretching, the 408 wide field and the 160 wide button keep their widths in the 440
    // wide column.
    column.SetStretchChildren(false);
  }
};

}  // namespace platform
