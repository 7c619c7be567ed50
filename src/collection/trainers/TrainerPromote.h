#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collection/model/TrainerInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "ui/lists/ScrollviewContent.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
namespace TorvProtocol {
struct TrainerCardInfo;
}
class CanvasGroupRevealer;
class ConsumableReqsController;

// A trainer card as a cell of a trainer list; it adds nothing to the list cell.
class ScrollviewContentItem_Trainer : public ScrollviewContentItem<TrainerInfo> {};

// The grid a trainer list is made of, its cells from the packaged trainer cell.
class ScrollviewContent_TrainerGrid : public ScrollviewContent_Grid<TrainerInfo> {
 public:
  static constexpr const char* kCellTemplate = "ScrollviewContentItem_Trainer";
  void Describe(engine::Fields& fields) override;
  void Init() override;

  engine::Ref<engine::Component> m_TrainerGridController;
};

// The scene parts of trainer lists and of the trainer screens; they carry no behaviour.
class TrainerGridController : public engine::Component {};
class TrainerUIManager : public engine::Component {};
// A manager of the trainer sort panel without state; nothing obtains it.
class TrainerSortUIManager : public ManagerBase<TrainerSortUIManager> {
 public:
  void Clear() override {}
};

// The promotion panel: a card before and after its promotion, the promotion's requirements, the command
// 420004 and the items it takes once the server has promoted the card. Nothing in the client fills a
// promotion's target and price yet, so nothing opens it.
class TrainerPromoteController : public engine::Component {
 public:
  static constexpr int32_t kGoldId = 62;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  void SetTrainerInfo(std::shared_ptr<TrainerInfo> trainerInfo);
  std::map<int32_t, int32_t> GetTotalRequirements() const;
  void Request_PromoteTrainer();
  void OnPromoteTrainer(bool success, const std::string& msg);

  engine::Ref<ConsumableReqsController> m_AttrCardReqsController;
  engine::Ref<CanvasGroupRevealer> m_UpgradePreviewUI, m_NetworkSpinner, m_UpgradeResponseUI;
  engine::Ref<engine::Label> m_GoldReqValue;
  engine::Ref<engine::Button> m_ConfirmBtn;
  engine::Ref<engine::Label> m_ResponseTitle, m_ResponseMessage;
  engine::Ref<ScrollviewContentItem_Trainer> m_Before, m_After;
  std::shared_ptr<TrainerInfo> m_RegisteredTrainerInfo;
  std::map<int32_t, int32_t> m_UpgradeReqs;

 private:
  std::shared_ptr<TrainerInfo> m_AfterInfo;
};

// The holder of the promotion panel.
class TrainerPromoteUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Ref<CanvasGroupRevealer> m_UpgradePanel;
  engine::Ref<TrainerPromoteController> m_UpgradeController;
};
