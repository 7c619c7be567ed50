#include "platform/standins/StandInOverlay.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/Color.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"

namespace platform {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vec2;

// Canvas units of the panel: a plain card in the platform's greys, not the game's cream and navy.
constexpr float kWidth = 640, kHeader = 64, kNote = 56, kRow = 48, kFooter = 80, kSide = 24;
constexpr int kRowsShown = 7;  // more scroll
constexpr float kTitleSize = 26, kRowSize = 20, kNoteSize = 17, kButtonSize = 22;
constexpr Color kShade = Color(0.02f, 0.03f, 0.06f, 0.85f);
constexpr Color kCard = Color::Hex(0xFAFAFA), kBar = Color::Hex(0x37474F), kInk = Color::Hex(0x263238),
                kQuiet = Color::Hex(0x607D8B), kStripe = Color::Hex(0xECEFF1), kDone = Color::Hex(0x2E7D32),
                kButton = Color::Hex(0x455A64);

engine::RectTransform& Place(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                             Vec2 at) {
  engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) rect = &object.AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return *rect;
}

engine::UIImage& Fill(SceneObject& object, Color color, bool takesPointer) {
  auto& image = object.AddComponent<engine::UIImage>();
  image.SetColor(color);
  image.SetRaycastTarget(takesPointer);
  return image;
}

// A label filling its parent, less `inset` units on the left and right.
engine::Label& Words(engine::Scene& scene, SceneObject& parent, const char* name, const std::string& text,
                     float size, Color color, TextAnchor alignment, float inset = 0) {
  SceneObject& object = scene.Create(name, &parent);
  Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * inset, 0}, {0, 0});
  auto& label = object.AddComponent<engine::Label>();
  label.SetRichText(false);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetShrinkToFit(true, 14);
  label.SetText(text);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

StandInOverlay::~StandInOverlay() {
  Unbuild();
}

engine::SceneObject* StandInOverlay::Root() const {
  SceneObject* root = m_Root.Get();
  return root && !root->IsDestroying() ? root : nullptr;
}

void StandInOverlay::Show(OverlayPage page, std::function<void()> onClosed) {
  Unbuild();
  m_Page = std::move(page);
  m_OnClosed = std::move(onClosed);
  m_Showing = true;
  Build();
}

void StandInOverlay::Hide() {
  m_Showing = false;
  m_OnClosed = nullptr;
  Unbuild();
}

void StandInOverlay::Close() {
  if (!m_Showing) return;
  std::function<void()> onClosed = std::move(m_OnClosed);
  Hide();
  if (onClosed) onClosed();
}

void StandInOverlay::Update() {
  if (!m_Showing) return;
  if (engine::Input::BackPressed()) {
    engine::Input::ConsumeKeyDown(engine::Key::eEscape);
    Close();
    return;
  }
  if (!Root()) Build();
}

void StandInOverlay::Unbuild() {
  if (SceneObject* root = Root()) engine::Destroy(*root);
  m_Root = nullptr;
}

void StandInOverlay::Build() {
  if (!engine::Scene::HasCurrent()) return;
  engine::Scene& scene = engine::Scene::Current();

  SceneObject& root = scene.Create(kRootName);
  root.SetPersistent();
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>().SetSortOrder(kSortOrder);
  m_Root = &root;

  // The shade takes every press that misses the panel, so nothing beneath is reached.
  SceneObject& shade = scene.Create("Shade", &root);
  Place(shade, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Fill(shade, kShade, true);

  const int rows = static_cast<int>(m_Page.rows.size());
  const float listHeight = kRow * float(std::clamp(rows, 1, kRowsShown));
  const float height = kHeader + kNote + listHeight + kFooter;
  SceneObject& panel = scene.Create("Panel", &root);
  Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kWidth, height}, {0, 0});
  Fill(panel, kCard, true);

  SceneObject& header = scene.Create("Header", &panel);
  Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, kHeader}, {0, 0});
  Fill(header, kBar, false);
  Words(scene, header, "Title", m_Page.title, kTitleSize, Color::White(), TextAnchor::eMiddleLeft, kSide);

  SceneObject& note = scene.Create("Note", &panel);
  Place(note, {0, 1}, {1, 1}, {0.5f, 1}, {0, kNote}, {0, -kHeader});
  Words(scene, note, "Text", m_Page.note, kNoteSize, kQuiet, TextAnchor::eMiddleLeft, kSide).SetWrap(true);

  SceneObject& list = scene.Create("List", &panel);
  Place(list, {0, 1}, {1, 1}, {0.5f, 1}, {0, listHeight}, {0, -kHeader - kNote});
  if (rows == 0) {
    Words(scene, list, "Empty", m_Page.empty, kRowSize, kQuiet, TextAnchor::eMiddleCenter, kSide);
  } else {
    Fill(list, kCard, true);
    list.AddComponent<engine::Mask>();
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    SceneObject& content = scene.Create("Content", &list);
    auto& contentRect = Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& column = content.AddComponent<engine::ColumnLayout>();
    column.SetFitContent(true);
    scroll.SetContent(&contentRect);
    for (int i = 0; i < rows; ++i) {
      const OverlayPage::Row& row = m_Page.rows[size_t(i)];
      SceneObject& line = scene.Create("Row " + std::to_string(i + 1), &content);
      Place(line, {0, 1}, {1, 1}, {0.5f, 1}, {0, kRow}, {0, 0});
      line.AddComponent<engine::LayoutElement>().SetMinSize({kWidth, kRow});
      Fill(line, i % 2 == 0 ? kStripe : kCard, true);
      Words(scene, line, "Name", row.name, kRowSize, kInk, TextAnchor::eMiddleLeft, kSide);
      Words(scene, line, "State", row.state, kRowSize, row.done ? kDone : kQuiet, TextAnchor::eMiddleRight,
            kSide);
    }
  }

  SceneObject& close = scene.Create("Close", &panel);
  Place(close, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {176, 52}, {0, 14});
  engine::UIImage& face = Fill(close, kButton, true);
  auto& button = close.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  button.OnClick.Add(this, [this] { Close(); });
  Words(scene, close, "Label", "Close", kButtonSize, Color::White(), TextAnchor::eMiddleCenter);
}

}  // namespace platform
