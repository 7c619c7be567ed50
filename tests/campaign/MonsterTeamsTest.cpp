// The saved teams' buttons over the game's own templates: the row grows from its first button, a button shows
// its team in the previews, save asks first and writes the previews as the team, cancel puts the saved team
// back, and the buttons' icons follow the saved teams only when they are saved or loaded.

#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/teams/MonsterTeamBtn.h"
#include "campaign/teams/MonsterTeamController.h"
#include "campaign/teams/MonsterTeamControllerWithPreviews.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/preview/MonsterPreviewForMonsterTeamBtn.h"
#include "collection/preview/MonsterPreviewSelector.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "support/battle/ContentBattle.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/ContentFixture.h"

namespace {

class MonsterTeams : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    MonsterInfoLibrary::instance().LoadMyDataFromServer({{.Id = 1, .Level = 5, .Star = 2},
                                                         {.Id = 2, .Level = 4, .Star = 1},
                                                         {.Id = 3, .Level = 3, .Star = 1}});
    MonsterTeamControllerBase::s_SavedTeamInfo = &teams;
    MonsterTeamControllerBase::s_CurrentTeamIdx = 0;
    // The previews' models are simulation objects of the live host.
    SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer,
                                            std::make_unique<SovoPlatform_GamePlay>(), false);
  }
  void TearDown() override {
    MonsterTeamControllerBase::s_SavedTeamInfo = nullptr;
    ContentFixture::TearDown();
  }
  // The view, once its first frame has loaded the saved teams and the selector's panel has opened.
  engine::SceneObject& View() {
    engine::SceneObject& view = m_Scene.Instantiate("MonsterTeams");
    row = view.GetComponent<MonsterTeamControllerWithPreviews>();
    plain = view.GetComponentInChildren<MonsterTeamController>(true);
    selector = view.GetComponentInChildren<MonsterPreviewSelector>(true);
    EXPECT_TRUE(row && plain && selector);
    Run(0.5f);
    return view;
  }
  std::vector<int32_t> Previews() const {
    return {selector->GetMonsterIdForPreviewIdx(0), selector->GetMonsterIdForPreviewIdx(1),
            selector->GetMonsterIdForPreviewIdx(2)};
  }
  MonsterTeamWithPreviewsBtn& Button(size_t team) {
    return *dynamic_cast<MonsterTeamWithPreviewsBtn*>(row->m_TeamBtns.at(team).Get());
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  TempFolder temp;
  SavedTeamInfo teams{(temp.Path() / "saves").string()};
  MonsterTeamControllerWithPreviews* row = nullptr;
  MonsterTeamController* plain = nullptr;
  MonsterPreviewSelector* selector = nullptr;
};

TEST_F(MonsterTeams, TheRowGrowsFromItsFirstButtonOneRowBelowTheOther) {
  View();
  ASSERT_EQ(row->m_TeamBtns.size(), 5u);
  const float first = row->m_TeamBtns.at(0)->Object().LocalPosition().y;
  const float height =
      row->m_TeamBtns.at(0)->Object().GetComponent<engine::RectTransform>()->GetRect().height;
  for (size_t team = 1; team < 5; ++team) {
    MonsterTeamBtn& button = *row->m_TeamBtns.at(team);
    EXPECT_EQ(button.Object().Find("Title")->GetComponent<engine::Label>()->Text(),
              "Team " + std::to_string(team + 1));
    EXPECT_FLOAT_EQ(button.Object().LocalPosition().y, first - height * static_cast<float>(team));
    EXPECT_EQ(button.Object().Parent(), row->m_TeamBtns.at(0)->Object().Parent());
  }
}

TEST_F(MonsterTeams, AButtonShowsItsTeamAndBecomesTheCurrentOneOfEveryRow) {
  teams.Save(4, 3, 42, 1);      // 42 is no longer owned
  teams.SetMonsterIds(2, {1});  // the settings keys name the current team
  View();
  EXPECT_EQ(MonsterTeamControllerBase::s_CurrentTeamIdx, 2) << "the settings keys' current team";
  EXPECT_EQ(Previews(), (std::vector<int32_t>{1, 0, 0})) << "shown as the selector's panel opened";

  row->m_TeamBtns.at(1)->OnClick();
  EXPECT_EQ(MonsterTeamControllerBase::s_CurrentTeamIdx, 1);
  EXPECT_EQ(Previews(), (std::vector<int32_t>{0, 0, 0}));
  const auto lit = [&](size_t team) {
    return row->m_TeamBtns.at(team)->m_Label->GetColor() != engine::Color::White();
  };
  EXPECT_TRUE(lit(1));
  EXPECT_FALSE(lit(0));

  row->m_TeamBtns.at(4)->OnClick();
  EXPECT_EQ(Previews(), (std::vector<int32_t>{3, 0, 1})) << "an id no longer owned shows an empty preview";
  EXPECT_FALSE(lit(1));

  // The other row edits the same team.
  selector->LoadMonsterIdIntoPreviewIdx(0, 0);
  plain->Refresh();
  EXPECT_EQ(Previews(), (std::vector<int32_t>{3, 0, 1}));
}

TEST_F(MonsterTeams, SaveAsksFirstAndCancelPutsTheSavedTeamBack) {
  View();
  row->m_TeamBtns.at(3)->OnClick();
  selector->LoadMonsterIdIntoPreviewIdx(2, 0);
  selector->LoadMonsterIdIntoPreviewIdx(1, 2);

  plain->m_CancelBtn->OnClick.Raise();
  EXPECT_EQ(Previews(), (std::vector<int32_t>{0, 0, 0})) << "the unsaved edit is dropped";

  selector->LoadMonsterIdIntoPreviewIdx(2, 0);
  selector->LoadMonsterIdIntoPreviewIdx(1, 2);
  plain->m_SaveBtn->OnClick.Raise();
  Run(0.5f);
  EXPECT_FALSE(plain->m_ConfirmSavePanel->IsHidden()) << "save asks first";
  EXPECT_EQ(teams.GetMonsterIds(3, false), (std::vector<int32_t>{0, 0, 0}));

  plain->m_ConfirmSaveBtn->OnClick.Raise();
  EXPECT_EQ(teams.GetMonsterIds(3, false), (std::vector<int32_t>{2, 0, 1}));
  EXPECT_FALSE(teams.Changed()) << "written to the file";
  SavedTeamInfo reread((temp.Path() / "saves").string());
  reread.Load();
  EXPECT_EQ(reread.CurrentIdx(), 3);
  EXPECT_EQ(reread.GetMonsterIds(3, false), (std::vector<int32_t>{2, 0, 1}));
}

TEST_F(MonsterTeams, TheIconsFollowTheSavedTeamsOnlyWhenTheyAreSavedOrLoaded) {
  teams.Save(1, 1, 0, 0);
  View();
  MonsterPreviewForMonsterTeamBtn& icon = *Button(1).m_MonsterPreviewIcons.at(0);
  EXPECT_EQ(Button(1).m_RegisteredMonInfos.at(0)->Id, 1) << "the load drew them";
  EXPECT_EQ(icon.m_LevelText->Text(), "5");
  EXPECT_EQ(Button(1).m_RegisteredMonInfos.at(1), nullptr);
  EXPECT_EQ(Button(1).m_MonsterPreviewIcons.at(1)->m_MonsterImage->GetColor(),
            (engine::Color{0, 0, 0, 0.2f}));

  // An edit of the previews reaches the icons only once saved.
  row->m_TeamBtns.at(1)->OnClick();
  selector->LoadMonsterIdIntoPreviewIdx(2, 0);
  EXPECT_EQ(Button(1).m_RegisteredMonInfos.at(0)->Id, 1);
  plain->OnConfirmSaveBtnClicked();
  EXPECT_EQ(Button(1).m_RegisteredMonInfos.at(0)->Id, 2);
  EXPECT_EQ(icon.m_LevelText->Text(), "4");

  // Saving the team unchanged writes nothing and draws nothing.
  Button(1).RegisterMonsterInfo(nullptr, 0);
  plain->OnConfirmSaveBtnClicked();
  EXPECT_EQ(Button(1).m_RegisteredMonInfos.at(0), nullptr);
}

}  // namespace

namespace {

// The monster management screen's row has no buttons of its own: it titles the current team, shows it, and
// saves or drops the edit of its previews.
TEST_F(MonsterTeams, TheManagementRowTitlesTheCurrentTeamAndSavesOrDropsItsEdit) {
  teams.Save(3, 2, 0, 1);
  View();
  engine::SceneObject& object = m_Scene.Create("Management");
  auto& title = m_Scene.Create("Title", &object).AddComponent<engine::Label>();
  auto& management = object.AddComponent<MonsterTeamControllerBattlePrepMonsterManagement>();
  management.m_CurrentTeamTitle = &title;
  management.SetMonsterPreviewSelector(selector);
  MonsterTeamControllerBase::s_CurrentTeamIdx = 3;
  management.Refresh();
  EXPECT_EQ(title.Text(), "Team 4");
  EXPECT_EQ(Previews(), (std::vector<int32_t>{2, 0, 1}));

  selector->LoadMonsterIdIntoPreviewIdx(3, 1);
  management.OnCancelBtnClicked();
  EXPECT_EQ(Previews(), (std::vector<int32_t>{2, 0, 1})) << "cancel drops the edit";
  EXPECT_EQ(teams.GetMonsterIds(3, false), (std::vector<int32_t>{2, 0, 1}));

  selector->LoadMonsterIdIntoPreviewIdx(3, 1);
  management.OnConfirmSaveBtnClicked();
  EXPECT_EQ(teams.GetMonsterIds(3, false), (std::vector<int32_t>{2, 3, 1})) << "save keeps it";
  EXPECT_EQ(teams.CurrentIdx(), 3);
}

}  // namespace
