/*
 * Steps through a list of strings with two buttons and shows the current entry in a label; the
 * methods that replace the list or move the index end in Refresh, the one place here that writes
 * the label.
 */
#include "social/alliance/SelectPanel.h"

#include "datatables/texts/TextManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

TORV_COMPONENT(SelectPanel);

void SelectPanel::Describe(engine::Fields& fields) {
  fields.Add("BtnLeft", BtnLeft).Add("BtnRight", BtnRight).Add("TextContent", TextContent);
  fields.Add("StrContent", StrContent).Add("UseTextKey", UseTextKey);
}

void SelectPanel::OnCreate() {
  if (BtnLeft) BtnLeft->OnClick.Add(this, &SelectPanel::onClickLeft);
  if (BtnRight) BtnRight->OnClick.Add(this, &SelectPanel::onClickRight);
  m_iCurIdx = 0;
  Refresh();
}

void SelectPanel::OnDestroy() {
  // Mirrors OnCreate, so the buttons keep no callback to a destroyed panel.
  if (BtnLeft) BtnLeft->OnClick.Remove(this, &SelectPanel::onClickLeft);
  if (BtnRight) BtnRight->OnClick.Remove(this, &SelectPanel::onClickRight);
}

void SelectPanel::RefreshContent(std::vector<std::string> content) {
  StrContent = std::move(content);
  m_iCurIdx = 0;
  Refresh();
}

void SelectPanel::SetCurIdx(int index) {
  // Stored without clamping: with 3 entries, index 5 leaves the old text on the label and makes
  // CurSelectedContent return an empty string.
  m_iCurIdx = index;
  Refresh();
}

std::string SelectPanel::CurSelectedContent() const {
  if (m_iCurIdx < 0 || size_t(m_iCurIdx) >= StrContent.size()) return {};
  return StrContent[size_t(m_iCurIdx)];
}

void SelectPanel::onClickLeft() {
  const int count = int(StrContent.size());
  // A remainder by zero is undefined, so an empty list must leave here.
  if (count == 0) return;
  // In C++ -1 % 3 is -1, so count is added before the second remainder: from entry 0 of 3, (-1 +
  // 3) % 3 gives 2, the last entry.
  m_iCurIdx = ((m_iCurIdx - 1) % count + count) % count;
  Refresh();
}

void SelectPanel::onClickRight() {
  const int count = int(StrContent.size());
  if (count == 0) return;
  m_iCurIdx = ((m_iCurIdx + 1) % count + count) % count;
  Refresh();
}

void SelectPanel::Refresh() {
  if (!TextContent || StrContent.empty() || m_iCurIdx < 0 || size_t(m_iCurIdx) >= StrContent.size()) return;
  const std::string& entry = StrContent[size_t(m_iCurIdx)];
  TextContent->SetText(UseTextKey ? TextManager::GetInstance().GetText(entry) : entry);
}
