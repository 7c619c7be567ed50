#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "city/economy/CityObjData.h"
#include "city/roads/Point.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace ConfigLib {
struct BuildingCommonData;
struct BuildingLevelData;
}  // namespace ConfigLib
namespace engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace engine
class FloatUIHandlerBase;
class ScreenHandler_FeedbackUI;
class ScaffoldHandler;
class SelectedEffect;
class SovoAILibOstraAgent;

// The component on every building of the city, beside its simulation agent. It holds the building's record
// (owned by the city's object list; the preview models of the build menus own theirs), runs the lifecycle
// from placement through construction to the unveiling, shows what each state shows (scaffold, veil,
// progress panel, ready effect, tutorial arrow), tints the model for previews and target choice, and
// answers the questions the rest of the game asks of a building. The kinds (hall, houses, factories,
// shrines, storages, buff buildings, ...) derive from it and call the base's operations from theirs.
//
// The work is split by topic: life, states and the frame here; looks (scaffold, veil, tint, selection) in
// BuildingHandlerLooks.cpp; the unveiling and its follow-ups in BuildingHandlerUnveil.cpp; moving and
// rotating in BuildingHandlerMove.cpp.
class BuildingHandler : public engine::Component {
 public:
  // Preset tints of the area previews.
  static constexpr engine::Color RED_COLOR{0.9411765f, 0.19607843f, 0.19607843f, 0.5f};
  static constexpr engine::Color GREEN_COLOR{0.19607843f, 0.9411765f, 0.19607843f, 0.5f};
  static constexpr engine::Color GREY_COLOR{0.7058824f, 0.7058824f, 0.7058824f, 0.5f};
  static constexpr engine::Color kBlack{0, 0, 0, 1};
  // How long after an unveiling (or a confirm that stood in for it) the tutorial follow-up runs.
  static constexpr float kTutorTriggerDelay = 2.2f;

  ~BuildingHandler() override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Binds the record and sets the building up; a missing record or a second call does nothing.
  void Init(std::shared_ptr<CityObjData> data);
  bool Initialized() const { return m_Initlized; }

  // --- the record ---
  CityObjData& Data() const { return *CObjData; }
  const std::shared_ptr<CityObjData>& DataPtr() const { return CObjData; }
  int32_t UId() const { return CObjData->UId; }
  // Setting the uid the server gave a new building also keys its completion notice to it.
  void SetUId(int32_t uid);
  int32_t BId() const { return CObjData->BId; }
  int32_t BuildingId() const { return CObjData->BId; }
  Dimension2D Pos() const { return CObjData->Pos; }
  eFacing Ori() const { return CObjData->Ori; }
  Dimension2D Size() const { return CObjData->Size; }
  const std::string& Var() const { return CObjData->Var; }
  eBuildingType BuildingType() const { return CObjData->BuildingType; }
  int32_t Level() const { return CObjData->Level; }
  void SetLevel(int32_t level) { CObjData->Level = level; }
  int64_t StateStartTime() const { return CObjData->StateStartTime; }
  void SetStateStartTime(int64_t ms) { CObjData->StateStartTime = ms; }
  eBuildingState BuildingState() const { return CObjData->CurState; }
  // The transition: the entry effects of the new state run when it differs from the old one.
  void SetBuildingState(eBuildingState value);

  // --- other reads ---
  int32_t BrainId() const { return m_BrainId; }
  engine::SceneObject& MyTransform() const;
  engine::Vec3 StagePos() const;
  const ConfigLib::BuildingCommonData* CommonData() const { return m_CommonData; }
  SovoAILibOstraAgent* Agent() const;
  int32_t UpgradeTotalTime() const { return m_UpgradeTotalTime; }
  int32_t UpgradeRemainTime() const;
  int64_t ElapseTime() const { return m_ElapseTime; }
  FloatUIHandlerBase* BuildCfmUI() const;
  void SetBuildCfmUI(FloatUIHandlerBase* panel);
  FloatUIHandlerBase* PrgUI() const;
  engine::SceneObject* Scaffold() const;
  engine::SceneObject* Veil() const;
  bool Selected() const { return m_Selected; }
  eFacing CurOri() const { return m_CurOri; }
  bool ConnectToRoad() const { return m_ConnectToRoad; }
  Point FrontRoadGridPos() const { return m_FrontRoadGridPos; }
  engine::Vec3 FrontPos() const { return m_FrontPos; }
  bool IsValidPos() const { return m_IsValidPos; }
  void SetIsValidPos(bool valid) { m_IsValidPos = valid; }
  // The model: the cached one, else the agent's model transform (not cached); null without one.
  engine::SceneObject* ModelObj();
  // The model root's extent along its own z (the height of a z-up building model); 0 without a model.
  float Height() const;
  const std::vector<engine::Ref<engine::Renderer>>& Renderers();
  const std::vector<std::shared_ptr<engine::Material>>& OriMaterials();
  const std::vector<engine::Ref<engine::Renderer>>& ParticleRenderers();
  bool NormalMaterial() const { return m_NormalMaterial; }
  engine::Color LastColor() const { return m_LastColor; }
  // The tint asked for, which the next frame applies once the model is there.
  bool NormalMaterialToSet() const { return m_NormalMaterialToSet; }
  engine::Color ColorToSet() const { return m_ColorToSet; }

  // --- levels ---
  // The row of the next level, clamped to 1 .. the highest; the highest level's row at the top; null when
  // the building id has no level rows.
  const ConfigLib::BuildingLevelData* GetNextLevelInfo() const;
  const ConfigLib::BuildingLevelData* GetMaxLevelInfo() const;
  bool IsMaxLevel() const;
  // Level above 1, or level 1 and not waiting to be unveiled.
  bool InFunction() const;

  // --- construction (called by the construction flows) ---
  void StartBuilding();
  void FinishBuilding(bool instantly);
  void DelUpgradePrgUI();
  void RefreshCityLib();

  // --- tint: requested now, applied at the building's next frame ---
  void SetBuildingColor(bool normal, engine::Color color);

  // --- tutorial ---
  void TriggerTutor();
  // The tutorial's arrow stands over the building: the step points at it.
  bool ShowsTutorialArrow() const;

  // --- the kind's operations ---
  virtual void OnInit() {}
  virtual void CancelBuilding();
  virtual void RemoveBuilding();
  virtual void GoToNormal();
  virtual void MoveTo(engine::Vec3 objOriPos, engine::Vec3 hitPos, engine::Vec3 deltaHitPos);
  virtual void EndMove();
  virtual void OnSelect();
  virtual void OnUnSelect();
  virtual bool IsCollectable() { return false; }
  virtual void OnUpdate() {}
  virtual void OnSetNewTransform() { RefreshCityLib(); }

  // --- moving and rotating (BuildingHandlerMove.cpp) ---
  void StartMove(engine::Vec3 hitPos);
  void SetNewTransform();
  void Rotate();
  void CalcFrontPos();
  void SaveCurPos();
  void SetValidLooking();
  void AddMoveEffect();
  void SetMoveEffectColor(bool valid);
  void DelMoveEffect();
  // Whether the footprint at the current position and rotation is free (its own cells count as free).
  bool IsFreeHere() const;
  // Whether the selection outline is green: a free place beside a road, or in the tutorial's build waits
  // exactly where its OK can be pressed, so that a red line always goes with a grey OK there.
  bool OutlineLooksValid();
  // The footprint after rotation: (x, y) facing east or west, swapped facing south or north.
  Dimension2D CurSize() const { return RotSize(m_CurOri); }
  Dimension2D RotSize(eFacing facing) const;
  // The footprint's minimum cell at the object's current position and rotation.
  Dimension2D CurCorner() const;
  // The stage point that the snap reads as a touch on the building's own place: the middle of the footprint
  // cell nearest its centre for which the snap proposes the corner and facing the building has. A drag that
  // starts from it leaves the building where it stands until the finger moves, and then moves it cell for
  // cell. The footprint's centre where no cell maps back (a place the snap would not offer).
  engine::Vec3 SnapPointOfOwnPlace() const;

  // The ready effect's name for a footprint: "BuildingReadyEffect_2" below 3 cells a side, else "_4".
  static std::string ReadyEffectName(Dimension2D size);

 protected:
  // Shown and hidden with the state.
  void AddScaffold();
  void RemoveScaffold();
  void AddVeil();
  void RemoveVeil();
  void AddUpgradePrgUI();
  void SetModelVisible(bool visible);
  // The construction timer's display; hidden removes the panel when the time is up.
  void UpdateAndShowBuildingTime(bool visible);
  void SetScaffoldHeight(int64_t elapsedMs);
  void UpdateBuildingColor();
  bool DoSetBuildingColor(bool normal, engine::Color color);
  void InitRenderers();
  void UpdateTutorialArrow();
  void AddArrow();
  void RemoveArrow();
  void ShowDefMonsterBubble();
  void HideDefMonsterBubble();
  // Shows the feedback bubble over the building's model that a kind keeps in `bubble`, making it with `icon`
  // on first use; its press comes back to the kind's ClickIcon through the bubble's dispatch by building id.
  void ShowIconBubble(engine::Ref<ScreenHandler_FeedbackUI>& bubble, const std::string& icon,
                      bool frameAnimation);
  void ScheduleCompleteNotice();
  void CancelCompleteNotice();
  engine::Task PlayToNormalEffect();
  engine::Task DelayedTriggerTutor(float delay);
  void RunTutorTrigger();

  std::shared_ptr<CityObjData> CObjData;
  bool m_Initlized = false;
  int32_t m_BrainId = -1;
  bool m_Selected = false;
  engine::Ref<SelectedEffect> m_SelectedEffect;
  engine::Ref<engine::SceneObject> m_MoveEffect;
  bool m_IsValidPos = true;
  eBuildingState m_StateBeforeMoving = eBuildingState::Init;
  engine::Ref<engine::SceneObject> m_Model;
  int64_t m_ElapseTime = 0;
  int32_t m_UpgradeTotalTime = 0;
  engine::Ref<engine::SceneObject> m_ScarffoldObj;
  engine::Ref<ScaffoldHandler> m_ScarffoldHandler;
  engine::Ref<ScaffoldHandler> m_VeilHandler;
  engine::Ref<FloatUIHandlerBase> m_CfmUIHandler;
  engine::Ref<FloatUIHandlerBase> m_PrgUIHandler;  // the construction progress panel
  engine::Ref<FloatUIHandlerBase> m_DefMonsterHandler;
  int32_t m_ReadyEffectId = 0;
  eFacing m_CurOri = eFacing::East;
  bool m_NormalMaterial = true;
  bool m_NormalMaterialToSet = true;
  engine::Color m_LastColor = kBlack;
  engine::Color m_ColorToSet = kBlack;
  bool m_TiggerGemTutor = false;
  bool m_RenderersCollected = false;
  std::vector<engine::Ref<engine::Renderer>> m_Renderers;
  std::vector<std::shared_ptr<engine::Material>> m_OriMaterials;
  std::vector<engine::Ref<engine::Renderer>> m_ParticleRenderers;
  engine::Ref<FloatUIHandlerBase> m_ArrowHandler;
  engine::Ref<engine::SceneObject> m_Transform;
  bool m_ConnectToRoad = false;
  Point m_FrontRoadGridPos;
  engine::Vec3 m_FrontPos{0, 0, 0};
  const ConfigLib::BuildingCommonData* m_CommonData = nullptr;
  engine::Ref<SovoAILibOstraAgent> m_Agent;
  // The uid the completion notice was scheduled under; 0 while none is.
  int32_t m_NoticeUId = 0;
};
