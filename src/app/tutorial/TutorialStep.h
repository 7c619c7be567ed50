/*
 * Gives names to the tutorial's step and sub-step numbers, one nested struct for each step, so
 * that other code can compare against them at compile time. STEP_ID is the step itself, and the
 * other constants are sub-steps reached during it. A sub-step is usually the step's number with
 * one more digit, as 202 belongs to step 20, but the defence battle runs past that range. The
 * structs hold no state and need no instance. TutorialManager's guidance code writes many of the
 * same numbers out as plain literals, so a change here must be made there too.
 */
#pragma once

// The steps of the tutorial, and the sub-steps that code elsewhere compares against. Their order is the
// tutorial table's, not this list's.
struct TutorialStep {
  struct FIRST_BATTLE {
    static constexpr int STEP_ID = 10;
    static constexpr int LAST_DIALOGUE = 102;
  };
  struct INPUT_NAME {
    static constexpr int STEP_ID = 18;
    static constexpr int END_DIALOGUE = 184;
  };
  struct BUILD_FIRST_HOUSE {
    static constexpr int STEP_ID = 20;
    // One of the sub-steps IsBuildWaitSubStep accepts. The spot for step 20 is the cell (28, 1).
    static constexpr int WAIT_BUILD = 202;
  };
  struct UNVEIL_FIRST_HOUSE {
    static constexpr int STEP_ID = 22;
  };
  struct BUILD_SECOND_HOUSE {
    static constexpr int STEP_ID = 25;
    static constexpr int WAIT_BUILD = 252;
  };
  struct UNVEIL_SECOND_HOUSE {
    static constexpr int STEP_ID = 27;
  };
  struct BUILD_POWERPLANT {
    // 303 and 305 both count as waiting for a build, but the dialogue 304 between them does not,
    // so IsInWaitBuild turns false and then true again. Both waits share the spot of step 30, (20,
    // 16).
    static constexpr int STEP_ID = 30;
    static constexpr int NIGHT_TRANSITION = 301;
    static constexpr int WAIT_VALID_POS = 303;
    static constexpr int VALID_POS_DIALOGUE = 304;
    static constexpr int WAIT_BUILD = 305;
  };
  struct UNVEIL_POWERPLANT {
    static constexpr int STEP_ID = 32;
  };
  struct BUILD_WATERPUMP {
    static constexpr int STEP_ID = 35;
    // Not a build wait: the camera flight to the spot (20, 13) can start only at 352.
    static constexpr int FIRST_DIALOGUE = 351;
    static constexpr int WAIT_BUILD = 352;
  };
  struct UNVEIL_WATERPUMP {
    static constexpr int STEP_ID = 37;
  };
  struct DRAW_FIRST_MONSTER {
    static constexpr int STEP_ID = 40;
    static constexpr int SHOP_OPEN = 402;
    static constexpr int DRAW_MONSTER = 403;
    static constexpr int CLOSE_SHOP = 405;
  };
  struct BUILD_MONSTERBOOTH {
    static constexpr int STEP_ID = 45;
    static constexpr int WAIT_BUILD = 452;
  };
  struct SPEEDUP_MONSTERBOOTH {
    static constexpr int STEP_ID = 50;
  };
  struct UNVEIL_MONSTERBOOTH {
    static constexpr int STEP_ID = 52;
  };
  struct ASSIGN_MONSTER {
    static constexpr int STEP_ID = 55;
    static constexpr int WAIT_ASSIGN = 552;
  };
  struct DEFENCE_BATTLE {
    static constexpr int STEP_ID = 60;
    static constexpr int START_DIALOGUE = 601;
    static constexpr int HIGHLIGHT_TIMELINE = 605;
    static constexpr int WAIT_COMBO = 606;
    static constexpr int HIGHLIGHT_AP = 607;
    static constexpr int WAIT_MOVE = 608;
    // From 610 on, dividing a sub-step by ten gives 61 and not this step's 60, so the step cannot
    // be worked out from the sub-step here.
    static constexpr int WAIT_USE_SKILL = 610;
    // The same number as BUILD_SHRINE::WAIT_VALID_POS. Telling the two apart takes the current
    // step as well, and IsBuildWaitSubStep, which sees only the sub-step, accepts 612 for both.
    static constexpr int LAST_DIALOGUE = 612;
  };
  // Works like the power plant's step: 612 and 614 are build waits, the dialogue 613 is not. The
  // spot is (25, 3).
  struct BUILD_SHRINE {
    static constexpr int STEP_ID = 61;
    static constexpr int WAIT_VALID_POS = 612;
    static constexpr int VALID_POS_DIALOGUE = 613;
    static constexpr int WAIT_BUILD = 614;
  };
  struct UNVEIL_SHRINE {
    static constexpr int STEP_ID = 62;
  };
  struct BUILD_MONUMENT {
    static constexpr int STEP_ID = 63;
    static constexpr int WAIT_BUILD = 632;
  };
  struct UNVEIL_MONUMENT {
    static constexpr int STEP_ID = 64;
  };
  struct BUILD_FACTORY {
    static constexpr int STEP_ID = 65;
    // IsBuildWaitSubStep does not accept 652, nor 702 of the supply depot, and steps 65 and 70
    // have no spot. The guidance code therefore shows no outline and flies no camera for them.
    static constexpr int WAIT_BUILD = 652;
  };
  struct UNVEIL_FACTORY {
    static constexpr int STEP_ID = 67;
  };
  struct BUILD_SUPPLYDEPOT {
    static constexpr int STEP_ID = 70;
    static constexpr int WAIT_BUILD = 702;
  };
  struct UNVEIL_SUPPLYDEPOT {
    static constexpr int STEP_ID = 72;
  };
  struct FIRST_PVE {
    static constexpr int STEP_ID = 75;
    static constexpr int WAIT_ATTACK = 751;
    static constexpr int LAST_DIALOGUE = 753;
  };
  struct BUILD_MONSTERDORM {
    static constexpr int STEP_ID = 80;
    static constexpr int WAIT_BUILD = 802;
  };
  struct UNVEIL_MONSTERDORM {
    static constexpr int STEP_ID = 82;
  };
  struct LEVELUP_MONSTER {
    static constexpr int STEP_ID = 85;
    static constexpr int WAIT_LEVELUP = 852;
    static constexpr int CLOSE_UI = 854;
  };
  struct DRAW_SECOND_MONSTER {
    static constexpr int STEP_ID = 90;
    static constexpr int START_DIALOGUE = 901;
    static constexpr int DRAW_MONSTER = 902;
    static constexpr int CLOSE_SHOP = 904;
  };
  // Two build waits, 952 and 954, with a dialogue between them; both use the spot (23, 14).
  struct BUILD_CONSTRUCTIONCOMPANY {
    static constexpr int STEP_ID = 95;
    static constexpr int WAIT_VALID_POS = 952;
    static constexpr int VALID_POS_DIALOGUE = 953;
    static constexpr int WAIT_BUILD = 954;
  };
  struct UNVEIL_CONSTRUCTIONCOMPANY {
    static constexpr int STEP_ID = 97;
  };
  struct MAIN_TUTOR_END {
    static constexpr int STEP_ID = 100;
    static constexpr int HIGHLIGHT_MISSION = 1001;
  };
  struct EQUIP_TRAINER {
    static constexpr int STEP_ID = 310;
    static constexpr int WAIT_CLICK_SLOT = 3103;
    static constexpr int WAIT_CLICK_EQUIP = 3104;
  };
  struct UPGRADE_TRAINER {
    static constexpr int STEP_ID = 315;
    static constexpr int WAIT_CLICK_CONFIRM = 3152;
    static constexpr int CLOSE_UI = 3154;
  };
  struct BUILD_ROADS {
    // ScreenHandler_BuildRoadFinger::kRoadStep repeats this number, and the finger goes to the
    // road cells only while the two agree.
    static constexpr int STEP_ID = 410;
    // The sub-step in which the road cells are outlined and the finger may be made; the guidance
    // code keeps its own copy as kRoadsSubStep.
    static constexpr int WAIT_BUILD = 4102;
    static constexpr int END_DIALOGUE = 4103;
  };
  struct BUILD_FIRESTATION {
    static constexpr int STEP_ID = 510;
    // Step 510 has no spot in the guidance code, so no cells are outlined and the camera flies to
    // the city hall instead. The same holds for 7102, 10102 and 11102.
    static constexpr int WAIT_BUILD = 5102;
  };
  struct UNVEIL_FIRESTATION {
    static constexpr int STEP_ID = 515;
    static constexpr int END_DIALOGUE = 5152;
  };
  struct BUILD_POLICESTATION {
    static constexpr int STEP_ID = 710;
    static constexpr int WAIT_BUILD = 7102;
  };
  struct UNVEIL_POLICESTATION {
    static constexpr int STEP_ID = 715;
  };
  struct ADD_MONSTER {
    static constexpr int STEP_ID = 810;
  };
  struct PVP_INTRO {
    static constexpr int STEP_ID = 910;
    static constexpr int HIGHLIGHT_KEY = 9101;
    static constexpr int HIGHLIGHT_REP = 9102;
    static constexpr int HIGHLIGHT_MEDAL = 9103;
    static constexpr int END_DIALOGUE = 9104;
  };
  struct BUILD_HOSPITAL {
    static constexpr int STEP_ID = 1010;
    static constexpr int WAIT_BUILD = 10102;
  };
  struct UNVEIL_HOSPITAL {
    static constexpr int STEP_ID = 1015;
  };
  struct BUILD_UNIVERSITY {
    static constexpr int STEP_ID = 1110;
    static constexpr int WAIT_BUILD = 11102;
  };
  struct UNVEIL_UNIVERSITY {
    static constexpr int STEP_ID = 1115;
  };
  struct BUILD_ATTACKLAB {
    static constexpr int STEP_ID = 1310;
    // Counts as a build wait only while the tutorial's state is WaitForStart; once the dialogue
    // has begun, IsInWaitBuild is false until 13104.
    static constexpr int FIRST_DIALOGUE = 13101;
    static constexpr int WAIT_VALID_POS = 13104;
    static constexpr int WAIT_BUILD = 13106;
  };
  struct UNVEIL_ATTACKLAB {
    static constexpr int STEP_ID = 1315;
  };
  struct CRAFT_GEM {
    static constexpr int STEP_ID = 1510;
    static constexpr int WAIT_CRAFT = 15104;
    static constexpr int CLOSE_UI = 15106;
  };
};
