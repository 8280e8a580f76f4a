/*
 * Turns the command line into Options and an input script into two lists of timed events.
 * ParseOptions walks the arguments once, converting and range-checking each value as it meets it,
 * and ends with CheckCombinations, which needs the whole line. It stores only the script's file
 * name; ReadInputScript loads that file and hands its text to ParseInputScript. Each parser stops
 * at the first mistake with false and a one-line error, and what it had filled in by then stays in
 * the outputs.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/device/Files.h"

namespace {

// Also fits an int, so a frame number checked against it can be cast without loss.
constexpr long long kMaxFrames = 100000000;  // about 19 days at 60 frames a second

// The whole string must be the number: "12x" stops at the x and is refused, as are "+5", a leading
// space and a value too large for long long. `out` may have been written even on false ("12x"
// leaves 12), so use it only after true.
bool ParseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A finite float: "nan" and "inf" would reach the simulation and abort it.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars itself accepts "nan" and "inf", hence the last test.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool IsPngName(const std::string& path) {
  // Five characters is the shortest name with something before the extension: "a.PNG" passes,
  // ".png" alone does not.
  if (path.size() < 5) return false;
  std::string ext = path.substr(path.size() - 4);
  // The cast is needed because tolower is undefined for negative char values, which non-ASCII
  // bytes can be.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

// Options that cannot go together, told in one line.
bool CheckCombinations(const Options& o, std::string& error) {
  // battles is above 0 only when the option was given, since the parser refuses anything below 1.
  if (o.battles > 0 && !o.autoplay) {
    error = "--battles needs --autoplay";
    return false;
  }
  if (o.replayFile.empty()) return true;
  // A replay takes the run's making from its file: only how to show and report it may be chosen.
  for (const std::string& a : o.arguments) {
    // Works on the raw arguments because the fields cannot tell an option given with its default
    // value from one left out. Cutting at '=' makes "--autoplay=novice" match "--autoplay".
    std::string name = a.substr(0, a.find('='));
    for (const char* taken : {"--seed", "--scene", "--input", "--autoplay", "--set-pref", "--record", "--frames",
                              "--window", "--battles"})
      if (name == taken) {
        error = name + " cannot be combined with --replay: the replay file holds it";
        return false;
      }
  }
  return true;
}

}  // namespace

// The text is kept by hand beside the parser: an option added to ParseOptions needs its line here
// too. The literals join into one constant string, which the caller must not free.
const char* UsageText() {
  return "usage: throne-archer [options]\n"
         "  --headless            no window and no sound device\n"
         "  --scene N|NAME        start scene: a build index or a scene file name (default 0)\n"
         "  --frames N            run N frames, then exit\n"
         "  --report              print a JSON report on standard output at exit (with frame times)\n"
         "  --report-every N      also print it every N frames during the run (one line each)\n"
         "  --report-battles      print it as each battle ends (one line each), with the battle's number,\n"
         "                        length and the upgrades bought by then\n"
         "  --seed N              seed of the shared random source\n"
         "  --data-dir DIR        where saved progress lives (default: the platform's app data folder)\n"
         "  --data-root DIR       where the authored data lives (default: ./data)\n"
         "  --set-pref KEY=VALUE  store a preference before the first scene (int, or float with a '.')\n"
         "  --input FILE          scripted pointer events: lines 'FRAME down|move|up X Y' (pixels, |X|, |Y| <= 100000),\n"
         "                        and the app's: 'FRAME background|foreground|focus-lost|focus-gained|back'\n"
         "  --autoplay[=SKILL]    the game plays by itself: aims and shoots, answers the tutorial,\n"
         "                        spends in the menu (without --data-dir: on a temporary save);\n"
         "                        SKILL novice, casual or expert (default), from data/bot/skills.json\n"
         "  --battles N           with --autoplay: stop once N battles have ended (won or lost)\n"
         "  --record FILE         write the run as a replay: seed, options, screen size, save, every\n"
         "                        frame's time and pointer events\n"
         "  --replay FILE         play a recorded run back (headless or in a window); a damaged file,\n"
         "                        another format version or other data exits 2\n"
         "  --window WxH          window size in pixels (default 1280x720)\n"
         "  --screenshot FILE.png save the last frame\n"
         "  --log-level LEVEL     info, warning, error or off\n"
         "  --check-data          load every data file, report every error, exit\n"
         "  --help                this text\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  // Copied in full before parsing, because CheckCombinations reads them at the end and the loop
  // below can return early.
  for (int i = 1; i < argc; ++i) o.arguments.push_back(argv[i]);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop goes on with the following option.
    // The argument is taken whatever it looks like: in "--frames -1" the -1 reaches the range
    // check instead of being read as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--report") o.report = true;
    else if (a == "--report-battles") o.reportBattles = true;
    else if (a == "--check-data") o.checkData = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a.rfind("--autoplay=", 0) == 0) {
      o.autoplay = true;
      // "--autoplay=" is 11 characters long, so "--autoplay=novice" gives "novice". The name is
      // not looked up here; any text but an empty one passes.
      o.autoplaySkill = a.substr(11);
      if (o.autoplaySkill.empty()) { error = "--autoplay= needs a skill level (novice, casual or expert)"; return false; }
    }
    else if (a == "--battles") {
      long long n;
      if (!value(v)) return false;
      // Zero is refused because in the field it means no limit; the upper bound keeps the cast to
      // int exact.
      if (!ParseInt(v, n) || n < 1 || n > 100000000) { error = "--battles needs a whole number >= 1, got '" + v + "'"; return false; }
      o.battles = static_cast<int>(n);
    }
    else if (a == "--record") { if (!value(o.recordFile)) return false; }
    else if (a == "--replay") { if (!value(o.replayFile)) return false; }
    else if (a == "--scene") { if (!value(o.scene)) return false; }
    else if (a == "--report-every") {
      long long n;
      if (!value(v)) return false;
      if (!ParseInt(v, n) || n < 1 || n > 100000000) { error = "--report-every needs a whole number >= 1, got '" + v + "'"; return false; }
      o.reportEvery = static_cast<int>(n);
      // Asking for reports during the run also turns on the one at exit.
      o.report = true;
    }
    else if (a == "--frames") {
      long long n;
      if (!value(v)) return false;
      // Zero is a valid count here, while negative numbers are refused because -1 in the field
      // means no limit.
      if (!ParseInt(v, n) || n < 0 || n > kMaxFrames) { error = "--frames needs a whole number >= 0, got '" + v + "'"; return false; }
      o.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return false;
      // Read as a signed number, so the largest seed is 9223372036854775807, half the range of the
      // field.
      if (!ParseInt(v, n) || n < 0) { error = "--seed needs a whole number >= 0, got '" + v + "'"; return false; }
      o.seed = static_cast<unsigned long long>(n);
      // Tells an explicit "--seed 0" from no seed at all.
      o.seedGiven = true;
    } else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
    else if (a == "--data-root") { if (!value(o.dataRoot)) return false; }
    else if (a == "--set-pref") {
      if (!value(v)) return false;
      // Splits at the first '=', so "A=1=2" gives the key A and the value "1=2", which then fails
      // as a number. An empty key is refused here, an empty value by ParseInt below.
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) { error = "--set-pref needs KEY=VALUE, got '" + v + "'"; return false; }
      PrefSetting p;
      p.key = v.substr(0, eq);
      std::string val = v.substr(eq + 1);
      long long n;
      // The '.' alone picks the type: "3" is stored as an int and "3.0" as a float, while "1e3"
      // has no '.' and is refused as an integer.
      if (val.find('.') != std::string::npos) {
        if (!ParseFloat(val, p.floatValue)) { error = "--set-pref " + p.key + ": '" + val + "' is not a number"; return false; }
        p.isFloat = true;
      } else if (ParseInt(val, n) && n >= INT32_MIN && n <= INT32_MAX) {
        p.intValue = static_cast<int>(n);
      } else {
        error = "--set-pref " + p.key + ": '" + val + "' is not a 32-bit integer";
        return false;
      }
      // Appended without looking for duplicates, so a key given twice is kept twice, in order.
      o.prefs.push_back(p);
    } else if (a == "--input") { if (!value(o.inputFile)) return false; }
    else if (a == "--window") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      long long w, h;
      // The order of the tests matters: w and h have no value until both ParseInt calls succeed.
      // "1280x720" splits into 1280 and 720; "1280x720x2" fails because "720x2" is not a number.
      // Each side must lie within 64 to 16384.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--window needs WxH (for example 1280x720), got '" + v + "'";
        return false;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
      // The picture is PNG data: any other name would lie about what the file holds.
      if (!IsPngName(o.screenshot)) { error = "--screenshot writes PNG: the file name must end in .png, got '" + o.screenshot + "'"; return false; }
    }
    else if (a == "--log-level") {
      if (!value(o.logLevel)) return false;
      // An empty level given on the command line is refused too, so an empty field means the
      // option was absent.
      if (o.logLevel != "info" && o.logLevel != "warning" && o.logLevel != "error" && o.logLevel != "off") {
        error = "--log-level needs info, warning, error or off, got '" + o.logLevel + "'";
        return false;
      }
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  // Runs last so that the order of the options does not matter: "--battles 3 --autoplay" is as
  // good as the reverse.
  return CheckCombinations(o, error);
}

bool ReadInputScript(const std::string& path, std::vector<ScriptedPointer>& out, std::vector<ScriptedApp>& app,
                     std::string& error) {
  // A regular file of bounded size only: a FIFO would wait, a device (/dev/zero) never ends.
  std::string text, why;
  if (engine::files::ReadFile(path, text, &why, kMaxInputScriptBytes) != engine::files::ReadStatus::Ok) {
    error = why;
    return false;
  }
  return ParseInputScript(text, path, out, app, error);
}

// Appends events in the order of the lines, without clearing the lists or sorting by frame. After
// a bad line the events before it remain in the lists, so a caller must go by the result.
bool ParseInputScript(std::string_view text, const std::string& path, std::vector<ScriptedPointer>& out,
                      std::vector<ScriptedApp>& app, std::string& error) {
  static const std::pair<const char*, ScriptedAppEvent> kAppEvents[] = {
      {"background", ScriptedAppEvent::Background},   {"foreground", ScriptedAppEvent::Foreground},
      {"focus-lost", ScriptedAppEvent::FocusLost},    {"focus-gained", ScriptedAppEvent::FocusGained},
      {"back", ScriptedAppEvent::BackKey}};
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Skipped lines are counted first, so the number in an error matches the file. Only a '#' in
    // the first column makes a comment, and a line of spaces is not empty and is refused below.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    long long frame;
    std::string fs, kind, xs, ys, extra;
    s >> fs >> kind;
    bool appLine = false;
    for (const auto& [name, event] : kAppEvents)
      if (kind == name && ParseInt(fs, frame) && frame >= 0 && frame <= kMaxFrames && !(s >> extra)) {
        app.push_back({static_cast<int>(frame), event});
        appLine = true;
      }
    if (appLine) continue;
    // A malformed app line lands here as well: "10 back 5" has a word too many, is not taken
    // above, and is refused below because its kind is no pointer action. One message thus covers
    // both forms.
    s >> xs >> ys;
    float x, y;
    // Missing coordinates leave xs or ys empty, which ParseFloat refuses. The parses stand before
    // the comparisons because frame, x and y hold nothing usable until they succeed.
    if (!ParseInt(fs, frame) || frame < 0 || frame > kMaxFrames || !ParseFloat(xs, x) || !ParseFloat(ys, y) ||
        std::fabs(x) > kMaxPointerPixels || std::fabs(y) > kMaxPointerPixels ||
        (s >> extra) ||
        (kind != "down" && kind != "move" && kind != "up")) {
      error = path + ":" + std::to_string(lineNo) +
              ": expected 'FRAME down|move|up X Y' or 'FRAME background|foreground|focus-lost|focus-gained|back', got '" +
              line + "'";
      return false;
    }
    // The kind has been checked, so what is neither down nor up is a move. "12 down 640 360"
    // becomes a Down at (640, 360) on frame 12.
    engine::PointerEventKind k = kind == "down" ? engine::PointerEventKind::Down
                                 : kind == "up" ? engine::PointerEventKind::Up
                                                : engine::PointerEventKind::Move;
    out.push_back({static_cast<int>(frame), {k, {x, y}}});
  }
  return true;
}
