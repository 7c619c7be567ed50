#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shop/crates/ShopResultListData.h"

namespace engine {
class Label;
class SceneObject;
struct PointerEventData;
}  // namespace engine
class UI_Event;

// The overlay of a crate opening: the skip-all button while the results play, then either the single result
// or the list of them, each cell opening its details, with OK and, while the crate can be opened again, the
// do-again button. It lives inside the shop screen and hands its buttons to it.
class DrawResultUICtrl : public engine::Component {
 public:
  // 0 while the results play, 1 for a single result, 2 for the list.
  enum eMode : int32_t { kPlaying = 0, kOne = 1, kList = 2 };

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void SetMode(int32_t mode, const std::vector<ShopResultListData>& rows);
  void SetDetail(const ShopResultListData& row);

  void OnClickSkip();
  void OnClickConfirm();
  void OnClickDoAgain();
  void OnClickOneResult(engine::PointerEventData& data, UI_Event& hub);
  void OnClickDetailBG();

  engine::Ref<engine::SceneObject> Skip;
  engine::Ref<engine::SceneObject> BackgrondUI;
  engine::Ref<engine::SceneObject> TenResultsListPage;
  std::vector<engine::Ref<engine::SceneObject>> TenResults;
  engine::Ref<engine::SceneObject> OneResult;
  engine::Ref<engine::SceneObject> DetailPage;
  engine::Ref<engine::SceneObject> DetailCard;
  engine::Ref<engine::Label> TxtDetailDesc;
  engine::Ref<engine::SceneObject> BtnDoAgain;
  engine::Ref<engine::SceneObject> DiamondFrame;
  engine::Ref<engine::SceneObject> TutorArrow;
  std::vector<ShopResultListData> m_TenResultDatas;
};
