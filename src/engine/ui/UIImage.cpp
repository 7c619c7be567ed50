/*
 * Turns an image's sprite, texture or plain colour into textured quads for a canvas. Populate asks
 * Source which texture and uv rectangle to draw from, then hands them to the simple, sliced or
 * filled path, all of which append to the caller's list. The setters only store values and mark
 * the layout or the vertices dirty. Populate also records the source texture's version, which
 * SourceChanged later compares to tell whether the quads are out of date.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/SpriteLibrary.h"
#include "engine/graphics/Texture.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"

namespace engine {
namespace {

// The white corner of every atlas page: a plain rectangle samples it.
Vec4 WhiteRect() {
  // Starts one texel in from the page's corner and spans two, so a plain quad samples clear of the
  // page's outer edge.
  float texel = 1.0f / UIAtlas::kPageSize;
  return {texel, texel, 2 * texel, 2 * texel};
}

// Maps a point given as shares of `rect` to atlas coordinates: with x 0.5 and width 0.25, a `u` of
// 0.5 gives 0.625.
glm::vec2 Lerp(Vec4 rect, float u, float v) {
  return {rect.x + rect.z * u, rect.y + rect.w * v};
}

}  // namespace

void UIImage::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Add("m_Sprite", m_Sprite)
      .Add("m_Type", m_Type)
      .Add("m_FillMethod", m_FillMethod)
      .Add("m_FillAmount", m_FillAmount);
  fields.Add("m_FillReversed", m_FillReversed).Add("m_PreserveAspect", m_PreserveAspect);
  fields.Add("m_SlicedFill", m_SlicedFill);
}

// An image shows a sprite or a texture, not both, so setting one drops the other. The layout is
// marked as well as the vertices because PreferredSize depends on the source.
void UIImage::SetSprite(std::shared_ptr<Sprite> sprite) {
  m_Sprite = std::move(sprite);
  m_Texture.reset();
  MarkLayoutDirty();
  SetVerticesDirty();
}

// The mirror of SetSprite. A null texture leaves neither source, and the image becomes a plain
// rectangle.
void UIImage::SetTexture(std::shared_ptr<Texture> texture, Vec4 uvRect) {
  m_Texture = std::move(texture);
  m_TextureRect = uvRect;
  m_Sprite.reset();
  MarkLayoutDirty();
  SetVerticesDirty();
}

// Clamping comes before the comparison in Change, so setting 1.5 on an image already at 1 rebuilds
// nothing. The layout is not marked, since PreferredSize ignores the fill.
void UIImage::SetFillAmount(float amount) {
  Change(m_FillAmount, std::clamp(amount, 0.0f, 1.0f));
}

namespace {
// The texture whose pixels an image shows, when they are packed into the atlas (and so may be packed anew).
const Texture* PackedSource(const std::shared_ptr<Sprite>& sprite, const std::shared_ptr<Texture>& texture) {
  // A sprite takes precedence even when its own texture is null; the result is then null, with no
  // fallback to `texture`.
  const Texture* from = sprite ? sprite->texture.get() : texture.get();
  return from && !from->IsRenderTarget() ? from : nullptr;
}
}  // namespace

// Compares against the version stored by the last Populate. Plain rectangles and render targets
// have no packed source and so report no change here.
bool UIImage::SourceChanged() const {
  const Texture* from = PackedSource(m_Sprite, m_Texture);
  return from && from->Version() != m_SourceVersion;
}

// Finds the texture to bind and the part of it to sample. A sprite's or texture's rectangle is
// relative to its own texture, so it must be mapped into the atlas place when there is one.
bool UIImage::Source(std::shared_ptr<Texture>& texture, Vec4& uvRect) const {
  std::shared_ptr<Texture> from = m_Sprite ? m_Sprite->texture : m_Texture;
  Vec4 rect = m_Sprite ? m_Sprite->UVRect() : m_TextureRect;
  if (!from) {
    texture = nullptr;  // the canvas maps a plain quad onto the atlas's white corner
    uvRect = WhiteRect();
    return true;
  }
  if (std::optional<AtlasPlace> place = UIAtlas::Place(from)) {
    texture = place->page;
    // Nests one 0..1 rectangle in another. A place of {0.5, 0, 0.25, 0.25} and a source rectangle
    // of {0.5, 0, 0.5, 1} give {0.625, 0, 0.125, 0.25}.
    uvRect = {place->uvRect.x + rect.x * place->uvRect.z, place->uvRect.y + rect.y * place->uvRect.w,
              rect.z * place->uvRect.z, rect.w * place->uvRect.w};
  } else {
    texture = from;
    uvRect = rect;
  }
  return true;
}

// A sliced image without a sprite has no border to cut by and falls through to the simple quad.
// The aspect is kept only on that simple path, as the other two return before it is looked at.
void UIImage::Populate(std::vector<UIQuad>& out, float pixelsPerUnit) {
  if (const Texture* from = PackedSource(m_Sprite, m_Texture)) m_SourceVersion = from->Version();
  std::shared_ptr<Texture> texture;
  Vec4 uvRect;
  Source(texture, uvRect);
  if (m_Type == ImageType::eSliced && m_Sprite)
    return PopulateSliced(out, Rect().GetRect(), texture, uvRect, pixelsPerUnit);
  if (m_Type == ImageType::eFilled) return PopulateFilled(out, texture, uvRect, pixelsPerUnit);
  RectTransform::Rect rect = Rect().GetRect();
  Vec2 min = rect.Min(), max = rect.Max();
  if (m_PreserveAspect) {
    const Vec2 fitted = DrawnSize();
    min = rect.Center() - fitted / 2;
    max = rect.Center() + fitted / 2;
  }
  AddRectQuad(out, min, max, uvRect, texture);
}

// Fits the sprite's shape inside the rectangle. The checks for zero sizes also guard the two
// divisions below; an image without a sprite takes the whole rectangle.
Vec2 UIImage::DrawnSize() const {
  const Vec2 size = Rect().GetRect().Size();
  if (!m_PreserveAspect || !m_Sprite || m_Sprite->rect.z <= 0 || m_Sprite->rect.w <= 0 || size.y <= 0)
    return size;
  const float aspect = m_Sprite->rect.z / m_Sprite->rect.w;
  // A square sprite in a 200 by 100 rectangle: 2 is above 1, so the height limits it and the
  // result is 100 by 100.
  return size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
}

void UIImage::PopulateSliced(std::vector<UIQuad>& out, RectTransform::Rect rect,
                             const std::shared_ptr<Texture>& texture, Vec4 uvRect,
                             float pixelsPerUnit) const {
  Vec4 border = m_Sprite->border;  // left, bottom, right, top in sprite pixels
  Vec2 spriteSize{m_Sprite->rect.z, m_Sprite->rect.w};
  // Borders are as many units as the sprite says (art made for the canvas), or else sprite pixels drawn at
  // one pixel each on screen; either way shrunk together when the rectangle is smaller.
  float toUnits = m_Sprite->unitPixels > 0 ? 1.0f / m_Sprite->unitPixels
                  : pixelsPerUnit > 0      ? 1.0f / pixelsPerUnit
                                           : 1.0f;
  // Two borders of 30 in a width of 40 are scaled by 40/60 to 20 each, so opposite borders meet in
  // place of overlapping.
  float left = border.x * toUnits, bottom = border.y * toUnits, right = border.z * toUnits,
        top = border.w * toUnits;
  if (left + right > rect.width && left + right > 0) {
    float k = rect.width / (left + right);
    left *= k, right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    float k = rect.height / (bottom + top);
    bottom *= k, top *= k;
  }
  float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  // The cuts in the picture use the unshrunk border: 16 of 64 pixels on both sides gives 0, 0.25,
  // 0.75, 1. Shrunken corners therefore still show their whole artwork, only smaller.
  float us[4] = {0, spriteSize.x > 0 ? border.x / spriteSize.x : 0,
                 spriteSize.x > 0 ? 1 - border.z / spriteSize.x : 1, 1};
  float vs[4] = {0, spriteSize.y > 0 ? border.y / spriteSize.y : 0,
                 spriteSize.y > 0 ? 1 - border.w / spriteSize.y : 1, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Leaves out cells with no area: those of a zero border, or a middle squeezed away by the
      // shrinking above.
      if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      Vec4 part{uvRect.x + uvRect.z * us[column], uvRect.y + uvRect.w * vs[row],
                uvRect.z * (us[column + 1] - us[column]), uvRect.w * (vs[row + 1] - vs[row])};
      AddRectQuad(out, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, part, texture);
    }
  }
}

void UIImage::PopulateFilled(std::vector<UIQuad>& out, const std::shared_ptr<Texture>& texture, Vec4 uvRect,
                             float pixelsPerUnit) const {
  // An empty fill adds no quads at all, which also keeps the radial path from building zero-width
  // triangles.
  if (m_FillAmount <= 0) return;
  RectTransform::Rect rect = Rect().GetRect();
  if (m_FillMethod != FillMethod::eRadial360) {
    bool horizontal = m_FillMethod == FillMethod::eHorizontal;
    // The filled span as shares of the rectangle: an amount of 0.25 covers 0 to 0.25, or 0.75 to 1
    // when reversed.
    float from = m_FillReversed ? 1 - m_FillAmount : 0;
    float to = m_FillReversed ? 1 : m_FillAmount;
    // Here the rectangle is shortened and the whole sprite sliced into it, whereas the path below
    // crops the picture. PopulateSliced reads the sprite, so one is required.
    if (m_SlicedFill && m_Sprite) {
      RectTransform::Rect part = rect;
      if (horizontal) {
        part.x = rect.x + rect.width * from, part.width = rect.width * (to - from);
      } else {
        part.y = rect.y + rect.height * from, part.height = rect.height * (to - from);
      }
      return PopulateSliced(out, part, texture, uvRect, pixelsPerUnit);
    }
    // Position and uv are cut by the same shares, so the picture is uncovered and not squeezed: a
    // quarter fill of a 200 wide bar draws 50 units showing the picture's left quarter.
    Vec2 min = rect.Min(), max = rect.Max();
    Vec4 part = uvRect;
    if (horizontal) {
      min.x = rect.x + rect.width * from, max.x = rect.x + rect.width * to;
      part.x = uvRect.x + uvRect.z * from, part.z = uvRect.z * (to - from);
    } else {
      min.y = rect.y + rect.height * from, max.y = rect.y + rect.height * to;
      part.y = uvRect.y + uvRect.w * from, part.w = uvRect.w * (to - from);
    }
    AddRectQuad(out, min, max, part, texture);
    return;
  }
  // Radial: clockwise from the top (anticlockwise when reversed), as triangles from the centre in
  // steps of an eighth, each a quad with two corners at the centre's side.
  constexpr int kSteps = 32;
  constexpr float kTwoPi = 6.28318531f;
  Vec2 center = rect.Center();
  // Gives the point on the unit square's edge at a share of a full turn. Sine for x and cosine for
  // y put share 0 at the top; dividing by the larger of the two pushes the point out to the edge.
  // Share 0.125 is 45 degrees and lands on the corner (1, 1).
  auto pointAt = [&](float share) {
    float angle = share * kTwoPi * (m_FillReversed ? -1.0f : 1.0f);
    float dx = std::sin(angle), dy = std::cos(angle);
    float scale = 1 / std::max(std::fabs(dx), std::fabs(dy));  // onto the square's edge
    return Vec2{0.5f + dx * scale * 0.5f, 0.5f + dy * scale * 0.5f};
  };
  // The step count grows with the fill: 0.5 takes 16 triangles, and 0.1 takes 4, each spanning
  // 0.025 of a turn.
  int steps = std::max(1, static_cast<int>(std::ceil(m_FillAmount * kSteps)));
  for (int i = 0; i < steps; ++i) {
    float a = m_FillAmount * i / steps, b = m_FillAmount * (i + 1) / steps;
    Vec2 pa = pointAt(a), pb = pointAt(b);
    UIQuad quad;
    auto place = [&](Vec2 p) { return Vec2{rect.x + rect.width * p.x, rect.y + rect.height * p.y}; };
    quad.corners = {center, place(pa), place(pb), center};
    // The uvs come from the same unit-square points as the corners, so the picture stays still
    // while the fill sweeps over it.
    quad.uv = {Lerp(uvRect, 0.5f, 0.5f), Lerp(uvRect, pa.x, pa.y), Lerp(uvRect, pb.x, pb.y),
               Lerp(uvRect, 0.5f, 0.5f)};
    quad.texture = texture;
    out.push_back(std::move(quad));
  }
}

// A sprite 100 pixels wide with `unitPixels` 2 prefers 50 units; without that scale its pixel size
// is used. A plain rectangle has no preference.
std::optional<Vec2> UIImage::PreferredSize() const {
  if (m_Sprite && m_Sprite->unitPixels > 0)
    return Vec2{m_Sprite->rect.z / m_Sprite->unitPixels, m_Sprite->rect.w / m_Sprite->unitPixels};
  if (m_Sprite) return Vec2{m_Sprite->rect.z, m_Sprite->rect.w};
  if (m_Texture) return Vec2{m_Texture->Width() * m_TextureRect.z, m_Texture->Height() * m_TextureRect.w};
  return std::nullopt;
}

// Leaves the rectangle as it is when there is no sprite or texture to take a size from.
void UIImage::SetNativeSize() {
  if (std::optional<Vec2> size = PreferredSize()) Rect().SetSize(*size);
}

TORV_ENGINE_COMPONENT(UIImage);

}  // namespace engine
