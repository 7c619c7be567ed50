/*
 * Pairs the map's fixed nodes with the sections of an area and slides the map sideways to a
 * selected node. OnCreate gathers the nodes, SetAreaData gives them their section records and
 * selects the first, and a tap goes through OnMapNodeClickedHandler, which stores the start, end
 * and time of a snap. OnFrame then moves the content by those stored values until the snap time
 * has passed.
 */
#include "campaign/screens/PveMap.h"

#include <algorithm>

#include "campaign/PVEManager.h"
#include "campaign/screens/PveMapNode.h"
#include "campaign/screens/PveMapNodeObj.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"

TORV_COMPONENT(PveMapScrollRect);
TORV_COMPONENT(PveMap);

void PveMapScrollRect::OnBeginDrag(engine::PointerEventData& data) {
  engine::ScrollRect::OnBeginDrag(data);
  OnDragBegan.Raise(data);
}

void PveMap::Describe(engine::Fields& fields) {
  fields.Add("m_ScrollRect", m_ScrollRect);
}

void PveMap::OnCreate() {
  for (PveMapNodeObj* node : Object().GetComponentsInChildren<PveMapNodeObj>(true)) {
    m_PveMapNodeUIs.emplace_back(node);
    node->OnMapNodeClicked.Add(this, &PveMap::OnNodeClicked);
  }
}

// Nodes and sections are paired by position, and nodes beyond the end of the section list keep the
// record they had. With no list for the area no record changes, yet the first node is still
// selected.
void PveMap::SetAreaData(const ConfigLib::AreaData& areaData) {
  m_AreaData = &areaData;
  const std::vector<int>* sids = ConfigLib::ConfigLibInterface::Instance().GetSidListByAid(areaData.AId);
  PVEManager& pve = *PVEManager::getInst();
  for (size_t i = 0; i < m_PveMapNodeUIs.size() && sids && i < sids->size(); ++i) {
    PveMapNodeObj* node = m_PveMapNodeUIs[i].Get();
    if (!node) continue;
    // Records are kept one a section, so the node takes its section's rather than renaming a shared one.
    node->SetMapNode(PveMapNode::ForSection((*sids)[i]));
    if (areaData.AId < PVEManager::HARD_PVE_MODE_GAP) node->SetLock(pve.CheckSectionIsLock((*sids)[i]));
  }
  if (!m_PveMapNodeUIs.empty() && m_PveMapNodeUIs.front()) {
    PveMapNodeObj& first = *m_PveMapNodeUIs.front();
    OnMapNodeClicked.Raise(first.MapNode());
    OnMapNodeClickedHandler(first);
  }
}

// The content moves opposite to the node, hence the minus sign, and stops at half the difference
// of the widths. With content 3000 wide on a screen of 1000 the limits are -1000 and 1000: a node
// at 300 gives -300, one at 1400 gives -1000.
float PveMap::SnapTarget(float nodeX, float contentWidth, float screenWidth) {
  float end = -nodeX;
  if (end < (screenWidth - contentWidth) / 2) end = (screenWidth - contentWidth) / 2;
  if (end > (contentWidth - screenWidth) / 2) end = (contentWidth - screenWidth) / 2;
  return end;
}

void PveMap::OnMapNodeClickedHandler(PveMapNodeObj& mapNodeObjClicked) {
  engine::RectTransform* content = m_ScrollRect ? m_ScrollRect->Content() : nullptr;
  for (const auto& ref : m_PveMapNodeUIs) {
    PveMapNodeObj* node = ref.Get();
    if (!node) continue;
    if (node != &mapNodeObjClicked) {
      node->Deselect();
      continue;
    }
    node->Select();
    if (!content) continue;
    const auto* nodeRect = node->GetComponent<engine::RectTransform>();
    const float nodeX = nodeRect ? nodeRect->AnchoredPosition().x : 0;
    const float contentWidth = content->Size().x * content->Object().LocalScale().x;
    m_MapNodeClickedStartPos = {content->AnchoredPosition().x, 0};
    m_MapNodeClickedEndPos = {SnapTarget(nodeX, contentWidth, static_cast<float>(engine::Screen::Width())),
                              0};
    // OnFrame subtracts this from the same unscaled clock, so the two must stay on one clock.
    m_MapNoteClickedTime = GetTime().UnscaledNow();
    m_MapSnapping = true;
  }
  OnMapNodeClicked.Raise(mapNodeObjClicked.MapNode());
}

void PveMap::OnFrame() {
  if (!m_MapSnapping || !m_ScrollRect || !m_ScrollRect->Content()) return;
  engine::RectTransform& content = *m_ScrollRect->Content();
  const engine::Vec2 at = content.AnchoredPosition();
  if (at.x == m_MapNodeClickedEndPos.x) return;
  const float t = GetTime().UnscaledNow() - m_MapNoteClickedTime;
  if (t <= 0) return;
  const float p = std::clamp(t / MAP_SNAP_TIME, 0.0f, 1.0f);
  // Squaring makes the slide start slowly: after 0.125 of the 0.25 seconds p is 0.5 and f is 0.25,
  // a quarter of the way.
  const float f = std::clamp(p * p, 0.0f, 1.0f);
  const float x = m_MapNodeClickedStartPos.x + (m_MapNodeClickedEndPos.x - m_MapNodeClickedStartPos.x) * f;
  if (x != at.x) content.SetAnchoredPosition({x, at.y});
  if (t > MAP_SNAP_TIME) m_MapSnapping = false;
}
