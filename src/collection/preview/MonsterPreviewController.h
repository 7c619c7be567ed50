#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class Label;
class RectTransform;
class RenderTexture;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class MonsterInfo;
class SovoAILibOstraAgent_Preview;

// A live model of one monster inside a rectangle of the UI. The model is a preview unit of the simulation,
// made through the host so that it idles and plays its moves like a battle monster, and standing on a layer
// of its own, where the preview's camera draws it into a texture that a picture on the canvas shows. The
// model exists only while the preview's panel is fully shown and a monster is chosen; loads of several
// previews opening together are spread a quarter second apart. Beside the model: name, HP and class, and
// an info button.
class MonsterPreviewController : public engine::Component {
 public:
  using MonsterPreviewInfoClicked = base::Event<MonsterPreviewController&>;
  using LoadMonsterHandle = std::function<void(engine::SceneObject&)>;

  static constexpr const char* kPreviewLayerName = "monsterPreview";
  static constexpr const char* kLookAtPointName = "LookAtPoint";
  // Unscaled seconds between two loads that the per-frame check starts.
  static constexpr float kLoadInterval = 0.25f;
  static constexpr int kDepthBits = 16;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override { DoUpdate(); }
  void OnDestroy() override;

  // --- the virtual operations ---
  virtual void Init();
  // Makes the monster's model (again), puts it on the preview layer, places the camera and tells the load
  // handler.
  virtual void LoadMonsterPrefab(const std::shared_ptr<MonsterInfo>& monster);
  // Name, HP and class of the monster; "Empty" as the name for none.
  virtual void SetMonsterUI(const MonsterInfo* monster);
  // The per-frame load check.
  virtual void DoUpdate();

  // The monster shown. Setting one loads it at once when the panel is fully shown (else the per-frame
  // check does later); setting none deletes the model's unit.
  const std::shared_ptr<MonsterInfo>& MonsterSelected() const { return m_MonsterSelected; }
  void SetMonsterSelected(std::shared_ptr<MonsterInfo> monster);
  // Deletes the model's unit and object and starts hiding the picture; the panel's close start calls it.
  void UnloadMonsterPrefab(CanvasGroupRevealer& revealer);
  void CheckLoadMonsterPrefab();
  void SetOffset(float x, float z);
  engine::Vec3 SpawnOffset() const { return m_SpawnOffset; }
  // Puts `root` and everything under it on `layer`.
  static void MoveToLayer(engine::SceneObject& root, int layer);
  // Stands the camera off the model by the offset, at the height of the model's look-at point, facing it.
  void UpdatePreviewCam();
  // The model's preview agent, looked up on the model on first use; null without one.
  SovoAILibOstraAgent_Preview* PreviewAgent();
  engine::SceneObject* PreviewObj() const { return m_PreviewObj.Get(); }
  const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return m_RenderTexture; }
  static float LastLoadPrefabTime() { return s_LastLoadPrefabTime; }
  // Tests and a fresh run start the shared spacing anew.
  static void SetLastLoadPrefabTime(float seconds) { s_LastLoadPrefabTime = seconds; }

  engine::Ref<engine::Canvas> m_ParentCanvas;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::Camera> m_MonsterPreviewCam;
  engine::Vec3 m_MonsterPreviewCamOffset;
  engine::Ref<engine::UIImage> m_RawImage;
  engine::Ref<engine::Label> m_Nickname;
  engine::Ref<engine::Label> m_HpValue;
  engine::Ref<engine::UIImage> m_ClassIcon;
  engine::Ref<engine::Button> m_InfoBtn;
  std::shared_ptr<engine::Sprite> m_ClassIconAttack, m_ClassIconMage, m_ClassIconRaider, m_ClassIconRanger,
      m_ClassIconSupport, m_ClassIconTank;
  base::OrderedMap<int32_t, std::shared_ptr<engine::Sprite>> m_ClassToSpriteMap;
  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Ref<CanvasGroupRevealer> m_RawImageRevealer;
  int32_t m_MonsterPreviewLayerMask = -1;
  engine::Vec3 m_SpawnOffset;
  MonsterPreviewInfoClicked OnInfoClicked;
  LoadMonsterHandle m_LoadMonsterHandle;
  // The model's look-at point found by the last camera placement.
  engine::Ref<engine::SceneObject> LookAtCube;

 protected:
  void DeleteModelUnit();

  engine::Ref<engine::SceneObject> m_PreviewObj;
  std::shared_ptr<MonsterInfo> m_MonsterSelected;
  std::shared_ptr<engine::RenderTexture> m_RenderTexture;
  engine::Ref<SovoAILibOstraAgent_Preview> m_PreviewAgent;
  // The camera taken out of the layout on the first load.
  engine::Ref<engine::SceneObject> m_DetachedCamera;

 private:
  void CreateRenderTexture();
  void RaiseInfoClicked();
  void OnRevealerCloseStart(CanvasGroupRevealer& revealer) { UnloadMonsterPrefab(revealer); }

  static float s_LastLoadPrefabTime;
};
