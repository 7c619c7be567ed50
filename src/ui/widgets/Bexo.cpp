/*
 * Small interface components, mostly independent, that the scene drives through its first-frame,
 * per-frame, enable, pointer and destroy calls. They lay out a list, add offsets for a screen
 * shape, keep a grid's cell width, tint a button, fade a panel and hand out copies of a template.
 * Links to other objects are held as Refs, which can turn empty when the object goes, so they are
 * tested before use and some are looked up again. Pools are the one part with shared state: a pool
 * enters itself in BexoPoolManager under PoolName on its first frame, can be found by name from
 * then on, and takes its entry out when destroyed.
 */
#include "ui/widgets/Bexo.h"

#include <cmath>

#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(BexoUITable);
TORV_COMPONENT(BexoUITableItem);
TORV_COMPONENT(BexoAdjustBase);
TORV_COMPONENT(BexoAdjustGrid);
TORV_COMPONENT(BexoAdjustPosition);
TORV_COMPONENT(BexoAdjustScale);
TORV_COMPONENT(BexoSetGridCell);
TORV_COMPONENT(BexoFontCenter);
TORV_COMPONENT(BexoButton);
TORV_COMPONENT(BexoTweenVisible);
TORV_COMPONENT(BexoSpawnPool);
TORV_COMPONENT(BexoTest);

namespace {

// Rows hang from their top centre.
constexpr engine::Vec2 kTopCentre{0.5f, 1};

// Walks the tree depth first, a parent before its children, which gives rows in hierarchy order.
// The root is exempt from the active test and is not taken as a row itself. An inactive object
// ends the walk for its whole subtree, while a disabled row is left out but its children are still
// searched.
void CollectRows(engine::SceneObject& object, std::vector<engine::Ref<BexoUITableItem>>& rows, bool root) {
  if (!root && !object.ActiveInHierarchy()) return;
  if (!root) {
    if (auto* row = object.GetComponent<BexoUITableItem>(); row && row->Enabled()) rows.emplace_back(row);
  }
  for (engine::SceneObject* child : object.Children())
    CollectRows(*child, rows, false);
}

}  // namespace

// --- BexoUITable -------------------------------------------------------------------------------------------

void BexoUITable::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("mAxis", mAxis).Add("bUpdate", bUpdate).Add("fScrollRectOffset", fScrollRectOffset);
  fields.Add("SpaceSize", SpaceSize);
}

// bUpdate is a one-shot request: several requests made before the next frame lead to a single
// layout.
void BexoUITable::OnFrame() {
  if (!bUpdate) return;
  bUpdate = false;
  ReSetPosition();
}

// The reference is to a member that the next call clears and refills, so don't hold it, or iterate
// over it, across another call.
const std::vector<engine::Ref<BexoUITableItem>>& BexoUITable::UITableItemList() {
  m_UITableItemList.clear();
  CollectRows(Object(), m_UITableItemList, true);
  return m_UITableItemList;
}

engine::RectTransform* BexoUITable::MRectTransform() {
  if (!mRectTransform) mRectTransform = GetComponent<engine::RectTransform>();
  return mRectTransform.Get();
}

// Places each row below the one before it, then fits the table's height to the result. The first
// row keeps its place and anchors the list. With image heights 100, 60 and 40 and SpaceSize.y 10,
// the second row lands 110 below the first and the third 70 below that, 180 in all.
void BexoUITable::ReSetPosition() {
  const auto& rows = UITableItemList();
  // Only the image's own local scale is counted, not that of its parents. A row without an image
  // or rect counts as zero high, leaving just the spacing after it.
  auto imageHeight = [](BexoUITableItem& row) {
    engine::UIImage* image = row.mImage();
    auto* rect = image ? image->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->Size().y * image->Object().LocalScale().y : 0.0f;
  };
  if (mAxis == Axis::Vertical) {
    for (size_t k = 0; k < rows.size(); ++k) {
      BexoUITableItem& row = *rows[k];
      if (engine::UIImage* image = row.mImage()) {
        if (auto* rect = image->GetComponent<engine::RectTransform>()) {
          // The size delta is read before the anchors and pivot change and written back
          // afterwards, so the image keeps the value it had.
          engine::Vec2 size = rect->SizeDelta();
          rect->SetAnchors(kTopCentre, kTopCentre);
          rect->SetPivot(kTopCentre);
          rect->SetSizeDelta(size);
          rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
        }
      }
      if (k == 0) continue;
      BexoUITableItem& previous = *rows[k - 1];
      // The previous row has already been moved in this loop, so the order must stay top to
      // bottom. Taking its x and z as well lines every row up with the first.
      engine::Vec3 p = previous.Object().LocalPosition();
      row.Object().SetLocalPosition({p.x, p.y - (imageHeight(previous) + SpaceSize.y), p.z});
    }
  }
  // The measuring below reads the rows' positions, so it has to come after they have been moved.
  if (rows.empty() || !MRectTransform()) return;
  BexoUITableItem& first = *rows.front();
  BexoUITableItem& last = *rows.back();
  float firstY = first.mImage() ? first.mImage()->Object().Position().y : first.Object().Position().y;
  float lastY = last.mImage() ? last.mImage()->Object().Position().y : last.Object().Position().y;
  engine::SceneObject& table = Object();
  // The images' heights in the table's own space.
  float span = table.InverseTransformPoint({0, firstY, 0}).y - table.InverseTransformPoint({0, lastY, 0}).y;
  // With a single row the span is zero and the two halves add up to that row's full height.
  float height = fScrollRectOffset + 0.5f * imageHeight(first) + 0.5f * imageHeight(last) + span;
  MRectTransform()->SetSizeDelta({MRectTransform()->SizeDelta().x, height});
}

// --- BexoUITableItem ---------------------------------------------------------------------------------------

engine::UIImage* BexoUITableItem::mImage() {
  // The lookup is cached and repeated only while the Ref is empty, so a row that gets its image
  // later still finds it.
  if (!m_Image) m_Image = Object().GetComponentInChildren<engine::UIImage>(true);
  return m_Image.Get();
}

// The row takes the drag events itself, so it passes them on for the list to scroll. It handles no
// potential-drag event of its own, hence that call is made here, ahead of the begin call. Without
// a scroll view only the flag changes.
void BexoUITableItem::OnBeginDrag(engine::PointerEventData& data) {
  isDragging = true;
  if (m_ScrollRect) {
    m_ScrollRect->OnInitializePotentialDrag(data);
    m_ScrollRect->OnBeginDrag(data);
  }
}

void BexoUITableItem::OnDrag(engine::PointerEventData& data) {
  if (m_ScrollRect) m_ScrollRect->OnDrag(data);
}

void BexoUITableItem::OnEndDrag(engine::PointerEventData& data) {
  isDragging = false;
  if (m_ScrollRect) m_ScrollRect->OnEndDrag(data);
}

// --- BexoAdjust... -----------------------------------------------------------------------------------------

void BexoAdjustBase::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_SceneRtaio", m_SceneRtaio).Add("Ratio_16_9", Ratio_16_9).Add("Ratio_4_3", Ratio_4_3);
}

// Picks whichever reference ratio is nearer, a tie going to 16:9. With the default ratios,
// 1920x1200 gives 1.6, which is 0.178 from 16:9 and 0.267 from 4:3, so it counts as 16:9. A height
// of zero stands in as exactly Ratio_16_9, which avoids the division.
BexoAdjustBase::SCENE_RATIO BexoAdjustBase::GetScreenRatio() const {
  int height = engine::Screen::Height();
  float r =
      height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : Ratio_16_9;
  return std::fabs(Ratio_16_9 - r) > std::fabs(Ratio_4_3 - r) ? SCENE_RATIO::RATIO_4_3
                                                              : SCENE_RATIO::RATIO_16_9;
}

engine::SceneObject& BexoAdjustBase::m_TransForm() {
  if (!m_tran) m_tran = &Object();
  return *m_tran;
}

// The base step only logs the measured shape. Overrides call it first and then decide through
// CheckRatio whether their offsets apply.
void BexoAdjustBase::Do() {
  DebugUtils::Log(std::string("m_SceneRtaio =") +
                  (GetScreenRatio() == SCENE_RATIO::RATIO_4_3 ? "RATIO_4_3" : "RATIO_16_9"));
}

void BexoAdjustGrid::Describe(engine::Fields& fields) {
  BexoAdjustBase::Describe(fields);
  fields.Add("offsetCellSze", offsetCellSze).Add("offsetSpacing", offsetSpacing);
  fields.Add("m_gridLayoutGroup", m_gridLayoutGroup);
}

void BexoAdjustGrid::Do() {
  BexoAdjustBase::Do();
  if (!CheckRatio()) return;
  engine::GridLayout* grid =
      m_gridLayoutGroup ? m_gridLayoutGroup.Get() : Object().GetComponentInChildren<engine::GridLayout>(true);
  if (!grid) return;
  // Offsets are added to the current values, so each further call to Do shifts the grid again: a
  // cell width of 100 with an offset of -20 becomes 80, then 60.
  grid->SetCellSize(grid->CellSize() + offsetCellSze);
  grid->SetSpacing(grid->Spacing() + offsetSpacing);
}

void BexoAdjustPosition::Describe(engine::Fields& fields) {
  BexoAdjustBase::Describe(fields);
  fields.Add("m_offsetPos", m_offsetPos);
}

void BexoAdjustPosition::Do() {
  BexoAdjustBase::Do();
  if (!CheckRatio()) return;
  // Relative to wherever the object stands at this moment, so a position set earlier is kept and
  // shifted, and one set later replaces the shift.
  m_TransForm().SetLocalPosition(m_TransForm().LocalPosition() + m_offsetPos);
  DebugUtils::Log("Do");
}

void BexoAdjustScale::Describe(engine::Fields& fields) {
  BexoAdjustBase::Describe(fields);
  fields.Add("m_offsetScale", m_offsetScale);
}

void BexoAdjustScale::Do() {
  BexoAdjustBase::Do();
  if (!CheckRatio()) return;
  // The offset is added per axis, not multiplied: a scale of 1 with an offset of -0.1 becomes 0.9.
  m_TransForm().SetLocalScale(m_TransForm().LocalScale() + m_offsetScale);
  DebugUtils::Log("Do");
}

// --- BexoSetGridCell, BexoFontCenter -----------------------------------------------------------------------

void BexoSetGridCell::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_baseImage", m_baseImage).Add("m_GridLayoutGroup", m_GridLayoutGroup);
}

void BexoSetGridCell::SetCell() {
  if (!m_baseImage || !m_GridLayoutGroup) return;
  auto* rect = m_baseImage->GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::Vec2 cell = m_GridLayoutGroup->CellSize();
  float width = rect->Size().x;
  // This runs every frame, so the grid is written to only when the width really differs. The
  // cell's height is passed back unchanged.
  if (cell.x != width) m_GridLayoutGroup->SetCellSize({width, cell.y});
}

void BexoFontCenter::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Text", m_Text);
}

void BexoFontCenter::OnEnable() {
  // Laying the text out rasterises its glyphs at the label's size.
  if (m_Text) m_Text->PreferredSize();
}

// --- BexoButton --------------------------------------------------------------------------------------------

void BexoButton::Describe(engine::Fields& fields) {
  engine::Button::Describe(fields);
  fields.Add("filterStr", filterStr);
}

void BexoButton::OnFirstFrame() {
  // This button tints its images itself, all of them together.
  SetTargetGraphic(nullptr);
  // Both lists are rebuilt from empty, so running this again doesn't enter an image twice.
  images.clear();
  m_FilterImages.clear();
  for (engine::UIImage* image : Object().GetComponentsInChildren<engine::UIImage>(true)) {
    images.emplace_back(image);
    // An image whose object name contains filterStr anywhere, in the same case, stays in images
    // but is left out of the tinting.
    if (image->Object().Name().find(filterStr) == std::string::npos) m_FilterImages.emplace_back(image);
  }
}

// Works on the list gathered on the first frame: images added later are not tinted, and those
// destroyed since are skipped.
void BexoButton::TintTo(engine::Color color) {
  for (auto& image : m_FilterImages) {
    if (image) engine::ColorTo(*image, color, kFadeSeconds);
  }
}

void BexoButton::OnPointerDown(engine::PointerEventData& data) {
  // The base handler runs first so that the button's ordinary press handling still takes place;
  // the tint comes on top of it.
  engine::Button::OnPointerDown(data);
  TintTo(PressedColor());
}

void BexoButton::OnPointerUp(engine::PointerEventData& data) {
  engine::Button::OnPointerUp(data);
  TintTo(NormalColor());
}

// --- BexoTweenVisible --------------------------------------------------------------------------------------

void BexoTweenVisible::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("bVisible", bVisible);
}

engine::CanvasGroup* BexoTweenVisible::M_CanvasGroup() {
  if (!m_canvasGroup) m_canvasGroup = Object().GetComponentInChildren<engine::CanvasGroup>(true);
  return m_canvasGroup.Get();
}

// bVisible is stored before the fade starts because the fade's completion reads it. SetTween and
// SetImediately don't store it themselves, so callers should change visibility through here.
void BexoTweenVisible::SetVisible(bool visible, bool immediately) {
  bVisible = visible;
  if (immediately) {
    SetImediately(visible);
  } else {
    SetTween(visible);
  }
}

void BexoTweenVisible::SetImediately(bool visible) {
  engine::CanvasGroup* group = M_CanvasGroup();
  if (visible) {
    Object().SetActive(true);
    if (group) group->SetAlpha(1);
  } else {
    if (group) group->SetAlpha(0);
    Object().SetActive(false);
  }
}

// An object about to appear is activated before its fade begins, and one about to vanish stays
// active until the fade ends. Without a canvas group there is nothing to fade, so the object is
// simply switched.
void BexoTweenVisible::SetTween(bool visible) {
  if (visible) Object().SetActive(true);
  engine::CanvasGroup* group = M_CanvasGroup();
  if (!group) {
    if (!visible) Object().SetActive(false);
    return;
  }
  auto fade = engine::FadeTo(*group, visible ? 1.0f : 0.0f, kFadeSeconds);
  // The component may be destroyed before the fade ends, so the callback holds a Ref it can test
  // and not a bare pointer.
  engine::Ref<BexoTweenVisible> self(this);
  fade->OnComplete([self] {
    // The current wish is read here, not the one the fade started with. If a panel is hidden and
    // shown again within the fade time, the end of the first fade finds bVisible true and leaves
    // the panel active.
    if (self && !self->bVisible) self->Object().SetActive(false);
  });
}

// --- BexoSpawnPool, BexoPoolManager ------------------------------------------------------------------------

void BexoSpawnPool::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("PoolName", PoolName).Add("bDontDestroyOnLoad", bDontDestroyOnLoad).Add("InitCount", InitCount);
  fields.Add("m_Template", m_Template);
}

engine::SceneObject* BexoSpawnPool::MakeCopy() {
  if (!m_Template) {
    DebugUtils::Error("Pool " + PoolName + " has no template");
    return nullptr;
  }
  return &engine::Clone(*m_Template);
}

void BexoSpawnPool::Init() {
  // Persistence is set on the root of the hierarchy, so everything under that root is kept along
  // with the pool.
  if (bDontDestroyOnLoad) Object().Root().SetPersistent();
  for (int i = 0; i < InitCount; ++i) {
    if (engine::SceneObject* copy = MakeCopy()) m_PreabsQueue.emplace_back(copy);
  }
  BexoPoolManager::getInst()->AddPool(PoolName, this);
  m_Registered = true;
}

// Hands out the oldest free object and makes a copy when none is left, so InitCount is a head
// start and not a limit: with 2, the third call clones. The result is null when a copy is needed
// and there is no template.
engine::SceneObject* BexoSpawnPool::GetObj(const BexoSpawnPoolGetFun& onGet) {
  while (!m_PreabsQueue.empty() && !m_PreabsQueue.front())
    m_PreabsQueue.pop_front();  // gone with a scene
  if (m_PreabsQueue.empty()) {
    if (engine::SceneObject* copy = MakeCopy()) m_PreabsQueue.emplace_back(copy);
  }
  if (m_PreabsQueue.empty()) return nullptr;
  engine::SceneObject* object = m_PreabsQueue.front().Get();
  m_PreabsQueue.pop_front();
  // The object has left the free queue before the callback runs, so a callback that calls GetObj
  // again receives a different one.
  m_PreabsInUseQueue.emplace_back(object);
  if (onGet) onGet(*object);
  return object;
}

void BexoSpawnPool::OnDestroy() {
  // AddPool turns away a second pool with a name in use, yet that pool still sets m_Registered.
  // Comparing the entry with this pool keeps it from removing the other one's registration.
  if (m_Registered && BexoPoolManager::getInst()->GetPool(PoolName) == this)
    BexoPoolManager::getInst()->RemovePool(PoolName);
}

void BexoPoolManager::AddPool(const std::string& name, BexoSpawnPool* pool) {
  // An entry whose pool has been destroyed counts as free, so a new pool may take over its name;
  // this is why the entry is assigned and not merely inserted.
  if (auto found = m_BexoSpawnPoolDic.find(name); found != m_BexoSpawnPoolDic.end() && found->second) {
    DebugUtils::Error("A pool is already registered as " + name);
    return;
  }
  m_BexoSpawnPoolDic.insert_or_assign(name, engine::Ref<BexoSpawnPool>(pool));
}

void BexoPoolManager::RemovePool(const std::string& name) {
  if (m_BexoSpawnPoolDic.erase(name) == 0) DebugUtils::Error("No pool is registered as " + name);
}

// Null means either that the name is unknown or that its pool is gone.
BexoSpawnPool* BexoPoolManager::GetPool(const std::string& name) const {
  auto found = m_BexoSpawnPoolDic.find(name);
  return found == m_BexoSpawnPoolDic.end() ? nullptr : found->second.Get();
}

// The pools are scene components and keep their objects, free and handed out; they only stop being found by
// name. One destroyed later finds its name gone and leaves quietly.
void BexoPoolManager::Clear() {
  m_BexoSpawnPoolDic.clear();
}

// --- BexoTest ----------------------------------------------------------------------------------------------

void BexoTest::OnFrame() {
  if (!engine::Input::GetKey(engine::Key::eT)) return;
  auto* result = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BattleResultUI>(true);
  if (!result) return;
  AILib::GameResult won;
  won.m_Win = true;
  result->SetPveResult(nullptr, won);
  result->ShowScreen();
  result->SetMonsterInfo();
}
