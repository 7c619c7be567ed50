#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"
#include "ui/lists/ScrollviewContent.h"

namespace engine {
class Button;
class Label;
struct Sprite;
class UIImage;
}  // namespace engine

// Buying the next piece of land: what it costs in gold and the population it asks for, each beside what the
// player has now (red while short). Confirming pays the gold at once and sends the unlock; the server's
// totals in the reply have the last word.
class ScreenHandler_UnlockRegionUI : public ScreenHandlerUI5 {
 public:
  static constexpr int32_t kGoldId = 62;
  // What MeetRequirement answers.
  static constexpr int kMet = 0;
  static constexpr int kGoldShort = 1;
  static constexpr int kPopulationShort = 2;

  void Describe(engine::Fields& fields) override;

  // Fills the screen for a region with the requirement at `unlockIndex` (regions open so far, less one).
  void InitInfo(int regionIdx, int unlockIndex);
  int MeetRequirement() const;
  void ClickConfirmButton();
  void ClickCloseButton();

  // The gold a requirement row's item list asks for: the amount of id 62, 0 when it has none or is no list.
  static int32_t GoldOf(const std::string& items);

  engine::Ref<engine::Button> BtnClose;
  engine::Ref<engine::Label> TxtGoldRequired;
  engine::Ref<engine::Label> TxtGoldCur;
  engine::Ref<engine::Label> TxtPopRequired;
  engine::Ref<engine::Label> TxtPopCur;
  engine::Ref<engine::Button> BtnConfirm;
  engine::Ref<engine::Button> BtnCancel;
  int m_RegionIdx = 0;
  int m_ReqGold = 0;
  int m_ReqPop = 0;

 private:
  bool m_HasRequirement = false;
};

// An entry of the unlock list: a building sprite and a line of words.
class UnlockItem : public RenderableData<UnlockItem> {
 public:
  UnlockItem(const std::string& iconName, std::string text);
  const std::shared_ptr<engine::Sprite>& Icon() const { return m_Icon; }
  const std::string& Text() const { return m_Text; }

 private:
  std::shared_ptr<engine::Sprite> m_Icon;
  std::string m_Text;
};

// A cell of the unlock list.
class ScrollviewContentItem_Unlock : public ScrollviewContentItem<UnlockItem> {
 public:
  void Describe(engine::Fields& fields) override;
  void UpdateItemUI(UnlockItem& item) override;
  void ClearItemUI() override;

  engine::Ref<engine::UIImage> Icon;
  engine::Ref<engine::Label> Info;
};

// The unlock list, whose cells come from the template "ScrollViewContentItem_Unlock".
class ScrollviewContent_UnlockGrid : public ScrollviewContent_Grid<UnlockItem> {
 public:
  static constexpr const char* kCellTemplate = "ScrollViewContentItem_Unlock";
  void Init() override;
};
