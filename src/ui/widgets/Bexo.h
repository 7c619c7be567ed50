#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/Singletons.h"

namespace engine {
class CanvasGroup;
class GridLayout;
class Label;
class RectTransform;
class ScrollRect;
class SceneObject;
class UIImage;
}  // namespace engine

class BexoUITableItem;

// Stacks rows of different heights from the top and sizes itself to them (the level lists of the campaign).
class BexoUITable : public engine::Component {
 public:
  TORV_NESTED_ENUM(Axis, int32_t, Horizontal, Vertical);

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  void ReSetPosition();
  // Every active row under the table, in hierarchy order; gathered anew on each read.
  const std::vector<engine::Ref<BexoUITableItem>>& UITableItemList();
  engine::RectTransform* MRectTransform();

  Axis mAxis = Axis::Vertical;
  bool bUpdate = false;
  float fScrollRectOffset = 0;
  engine::Vec2 SpaceSize;

 private:
  std::vector<engine::Ref<BexoUITableItem>> m_UITableItemList;
  engine::Ref<engine::RectTransform> mRectTransform;
};

// One row of a BexoUITable; hands drags on to its scroll view.
class BexoUITableItem : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
 public:
  void SetRect(engine::ScrollRect* scrollRect) { m_ScrollRect = scrollRect; }
  engine::UIImage* mImage();

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  engine::Ref<engine::ScrollRect> m_ScrollRect;
  bool isDragging = false;

 private:
  engine::Ref<engine::UIImage> m_Image;
};

// Adds configured offsets once, when the screen's shape is nearer the one they were made for.
class BexoAdjustBase : public engine::Component {
 public:
  TORV_NESTED_ENUM(SCENE_RATIO, int32_t, RATIO_16_9, RATIO_4_3);

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override { Do(); }

  SCENE_RATIO GetScreenRatio() const;
  bool CheckRatio() const { return m_SceneRtaio == GetScreenRatio(); }
  virtual void Do();
  engine::SceneObject& m_TransForm();

  SCENE_RATIO m_SceneRtaio = SCENE_RATIO::RATIO_4_3;
  float Ratio_16_9 = 1.7777778f;
  float Ratio_4_3 = 1.3333334f;

 private:
  engine::Ref<engine::SceneObject> m_tran;
};

class BexoAdjustGrid : public BexoAdjustBase {
 public:
  void Describe(engine::Fields& fields) override;
  void Do() override;

  engine::Vec2 offsetCellSze;
  engine::Vec2 offsetSpacing;
  engine::Ref<engine::GridLayout> m_gridLayoutGroup;
};

class BexoAdjustPosition : public BexoAdjustBase {
 public:
  void Describe(engine::Fields& fields) override;
  void Do() override;

  engine::Vec3 m_offsetPos;
};

class BexoAdjustScale : public BexoAdjustBase {
 public:
  void Describe(engine::Fields& fields) override;
  void Do() override;

  engine::Vec3 m_offsetScale;
};

// Keeps a grid's cell width equal to an image's width.
class BexoSetGridCell : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override { SetCell(); }
  void OnFirstFrame() override { SetCell(); }
  void OnFrame() override { SetCell(); }
  void SetCell();

  engine::Ref<engine::UIImage> m_baseImage;
  engine::Ref<engine::GridLayout> m_GridLayoutGroup;
};

// Makes a label's glyphs ready each time it is shown, so that its first frame draws at once.
class BexoFontCenter : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;

  engine::Ref<engine::Label> m_Text;
};

// A button that tints all of its images while pressed, not only its own.
class BexoButton : public engine::Button {
 public:
  static constexpr float kFadeSeconds = 0.1f;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  std::vector<engine::Ref<engine::UIImage>> images;
  std::vector<engine::Ref<engine::UIImage>> m_FilterImages;
  std::string filterStr = "_BexoDB";

 private:
  void TintTo(engine::Color color);
};

// Shows and hides a panel with a short fade.
class BexoTweenVisible : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.2f;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override { SetTween(bVisible); }

  void SetVisible(bool visible, bool immediately);
  void SetImediately(bool visible);
  void SetTween(bool visible);
  engine::CanvasGroup* M_CanvasGroup();

  bool bVisible = false;

 private:
  engine::Ref<engine::CanvasGroup> m_canvasGroup;
};

// A named pool of ready-made copies of a template object, registered with the pool manager.
class BexoSpawnPool : public engine::Component {
 public:
  using BexoSpawnPoolGetFun = std::function<void(engine::SceneObject&)>;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override { Init(); }
  void OnDestroy() override;

  void Init();
  engine::SceneObject* GetObj(const BexoSpawnPoolGetFun& onGet = {});
  // Handed-out objects are not taken back.
  void Recyle(engine::SceneObject* object) { (void)object; }
  size_t FreeCount() const { return m_PreabsQueue.size(); }

  std::string PoolName;
  bool bDontDestroyOnLoad = false;
  int32_t InitCount = 1;
  engine::Ref<engine::SceneObject> m_Template;

 private:
  engine::SceneObject* MakeCopy();

  std::deque<engine::Ref<engine::SceneObject>> m_PreabsQueue;
  std::deque<engine::Ref<engine::SceneObject>> m_PreabsInUseQueue;
  bool m_Registered = false;
};

// The pools by name.
class BexoPoolManager : public ManagerBase<BexoPoolManager> {
 public:
  void AddPool(const std::string& name, BexoSpawnPool* pool);
  void RemovePool(const std::string& name);
  BexoSpawnPool* GetPool(const std::string& name) const;
  // Forgets every registration, as in a manager made new.
  void Clear() override;

 private:
  base::OrderedMap<std::string, engine::Ref<BexoSpawnPool>> m_BexoSpawnPoolDic;
};

// A development aid: while T is held, the battle result screen opens with an empty won result.
class BexoTest : public engine::Component {
 public:
  void OnFrame() override;
};
