/*
 * Checks how drive scripts are read and how a run's state passes from one launch to the next,
 * without starting a client or a sandbox. SplitLine cuts one line into words, and ParseScript
 * turns the whole text into a header, a table of players and numbered steps, throwing ScriptError
 * for a line it refuses. Durations and screen sizes are read by functions that return an empty
 * optional instead of throwing. RunState has to survive being written out and parsed back, and
 * MonkeyRandom has to give each pair of seed and launch tried here its own sequence.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "drive/RunState.h"
#include "drive/Script.h"

namespace drive {
namespace {

TEST(DriveScript, SplitsWordsQuotesAndComments) {
  // In a raw string the backslashes reach SplitLine as a script would hold them. The quotes after
  // the '#' belong to the comment and must not open a fourth word.
  std::vector<Word> words = SplitLine(R"(tap "Start the \"big\" game" MainUI/Btn  # a note "not a word")");
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, "tap");
  EXPECT_FALSE(words[0].quoted);
  EXPECT_EQ(words[1].text, "Start the \"big\" game");
  EXPECT_TRUE(words[1].quoted);
  // Target() puts the outer quotes back but does not escape the inner ones, so its result is not
  // the word as it was typed.
  EXPECT_EQ(words[1].Target(), "\"Start the \"big\" game\"");
  EXPECT_EQ(words[2].text, "MainUI/Btn");
  // A '#' inside quotes is part of the text.
  EXPECT_EQ(SplitLine(R"(expect Gauge "#1")")[2].text, "#1");
  // A quote that is never closed is an error; the rest of the line is not taken as its text.
  EXPECT_THROW(SplitLine(R"(tap "Start)"), ScriptError);
}

TEST(DriveScript, ReadsStepsWithTheirLinesAndTheHeader) {
  Script script = ParseScript(
      "# launch\n"
      "account large\n"
      "seed 42\n"
      "\n"
      "wait TitleUI 30s\n"
      "tap \"Start\"\n"
      "drag BottomUI/List by 0 -300\n"
      "relaunch\n"
      "swipe 640 360 by 0 200 flick\n"
      "wheel at 640 360 -2\n"
      "pinch 640 360 100 400\n"
      "pinch 50% 41.5% 28% 39%\n"

      "tap cell 12 -3\n"
      "slider Hp/Upper below 0.85 3s\n"
      "measure start frame/city\n"
      "measure stop\n"
      "measure usage launch",
      "launch.txt");
  EXPECT_EQ(script.header.account, "large");
  EXPECT_EQ(script.header.seed, 42u);
  // Of the 17 lines, the comment, the blank line and the two header lines make no step, which
  // leaves 13. The last line has no newline after it and still counts.
  ASSERT_EQ(script.steps.size(), 13u);
  EXPECT_EQ(script.steps[0].line, 5);
  // Describe() gives a limit back as it was written, "30s", and not converted to milliseconds or
  // frames.
  EXPECT_EQ(script.steps[0].Describe(), "wait TitleUI 30s");
  EXPECT_EQ(script.steps[1].Describe(), "tap \"Start\"");
  EXPECT_EQ(script.steps[3].verb, "relaunch");
  EXPECT_EQ(script.steps[3].line, 8);
  EXPECT_EQ(script.steps[7].Describe(), "pinch 50% 41.5% 28% 39%");
  EXPECT_EQ(script.steps[8].Describe(), "tap cell 12 -3");
  EXPECT_EQ(script.steps[9].Describe(), "slider Hp/Upper below 0.85 3s");
  EXPECT_EQ(script.steps[10].Describe(), "measure start frame/city");
  EXPECT_EQ(script.steps[12].Describe(), "measure usage launch");
}

// Each player keeps the kind of account its first line gave: a later line may leave it out, not change it.
TEST(DriveScript, KnowsEachPlayersAccount) {
  Script script = ParseScript("player a large\nwait 1f\nplayer b\nplayer a\nplayer c-2 rival\n", "p.txt");
  // A player whose lines name no kind of account is still listed, with an empty one. The
  // comparator is part of the map's type, so the expected map must name std::less<> too for the
  // two to compare.
  EXPECT_EQ(script.players,
            (std::map<std::string, std::string, std::less<>>{{"a", "large"}, {"b", ""}, {"c-2", "rival"}}));
  // A player line is a step as well as an entry in the table: four of them and one wait make five.
  ASSERT_EQ(script.steps.size(), 5u);
  EXPECT_EQ(script.steps[3].Describe(), "player a");
  EXPECT_THROW(ParseScript("player a large\nplayer a starter\n", "p.txt"), ScriptError);
  // Leaving the kind out the first time settles it too, so naming one later counts as a change.
  EXPECT_THROW(ParseScript("player b\nplayer b veteran\n", "p.txt"), ScriptError);
  EXPECT_NO_THROW(ParseScript("player a large\nplayer a large\n", "p.txt"));
}

// Every line that cannot be played fails before the game starts, naming its line.
TEST(DriveScript, RefusesLinesThatCannotBePlayed) {
  // Many rows differ from a playable line in one point only. For example, "pinch 640.5 360 100
  // 400" is refused although "41.5%" is accepted in a pinch, so a fraction needs its percent sign.
  const struct {
    const char* line;
    // A part of the expected error, enough to show that the line was refused for the intended
    // reason and not by some other check.
    const char* message;
  } cases[] = {
      {"jump Start", "unknown verb \"jump\""},
      {"tap", "expected: tap TARGET"},
      {"tap A B", "one target, or cell X Y"},
      {"tap cell 3", "one target, or cell X Y"},
      {"tap cell 3 y", "one target, or cell X Y"},
      {"tap cell 1 2 3", "expected: tap TARGET | tap cell X Y"},
      {"hold Slot", "expected: hold TARGET DURATION"},
      {"hold Slot long", "not a duration"},
      {"\"Start\"", "starts with a verb"},
      {"wait TitleUI soon", "not a duration"},
      {"gone 5s", "gone needs a target"},
      {"disabled 5s", "disabled needs a target"},
      {"disabled Avatar soon", "the limit \"soon\" is not a duration"},
      {"expect Gauge 4750", "in double quotes"},
      {"picture Avatar avatar_3", "in double quotes"},
      {"picture Avatar \"avatar_3\" soon", "not a duration"},
      {"slider Hp 0.5", "expected: slider TARGET below|above SHARE [LIMIT]"},
      {"slider Hp under 0.5", "below or above"},
      {"slider Hp below half", "not a number from 0 to 1"},
      {"slider Hp above 1.5", "not a number from 0 to 1"},
      {"slider Hp above 0.5 soon", "not a duration"},
      {"drag List over 1 2", "by, to or cell"},
      {"drag List by 1 x", "two numbers"},
      {"wheel at 10 20", "screen point and the steps"},
      {"swipe 10 20 to 5 5", "screen point, by"},
      {"swipe 10 20 by 5 5 left", "plain, right or flick"},
      {"pinch 640 360 wide 400", "two gaps"},
      {"pinch 640.5 360 100 400", "two gaps"},
      {"pinch 50%% 40% 10% 20%", "two gaps"},
      {"pinch 50 40 % 20%", "two gaps"},
      {"type hello", "double quotes"},
      {"key Hyper", "unknown key"},
      {"key Backspace 0", "1 to 1000 times"},
      {"key Backspace many", "1 to 1000 times"},
      {"skip 10", "not a duration"},
      {"skip -5s", "not a duration"},
      {"monkey 0", "number of frames"},
      {"measure go", "measure start NAME, measure stop or measure usage NAME"},
      {"measure start", "needs a name"},
      {"measure stop now", "takes no name"},
      {"fault melt", "unknown fault"},
      {"fault late", "needs a duration"},
      {"fault late 20s one", "takes numbers after its duration"},
      {"fault late 20s 1 R_BuyStamina", "takes numbers after its duration"},
      {"fault archive lost Data", "missing or cut"},
      {"fault result", "needs a code"},
      {"fault status", "needs a command"},
      {"fault status R_BuyShield", "takes numbers"},
      {"store crash", "store takes fail"},
      {"advert watched", "advert takes finished, skipped, failed, unready, none or views"},
      {"advert \"skipped\"", "advert takes finished"},
      {"fault kill 1 140005 2", "a count and a command at most"},
      {"fault lose all", "takes numbers"},
      {"fault tamper 1 2", "a count at most"},
      {"server reboot", "unknown server action"},
      {"games player gp-1", "an id and a name in double quotes, or none"},
      {"games player gp-1 Ada", "an id and a name in double quotes, or none"},
      {"games signin maybe", "works or fails"},
      {"games logout", "games player ID"},
      {"server version new", "game version"},
      {"fetched many \"x\"", "count"},
      {"ran 1 shop", "a count and a command number"},
      {"pending R_BuyStamina", "a command number"},
      {"reported \"All_Monsters\" 14 \"LV:5\"", "double quotes"},
      {"global _BuildingLightOn", "expected: global NAME VALUE [LIMIT]"},
      {"global _BuildingLightOn on", "the value \"on\" is not a number"},
      {"global \"_BuildingLightOn\" 1", "not in double quotes"},
      {"global _BuildingLightOn 1 soon", "the limit \"soon\" is not a duration"},
      {"account huge", "starter, large, veteran, collector, rival, fresh, builder or menagerie"},
      {"player", "expected: player NAME"},
      {"player Ann", "1 to 16 small letters"},
      {"player ../a", "1 to 16 small letters"},
      {"player \"a\"", "1 to 16 small letters"},
      {"player a huge", "starter, large, veteran, collector, rival, fresh, builder or menagerie"},
      {"tutorial", "expected: tutorial STEP"},
      {"tutorial ten", "step is a number"},
      {"tutorial 100 1_1", "written as 1_2_5"},
      {"tutorial 100 \"1_1_1\"", "written as 1_2_5"},
      {"tutorial 100 1_1_1 two", "story is a number"},
      {"tutorial 100 1_1_1 2 3", "expected: tutorial STEP"},
      {"seed -1", "0 to 4294967295"},
  };
  for (const auto& c : cases) {
    // Only ScriptError is caught: an exception of another type would end the test at that row.
    try {
      ParseScript(std::string("wait 1s\n") + c.line + "\n", "s.txt");
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const ScriptError& error) {
      std::string text = error.what();
      EXPECT_TRUE(text.starts_with("s.txt:2: ")) << text;
      EXPECT_NE(text.find(c.message), std::string::npos) << c.line << " -> " << text;
    }
  }
  // The same account line is accepted ahead of the steps; after the first step it is too late.
  EXPECT_THROW(ParseScript("tap \"Start\"\naccount large\n", "s.txt"), ScriptError);
}

TEST(DriveScript, ReadsDurations) {
  // A number needs its unit and a unit its number, and negative values are refused. "30f" is 1000
  // ms because frames are counted at 30 a second. "1e99s" would be 1e102 ms, far beyond what
  // int64_t holds.
  const struct {
    const char* word;
    // Empty means the word is not a duration, which differs from "0s", a valid duration of zero.
    std::optional<int64_t> milliseconds;
  } cases[] = {
      {"100s", 100000}, {"2.5s", 2500}, {"500ms", 500}, {"3m", 180000}, {"1h", 3600000}, {"30f", 1000},
      {"0s", 0},        {"10", {}},     {"s", {}},      {"-1s", {}},    {"1e99s", {}},   {"fives", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseDuration(c.word), c.milliseconds) << c.word;
  EXPECT_EQ(DurationFrames(1000), 30);
  EXPECT_EQ(DurationFrames(1), 1);  // a part of a frame is a whole one
  // Rounding up adds nothing to an exact count, so zero stays zero frames.
  EXPECT_EQ(DurationFrames(0), 0);
}

TEST(DriveScript, ReadsScreenSizes) {
  using Size = std::optional<std::pair<int, int>>;
  // The rows sit on both sides of the limits: a width of 320 passes and 319 does not, a height of
  // 4096 passes and 4097 does not. The separator is a small x only.
  const struct {
    const char* word;
    Size size;
  } cases[] = {
      {"1280x720", std::pair{1280, 720}},
      {"960x720", std::pair{960, 720}},
      {"2560x1080", std::pair{2560, 1080}},
      {"320x4096", std::pair{320, 4096}},
      {"319x720", {}},
      {"1280x4097", {}},
      {"1280", {}},
      {"x720", {}},
      {"1280x", {}},
      {"1280X720", {}},
      {"-960x720", {}},
      {"12a0x720", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseScreenSize(c.word), c.size) << c.word;
}

TEST(DriveRunState, CarriesALaunchToTheNext) {
  RunState state;
  state.nextStep = 7;
  state.player = "b";
  state.nowMilliseconds = RunState::kStartMilliseconds + 12345;
  state.launches = 2;
  state.monkeyFrames = 1234;
  // One name holds a space and brackets, so reading it back must not stop at the first space.
  state.monkeySaw = {{"torv_city", 3}, {"torv_city (Visit)", 1}, {"ScreenHandler_MainUI", 12}};
  state.digest = "0cc175b9c0f1b6a831c399e269772661";
  // The state is written as lines of text, so a newline or a backslash inside a value must be
  // escaped, or it would come back changed or split the entry in two.
  state.announced = {{"Error When\nDownloading \\ Bundles!", true}, {"cannot be decoded", false}};
  state.failure = "launch.txt:3: tap \"Start\": it is covered";
  state.gamesPlayerId = "gp-ada";
  state.gamesPlayerName = "Ada \\ Lovelace";
  state.gamesSignInWorks = false;
  std::optional<RunState> back = RunState::Parse(state.Serialise());
  // Stops the test here if parsing failed, since the checks below dereference the optional.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->nextStep, 7u);
  EXPECT_EQ(back->player, "b");
  EXPECT_EQ(back->nowMilliseconds, state.nowMilliseconds);
  EXPECT_EQ(back->launches, 2);
  EXPECT_EQ(back->monkeyFrames, 1234);
  EXPECT_EQ(back->monkeySaw, state.monkeySaw);
  EXPECT_EQ(back->digest, state.digest);
  ASSERT_EQ(back->announced.size(), 2u);
  EXPECT_EQ(back->announced[0].text, state.announced[0].text);
  EXPECT_TRUE(back->announced[0].seen);
  EXPECT_FALSE(back->announced[1].seen);
  EXPECT_EQ(back->failure, state.failure);
  EXPECT_EQ(back->gamesPlayerId, "gp-ada");
  EXPECT_EQ(back->gamesPlayerName, state.gamesPlayerName);
  EXPECT_FALSE(back->gamesSignInWorks);

  EXPECT_FALSE(RunState::Parse("next 3\n"));  // cut off before its end
  // This text and the next do have their end line, so it is the content that refuses them: a step
  // that is not a number, then an unknown key.
  EXPECT_FALSE(RunState::Parse("next three\nend\n"));
  EXPECT_FALSE(RunState::Parse("colour blue\nend\n"));
}

// Every launch of every seed makes its own moves: the monkey's many seeds would otherwise replay one
// another's launches, shifted by one.
TEST(DriveRunState, EveryLaunchOfEverySeedMakesItsOwnMonkeyMoves) {
  // Holds the first two draws of each sequence. Different sequences may share one 32-bit value by
  // chance, but hardly two in a row.
  std::set<std::pair<uint32_t, uint32_t>> firstDraws;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (int launch = 0; launch < 40; ++launch) {
      // Seeding with the plain sum of seed and launch would fail here: seed 1 with launch 1 and
      // seed 2 with launch 0 would both start from 2.
      std::mt19937 random = MonkeyRandom(seed, launch);
      // Drawn on its own line because C++ does not fix the order in which a call's arguments are
      // evaluated; two draws inside emplace could land in the pair either way round.
      const uint32_t first = random();
      EXPECT_TRUE(firstDraws.emplace(first, random()).second) << "seed " << seed << ", launch " << launch;
    }
  }
  // The same seed and launch draw the same, so a run repeats.
  EXPECT_EQ(MonkeyRandom(7, 3)(), MonkeyRandom(7, 3)());
}

}  // namespace
}  // namespace drive
