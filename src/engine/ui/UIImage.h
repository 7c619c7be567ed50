#pragma once

#include <memory>

#include "base/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct Sprite;
struct AtlasPlace;

TORV_ENUM(ImageType, uint8_t, eSimple, eSliced, eFilled);
TORV_ENUM(FillMethod, uint8_t, eHorizontal, eVertical, eRadial360);

// A picture on a canvas: a sprite (stretched, nine-sliced by its border, or filled part-way for bars and
// timers), a whole texture (a camera's render texture, say), or a plain rectangle of its colour.
class UIImage : public Graphic {
 public:
  void Describe(Fields& fields) override;

  const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Shows a texture as it is (its rectangle `uvRect`, 0..1), in place of a sprite.
  void SetTexture(std::shared_ptr<Texture> texture, Vec4 uvRect = {0, 0, 1, 1});
  const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }

  ImageType Type() const { return m_Type; }
  void SetType(ImageType type) { Change(m_Type, type); }
  FillMethod GetFillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod method) { Change(m_FillMethod, method); }
  // 0..1; filled images show this share.
  float FillAmount() const { return m_FillAmount; }
  void SetFillAmount(float amount);
  // Filled from the right (or the top, or anticlockwise) in place of the left.
  void SetFillOrigin(bool reversed) { Change(m_FillReversed, reversed); }
  // Filled images nine-slice their sprite into the filled share, so a rounded bar keeps its round ends.
  bool SlicedFill() const { return m_SlicedFill; }
  void SetSlicedFill(bool on) { Change(m_SlicedFill, on); }
  bool PreserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool on) { Change(m_PreserveAspect, on); }
  // The size the picture takes in its rectangle: the whole rectangle, or with the aspect kept, the sprite's
  // shape fitted inside it.
  Vec2 DrawnSize() const;

  void Populate(std::vector<UIQuad>& out, float pixelsPerUnit) override;
  std::optional<Vec2> PreferredSize() const override;
  // Sets the rectangle to the sprite's size in pixels.
  void SetNativeSize();

 protected:
  bool SourceChanged() const override;

 private:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
  }
  // Where the picture's pixels are drawn from: an atlas place, or the texture itself.
  bool Source(std::shared_ptr<Texture>& texture, Vec4& uvRect) const;
  void PopulateSliced(std::vector<UIQuad>& out, RectTransform::Rect rect,
                      const std::shared_ptr<Texture>& texture, Vec4 uvRect, float pixelsPerUnit) const;
  void PopulateFilled(std::vector<UIQuad>& out, const std::shared_ptr<Texture>& texture, Vec4 uvRect,
                      float pixelsPerUnit) const;

  std::shared_ptr<Sprite> m_Sprite;
  std::shared_ptr<Texture> m_Texture;
  Vec4 m_TextureRect{0, 0, 1, 1};
  ImageType m_Type = ImageType::eSimple;
  FillMethod m_FillMethod = FillMethod::eHorizontal;
  float m_FillAmount = 1;
  bool m_FillReversed = false;
  bool m_PreserveAspect = false;
  bool m_SlicedFill = false;
  uint64_t m_SourceVersion = 0;  // the drawn texture's version when the quads were made
};

}  // namespace engine
