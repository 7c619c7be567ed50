/*
 * Turns a script's text into a list of checked steps, and stops at the first bad line with a
 * ScriptError that names the script and the line. LoadScript reads the file and hands its text to
 * ParseScript, which takes one line at a time: SplitLine makes the words, the table in Verbs
 * settles the verb and the word count, and CheckWords judges the words themselves. The order
 * matters, because CheckWords indexes words that only the count check has shown to exist. Account
 * and seed lines end up in the header, and the other lines become steps that keep their words as
 * text, numbers and durations included. The only state kept between calls is the constant verb
 * table.
 */
#include "Script.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Keys.h"
#include "base/Files.h"
#include "base/Parse.h"

namespace drive {

namespace {

// Each verb's number of words after it, and how it is written, for the message when a line does not fit.
struct VerbShape {
  // Both bounds leave out the verb itself: "tap cell 3 4" counts as three words.
  int minWords;
  int maxWords;
  const char* usage;
};

// Built on the first call and shared from then on. The bounds here are the widest that any form of
// a verb needs; where one form is narrower, CheckWords narrows it. CheckWords also reads words up
// to minWords without testing the size, so lowering a minimum here needs a look at that verb's
// branch there.
const std::map<std::string, VerbShape, std::less<>>& Verbs() {
  static const std::map<std::string, VerbShape, std::less<>> verbs = {
      {"tap", {1, 3, "tap TARGET | tap cell X Y"}},
      {"hold", {2, 2, "hold TARGET DURATION"}},
      {"wait", {1, 2, "wait TARGET [LIMIT] | wait DURATION"}},
      {"gone", {1, 2, "gone TARGET [LIMIT]"}},
      {"disabled", {1, 2, "disabled TARGET [LIMIT]"}},
      {"expect", {2, 3, "expect TARGET \"TEXT\" [LIMIT]"}},
      {"slider", {3, 4, "slider TARGET below|above SHARE [LIMIT]"}},
      {"picture", {2, 3, "picture TARGET \"SPRITE\" [LIMIT]"}},
      {"grey", {1, 2, "grey TARGET [LIMIT]"}},
      {"rows", {2, 3, "rows TARGET COUNT [LIMIT]"}},
      {"drag",
       {3, 7,
        "drag TARGET by DX DY | drag TARGET to TARGET | drag TARGET cell X Y | drag cell X Y by DX DY | "
        "drag cell X Y to cell X Y"}},
      {"pointer", {1, 1, "pointer mouse|finger"}},
      {"type", {1, 1, "type \"TEXT\""}},
      {"key", {1, 2, "key NAME [TIMES]"}},
      {"wheel", {2, 4, "wheel TARGET STEPS | wheel at X Y STEPS"}},
      {"swipe", {5, 6, "swipe X Y by DX DY [right|flick]"}},
      {"pinch", {4, 4, "pinch X Y GAP TO_GAP"}},
      {"skip", {1, 1, "skip DURATION"}},
      {"away", {1, 1, "away DURATION"}},
      {"shot", {1, 1, "shot NAME"}},
      {"tree", {0, 0, "tree"}},
      {"relaunch", {0, 0, "relaunch"}},
      {"fault",
       {1, 4,
        "fault refuse|lose|garble|kill [COUNT] [CMD] | fault tamper [COUNT] | fault result CODE [CMD] "
        "[COUNT] | fault status CMD [COUNT] | "
        "fault late DURATION [COUNT] [CMD] | fault archive missing|cut NAME | fault none"}},
      {"store", {1, 1, "store fail"}},
      {"advert", {1, 1, "advert finished|skipped|failed|unready|none"}},
      {"server", {1, 3, "server stop | server start | server version GAME [CHECK] | server republish NAME"}},
      {"games", {2, 3, "games player ID \"NAME\" | games player none | games signin works|fails"}},
      {"monkey", {1, 1, "monkey FRAMES"}},
      {"measure", {1, 2, "measure start NAME | measure stop | measure usage NAME"}},
      {"dialogue", {3, 3, "dialogue ID FROM TO"}},
      {"raid", {0, 0, "raid"}},
      {"tutorial", {1, 3, "tutorial STEP [LEVEL [STORY]]"}},
      {"expect-error", {1, 1, "expect-error \"TEXT\""}},
      {"agree", {0, 0, "agree"}},
      {"fetched", {2, 2, "fetched COUNT \"TEXT\""}},
      {"ran", {2, 2, "ran COUNT CMD"}},
      {"pending", {1, 1, "pending CMD"}},
      {"cached", {2, 2, "cached COUNT \"TEXT\""}},
      {"reported", {3, 3, "reported \"EVENT\" \"KEY\" \"VALUE\""}},
      {"global", {2, 3, "global NAME VALUE [LIMIT]"}},
      {"light", {2, 3, "light CAMERA day|scene [LIMIT]"}},
      {"account", {1, 1, "account starter|large|veteran|collector|rival|fresh|builder|menagerie"}},
      {"player", {1, 2, "player NAME [starter|large|veteran|collector|rival|fresh|builder|menagerie]"}},
      {"seed", {1, 1, "seed NUMBER"}},
  };
  return verbs;
}

// Puts the "name:line: " prefix in front of the message. It never returns, so code after a call
// may rely on the tested condition being false.
[[noreturn]] void Fail(const std::string& name, int line, const std::string& message) {
  throw ScriptError(name + ":" + std::to_string(line) + ": " + message);
}

// The ranges are spelled out by character, so the answer does not depend on the locale, and
// capitals are refused.
bool IsPlayerName(std::string_view name) {
  if (name.empty() || name.size() > 16) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// A whole number that fits 64 bits, written bare. A quoted "5" is a text and fails, which keeps a
// visible text apart from a count.
bool IsNumber(const Word& word) {
  return !word.quoted && base::ParseNumber<int64_t>(word.text).has_value();
}

// A screen length as a script gives it: whole pixels, or a share of the screen with "%" ("50%").
bool IsScreenNumber(const Word& word) {
  // Only the share form may have a fraction: "12.5%" passes, while "12.5" fails because pixels are
  // read as a whole number.
  if (word.quoted) return false;
  std::string_view text = word.text;
  if (text.empty() || text.back() != '%') return base::ParseNumber<int64_t>(text).has_value();
  text.remove_suffix(1);
  return base::ParseNumber<double>(text).has_value();
}

// The unit is part of a duration, so a bare "5" is not one, and neither is a quoted "5s".
bool IsDuration(const Word& word) {
  return !word.quoted && ParseDuration(word.text).has_value();
}

// What each verb needs of its words beyond their number; the message, or empty when the line is sound.
std::string CheckWords(const Step& step) {
  // The word count must already lie within the verb's bounds. That is why w[0], or w[1] for a verb
  // with at least two words, is read below without a size test.
  const std::vector<Word>& w = step.words;
  const std::string& verb = step.verb;
  // False for a missing word as well as for a quoted one. A target whose visible text is "cell"
  // can thus still be written in quotes without being taken for the keyword.
  auto wordIs = [&](size_t i, std::string_view text) {
    return i < w.size() && !w[i].quoted && w[i].text == text;
  };
  if (verb == "tap") {
    // A single word is accepted as a target whatever it says. Two words pass the table's bounds of
    // 1 to 3 but fit neither form, so "tap cell 3" is refused here.
    if (w.size() > 1 && (w.size() != 3 || !wordIs(0, "cell") || !IsNumber(w[1]) || !IsNumber(w[2])))
      return "tap takes one target, or cell X Y";
  } else if (verb == "wait" || verb == "gone" || verb == "disabled" || verb == "grey") {
    // With two words the second has to be the limit. With one word, wait may mean either a target
    // or a plain duration, but the other three verbs have nothing to watch without a target, so
    // "gone 5s" is refused.
    if (w.size() == 2 && !IsDuration(w[1])) return "the limit \"" + w[1].text + "\" is not a duration";
    if (verb != "wait" && w.size() == 1 && IsDuration(w[0])) return verb + " needs a target";
  } else if (verb == "expect" || verb == "picture") {
    if (!w[1].quoted)
      return "the expected " + std::string(verb == "expect" ? "text" : "sprite") +
             " must be in double quotes";
    if (w.size() == 3 && !IsDuration(w[2])) return "the limit \"" + w[2].text + "\" is not a duration";
  } else if (verb == "rows") {
    if (w[1].quoted || !IsNumber(w[1])) return "the row count \"" + w[1].text + "\" is not a number";
    if (w.size() == 3 && !IsDuration(w[2])) return "the limit \"" + w[2].text + "\" is not a duration";
  } else if (verb == "slider") {
    if (!wordIs(1, "below") && !wordIs(1, "above")) return "slider needs below or above after its target";
    // A quoted share counts as no number at all, so it ends in the same message as a word that
    // does not parse.
    const std::optional<float> share = w[2].quoted ? std::nullopt : base::ParseNumber<float>(w[2].text);
    if (!share || *share < 0 || *share > 1)
      return "the share \"" + w[2].text + "\" is not a number from 0 to 1";
    if (w.size() == 4 && !IsDuration(w[3])) return "the limit \"" + w[3].text + "\" is not a duration";
  } else if (verb == "drag") {
    // The bare word cell in front selects the forms that start from a cell. "drag cell 4 5 by 10
    // -20" has six words after the verb and "drag cell 4 5 to cell 6 7" has seven; the table's
    // minimum of three makes w[1] and w[2] readable before either form is confirmed.
    if (wordIs(0, "cell")) {
      const bool by = w.size() == 6 && wordIs(3, "by") && IsNumber(w[4]) && IsNumber(w[5]);
      const bool toCell =
          w.size() == 7 && wordIs(3, "to") && wordIs(4, "cell") && IsNumber(w[5]) && IsNumber(w[6]);
      if (!IsNumber(w[1]) || !IsNumber(w[2]) || !(by || toCell))
        return "drag cell needs X Y by DX DY, or X Y to cell X Y";
    } else if (w.size() > 4) {
      // The table's maximum of seven is there for the cell forms. A drag that starts from a target
      // has at most four words: the target, the keyword and two numbers.
      return "drag TARGET takes at most three words after it";
    } else if (wordIs(1, "by") || wordIs(1, "cell")) {
      if (w.size() != 4 || !IsNumber(w[2]) || !IsNumber(w[3]))
        return "drag ... " + w[1].text + " needs two numbers";
    } else if (wordIs(1, "to")) {
      // The word after to is the second target and may be anything, quoted or bare, so only the
      // count is tested.
      if (w.size() != 3) return "drag ... to needs one target";
    } else {
      return "drag needs by, to or cell after its target";
    }
  } else if (verb == "ran") {
    if (!IsNumber(w[0]) || !IsNumber(w[1])) return "ran needs a count and a command number";
  } else if (verb == "pending") {
    if (!IsNumber(w[0])) return "pending needs a command number";
  } else if (verb == "fetched" || verb == "cached") {
    if (!IsNumber(w[0]) || !w[1].quoted) return verb + " needs a count and a text in double quotes";
  } else if (verb == "reported") {
    for (const Word& word : w)
      if (!word.quoted) return "reported needs the event, the key and the value in double quotes";
  } else if (verb == "global") {
    if (w[0].quoted) return "the global's name is a word, not in double quotes";
    if (w[1].quoted || !base::ParseNumber<float>(w[1].text))
      return "the value \"" + w[1].text + "\" is not a number";
    if (w.size() == 3 && !IsDuration(w[2])) return "the limit \"" + w[2].text + "\" is not a duration";
  } else if (verb == "light") {
    if (w[1].text != "day" && w[1].text != "scene") return "a camera draws in the day light or the scene's";
    if (w.size() == 3 && !IsDuration(w[2])) return "the limit \"" + w[2].text + "\" is not a duration";
  } else if (verb == "type" || verb == "expect-error") {
    if (!w[0].quoted) return verb + " needs its text in double quotes";
  } else if (verb == "pointer") {
    if (w[0].text != "mouse" && w[0].text != "finger") return "the pointer is mouse or finger";
  } else if (verb == "key") {
    if (!KeyByName(w[0].text)) return "unknown key \"" + w[0].text + "\"";
    // IsNumber stands first so that std::stoll sees only text that has already parsed as a 64-bit
    // integer; in another order a word such as "many" would make it throw std::invalid_argument
    // instead of giving a message with the line.
    if (w.size() == 2 && (!IsNumber(w[1]) || std::stoll(w[1].text) < 1 || std::stoll(w[1].text) > 1000))
      return "a key is pressed 1 to 1000 times";
  } else if (verb == "wheel") {
    // A bare at switches to the form with a screen point, "wheel at 50% 300 -2", whose point may
    // mix shares and pixels. The steps are a plain whole number in both forms.
    if (wordIs(0, "at")) {
      if (w.size() != 4 || !IsScreenNumber(w[1]) || !IsScreenNumber(w[2]) || !IsNumber(w[3]))
        return "wheel at needs a screen point and the steps";
    } else if (w.size() != 2 || !IsNumber(w[1])) {
      return "the wheel's steps must be a number";
    }
  } else if (verb == "swipe") {
    if (!IsScreenNumber(w[0]) || !IsScreenNumber(w[1]) || !wordIs(2, "by") || !IsNumber(w[3]) ||
        !IsNumber(w[4]))
      return "swipe needs a screen point, by, and two numbers";
    if (w.size() == 6 && !wordIs(5, "right") && !wordIs(5, "flick"))
      return "a swipe is plain, right or flick";
  } else if (verb == "pinch") {
    for (const Word& word : w)
      if (!IsScreenNumber(word))
        return "pinch needs a screen point and two gaps, in pixels or shares of the screen";
  } else if (verb == "hold") {
    if (!IsDuration(w[1])) return "\"" + w[1].text + "\" is not a duration";
  } else if (verb == "skip" || verb == "away") {
    if (!IsDuration(w[0])) return "\"" + w[0].text + "\" is not a duration";
  } else if (verb == "measure") {
    // start and usage need a name and stop must not have one, so named has to agree with there
    // being two words. "measure start" gives true against false, and "measure stop x" gives false
    // against true; both are refused, each with its own message.
    bool named = wordIs(0, "start") || wordIs(0, "usage");
    if (!named && !wordIs(0, "stop")) return "measure start NAME, measure stop or measure usage NAME";
    if (named != (w.size() == 2))
      return named ? "measure " + w[0].text + " needs a name" : "measure stop takes no name";
  } else if (verb == "monkey") {
    // As with key, the IsNumber test has to come before std::stoll.
    if (!IsNumber(w[0]) || std::stoll(w[0].text) <= 0) return "monkey needs a number of frames";
  } else if (verb == "dialogue") {
    for (const Word& word : w)
      if (!IsNumber(word)) return "a dialogue and its steps are numbers";
  } else if (verb == "tutorial") {
    if (!IsNumber(w[0])) return "the tutorial's step is a number";
    if (w.size() > 1 && (w[1].quoted || std::count(w[1].text.begin(), w[1].text.end(), '_') != 2))
      return "a campaign level is written as 1_2_5";
    if (w.size() > 2 && !IsNumber(w[2])) return "the story is a number";
  } else if (verb == "seed") {
    // Parsed straight into 32 bits, so that the check accepts just what ParseScript can later
    // store in the header.
    auto seed = base::ParseNumber<uint32_t>(w[0].text);
    if (w[0].quoted || !seed) return "the seed must be a number from 0 to 4294967295";
  } else if (verb == "account") {
    if (w[0].quoted || !IsAccountKind(w[0].text))
      return "the account is starter, large, veteran, collector, rival, fresh, builder or menagerie";
  } else if (verb == "player") {
    if (w[0].quoted || !IsPlayerName(w[0].text))
      return "a player's name is 1 to 16 small letters, digits, '-' or '_'";
    if (w.size() == 2 && (w[1].quoted || !IsAccountKind(w[1].text)))
      return "the account is starter, large, veteran, collector, rival, fresh, builder or menagerie";
  } else if (verb == "fault") {
    // The kinds share one table entry of one to four words, so each branch sets its own limit. The
    // order of the optional numbers differs between them: the first group and late take the count
    // before the command, while result takes the command before the count. "fault kill 2 17" is
    // two times for command 17, but "fault result 5 17 2" names command 17 second and the count
    // last.
    const std::string& kind = w[0].text;
    if (kind == "refuse" || kind == "lose" || kind == "garble" || kind == "kill") {
      if (w.size() > 3) return "fault " + kind + " takes a count and a command at most";
      for (size_t i = 1; i < w.size(); ++i)
        if (!IsNumber(w[i])) return "fault " + kind + " takes numbers: [COUNT] [CMD]";
    } else if (kind == "tamper") {
      if (w.size() > 2 || (w.size() == 2 && !IsNumber(w[1])))
        return "fault " + kind + " takes a count at most";
    } else if (kind == "result") {
      if (w.size() < 2) return "fault result needs a code";
      for (size_t i = 1; i < w.size(); ++i)
        if (!IsNumber(w[i])) return "fault result takes numbers: CODE [CMD] [COUNT]";
    } else if (kind == "status") {
      if (w.size() < 2) return "fault status needs a command";
      for (size_t i = 1; i < w.size(); ++i)
        if (!IsNumber(w[i])) return "fault status takes numbers: CMD [COUNT]";
    } else if (kind == "late") {
      // The duration is checked on its own, and the loop then starts at the third word, since a
      // word like "2s" would fail IsNumber.
      if (w.size() < 2 || !IsDuration(w[1])) return "fault late needs a duration";
      for (size_t i = 2; i < w.size(); ++i)
        if (!IsNumber(w[i])) return "fault late takes numbers after its duration: [COUNT] [CMD]";
    } else if (kind == "archive") {
      if (w.size() != 3 || (w[1].text != "missing" && w[1].text != "cut"))
        return "fault archive needs missing or cut and an archive's name";
    } else if (kind == "none") {
      if (w.size() != 1) return "fault none takes nothing more";
    } else {
      return "unknown fault \"" + kind + "\"";
    }
  } else if (verb == "store") {
    if (w[0].text != "fail" || w[0].quoted) return "store takes fail";
  } else if (verb == "advert") {
    const std::string& end = w[0].text;
    if (w[0].quoted || (end != "finished" && end != "skipped" && end != "failed" && end != "unready" &&
                        end != "none" && end != "views"))
      return "advert takes finished, skipped, failed, unready, none or views";
  } else if (verb == "games") {
    if (wordIs(0, "player")) {
      // A bare none is the keyword only when it is the last of two words. The other form needs
      // exactly three, with the id bare and the name quoted.
      const bool none = w.size() == 2 && !w[1].quoted && w[1].text == "none";
      if (!none && (w.size() != 3 || w[1].quoted || w[1].text.empty() || !w[2].quoted))
        return "games player needs an id and a name in double quotes, or none";
    } else if (wordIs(0, "signin")) {
      if (w.size() != 2 || (w[1].text != "works" && w[1].text != "fails"))
        return "games signin works or fails";
    } else {
      return "games player ID \"NAME\", games player none or games signin works|fails";
    }
  } else if (verb == "server") {
    const std::string& what = w[0].text;
    if (what == "stop" || what == "start") {
      if (w.size() != 1) return "server " + what + " takes nothing more";
    } else if (what == "version") {
      if (w.size() < 2 || !IsNumber(w[1]) || (w.size() == 3 && !IsNumber(w[2])))
        return "server version needs the game version and may take the check version";
    } else if (what == "republish") {
      if (w.size() != 2) return "server republish needs an archive's name";
    } else {
      return "unknown server action \"" + what + "\"";
    }
  }
  // Verbs with no branch above, such as shot, tree and relaunch, get here with only their word
  // count checked.
  return {};
}

}  // namespace

// Rebuilt from the parsed words, so extra blanks and a trailing comment are gone. Escapes stay
// decoded: a text written with \n shows a real line break in the message.
std::string Step::Describe() const {
  std::string out = verb;
  for (const Word& word : words)
    out += " " + word.Target();
  return out;
}

// Scans from left to right, and each branch moves i forward, so the loop ends. It knows nothing of
// verbs or line numbers.
std::vector<Word> SplitLine(std::string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // The carriage return counts as a blank because ParseScript cuts at '\n' alone; without it, a
    // script with CRLF line ends would carry a '\r' on the last word of a line.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Reached only where a new word could begin. Inside a bare word a '#' is an ordinary
      // character, so "row#2" stays one word.
      break;
    } else if (c == '"') {
      // The quoted mark is set even when nothing stands between the quotes, so an empty text still
      // counts as a word and keeps its place among the others.
      Word word{.text = {}, .quoted = true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          q = line[i++];
        } else if (q == '\\' && i < line.size() && line[i] == 'n') {
          q = '\n';  // a line break, as a label ends that shows a text and a new line
          ++i;
        }
        word.text.push_back(q);
      }
      // Thrown without a position, since the line number is not known here; ParseScript catches it
      // and adds the name and line.
      if (!closed) throw ScriptError("a text in double quotes is not closed");
      words.push_back(std::move(word));
    } else {
      size_t end = i;
      // A quote ends a bare word too, so abc"def" splits into the bare abc and the quoted def with
      // no blank between them. The first character is already known to be none of these, so at
      // least one is taken.
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
             line[end] != '"')
        ++end;
      words.push_back(Word{.text = std::string(line.substr(i, end - i)), .quoted = false});
      i = end;
    }
  }
  return words;
}

// Nothing is returned for a script with a bad line: the first problem throws, and the steps
// gathered so far are dropped.
Script ParseScript(std::string_view text, std::string name) {
  Script script;
  script.name = std::move(name);
  int lineNumber = 0;
  size_t start = 0;
  // The comparison includes the end of the text, so a text ending in '\n' yields one more, empty
  // line, which is skipped below. On the last line end equals the size, start becomes one more
  // than that, and the loop stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::vector<Word> words;
    try {
      words = SplitLine(line);
    } catch (const ScriptError& error) {
      Fail(script.name, lineNumber, error.what());
    }
    // Blank and comment lines have been counted by now, which keeps later numbers in step with
    // what an editor shows.
    if (words.empty()) continue;
    if (words[0].quoted) Fail(script.name, lineNumber, "a line starts with a verb, not a text");
    Step step{.line = lineNumber, .verb = words[0].text, .words = {words.begin() + 1, words.end()}};
    auto shape = Verbs().find(step.verb);
    if (shape == Verbs().end()) Fail(script.name, lineNumber, "unknown verb \"" + step.verb + "\"");
    int count = static_cast<int>(step.words.size());
    // Has to come before CheckWords, which trusts these bounds when it indexes the words.
    if (count < shape->second.minWords || count > shape->second.maxWords)
      Fail(script.name, lineNumber, std::string("expected: ") + shape->second.usage);
    if (std::string problem = CheckWords(step); !problem.empty()) Fail(script.name, lineNumber, problem);
    // Settings for the whole run, not steps: they are stored in the header and left out of the
    // list. That is also why an empty list is the right test for "before the first step", and why
    // account and seed may come in either order. A repeated line replaces the earlier value.
    if (step.verb == "account" || step.verb == "seed") {
      if (!script.steps.empty()) Fail(script.name, lineNumber, step.verb + " belongs before the first step");
      if (step.verb == "account") {
        script.header.account = step.words[0].text;
      } else {
        script.header.seed = base::ParseNumber<uint32_t>(step.words[0].text);
      }
      continue;
    }
    if (step.verb == "player") {
      // A player's account is made once, at the first login of its device: one player, one kind.
      const std::string& player = step.words[0].text;
      // Empty stands for the run's own account, the same meaning it has in the players map.
      const std::string kind = step.words.size() == 2 ? step.words[1].text : std::string();
      auto known = script.players.find(player);
      if (known == script.players.end()) {
        // The first line naming a player settles the kind. After "player p1 large", a plain
        // "player p1" is fine and "player p1 rival" fails. After a plain "player p1", naming any
        // kind fails, because the stored empty kind differs from it.
        script.players.emplace(player, kind);
      } else if (!kind.empty() && kind != known->second) {
        Fail(script.name, lineNumber,
             "player " + player + " already owns " +
                 (known->second.empty() ? "the run's account" : known->second));
      }
    }
    // Player lines pass through here as well, so they remain steps in addition to their entry in
    // the map.
    script.steps.push_back(std::move(step));
  }
  return script;
}

bool IsAccountKind(std::string_view kind) {
  return std::find(kAccountKinds.begin(), kAccountKinds.end(), kind) != kAccountKinds.end();
}

// An unreadable file is reported with its whole path, but errors inside the script use the file
// name alone.
Script LoadScript(const std::filesystem::path& file) {
  std::optional<std::string> text = base::ReadFile(file);
  if (!text) throw ScriptError(file.string() + ": cannot be read");
  return ParseScript(*text, file.filename().string());
}

std::optional<std::pair<int, int>> ParseScreenSize(std::string_view word) {
  constexpr int64_t kSmallest = 320;
  constexpr int64_t kLargest = 4096;
  // Cuts at the first 'x'; a second one stays in the height part, which then does not parse as a
  // number.
  const size_t x = word.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int64_t> width = base::ParseNumber<int64_t>(word.substr(0, x));
  const std::optional<int64_t> height = base::ParseNumber<int64_t>(word.substr(x + 1));
  if (!width || !height) return std::nullopt;
  // The range is tested on the 64-bit values, before the casts, so a huge number cannot wrap into
  // an accepted int.
  if (*width < kSmallest || *width > kLargest || *height < kSmallest || *height > kLargest)
    return std::nullopt;
  return std::pair<int, int>{static_cast<int>(*width), static_cast<int>(*height)};
}

std::optional<int64_t> ParseDuration(std::string_view word) {
  struct Unit {
    std::string_view suffix;
    double milliseconds;
  };
  // "ms" before "m" and "s", so that the longest suffix wins.
  static constexpr Unit kUnits[] = {{"ms", 1}, {"s", 1000}, {"m", 60000}, {"h", 3600000}, {"f", 1000.0 / 30}};
  for (const Unit& unit : kUnits) {
    // Needs at least one character before the suffix, so a lone unit is no duration.
    if (word.size() <= unit.suffix.size() || !word.ends_with(unit.suffix)) continue;
    std::string_view number = word.substr(0, word.size() - unit.suffix.size());
    auto value = base::ParseNumber<double>(number);
    // Once a suffix fits, a bad number ends the search instead of trying the next unit. The limit
    // of 1e9 applies to the number before scaling: even in hours that is 3.6e15 ms, well inside 64
    // bits for llround.
    if (!value || !std::isfinite(*value) || *value < 0 || *value > 1e9) return std::nullopt;
    // Rounded to whole milliseconds: "2.5s" gives 2500, "45f" gives 1500 and "1f" gives 33.
    return static_cast<int64_t>(std::llround(*value * unit.milliseconds));
  }
  return std::nullopt;
}

// Adding 999 before the integer division rounds up: 1500 ms gives 45999 / 1000 = 45 frames, 34 ms
// gives 2019 / 1000 = 2, and 0 stays 0. The input is expected not to be negative, as ParseDuration
// ensures for its results.
int64_t DurationFrames(int64_t milliseconds) {
  // Frames of 1000/30 ms: 30 frames a second, a part of a frame counting as a whole one.
  return (milliseconds * 30 + 999) / 1000;
}

}  // namespace drive
