/*
 * Fills the button column out to one button per saved team by cloning the first, then keeps the
 * monster icons in step with the shared saved teams. Init subscribes to their save-or-load event,
 * each firing updates the buttons through RefreshMonsterTeamBtnPreviews, and OnDestroy
 * unsubscribes before the base class's own OnDestroy.
 */
#include "campaign/teams/MonsterTeamControllerWithPreviews.h"

#include <string>

#include "campaign/SavedTeamInfo.h"
#include "campaign/teams/MonsterTeamBtn.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIText.h"

TORV_COMPONENT(MonsterTeamControllerWithPreviews);

void MonsterTeamControllerWithPreviews::Init() {
  // Every saved team has a button; the layout may give only the first, the template of the rest.
  if (m_TeamBtns.size() < static_cast<size_t>(SavedTeamInfo::NUM_TEAMS))
    m_TeamBtns.resize(SavedTeamInfo::NUM_TEAMS);
  MonsterTeamBtn* first = m_TeamBtns.front().Get();
  if (first) {
    const auto* rect = first->Object().GetComponent<engine::RectTransform>();
    const float step = rect ? rect->GetRect().height : 0;
    // Entries the layout already filled are kept. Copies hang below the local origin by whole
    // button heights: with a height of 80, index 3 sits at y -240 and is titled "Team 4".
    for (size_t i = 1; i < m_TeamBtns.size(); ++i) {
      if (m_TeamBtns[i]) continue;
      engine::SceneObject& copy = engine::Clone(first->Object(), first->Object().Parent());
      copy.SetLocalScale({1, 1, 1});
      copy.SetLocalPosition({0, -step * static_cast<float>(i), 0});
      if (engine::SceneObject* title = copy.Find("Title"))
        if (auto* label = title->GetComponent<engine::Label>())
          ShowText(label, "Team " + std::to_string(i + 1));
      m_TeamBtns[i] = copy.GetComponent<MonsterTeamBtn>();
    }
  }
  // Called once the list is filled, so the base set-up runs with the copies as well as the first
  // button.
  MonsterTeamControllerBase::Init();
  Teams().OnSaveOrLoad.Add(this, &MonsterTeamControllerWithPreviews::RefreshMonsterTeamBtnPreviews);
}

void MonsterTeamControllerWithPreviews::OnDestroy() {
  Teams().OnSaveOrLoad.RemoveAll(this);
  MonsterTeamControllerBase::OnDestroy();
}

void MonsterTeamControllerWithPreviews::RefreshMonsterTeamBtnPreviews(SavedTeamInfo& teams) {
  const MonsterInfoLibrary& library = MonsterInfoLibrary::instance();
  for (size_t team = 0; team < m_TeamBtns.size() && team < static_cast<size_t>(SavedTeamInfo::NUM_TEAMS);
       ++team) {
    auto* button = dynamic_cast<MonsterTeamWithPreviewsBtn*>(m_TeamBtns[team].Get());
    if (!button) continue;
    const std::vector<int32_t> ids = teams.GetMonsterIds(static_cast<int32_t>(team), false);
    for (size_t slot = 0; slot < ids.size(); ++slot) {
      // An empty slot is registered as null rather than passed over, so each slot in the list is
      // reported at every refresh.
      const int32_t id = ids.at(slot);
      button->RegisterMonsterInfo(SavedTeamInfo::IsEmpty(id) ? nullptr : library.GetMyMonsterInfoById(id),
                                  static_cast<int32_t>(slot));
    }
  }
}
