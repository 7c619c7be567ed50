#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIImage;
}

// Keeps a stretched part no wider than a picture beside it draws: a title plate over art that keeps its shape
// spans the art, not the room the art stands in. The part's own stretch stays its widest. The picture is the
// sibling named `m_ImageName`.
class WidthOfImage : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  std::string m_ImageName;

 private:
  engine::Ref<engine::UIImage> m_Image;
  float m_StretchWidth = 0;  // the part's own size delta across, as its layout gave it
  bool m_Known = false;
};
