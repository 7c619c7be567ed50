// The defence team editor over the game's own layout, a live city simulation and a level-1 guard post: it
// opens on the saved team with a model per defender on the pad, adds only under the post's cap and up to
// three, finds the model under a tap by its collider, closes the gap a removed one leaves, asks before
// leaving with changes and saves the team in pad order.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Format.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "campaign/defence/ScreenHandler_DefendingGuardians.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/economy/CityObjData.h"
#include "collection/model/MonsterSortLogic.h"
#include "collection/preview/PreviewFixture.h"
#include "collection/ui/MonsterSlotBase.h"
#include "collection/ui/MonsterSortUI.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/SovoLayerManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PvpCommands.h"
#include "ui/UI_Event.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using Editor = ScreenHandler_DefendingGuardians;

// Each test fills the shared monster library, optionally adds a guard post and a saved team, and
// opens the editor. The order counts: the post and the team have to be there before Open for the
// editor to start from them.
class DefenceEditor : public previewtest::PreviewFixture {
 protected:
  // Levels around the level-1 post's cap: at it, below it and above it; the one above has a star less.
  static constexpr int32_t kAtCap = 1, kLow = 2, kLower = 4, kAbove = 6, kLowest = 8;
  // The other monsters have two stars, so hiding one-star monsters removes exactly one from the
  // list.
  static constexpr int kOneStar = 1;

  void SetUp() override {
    PreviewFixture::SetUp();
    // The sort settings are shared by the whole run. All flags at zero hide nothing, so a filter
    // left by another test cannot shorten the list.
    MonsterSortLogic::Instance().SetSortShowHide(
        std::vector<int32_t>(static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Count), 0));
    // The cap comes from the table's level 1 row instead of a number written here, so the tests
    // follow a changed table. The cast gives null if the row is of another kind.
    const auto* row = dynamic_cast<const ConfigLib::LevelCapLevelData*>(
        ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(
            static_cast<int>(eBuildingID::MonsterBooth), 1));
    ASSERT_NE(row, nullptr);
    m_Cap = row->LevelCap;
    // kLow is a level 3 monster and must be under the cap, not at it.
    ASSERT_GT(m_Cap, 3);
    MonsterInfoLibrary::Monsters mine;
    // The levels are the cap, 3, 2, one above the cap, and 1. The ids do not follow the levels:
    // kLowest has the highest id, so an order by id cannot pass for an order by level.
    for (auto [id, level] :
         {std::pair{kAtCap, m_Cap}, {kLow, 3}, {kLower, 2}, {kAbove, m_Cap + 1}, {kLowest, 1}}) {
      const int stars = id == kAbove ? kOneStar : 2;
      mine.insert_or_assign(id, std::make_shared<MonsterInfo>(id, level, stars, 0, 0, "", false));
    }
    MonsterInfoLibrary::instance().SetMyMonsters(std::move(mine));
    // An empty team, so a test without SaveTeam opens the editor on an empty pad.
    MonsterInfoLibrary::instance().SetDefMonsters(std::vector<TorvProtocol::DefenseMonsterWithFlagData>{});
    NetworkEngine::instance().ResetForTests();
  }
  void TearDown() override {
    // The editor goes first, while the buildings and the library it was opened on still exist.
    Registry().RemoveMenu<Editor>();
    BuildingHandlerManager::instance().Reset();
    MonsterInfoLibrary::instance().SetDefMonsters(std::vector<TorvProtocol::DefenseMonsterWithFlagData>{});
    NetworkEngine::instance().ResetForTests();
    PreviewFixture::TearDown();
  }

  // Puts a finished level 1 post into the city, from which the editor takes its level cap. A test
  // that leaves this out gets a cap of 0.
  void BuildGuardPost() {
    auto post = std::make_shared<CityObjData>();
    post->UId = 57;
    post->BId = static_cast<int32_t>(eBuildingID::MonsterBooth);
    post->Level = 1;
    post->Pos = Dimension2D(23, 2);
    post->CurState = eBuildingState::Normal;
    // Size and type come from the building table, as they are not part of the data written by hand
    // above.
    if (const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(post->BId)) {
      post->Size = Dimension2D(row->Size.x, row->Size.y);
      post->BuildingType = static_cast<eBuildingType>(row->LogicType);
    }
    ASSERT_NE(BuildingHandlerManager::instance().CreateBuildingByData(post, true), nullptr);
  }
  void SaveTeam(const std::vector<int32_t>& ids) {
    std::vector<TorvProtocol::DefenseMonsterWithFlagData> team;
    // The order of the ids is the order on the pad, from left to right.
    for (int32_t id : ids)
      team.push_back({id, 1, std::nullopt});
    MonsterInfoLibrary::instance().SetDefMonsters(std::move(team));
  }
  Editor& Open() {
    auto* editor = Registry().CreateMenu<Editor>(true);
    // The function returns a reference, so a missing screen has to end the test by an exception;
    // there is no null to hand back.
    if (!editor) throw std::runtime_error("no defence editor");
    editor->ShowScreen(true);
    // The list and the models are read right after opening, so the screen gets two frames first.
    Frames(2);
    return *editor;
  }

  static MonsterSlotBase* SlotOf(Editor& editor, int32_t id) {
    for (engine::SceneObject* child : editor.m_monsterListRoot->Children()) {
      auto* slot = child->GetComponent<MonsterSlotBase>();
      // A slot without a monster, such as the one for more hidden monsters, is passed over. Null
      // comes back for an id that the filter removed.
      if (slot && slot->mMonsterInfo() && slot->mMonsterInfo()->Id == id) return slot;
    }
    return nullptr;
  }
  // Calls the slot's own callback, so the tap goes the way a finger's would after the slot is hit.
  // A failed ASSERT leaves just this helper, and the test goes on.
  static void Tap(Editor& editor, int32_t id) {
    MonsterSlotBase* slot = SlotOf(editor, id);
    ASSERT_NE(slot, nullptr) << id;
    ASSERT_TRUE(slot->m_OnClickItemBySlot);
    slot->m_OnClickItemBySlot(*slot);
  }
  // A missing slot also counts as not dark, so a check for false does not prove that the slot is
  // there.
  static bool Dark(Editor& editor, int32_t id) {
    MonsterSlotBase* slot = SlotOf(editor, id);
    return slot && slot->m_BlackBg && slot->m_BlackBg->Object().ActiveSelf();
  }
  static bool Marked(Editor& editor, int32_t id) {
    MonsterSlotBase* slot = SlotOf(editor, id);
    // Dark is asked first and is false for a missing slot, which keeps the null pointer from being
    // read.
    return Dark(editor, id) && slot->m_BlackMark && slot->m_BlackMark->Object().ActiveSelf();
  }
  static engine::SceneObject* Model(Editor& editor, int32_t id) {
    const auto found = editor.m_dicSpawnedMonsters.find(id);
    // The map holds references to scene objects, so null means either no entry or an entry whose
    // object is gone.
    return found == editor.m_dicSpawnedMonsters.end() ? nullptr : found->second.Get();
  }
  // Where the model's collider shows in the pad's picture, 0..1 from the bottom left.
  static engine::Vec2 PadPoint(Editor& editor, engine::Vec3 world) {
    // Dividing by the picture's own size turns pixels into fractions, which stay the same however
    // large the render texture is.
    const engine::Camera& camera = *editor.m_DisplayCam;
    const engine::Vec3 screen = camera.WorldToScreenPoint(world);
    return {screen.x / static_cast<float>(camera.PixelWidth()),
            screen.y / static_cast<float>(camera.PixelHeight())};
  }
  static engine::Vec3 ColliderCentre(Editor& editor, int32_t id) {
    // The model must exist; callers ask for monsters that are on the pad.
    auto* agent = Model(editor, id)->GetComponent<SovoAILibOstraAgent>();
    engine::SphereCollider* sphere = agent->ModelRoot()->SphereCollider();
    // The centre is stored relative to the object, so it has to be moved into the world before the
    // camera can project it.
    return sphere->Object().TransformPoint(sphere->Center());
  }
  // A finger on the pad at a point of the picture.
  static void TapPad(Editor& editor, engine::Vec2 uv) {
    // The way back from PadPoint: a fraction of the picture becomes a point in the panel's
    // rectangle, then a world position, then a place on the screen. {0.5, 0.5} is the panel's
    // middle, wherever the layout puts it.
    auto* rect = editor.m_monster3DPanel->Object().GetComponent<engine::RectTransform>();
    auto* canvas = editor.m_monster3DPanel->Object().GetComponentInParent<engine::Canvas>();
    const engine::RectTransform::Rect area = rect->GetRect();
    const engine::Vec3 local{area.x + area.width * uv.x, area.y + area.height * uv.y, 0};
    engine::PointerEventData tap;
    tap.position = canvas->WorldToScreen(editor.m_monster3DPanel->Object().TransformPoint(local));
    editor.onClickModelPad(tap, UI_Event::Get(editor.m_btnModelPad->Object()));
  }
  // Counts the save commands still waiting in the queue; no reply is needed to see whether one was
  // sent.
  static size_t SavesSent() {
    size_t sent = 0;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      sent += dynamic_cast<TorvProtocol::R_PvpSetMonsterDefense*>(request.get()) ? 1 : 0;
    return sent;
  }

  int32_t m_Cap = 0;
};

TEST_F(DefenceEditor, OpensOnTheSavedTeamWithAModelPerDefenderAndTheGuardPostsCap) {
  BuildGuardPost();
  // Saved with id 4 before id 1, so an editor that sorted the team by id would fail the order
  // check below.
  SaveTeam({kLower, kAtCap});
  Editor& editor = Open();
  EXPECT_EQ(editor.m_iMaxSupportMonsterLv, m_Cap);
  EXPECT_EQ(editor.m_listEquippedMonsterID, (std::vector<int32_t>{kLower, kAtCap}));
  ASSERT_TRUE(editor.m_DisplayCam);
  EXPECT_EQ(editor.m_DisplayCam->Object().Name(), Editor::kCameraName);
  EXPECT_EQ(editor.m_DisplayCam->Object().Forward(), engine::Vec3(0, 0, -1)) << "it looks along -z";
  ASSERT_TRUE(editor.m_RenderTex);
  const auto* panel = editor.m_monster3DPanel->Object().GetComponent<engine::RectTransform>();
  // The texture has twice the panel's width and height.
  EXPECT_EQ(editor.m_RenderTex->Width(), static_cast<int>(panel->Size().x) * 2);
  EXPECT_EQ(editor.m_RenderTex->Height(), static_cast<int>(panel->Size().y) * 2);
  ASSERT_EQ(editor.m_DisplayCam->Object().ChildCount(), 1) << "the pad rides on the camera";
  // rfind with a start of 0 looks at the beginning alone, so this tests for a prefix and allows a
  // longer name.
  EXPECT_EQ(editor.m_DisplayCam->Object().Child(0).Name().rfind(Editor::kPadEffectName, 0), 0u);

  const int ui3d = SovoLayerManager::Instance().UI3DLayer();
  for (size_t i = 0; i < editor.m_listEquippedMonsterID.size(); ++i) {
    engine::SceneObject* model = Model(editor, editor.m_listEquippedMonsterID[i]);
    ASSERT_NE(model, nullptr) << i;
    // Position i belongs to entry i of the team list; the later tests rely on this link when the
    // gap closes.
    EXPECT_EQ(model->Position(), editor.PadPosition(i));
    EXPECT_EQ(model->Layer(), ui3d);
  }
  // Position 0 is on the left of the picture, 1 in the middle.
  EXPECT_LT(PadPoint(editor, editor.PadPosition(0)).x, 0.4f);
  EXPECT_NEAR(PadPoint(editor, editor.PadPosition(1)).x, 0.5f, 0.001f);

  // Two different states share the dark cover: a monster in the team also has the mark, one above
  // the cap does not.
  EXPECT_TRUE(Marked(editor, kLower));
  EXPECT_TRUE(Marked(editor, kAtCap));
  EXPECT_TRUE(Dark(editor, kAbove)) << "above the cap";
  EXPECT_FALSE(Marked(editor, kAbove)) << "out of reach, not taken";
  EXPECT_FALSE(Dark(editor, kLow));
  EXPECT_FALSE(editor.m_btnConfirm->Interactable()) << "nothing changed yet";
}

TEST_F(DefenceEditor, AddsUpToThreeMonstersUnderTheCapAndSaysTheCapForOneAbove) {
  BuildGuardPost();
  Editor& editor = Open();
  // Tapped while the team is still empty, so the level is the one thing that can refuse it.
  Tap(editor, kAbove);
  EXPECT_TRUE(editor.m_listEquippedMonsterID.empty());
  EXPECT_EQ(ShownToast(),
            base::Format(TextManager::GetInstance().GetText("DefendingMonster_Warning_LevelCap"), m_Cap));
  EXPECT_FALSE(editor.m_btnConfirm->Interactable());

  Tap(editor, kAtCap);
  EXPECT_TRUE(editor.m_btnConfirm->Interactable());
  // A second tap on a monster already in the team changes nothing; it neither adds it again nor
  // takes it out.
  Tap(editor, kAtCap);
  Tap(editor, kLow);
  Tap(editor, kLower);
  EXPECT_EQ(editor.m_listEquippedMonsterID, (std::vector<int32_t>{kAtCap, kLow, kLower})) << "each once";
  EXPECT_TRUE(Marked(editor, kLow));
  EXPECT_NE(Model(editor, kLower), nullptr) << "its model is made at once";

  // Clears the earlier toast, so any text found at the end must come from the two taps below.
  Registry().RemoveMenu<PopUI>();
  Tap(editor, kLowest);
  // The full team is checked before the level. In the other order this tap would bring up the
  // cap's message again.
  Tap(editor, kAbove);
  EXPECT_EQ(editor.m_listEquippedMonsterID.size(), 3u) << "a fourth is not taken";
  EXPECT_EQ(ShownToast(), "") << "and says nothing, even above the cap";
}

TEST_F(DefenceEditor, WithoutAWorkingGuardPostTheCapIsZero) {
  Editor& editor = Open();
  EXPECT_EQ(editor.m_iMaxSupportMonsterLv, 0);
  // Even the level 1 monster is above a cap of 0, so nothing can be added without a post.
  Tap(editor, kLowest);
  EXPECT_TRUE(editor.m_listEquippedMonsterID.empty());
  EXPECT_EQ(ShownToast(),
            base::Format(TextManager::GetInstance().GetText("DefendingMonster_Warning_LevelCap"), 0));
}

TEST_F(DefenceEditor, ATapOnAModelCallsItBackAndTheOnesRightOfItCloseUp) {
  BuildGuardPost();
  SaveTeam({kAtCap, kLow, kLower});
  Editor& editor = Open();
  // Both points are measured while all three models stand, and `middle` is used again after the
  // team has changed.
  const engine::Vec2 middle = PadPoint(editor, ColliderCentre(editor, kLow));
  const engine::Vec2 right = PadPoint(editor, ColliderCentre(editor, kLower));
  EXPECT_EQ(editor.ModelUnder(middle.x, middle.y), kLow);
  // The hit is decided by the collider and not by the nearest model, so halfway between two there
  // is nothing.
  EXPECT_EQ(editor.ModelUnder((middle.x + right.x) / 2, middle.y), std::nullopt) << "between two models";

  TapPad(editor, {(middle.x + right.x) / 2, middle.y});
  EXPECT_EQ(editor.m_listEquippedMonsterID.size(), 3u);
  TapPad(editor, middle);
  // Taking out entry 1 shifts the later entries down, and each model moves to the position of its
  // new index.
  EXPECT_EQ(editor.m_listEquippedMonsterID, (std::vector<int32_t>{kAtCap, kLower}));
  EXPECT_EQ(Model(editor, kLow), nullptr);
  EXPECT_EQ(Model(editor, kLower)->Position(), editor.PadPosition(1)) << "the right one moves to the middle";
  EXPECT_FALSE(Dark(editor, kLow));
  EXPECT_TRUE(editor.m_btnConfirm->Interactable());

  // Tapping the middle again now takes the one that moved there.
  TapPad(editor, middle);
  EXPECT_EQ(editor.m_listEquippedMonsterID, (std::vector<int32_t>{kAtCap}));
  TapPad(editor, PadPoint(editor, ColliderCentre(editor, kAtCap)));
  EXPECT_TRUE(editor.m_listEquippedMonsterID.empty());
  // The saved team had three, so there is a change; being empty blocks the save regardless.
  EXPECT_FALSE(editor.m_btnConfirm->Interactable()) << "an empty team cannot be saved";
  // The count of models is read after one more frame.
  Frames(1);
  EXPECT_EQ(editor.m_dicSpawnedMonsters.size(), 0u);
}

TEST_F(DefenceEditor, LeavingAsksOnlyWhileThereAreChangesAndNoKeepsTheEditor) {
  BuildGuardPost();
  Editor& first = Open();
  first.onClickClose();
  // Gives the close time to finish. After that `first` refers to a screen that is gone and must
  // not be used.
  Frames(30);
  EXPECT_EQ(Registry().FindMenu<Editor>(), nullptr) << "nothing changed: it leaves at once";

  Editor& editor = Open();
  Tap(editor, kLow);
  // References instead of plain pointers: they turn false once the object is destroyed, which the
  // last loop depends on. A plain pointer could not tell.
  const std::vector<engine::Ref<engine::SceneObject>> models{Model(editor, kLow)};
  ASSERT_TRUE(models.front());
  editor.onClickClose();
  auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->BtnNo && box->BtnYes);
  box->BtnNo->OnClick.Raise();
  Frames(30);
  // The same address, so the editor was kept as it was and not opened a second time.
  ASSERT_EQ(Registry().FindMenu<Editor>(), &editor);
  EXPECT_EQ(editor.m_listEquippedMonsterID, (std::vector<int32_t>{kLow}));

  editor.onClickClose();
  // Looked up again, since the box from the first question was answered and may be gone.
  box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  ASSERT_NE(box, nullptr);
  box->BtnYes->OnClick.Raise();
  Frames(30);
  EXPECT_EQ(Registry().FindMenu<Editor>(), nullptr);
  EXPECT_TRUE(MonsterInfoLibrary::instance().GetDefMonsters()->empty()) << "left without saving";
  // Answering yes discards the change: neither the local team nor the server hears of it.
  EXPECT_EQ(SavesSent(), 0u);
  for (const auto& model : models)
    EXPECT_FALSE(model) << "the models went with the editor";
}

TEST_F(DefenceEditor, SaveSendsTheTeamInPadOrderAndCloses) {
  BuildGuardPost();
  // The saved monster stays in front and the two tapped ones are added behind it, which fixes the
  // expected order.
  SaveTeam({kLowest});
  Editor& editor = Open();
  Tap(editor, kLow);
  Tap(editor, kAtCap);
  editor.onClickConfirm();
  // The local library holds the new team right after confirming, before any reply has arrived.
  const auto& team = MonsterInfoLibrary::instance().GetDefMonsters();
  ASSERT_TRUE(team);
  ASSERT_EQ(team->size(), 3u);
  EXPECT_EQ(((*team)[0].Id), kLowest);
  EXPECT_EQ(((*team)[1].Id), kLow);
  EXPECT_EQ(((*team)[2].Id), kAtCap);
  ASSERT_EQ(SavesSent(), 1u);
  // Casting to a reference throws if the last request is another kind, so the fields below are not
  // read from the wrong type.
  const auto& sent = dynamic_cast<const TorvProtocol::R_PvpSetMonsterDefense&>(
      *NetworkEngine::instance().TorvRequests().back());
  ASSERT_TRUE(sent.cP1 && sent.cP2 && sent.cP3);
  EXPECT_EQ(sent.cP2->Id, kLow);
  Frames(30);
  EXPECT_EQ(Registry().FindMenu<Editor>(), nullptr);
}

TEST_F(DefenceEditor, AFilteredListEndsWithOneMoreHiddenSlotThatOpensTheSort) {
  BuildGuardPost();
  std::vector<int32_t> hide(static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Count), 0);
  hide[static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Star4)] = 1;  // the first star flag: one star
  MonsterSortLogic::Instance().SetSortShowHide(hide);
  Editor& editor = Open();
  EXPECT_EQ(SlotOf(editor, kAbove), nullptr) << "the one-star monster is filtered out";
  EXPECT_NE(SlotOf(editor, kLow), nullptr);
  const auto slots = editor.m_monsterListRoot->Children();
  // Five monsters less the hidden one make four, and one slot is added to say that more are
  // hidden.
  ASSERT_EQ(slots.size(), 5u) << "four monsters and the more-hidden slot";
  auto more = [](engine::SceneObject* object) {
    auto* slot = object->GetComponent<MonsterSlotBase>();
    return slot->m_MoreHiddenRoot && slot->m_MoreHiddenRoot->ActiveSelf();
  };
  // Exactly one such slot, and the check below adds that it is the last. Either check alone would
  // let a misplaced or repeated slot through.
  EXPECT_EQ(std::count_if(slots.begin(), slots.end(), more), 1);
  auto* last = slots.back()->GetComponent<MonsterSlotBase>();
  ASSERT_TRUE(more(slots.back()));
  ASSERT_TRUE(last->m_OnClickMoreHidden);
  last->m_OnClickMoreHidden();
  EXPECT_NE(Registry().FindMenu<MonsterSortUI>(), nullptr);
  // TearDown removes the editor but not this screen, so the test cleans it up itself.
  Registry().RemoveMenu<MonsterSortUI>();
}

TEST_F(DefenceEditor, TheSortButtonReordersTheListAndTakesTheSortScreenAwaySoTheOrderShows) {
  BuildGuardPost();
  Editor& editor = Open();
  editor.onClickSort();
  auto* sort = Registry().FindMenu<MonsterSortUI>();
  ASSERT_TRUE(sort && sort->IsVisible() && sort->m_MonsterSortUIController);
  // Reads the list anew on each call, because sorting may replace the slots. 0 stands for no
  // monster and matches none of the ids used here.
  auto firstId = [&editor] {
    auto* slot = editor.m_monsterListRoot->Children().front()->GetComponent<MonsterSlotBase>();
    return slot && slot->mMonsterInfo() ? slot->mMonsterInfo()->Id : 0;
  };
  // The settings are written first and take effect with the Sort call, the way the sort screen's
  // own controls work on them.
  MonsterSortLogic::Instance().SetSortBy(eMonsterSortBy::eSortBy_Level);
  MonsterSortLogic::Instance().SetSortWay(eMonsterSortWay::eSortWay_Ascending);
  sort->m_MonsterSortUIController->Sort();
  Frames(30);
  EXPECT_EQ(firstId(), kLowest) << "the lowest level first";
  // Asked for again, as the old pointer may no longer be valid. The screen may be removed or
  // merely hidden; both leave the list in view.
  sort = Registry().FindMenu<MonsterSortUI>();
  EXPECT_FALSE(sort && sort->IsVisible()) << "the sort screen still covers the list";
  EXPECT_NE(Registry().FindMenu<Editor>(), nullptr) << "the editor stays open";
}

}  // namespace
