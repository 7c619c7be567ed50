#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// A left/right selector: one entry of a list at a time, stepped through with wrap-around. Entries are text
// keys shown in the current language unless UseTextKey is cleared.
class SelectPanel : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  // Takes the list and selects its first entry.
  void RefreshContent(std::vector<std::string> content);
  int CurIdx() const { return m_iCurIdx; }
  // Stores the position as given and refreshes; a position outside the list leaves the label as it was.
  void SetCurIdx(int index);
  // The entry at the current position; empty outside the list.
  std::string CurSelectedContent() const;
  void onClickLeft();
  void onClickRight();

  engine::Ref<engine::Button> BtnLeft;
  engine::Ref<engine::Button> BtnRight;
  engine::Ref<engine::Label> TextContent;
  std::vector<std::string> StrContent;
  bool UseTextKey = true;

 private:
  void Refresh();

  int m_iCurIdx = 0;
};
