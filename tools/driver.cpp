// mivalo-script: runs the program's logic on the headless host and prints a transcript.
// The script format and the transcript lines are described in the driver's manual; this
// file settles what that leaves open:
//
// - Lines run one at a time, so a transcript shows everything up to a bad line; the bad
//   line prints "SCRIPT ERROR line N: why" and the run stops with status 2. A command
//   queued with `in` reports the line of its `in`. Errors: an unknown command, a missing or
//   extra argument, a malformed number, an unknown answer word, an `in` command that is not
//   one of click/keypress/select/answer/show/state, a control name of the wrong shape, a
//   window that is not open, a control its window does not have, a command for a control
//   of the wrong kind (select a list box, keypress a text box, tick a timer; a list box is
//   not clicked but selected, a timer not clicked but ticked), a list item that does not
//   exist, `start` twice, `args` after `start`, a command that needs the program before
//   `start`, and a `file` name that is not a plain file name of the program folder.
// - `show NAME` prints a window when NAME is an open window, else the control NAME of the
//   window on top; a name starting with "frm" that is not open is an error. A window's
//   controls are printed sorted by name (byte order), then by index.
// - A surface without items prints "items=0" and no colon; a board equation without terms
//   prints "terms=0:" and nothing after it.
// - `select` follows the mouse like `click`: a list box that could not be reached prints
//   IGNORED. `keypress` appends the character to the text box when the handler lets it
//   through (codes from 32), as a box with its caret at the end would.
// - `file` prints "FILE NAME error N" when the lookup fails with a platform error, and after
//   the lines that could be read "FILE NAME unreadable: why" when reading fails part way.
// - The program folder defaults to "./", so that transcripts name files the same wherever
//   they run. When the current folder holds no ques.dat (an installed driver started
//   anywhere), the folders are found as the program finds them (ui/folders.h): the data
//   beside the driver or in share/mivalo, the records in the user's own folder. `file`
//   reads a name from the record folder when it is there, else from the program folder.
// - An exception other than the end of the program is a fault of the program, not of the
//   script: the transcript stops there, the exception is named on standard error, and the
//   status is 1.
// - `seed N` (N a whole number from 0) is a command of its own, not in the manual's table:
//   the seed the host hands out from now on, from which the practice problems are drawn
//   (the program mivalo takes the clock's; without `seed` it is 1). It also gives frmMain the
//   learning aids the program mivalo has: the items mnuHint, mnuModel and mnuPractice of the
//   実行 menu and the keys F2, F3 and F4 (`key 113 0` to `key 115 0`), at once when the
//   program has started, else at `start`. A script without `seed` runs the board without
//   them, so that what `show frmMain` prints of a script written before them stays as it was.
//   It prints nothing; a missing or malformed number is a script error.
// - `now TEXT` is another command of its own: the time the host reports from now on, as
//   ISO 8601 with its offset (default 2026-01-01T09:00:00+09:00), which the study log takes
//   as the start of each attempt; like `today` it prints nothing. The study log (log.csv,
//   its numbered files) and student.txt are files of the program's own in UTF-8: `file`
//   prints their lines as they are, a quoted field with a line break in it over two lines.
// - `lang CODE` is a command of its own too: the language of the program's texts, as the
//   program mivalo takes it from --lang or the user's locale (`lang en`; a locale name such
//   as en_GB.UTF-8 will do). It comes before `start`; without it every script runs in
//   Japanese. It also gives frmMain the language item of the 表示 menu (mnuLanguage, which
//   opens frmLanguage: lstLanguage, cmdOK, cmdCancel), so a script without it shows the
//   window as it was. It prints nothing; a language the program does not have is a script
//   error.
#include "tools/driver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <iostream>
#include <istream>

#include "engine/engine.h"
#include "engine/operation.h"
#include "ui/cp932.h"
#include "ui/files.h"
#include "ui/headless.h"
#include "ui/messages.h"

namespace mivalo::driver {

namespace {

std::string Bool(bool b) {
  return b ? "1" : "0";
}

std::string At(const ui::Control& c) {
  const ui::Rect& r = c.geometry();
  return "at=" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.width) + "," + std::to_string(r.height);
}

std::string Utf8(int code) {
  const auto u = static_cast<unsigned>(code);
  std::string s;
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | ((u >> 12) & 0x0F));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

struct ScriptError {};

struct ControlRef {
  std::string form;  // empty: the window on top
  std::string name;
  int index = -1;
  std::string text;  // as written
};

struct Command {
  int line = 0;
  std::string verb;
  std::string text;  // today, args, file, and the window of `show`
  ControlRef ref;
  int a = 0, b = 0;  // the numbers of the command
  std::uint64_t seed = 0;
  std::vector<ui::Answer> answers;
  std::string form;                // in
  std::shared_ptr<Command> inner;  // in
};

struct Token {
  std::string_view text;
  std::size_t end = 0;  // offset just after the token in its line
};

std::vector<Token> Tokens(std::string_view line) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
      ++i;
    if (i > start) out.push_back({line.substr(start, i - start), i});
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

bool IsWordChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}

bool IsIdentifier(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  return std::all_of(s.begin(), s.end(), IsWordChar);
}

bool ParseRef(std::string_view text, ControlRef& ref) {
  ref = ControlRef{};
  ref.text = std::string(text);
  const auto dot = text.find('.');
  if (dot != std::string_view::npos) {
    ref.form = std::string(text.substr(0, dot));
    if (!IsIdentifier(ref.form)) return false;
    text.remove_prefix(dot + 1);
  }
  const auto open = text.find('(');
  if (open != std::string_view::npos) {
    if (text.back() != ')') return false;
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    if (digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    std::from_chars(digits.data(), digits.data() + digits.size(), ref.index);
    text = text.substr(0, open);
  }
  ref.name = std::string(text);
  return IsIdentifier(ref.name);
}

bool ParseInt(std::string_view s, int& value) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc{} && end == s.data() + s.size();
}

bool ParseAnswer(std::string_view w, ui::Answer& a) {
  static constexpr std::pair<std::string_view, ui::Answer> kWords[] = {
      {"OK", ui::Answer::OK},
      {"Cancel", ui::Answer::Cancel},
      {"Yes", ui::Answer::Yes},
      {"No", ui::Answer::No}};
  for (const auto& [word, answer] : kWords) {
    if (w == word) {
      a = answer;
      return true;
    }
  }
  return false;
}

bool PlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos;
}

class Interpreter {
 public:
  Interpreter(const std::string& dir, const std::string& recordDir, std::ostream& out,
              const MainFactory& makeMain, const AidsHook& addAids, const LanguageHook& addLanguage)
      : out_(out),
        dir_(dir.empty() ? "./" : dir),
        recordDir_(recordDir),
        makeMain_(makeMain),
        addAids_(addAids),
        addLanguage_(addLanguage) {
    if (dir_.back() != '/') dir_ += '/';
    if (recordDir_.empty()) recordDir_ = dir_;
    // Every script starts in Japanese, whatever a script before it in this process chose.
    ui::SetLanguage(ui::kJapanese);
    if (recordDir_.back() != '/') recordDir_ += '/';
    host_.SetProgramDir(dir_);
    host_.SetRecordDir(recordDir_);
    host_.SetSink([this](const std::string& line) { Emit(line); });
    host_.SetKeepRecord(false);  // every line goes straight to out
  }

  // Reads the script a line at a time from next (false at its end): neither the script nor
  // the transcript is kept, so a long run takes no more memory than a short one.
  int Run(const std::function<bool(std::string&)>& next) {
    int line = 0;
    std::string raw;
    while (next(raw)) {
      ++line;
      const std::string_view text = Trim(raw);
      if (raw.size() <= kMaxScriptLine && (text.empty() || text.front() == '#')) continue;
      try {
        if (raw.size() > kMaxScriptLine)
          Fail(line, "line longer than " + std::to_string(kMaxScriptLine) + " bytes");
        const Command c = Parse(line, text, false);
        Execute(c);
      } catch (const ScriptError&) {
        return kExitScriptError;
      } catch (const ui::ProgramEnded&) {
        return kExitOk;
      } catch (const std::exception& e) {
        // A fault of the program, not of the script: the transcript stops where it happened.
        out_.flush();
        std::cerr << "mivalo-script: line " << line << ": the program threw: " << e.what() << "\n";
        return 1;
      }
      if (failed_) return kExitScriptError;
    }
    return kExitOk;
  }

 private:
  void Emit(const std::string& line) {
    if (!silent_) out_ << line << '\n';
  }

  [[noreturn]] void Fail(int line, const std::string& why) {
    Emit("SCRIPT ERROR line " + std::to_string(line) + ": " + why);
    // Whatever the program still does while the error unwinds is not part of the run.
    silent_ = true;
    failed_ = true;
    throw ScriptError{};
  }

  Command Parse(int line, std::string_view text, bool queued) {
    const auto tokens = Tokens(text);
    Command c;
    c.line = line;
    c.verb = std::string(tokens[0].text);
    const std::string_view rest = Trim(text.substr(tokens[0].end));
    const std::size_t argc = tokens.size() - 1;
    auto arity = [&](std::size_t lo, std::size_t hi, const char* usage) {
      if (argc < lo || argc > hi) Fail(line, std::string("usage: ") + usage);
    };
    auto ref = [&](std::size_t i) {
      if (!ParseRef(tokens[i].text, c.ref)) {
        Fail(line, "bad control name \"" + std::string(tokens[i].text) + "\"");
      }
    };
    auto number = [&](std::size_t i, int& value) {
      if (!ParseInt(tokens[i].text, value)) {
        Fail(line, "bad number \"" + std::string(tokens[i].text) + "\"");
      }
    };

    static const char* const kQueueable[] = {"click",  "keypress", "select",
                                             "answer", "show",     "state"};
    if (queued && std::none_of(std::begin(kQueueable), std::end(kQueueable),
                               [&](const char* v) { return c.verb == v; })) {
      Fail(line, "\"" + c.verb + "\" cannot run inside a window");
    }

    if (c.verb == "today" || c.verb == "now") {
      if (rest.empty()) Fail(line, "usage: " + c.verb + " TEXT");
      c.text = std::string(rest);
    } else if (c.verb == "args") {
      c.text = std::string(rest);
    } else if (c.verb == "start" || c.verb == "state" || c.verb == "board") {
      arity(0, 0, c.verb.c_str());
    } else if (c.verb == "answer") {
      if (argc == 0) Fail(line, "usage: answer OK|Cancel|Yes|No ...");
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        ui::Answer a;
        if (!ParseAnswer(tokens[i].text, a)) {
          Fail(line, "unknown answer \"" + std::string(tokens[i].text) + "\"");
        }
        c.answers.push_back(a);
      }
    } else if (c.verb == "in") {
      if (argc < 2) Fail(line, "usage: in FORM COMMAND");
      c.form = std::string(tokens[1].text);
      if (!IsIdentifier(c.form)) Fail(line, "bad window name \"" + c.form + "\"");
      c.inner = std::make_shared<Command>(Parse(line, Trim(text.substr(tokens[1].end)), true));
    } else if (c.verb == "click") {
      arity(1, 1, "click CONTROL");
      ref(1);
    } else if (c.verb == "select") {
      arity(2, 2, "select CONTROL INDEX");
      ref(1);
      number(2, c.a);
    } else if (c.verb == "char") {
      arity(1, 1, "char CODE");
      number(1, c.a);
    } else if (c.verb == "key") {
      arity(2, 2, "key CODE SHIFT");
      number(1, c.a);
      number(2, c.b);
    } else if (c.verb == "keypress") {
      arity(2, 2, "keypress CONTROL CODE");
      ref(1);
      number(2, c.a);
    } else if (c.verb == "tick") {
      arity(1, 2, "tick TIMER [N]");
      ref(1);
      c.a = 1;
      if (argc == 2) number(2, c.a);
      if (c.a < 0) Fail(line, "a negative number of ticks");
    } else if (c.verb == "show") {
      arity(1, 1, "show CONTROL|FORM");
      ref(1);
    } else if (c.verb == "seed") {
      arity(1, 1, "seed N");
      const std::string_view n = tokens[1].text;
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), c.seed);
      if (ec != std::errc{} || end != n.data() + n.size()) {
        Fail(line, "bad number \"" + std::string(n) + "\"");
      }
    } else if (c.verb == "lang") {
      arity(1, 1, "lang CODE");
      const auto language = ui::LanguageOfTag(tokens[1].text);
      if (!language) Fail(line, "no language \"" + std::string(tokens[1].text) + "\"");
      c.a = static_cast<int>(*language);
    } else if (c.verb == "file") {
      arity(1, 1, "file NAME");
      c.text = std::string(tokens[1].text);
      if (!PlainFileName(c.text)) Fail(line, "not a file of the program folder: " + c.text);
    } else {
      Fail(line, "unknown command \"" + c.verb + "\"");
    }
    return c;
  }

  ui::Window* OpenWindow(const std::string& name) const {
    for (ui::Window* w : host_.openWindows()) {
      if (w->name() == name) return w;
    }
    return nullptr;
  }

  ui::Window& WindowOf(const Command& c) {
    if (c.ref.form.empty()) {
      ui::Window* top = host_.Top();
      if (top == nullptr) Fail(c.line, "no window is open");
      return *top;
    }
    ui::Window* w = OpenWindow(c.ref.form);
    if (w == nullptr) Fail(c.line, "window " + c.ref.form + " is not open");
    return *w;
  }

  // The control the command names, of kind T (wantText says which, for the error).
  template <class T = ui::Control>
  T& ControlOf(const Command& c, const char* wantText = nullptr) {
    ui::Window& w = WindowOf(c);
    if (T* ctl = w.Find<T>(c.ref.name, c.ref.index)) return *ctl;
    if (w.Find(c.ref.name, c.ref.index) == nullptr) {
      Fail(c.line, w.name() + " has no control " + c.ref.text);
    }
    Fail(c.line, c.ref.text + " is not " + wantText);
  }

  ui::Window& Main(const Command& c) {
    if (!main_) Fail(c.line, "the program has not started");
    if (main_->unloaded()) Fail(c.line, main_->name() + " is not open");
    return *main_;
  }

  // A mouse cannot reach a hidden or disabled control; the click is noted and dropped.
  bool Reach(const ui::Control& ctl) {
    if (MouseReachable(ctl)) return true;
    host_.Log("IGNORED " + ctl.window().name() + "." + ctl.FullName());
    return false;
  }

  void Execute(const Command& c) {
    if (c.verb == "today") {
      host_.SetToday(c.text);
    } else if (c.verb == "now") {
      host_.SetNow(c.text);
    } else if (c.verb == "args") {
      if (main_) Fail(c.line, "args must come before start");
      host_.SetCommandLine(c.text);
    } else if (c.verb == "lang") {
      if (main_) Fail(c.line, "lang must come before start");
      ui::SetLanguage(static_cast<ui::Language>(c.a));
      langGiven_ = true;
    } else if (c.verb == "start") {
      if (main_) Fail(c.line, "the program has already started");
      if (!makeMain_) Fail(c.line, "there is no program to start");
      main_ = makeMain_(host_, shared_);
      if (aids_ && addAids_) addAids_(*main_);
      if (langGiven_ && addLanguage_) addLanguage_(*main_);
      host_.Show(*main_);
    } else if (c.verb == "answer") {
      for (ui::Answer a : c.answers)
        host_.QueueAnswer(a);
    } else if (c.verb == "in") {
      auto inner = c.inner;
      host_.QueueModal(c.form, [this, inner](ui::Window&) {
        if (!failed_) Execute(*inner);
      });
    } else if (c.verb == "click") {
      ui::Control& ctl = ControlOf(c);
      if (dynamic_cast<ui::ListBox*>(&ctl) != nullptr) {
        Fail(c.line, c.ref.text + " is a list box: select an item");
      }
      if (dynamic_cast<ui::Timer*>(&ctl) != nullptr) {
        Fail(c.line, c.ref.text + " is a timer: tick it");
      }
      if (Reach(ctl)) ctl.Click();
    } else if (c.verb == "select") {
      auto& list = ControlOf<ui::ListBox>(c, "a list box");
      if (c.a < 0 || c.a >= static_cast<int>(list.items().size())) {
        Fail(c.line, c.ref.text + " has no item " + std::to_string(c.a));
      }
      if (Reach(list)) list.Select(c.a);
    } else if (c.verb == "char") {
      Main(c).OnKeyPress(c.a);
    } else if (c.verb == "key") {
      Main(c).OnKeyDown(c.a, c.b);
    } else if (c.verb == "keypress") {
      auto& box = ControlOf<ui::TextBox>(c, "a text box");
      if (box.KeyPress(c.a) && c.a >= 32 && c.a <= 0xFFFF) box.SetText(box.text() + Utf8(c.a));
    } else if (c.verb == "tick") {
      auto& timer = ControlOf<ui::Timer>(c, "a timer");
      for (int i = 0; i < c.a; ++i)
        timer.Tick();
    } else if (c.verb == "show") {
      Show(c);
    } else if (c.verb == "state") {
      for (const auto& l : SharedLines(shared_))
        Emit(l);
    } else if (c.verb == "board") {
      for (const auto& l : BoardLines(shared_))
        Emit(l);
    } else if (c.verb == "seed") {
      host_.SetSeed(c.seed);
      if (!aids_ && main_ && addAids_) addAids_(*main_);
      aids_ = true;
    } else if (c.verb == "file") {
      File(c.text);
    }
  }

  void Show(const Command& c) {
    const bool bare = c.ref.form.empty() && c.ref.index < 0;
    if (bare) {
      if (ui::Window* w = OpenWindow(c.ref.name)) {
        for (const auto& l : WindowLines(*w))
          Emit(l);
        return;
      }
      if (c.ref.name.rfind("frm", 0) == 0) Fail(c.line, "window " + c.ref.name + " is not open");
    }
    Emit(StateLine(ControlOf(c)));
  }

  void File(const std::string& name) {
    ui::FileSystem& files = host_.Files();
    // The records and the data may lie in two folders: the name is read where it is.
    std::string path = recordDir_ + name;
    if (recordDir_ == dir_ || files.Find(path).status != ui::Lookup::Status::Found) {
      path = dir_ + name;
    }
    const ui::Lookup found = files.Find(path);
    if (found.status == ui::Lookup::Status::NotFound) {
      Emit("FILE " + name + " missing");
      return;
    }
    if (found.status == ui::Lookup::Status::Error) {
      Emit("FILE " + name + " error " + std::to_string(found.error));
      return;
    }
    const ui::ReadResult read = OwnFile(name) ? OwnLines(files, path) : files.ReadLines(path);
    Emit("FILE " + name);
    for (const auto& l : read.lines)
      Emit("| " + l);
    if (!read.ok) Emit("FILE " + name + " unreadable: " + read.reason);
  }

  // The files the program keeps in UTF-8 rather than code page 932: the study log and its
  // numbered files, and the student's name.
  static bool OwnFile(const std::string& name) {
    return name == "student.txt" ||
           (name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0);
  }

  static ui::ReadResult OwnLines(ui::FileSystem& files, const std::string& path) {
    const ui::BytesResult bytes = files.ReadBytes(path, std::size_t{8} << 20);
    return {ui::SplitLines(bytes.bytes), bytes.ok, bytes.reason};
  }

  std::ostream& out_;
  std::string dir_;
  std::string recordDir_;
  const MainFactory& makeMain_;
  const AidsHook& addAids_;
  const LanguageHook& addLanguage_;
  bool langGiven_ = false;  // `lang` has been given
  bool aids_ = false;       // `seed` has been given
  ui::HeadlessHost host_;
  Shared shared_;
  std::unique_ptr<ui::Window> main_;
  bool failed_ = false;
  bool silent_ = false;
};

}  // namespace

bool MouseReachable(const ui::Control& c) {
  const ui::Control* at = &c;
  // The depth bound keeps a menu that names itself (or a loop of menus) from hanging.
  for (int depth = 0; at != nullptr && depth < 16; ++depth) {
    if (!at->Reachable()) return false;
    const auto* item = dynamic_cast<const ui::MenuItem*>(at);
    if (item == nullptr) return true;
    const std::string& parent = item->parent();
    if (parent.empty()) return true;
    at = at->window().Find(parent, -1);
  }
  return true;
}

std::string StateLine(const ui::Control& c) {
  const std::string common = "caption=" + ui::Quote(c.caption()) + " visible=" + Bool(c.visible()) +
                             " enabled=" + Bool(c.enabled());
  auto placed = [&](const ui::Control& at) { return common + " " + At(at); };
  return c.window().name() + "." + c.FullName() + " " +
         ui::VisitControl(
             c, [&](const ui::Button& b) { return placed(b); },
             [&](const ui::Image& i) { return placed(i); },
             [&](const ui::Frame& f) { return placed(f); },
             [&](const ui::MenuItem&) { return common; },
             [&](const ui::Label& l) {
               return common + " back=" + ui::ColorText(l.back()) +
                      " fore=" + ui::ColorText(l.fore()) + " " + At(l);
             },
             [](const ui::Surface& surface) {
               const auto& items = surface.items();
               std::string s = "font=" + ui::FontSizeText(surface.font().size) + " " + At(surface) +
                               " items=" + std::to_string(items.size());
               if (!items.empty()) s += ":";
               for (const auto& item : items) {
                 s += " (" + std::to_string(item.x) + "," + std::to_string(item.y) + ")" +
                      ui::Quote(item.text);
               }
               return s;
             },
             [](const ui::TextBox& box) {
               return "text=" + ui::Quote(box.text()) +
                      " font=" + ui::FontSizeText(box.font().size) + " " + At(box);
             },
             [](const ui::ListBox& list) {
               std::string s = "selected=" + std::to_string(list.selected()) + " items=[";
               for (std::size_t i = 0; i < list.items().size(); ++i) {
                 if (i > 0) s += ",";
                 s += ui::Quote(list.items()[i]);
               }
               return s + "] " + At(list);
             },
             [](const ui::Timer& timer) { return "enabled=" + Bool(timer.enabled()); });
}

std::vector<std::string> WindowLines(const ui::Window& w) {
  std::vector<const ui::Control*> controls;
  for (const auto& c : w.controls())
    controls.push_back(c.get());
  std::stable_sort(controls.begin(), controls.end(), [](const auto* a, const auto* b) {
    if (a->name() != b->name()) return a->name() < b->name();
    return a->index() < b->index();
  });
  std::vector<std::string> lines;
  for (const auto* c : controls)
    lines.push_back(StateLine(*c));
  return lines;
}

std::vector<std::string> SharedLines(const Shared& s) {
  auto num = [](const char* name, long v) { return std::string(name) + "=" + std::to_string(v); };
  auto text = [](const char* name, const std::string& v) {
    return std::string(name) + "=" + ui::Quote(v);
  };
  std::string counts = "TermCount=";
  for (int eq = 1; eq <= kMaxShiki; ++eq) {
    if (eq > 1) counts += ",";
    counts += std::to_string(s.TermCount[static_cast<std::size_t>(eq)]);
  }
  return {num("ShikiCount", s.ShikiCount),
          counts,
          num("LastFamily", s.LastFamily),
          num("InputStage", static_cast<std::int16_t>(s.InputStage)),
          num("OperandKind", static_cast<std::int16_t>(s.OperandKind)),
          num("ButtonStage", static_cast<std::int16_t>(s.ButtonStage)),
          num("OpToggle", static_cast<std::int16_t>(s.OpToggle)),
          num("FirstShiki", s.FirstShiki),
          num("SecondShiki", s.SecondShiki),
          text("OpName", KeyCaption(s.OpName)),
          num("Operand", s.Operand),
          num("OperandSign", s.OperandSign),
          text("SubstVar", s.SubstVar),
          num("Solved", s.Solved ? 1 : 0),
          num("ElapsedSec", s.ElapsedSec),
          text("AnsX", s.AnsX),
          text("AnsY", s.AnsY),
          num("AnsXShiki", s.AnsXShiki),
          num("AnsYShiki", s.AnsYShiki),
          num("CurUnit", s.CurUnit),
          num("CurProblem", s.CurProblem),
          num("SpecialChoice", s.SpecialChoice),
          text("PickResult", s.PickResult),
          text("HelpFile", s.HelpFile)};
}

std::vector<std::string> BoardLines(const Shared& s) {
  std::vector<std::string> lines;
  const int shown = std::clamp<int>(s.ShikiCount, 0, kMaxShiki);
  for (int eq = 1; eq <= shown; ++eq) {
    const int count = std::clamp(s.Count(eq), 0, kMaxTerms);
    std::string l = "eq " + std::to_string(eq) +
                    " family=" + std::to_string(s.Family[static_cast<std::size_t>(eq)]) +
                    " terms=" + std::to_string(s.Count(eq)) + ":";
    for (int pos = 0; pos < count; ++pos) {
      const Term& t = *s.TermAt(pos, eq);
      l += (pos > 0 ? " | " : " ") + t.Tag + " " + NumberText(t.Num) + "/" + NumberText(t.Den);
    }
    lines.push_back(l);
  }
  return lines;
}

int RunScript(std::string_view script, const std::string& dir, std::ostream& out,
              const MainFactory& makeMain, const std::string& recordDir, const AidsHook& addAids,
              const LanguageHook& addLanguage) {
  Interpreter run(dir, recordDir, out, makeMain, addAids, addLanguage);
  const int status = run.Run([&script](std::string& line) {
    if (script.empty()) return false;
    const auto nl = script.find('\n');
    line.assign(script.substr(0, nl));
    script = nl == std::string_view::npos ? std::string_view{} : script.substr(nl + 1);
    return true;
  });
  out.flush();
  return status;
}

int RunScript(std::istream& script, const std::string& dir, std::ostream& out,
              const MainFactory& makeMain, const std::string& recordDir, const AidsHook& addAids,
              const LanguageHook& addLanguage) {
  Interpreter run(dir, recordDir, out, makeMain, addAids, addLanguage);
  // A line is read no further than one byte past the cap, which is enough to refuse it.
  const int status = run.Run([&script](std::string& line) {
    line.clear();
    std::istream::sentry ok(script, true);
    if (!ok) return false;
    std::streambuf& in = *script.rdbuf();
    for (;;) {
      const int c = in.sbumpc();
      if (c == std::char_traits<char>::eof()) {
        script.setstate(std::ios::eofbit);
        return !line.empty();
      }
      if (c == '\n' || line.size() > kMaxScriptLine) return true;
      line.push_back(static_cast<char>(c));
    }
  });
  out.flush();
  return status;
}

}  // namespace mivalo::driver
