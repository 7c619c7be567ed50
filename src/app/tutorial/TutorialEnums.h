#pragma once

// The states of a tutorial sub-step, and the conditions, actions and branches that the tutorial table's rows
// are made of (their numbers are the table's).
enum class eTutorialState {
  WaitForStart = 0,
  Action = 1,
  WaitForFinish = 2,
  Delay = 3,
  Finish = 4,
  Idle = 5
};

enum class eTutorialStartCond {
  AutoStart = 0,
  BattleStart = 1,
  BattleEnd = 2,
  InBuildingMode = 3,
  ShopOpen = 4,
  MyTurn = 5,
  HitByEnemy = 6,
  APIsFull = 7,
  SkillOver = 8,
  MonsterAtLootPos = 9,
  BattleResultOpen = 10,
  MonsterUIOpen = 11,
  ClickAwaken = 12,
  ClickTrainerSlot = 13,
  BottomUIShown = 14,
  GemUIOpen = 15
};

enum class eTutorialAction {
  None = 0,
  PlayDialogue = 1,
  ToBuildingMode = 2,
  FocusBuilding = 3,
  TransitToNight = 4,
  FocusShore = 5,
  ToPveBattleMode = 6,
  OpenInputUI = 7
};

enum class eTutorialFinishCond {
  None = 0,
  DialogueEnd = 1,
  BattleEnd = 2,
  FocusEnd = 3,
  EstablishEnd = 4,
  UnVeilEnd = 5,
  TransitEnd = 6,
  BuildingOnValidPos = 7,
  DrawMonsterEnd = 8,
  UIClose = 9,
  SpeedupBuilding = 10,
  AssignMonster = 11,
  ClickAttackPve = 12,
  ClickEnemy = 13,
  ClickLootBtn = 14,
  ClickPos = 15,
  ClickSkillBtn = 16,
  LevelUpMonster = 17,
  NameInputEnd = 18,
  ClickCardTab = 19,
  DrawTCEnd = 20,
  AwakenEnd = 21,
  EquipTrainer = 22,
  UpgradeTrainer = 23,
  CraftGem = 24
};

// A branch's first step is its id plus 10.
enum class eTutorialBranch {
  Main = 0,
  TrainerCard = 300,
  BuildRoad = 400,
  FireStation = 500,
  PoliceStation = 700,
  AddMonster = 800,
  PvpIntro = 900,
  Hospital = 1000,
  University = 1100,
  AttackLab = 1300,
  CraftGem = 1500
};

// The value of the UIClose condition.
enum class eTutorialUIId { Shop = 1, Monster = 2, TrainerList = 3, GemFactory = 4 };
