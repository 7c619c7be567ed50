#include "ui/WidthOfImage.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

TORV_COMPONENT(WidthOfImage);

void WidthOfImage::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ImageName", m_ImageName);
}

void WidthOfImage::OnFirstFrame() {
  if (engine::SceneObject* parent = Object().Parent()) {
    if (engine::SceneObject* image = parent->Find(m_ImageName))
      m_Image = image->GetComponent<engine::UIImage>();
  }
  if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
    m_StretchWidth = rect->SizeDelta().x;
    m_Known = true;
  }
}

void WidthOfImage::OnLateFrame() {
  auto* rect = Object().GetComponent<engine::RectTransform>();
  if (!rect || !m_Known || !m_Image) return;
  engine::RectTransform* parent = rect->ParentRect();
  if (!parent) return;
  // The width the stretch alone gives, then at most what the picture draws.
  const float parentWidth = parent->Size().x;
  const float stretched = parentWidth + m_StretchWidth;
  const float width = std::min(stretched, m_Image->DrawnSize().x);
  const float delta = width - parentWidth;
  if (rect->SizeDelta().x != delta) rect->SetSizeDelta({delta, rect->SizeDelta().y});
}
