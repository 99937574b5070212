/*
 * Runs the program's windows and controls against a browser page. Changes to the models are marked
 * or queued, and Flush turns them into one batch of JSON operations; the page's events come back
 * one at a time through Next and go to Dispatch, which calls into the models. Windows and controls
 * are named on both sides by integer handles from one counter. Modal windows and message boxes run
 * the same event loop again from inside a handler, so loops nest on the stack. A handler may
 * therefore close windows and delete their nodes, and code that goes on after one has to look
 * things up again.
 */
#include "ui/web/webhost.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "ui/accessible.h"
#include "ui/control.h"
#include "ui/hostkit.h"
#include "ui/keymap.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/pictures.h"
#include "ui/utf8.h"
#include "ui/zoom.h"

// --- the page's side (page.js), called from here ---

// clang-format off
EM_JS(void, mivalo_apply, (const char* ops), { Mivalo.apply(UTF8ToString(ops)); });
// The next event; ev gets type, target, a, b, c; text gets the key's code and key, or a name.
EM_ASYNC_JS(int, mivalo_next, (int* ev, char* text, int cap), {
  const e = await Mivalo.next();
  const words = [e.type, e.target || 0, e.a || 0, e.b || 0, e.c || 0];
  for (let i = 0; i < words.length; i++) HEAP32[(ev >> 2) + i] = words[i];
  const nul = String.fromCharCode(0);
  const bytes = new TextEncoder().encode((e.code || "") + nul + (e.key || "") + nul);
  HEAPU8.set(bytes.subarray(0, cap), text);
  return e.type;
});
// After a turn of the page's event loop (a message, which no paused clock holds back): how
// many events wait for the program.
EM_ASYNC_JS(int, mivalo_breathe, (), { return await Mivalo.breathe(); });
EM_JS(void, mivalo_job_done, (double ms), { Mivalo.jobDone(ms); });
// Copies without a cap: the caller must first make room for the whole file, whose size came in the
// event's a.
EM_JS(void, mivalo_take_file, (char* to), { HEAPU8.set(Mivalo.takeFile(), to); });
EM_JS(int, mivalo_line_height, (const char* family, int px, int bold), {
  return Mivalo.lineHeight(UTF8ToString(family), px, !!bold);
});
EM_JS(void, mivalo_beep, (), { Mivalo.beep(); });
EM_JS(void, mivalo_print, (int window), { Mivalo.print(window); });
EM_JS(void, mivalo_ready, (), { Mivalo.ready(); });
EM_JS(void, mivalo_ended, (const char* text, const char* button), {
  Mivalo.ended(UTF8ToString(text), UTF8ToString(button));
});
// slice makes a copy for the page, so the bytes outlive the C++ string they came from; a subarray
// would be a view into the heap.
EM_JS(void, mivalo_download, (const char* name, const char* data, int size), {
  Mivalo.download(UTF8ToString(name), HEAPU8.slice(data, data + size));
});
EM_JS(void, mivalo_pick_file, (const char* accept, int cap), {
  Mivalo.pickFile(UTF8ToString(accept), cap);
});
EM_JS(int, mivalo_ships, (const char* name), { return Mivalo.ships(UTF8ToString(name)) ? 1 : 0; });
// Keeps the same contract as mivalo_shipped (at most cap bytes copied, whole size returned, -1 for
// none), so PageBytes can read through either.
EM_JS(int, mivalo_good, (const char* name, char* to, int cap), {
  const bytes = Mivalo.good(UTF8ToString(name));
  if (!bytes) return -1;
  HEAPU8.set(bytes.subarray(0, cap), to);
  return bytes.length;
});
EM_JS(void, mivalo_keep_good, (const char* name, const char* data, int size), {
  Mivalo.keepGood(UTF8ToString(name), HEAPU8.slice(data, data + size));
});
EM_JS(void, mivalo_pick_files, (const char* accept), { Mivalo.pickFiles(UTF8ToString(accept)); });
EM_JS(void, mivalo_accept_drops, (int on), { Mivalo.acceptDrops(!!on); });
// Copies at most cap bytes of what it finds and returns its whole size; -1 when there is none.
EM_JS(int, mivalo_shipped, (const char* name, char* to, int cap), {
  const bytes = Mivalo.shipped(UTF8ToString(name));
  if (!bytes) return -1;
  HEAPU8.set(bytes.subarray(0, cap), to);
  return bytes.length;
});
// The length is counted in UTF-8 bytes, not in JavaScript's own units, so the caller can size its
// buffer by it. An empty text gives 0, a missing entry -1.
EM_JS(int, mivalo_store_get, (const char* key, char* to, int cap), {
  const text = Mivalo.storeGet(UTF8ToString(key));
  if (text === null) return -1;
  const bytes = new TextEncoder().encode(text);
  HEAPU8.set(bytes.subarray(0, cap), to);
  return bytes.length;
});
EM_JS(int, mivalo_store_set, (const char* key, const char* value), {
  return Mivalo.storeSet(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
});
// clang-format on

namespace ui {

namespace {

// What the page draws around a window's client area, in pixels.
constexpr int kTitleBarPx = 24;
constexpr int kMenuBarPx = 22;
constexpr const char* kZoomKey = "mivalo:zoom";

// These are the numbers the page sends as e.type, so both sides must change together. Dispatch
// ignores a number that is not listed.
enum EventType {
  kClick = 1,
  kKey = 2,
  kTick = 3,
  kAnswer = 4,
  kSelect = 5,
  kFile = 6,
  kClose = 7,
  kText = 8,   // an editable box's text as the user left it
  kFiles = 9,  // one file of a batch: b its place, c the batch's size, target 1 when dropped
};

// The local Japanese faces that stand in for the Windows ones the program names, by role.
const char* FontStack(const std::string& face) {
  switch (RoleOfFace(face)) {
    case FaceRole::Mincho:
      return "\"MS Mincho\",\"Hiragino Mincho ProN\",\"Yu Mincho\",\"Noto Serif CJK JP\","
             "\"IPAMincho\",serif";
    case FaceRole::PMincho:
      return "\"MS PMincho\",\"Hiragino Mincho ProN\",\"Yu Mincho\",\"Noto Serif CJK JP\","
             "\"IPAPMincho\",\"IPAMincho\",serif";
    case FaceRole::Gothic:
      return "\"MS Gothic\",\"Hiragino Sans\",\"Yu Gothic\",\"Noto Sans CJK JP\",\"IPAGothic\","
             "sans-serif";
    case FaceRole::PGothic:
      // Leaves the switch for the return below, which thereby also serves as the fallback.
      break;
  }
  return "\"MS PGothic\",\"Hiragino Sans\",\"Yu Gothic\",\"Noto Sans CJK JP\",\"IPAPGothic\","
         "\"IPAGothic\",sans-serif";
}

// Text boxes of fixed pitch keep their columns: the monospaced faces first.
const char* const kFixedStack =
    "\"MS Gothic\",\"Osaka-Mono\",\"Noto Sans Mono CJK JP\",\"IPAGothic\",\"Hiragino Sans\","
    "\"Yu Gothic\",monospace";

// A small JSON writer for the batches: an object is opened with Begin and fields are added.
class Json {
 public:
  Json& Begin() {
    out_ += '{';
    first_ = true;
    return *this;
  }
  // Gives the text away by move, so one Json writes one object; take a new one for the next.
  std::string End() {
    out_ += '}';
    return std::move(out_);
  }
  Json& Int(const char* key, long long v) {
    Key(key);
    out_ += std::to_string(v);
    return *this;
  }
  // Booleans travel as 1 and 0.
  Json& Bool(const char* key, bool v) { return Int(key, v ? 1 : 0); }
  Json& Str(const char* key, std::string_view v) {
    Key(key);
    Quote(out_, v);
    return *this;
  }
  // The value goes in unquoted and unchecked, so it must be complete JSON already, such as the
  // result of Array or a printed number.
  Json& Raw(const char* key, const std::string& json) {
    Key(key);
    out_ += json;
    return *this;
  }

  // Bytes from 0x20 up pass unchanged, so UTF-8 text stays as it is; quote, backslash and control
  // characters are escaped.
  static void Quote(std::string& out, std::string_view s) {
    out += '"';
    for (char ch : s) {
      const auto u = static_cast<unsigned char>(ch);
      if (ch == '"' || ch == '\\') {
        out += '\\';
        out += ch;
      } else if (u < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", u);
        out += buf;
      } else {
        out += ch;
      }
    }
    out += '"';
  }

 private:
  // Puts the comma before each field but the first. The key is not escaped, so it must be plain
  // text.
  void Key(const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
  std::string out_;
  bool first_ = true;
};

// The items must be JSON already; no items give "[]".
std::string Array(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += items[i];
  }
  return out + "]";
}

std::string Quoted(std::string_view s) {
  std::string out;
  Json::Quote(out, s);
  return out;
}

// The names the page knows the icons by (data-box).
const char* IconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information:
      return "info";
    case BoxIcon::Warning:
      return "warning";
    case BoxIcon::Critical:
      return "critical";
    case BoxIcon::Question:
      return "question";
    case BoxIcon::None:
      break;
  }
  return "";
}

// The browser's localStorage.
class PageStore : public TextStore {
 public:
  // The page reports the full length even when it copies less, so a long value takes two calls.
  // With 300 bytes stored, the first call copies 256 and returns 300, the buffer grows to 300, and
  // the second call fills it.
  std::optional<std::string> Get(const std::string& key) override {
    std::string buf(256, '\0');
    int n = mivalo_store_get(key.c_str(), buf.data(), static_cast<int>(buf.size()));
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) > buf.size()) {
      buf.resize(static_cast<std::size_t>(n));
      n = mivalo_store_get(key.c_str(), buf.data(), n);
      if (n < 0) return std::nullopt;
    }
    buf.resize(static_cast<std::size_t>(n));
    return buf;
  }
  bool Set(const std::string& key, const std::string& value) override {
    return mivalo_store_set(key.c_str(), value.c_str()) == 1;
  }
};

}  // namespace

// What the numbers mean depends on type. For a key, target is the window, a the modifier bits, b
// the focused control and c the caret position in characters. For a file, a is its size in bytes.
struct WebHost::Event {
  int type = 0, target = 0, a = 0, b = 0, c = 0;
  std::string code, key;  // a key's DOM code and key; a picked file's name in code
};

struct WebHost::View {
  Window* window = nullptr;
  int handle = 0;
  bool modal = false;
  bool sent = false;  // the page has the window
  // Stands for the window's own fields; its controls have flags of their own in Node.
  bool dirty = false;
  std::vector<int> controls;  // in the window's order
};

struct WebHost::Node {
  Control* control = nullptr;
  int handle = 0;
  // Set while a change waits to be sent, so further changes do not queue the handle again.
  bool dirty = false;
  bool ticking = false;  // a timer whose tick handler is running
};

// Lives on the stack of its MsgBox call; boxes_ holds a pointer to it just for that time.
struct WebHost::Box {
  int id = 0;
  std::optional<Answer> answer;
};

// Writes the fields of a control's own kind after the ones every control has.
class WebHost::Encoder final : public ConstControlVisitor {
 public:
  Encoder(const WebHost& host, Json& j) : host_(host), j_(j) {}

  std::string picture;  // the picture the control shows, for the page to have first

  void Visit(const Button& c) override { Common(c, "button").Str("c", c.caption()); }
  void Visit(const Label& c) override {
    Common(c, "label")
        .Str("c", DisplayText(c.caption()))
        .Int("al", static_cast<int>(c.align()))
        .Bool("bd", c.border())
        .Bool("ck", static_cast<bool>(c.onClick));
  }
  void Visit(const Surface& c) override {
    std::vector<std::string> items;
    items.reserve(c.items().size());
    for (const Surface::Item& i : c.items()) {
      // Each item is an array of x, y, font size in pixels, and text.
      items.push_back("[" + std::to_string(i.x) + "," + std::to_string(i.y) + "," +
                      std::to_string(PointsToPixels(i.size)) + "," + Quoted(i.text) + "]");
    }
    Common(c, "surface").Raw("it", Array(items)).Bool("bd", c.border());
  }
  void Visit(const TextBox& c) override {
    // A box of fixed pitch keeps its columns whatever face it names, as on the desktop.
    Common(c, "textbox", c.fixedPitch() ? kFixedStack : FontStack(c.font().name))
        .Str("tx", DisplayText(c.text()))
        .Bool("ml", c.multiLine())
        .Bool("vs", c.vScroll())
        .Bool("ed", c.editable());
  }
  void Visit(const ListBox& c) override {
    std::vector<std::string> items;
    for (const std::string& i : c.items())
      items.push_back(Quoted(i));
    Common(c, "listbox").Raw("li", Array(items)).Int("sel", c.selected());
  }
  void Visit(const Image& c) override {
    Common(c, "image").Str("pic", c.picture());
    picture = c.picture();
  }
  void Visit(const MenuItem& c) override {
    int parent = 0;
    if (!c.parent().empty()) {
      // The parent is found by name, and one that is not found gives 0, the same as for a
      // top-level item.
      if (const Control* p = c.window().Find(c.parent())) parent = host_.HandleOf(*p);
    }
    Common(c, "menu").Str("c", c.caption()).Int("mp", parent);
  }
  void Visit(const Timer& c) override { Common(c, "timer").Int("ms", c.interval()); }
  void Visit(const Frame& c) override { Common(c, "frame").Str("c", c.caption()); }

 private:
  // Expects j_ to be open already and returns it, so that each Visit can chain its own fields. The
  // control's window must be registered, since its view is used without a test. A p of 0 means the
  // control stands in the window itself, not in a container.
  Json& Common(const Control& c, const char* kind, const char* fontStack = nullptr) {
    const Rect& r = c.geometry();
    j_.Str("op", "ctl")
        .Int("h", host_.HandleOf(c))
        .Int("w", host_.ViewOf(c.window())->handle)
        .Str("k", kind)
        .Str("n", c.FullName())
        .Int("p", c.container() != nullptr ? host_.HandleOf(*c.container()) : 0)
        .Int("x", TwipsToPixels(r.left))
        .Int("y", TwipsToPixels(r.top))
        .Int("wd", std::max(0, TwipsToPixels(r.width)))
        .Int("ht", std::max(0, TwipsToPixels(r.height)))
        .Bool("e", c.enabled())
        .Bool("v", c.visible())
        .Str("ff", fontStack != nullptr ? fontStack : FontStack(c.font().name))
        .Int("fs", PointsToPixels(c.font().size))
        .Bool("fb", c.font().bold)
        .Str("bg", ColorText(c.back()))
        .Str("fg", ColorText(c.fore()))
        .Int("ti", c.tabIndex())
        .Str("a", AccessibleName(c));
    return j_;
  }

  const WebHost& host_;
  Json& j_;
};

namespace {

// Bytes the page holds, through one of its getters (size first, then the copy).
std::optional<std::string> PageBytes(int (*get)(const char*, char*, int), const std::string& name) {
  std::string buf(8192, '\0');
  int n = get(name.c_str(), buf.data(), static_cast<int>(buf.size()));
  if (n < 0) return std::nullopt;
  // n is the whole size, not the number of bytes copied. Up to 8192 bytes one call is enough; for
  // 20000 the buffer grows to 20000 and is filled again from the start.
  if (static_cast<std::size_t>(n) > buf.size()) {
    buf.resize(static_cast<std::size_t>(n));
    n = get(name.c_str(), buf.data(), n);
    if (n < 0) return std::nullopt;
  }
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

}  // namespace

WebHost::WebHost() : store_(std::make_unique<PageStore>()) {
  // The student's size, as chosen last time in this browser.
  if (const std::optional<std::string> z = store_->Get(kZoomKey)) {
    // Text that is no number reads as 0 and goes through ClampZoom like any other value.
    zoom_ = ClampZoom(std::strtod(z->c_str(), nullptr));
    // A size of 1 counts as sent, so the first Flush carries a zoom operation just for other
    // sizes.
    zoomSent_ = zoom_ == 1.0;
  }
  files_ = MakeStoreFileSystem(
      *store_, "mivalo:", "/",
      [this](const std::string& name) {
        // Answers are kept, including "there is none", so the page is asked once per name.
        // TakeGoodCopy writes to the same map, and that is how its replacement reaches later
        // reads.
        auto it = shipped_.find(name);
        if (it != shipped_.end()) return it->second;
        return shipped_[name] = PageBytes(mivalo_shipped, name);
      },
      [](const std::string& name) { return mivalo_ships(name.c_str()) == 1; });
}

// Reads the page's copy directly, past the cache in shipped_. If readable accepts it, it is kept
// as the good copy for later and the result is false. Otherwise an earlier good copy, if it is
// itself readable, takes its place in shipped_. True means that this replacement happened; false
// also covers the case where neither copy can be read.
bool WebHost::TakeGoodCopy(const std::string& name,
                           const std::function<bool(const std::string&)>& readable) {
  const std::optional<std::string> fresh = PageBytes(mivalo_shipped, name);
  if (fresh && readable(*fresh)) {
    mivalo_keep_good(name.c_str(), fresh->data(), static_cast<int>(fresh->size()));
    return false;
  }
  std::optional<std::string> good = PageBytes(mivalo_good, name);
  if (!good || !readable(*good)) return false;
  shipped_[name] = std::move(good);
  return true;
}

// Defined here because View and Node are complete types at this point, as destroying the
// unique_ptrs to them needs.
WebHost::~WebHost() = default;

// 0 stands for a control that has no node; MarkDirty takes it as the sign to add one.
int WebHost::HandleOf(const Control& c) const {
  const auto it = handles_.find(&c);
  return it == handles_.end() ? 0 : it->second;
}

// --- windows ---

WebHost::View* WebHost::ViewOf(const Window& w) const {
  const auto it = views_.find(&w);
  return it == views_.end() ? nullptr : it->second.get();
}

Window* WebHost::Top() const {
  return windows_.Top();
}

// Null for a handle whose window has gone, so an event that the page sent too late finds nothing
// to act on.
WebHost::Node* WebHost::NodeOf(int handle) {
  const auto it = nodes_.find(handle);
  return it == nodes_.end() ? nullptr : it->second.get();
}

// handles_ and nodes_ lead from control to handle and back and must be filled together. The handle
// also goes into the view's list, from which WindowUnloaded clears both maps. The new node is not
// marked dirty: a new window's first Flush sends it, or MarkDirty queues it.
void WebHost::AddNode(View& v, Control& c) {
  auto node = std::make_unique<Node>();
  node->control = &c;
  node->handle = nextHandle_++;
  handles_[&c] = node->handle;
  v.controls.push_back(node->handle);
  nodes_[node->handle] = std::move(node);
}

void WebHost::Register(Window& w, bool modal) {
  auto owned = std::make_unique<View>();
  View& v = *owned;
  v.window = &w;
  // Drawn from the same counter as the controls' handles, so a number stands for a window or a
  // control but not both.
  v.handle = nextHandle_++;
  v.modal = modal;
  for (const auto& c : w.controls())
    AddNode(v, *c);
  views_[&w] = std::move(owned);
  windows_.Push(w);
  // The load handler may have given a control the focus before the page had the window.
  if (const Control* focus = w.focus()) focus_ = HandleOf(*focus);
}

void WebHost::Show(Window& w) {
  if (!windows_.Load(w)) return;
  // A load handler may itself call Show; the test keeps such a window from being registered twice.
  if (ViewOf(w) == nullptr) Register(w, windows_.ModalPending(w));
  w.MarkShown();
}

// Returns once the window is unloaded. Until then the loop runs inside this call, so the caller's
// handler stays open on the stack, and w must still exist when its unloaded state is read.
void WebHost::ShowModal(Window& w) {
  if (!windows_.LoadModal(w)) return;
  // Shown first: a window the load handler did not show is registered only here.
  Show(w);
  // A window that already had a view as an ordinary one becomes modal here and is marked, so the
  // page hears of it.
  if (View* v = ViewOf(w); v != nullptr && !v->modal) {
    v->modal = true;
    v->dirty = true;
  }
  RunUntil([&w] { return w.unloaded(); });
}

void WebHost::WindowChanged(Window& w) {
  if (View* v = ViewOf(w)) v->dirty = true;
}

void WebHost::WindowUnloaded(Window& w) {
  windows_.Remove(w);
  const auto it = views_.find(&w);
  // A window that was unloaded before it got a view has nothing to clear and nothing to close on
  // the page.
  if (it == views_.end()) return;
  for (int h : it->second->controls) {
    // handles_ is keyed by the control, which is known through the node, so this entry has to go
    // before the node does.
    if (Node* n = NodeOf(h)) handles_.erase(n->control);
    nodes_.erase(h);
  }
  // The page is told at the next Flush; the handle must be saved before the view is erased.
  closed_.push_back(it->second->handle);
  views_.erase(it);
  // Forgetting the callbacks means that a file arriving later is dropped instead of being handed
  // to a window that is gone.
  if (pickedFor_ == &w) {
    picked_ = nullptr;
    tooLarge_ = nullptr;
    pickedFor_ = nullptr;
  }
  if (pickedManyFor_ == &w) {
    pickedMany_ = nullptr;
    pickedManyFor_ = nullptr;
  }
  // The page stops taking drops when the last window that wanted them has closed.
  if (dropTargets_.erase(&w) > 0 && dropTargets_.empty()) mivalo_accept_drops(0);
}

// --- controls ---

void WebHost::MarkDirty(Control& c) {
  int h = HandleOf(c);
  if (h == 0) {
    // A control added after its window came up.
    View* v = ViewOf(c.window());
    // The window is not up yet. Registering it will add the control, and the first batch sends it
    // in the state it has then.
    if (v == nullptr) return;
    AddNode(*v, c);
    h = HandleOf(c);
  }
  Node* n = NodeOf(h);
  if (!n->dirty) {
    n->dirty = true;
    dirty_.push_back(h);
  }
}

void WebHost::ControlChanged(Control& c) {
  MarkDirty(c);
}

void WebHost::FocusChanged(Control& c) {
  // Before the window is registered the handle is 0 and the request is passed over; Register then
  // reads the window's focus itself. Of several changes between two batches the last one counts.
  if (const int h = HandleOf(c)) focus_ = h;
}

// --- the batch for the page ---

std::string WebHost::EncodeWindow(const View& v) const {
  const Window& w = *v.window;
  bool menus = false;
  // One top-level item is enough to give the window a menu bar.
  for (const auto& c : w.controls()) {
    if (const auto* m = dynamic_cast<const MenuItem*>(c.get()); m != nullptr && m->parent().empty())
      menus = true;
  }
  const Rect& r = w.geometry();
  Json j;
  j.Begin();
  // The keys go with the first message alone, so a later change to the window does not repeat
  // them.
  if (!v.sent && w.keyPreview()) {
    // The keys the window takes as commands, once, as the browser names them.
    std::vector<std::string> keys;
    for (const CommandKey& k : w.CommandKeys()) {
      for (const DomKey& d : DomKeysOf(k)) {
        keys.push_back("[" + Quoted(d.code) + "," + Quoted(d.key) + "," +
                       std::to_string(static_cast<int>(d.mods)) + "]");
      }
    }
    j.Raw("keys", Array(keys));
  }
  return j.Str("op", "win")
      .Int("h", v.handle)
      .Str("n", w.name())
      .Str("c", w.caption())
      .Int("x", TwipsToPixels(r.left))
      .Int("y", TwipsToPixels(r.top))
      .Int("wd", std::max(1, TwipsToPixels(r.width)))
      .Int("ht", std::max(1, TwipsToPixels(r.height)))
      .Str("bg", ColorText(w.back()))
      .Bool("m", v.modal)
      .Bool("cb", w.controlBox())
      .Bool("kp", w.keyPreview())
      .Int("mb", menus ? kMenuBarPx : 0)
      .Raw("ar", ArrangementsOf(w))
      .End();
}

namespace {

// A part's scale as the seventh number of its array; none at 1.
std::string Scale(double scale) {
  // The comma is part of the text, so the array closes properly either way: 0.75 adds ",0.75" as a
  // seventh number, and 1 leaves six.
  if (scale == 1.0) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, ",%.4g", scale);
  return buf;
}

}  // namespace

std::string WebHost::ArrangementsOf(const Window& w) const {
  const auto it = arrangements_.find(&w);
  if (it == arrangements_.end()) return "[]";
  std::vector<std::string> out;
  for (const Arrangement& a : it->second) {
    std::vector<std::string> parts;
    for (const Arrangement::Part& p : a.parts) {
      // Sends the right and bottom edges, not width and height. Since edges are converted as such,
      // two parts that meet in twips also meet in pixels.
      parts.push_back("[" + std::to_string(TwipsToPixels(p.from.left)) + "," +
                      std::to_string(TwipsToPixels(p.from.top)) + "," +
                      std::to_string(TwipsToPixels(p.from.left + p.from.width)) + "," +
                      std::to_string(TwipsToPixels(p.from.top + p.from.height)) + "," +
                      std::to_string(TwipsToPixels(p.dx)) + "," +
                      std::to_string(TwipsToPixels(p.dy)) + Scale(p.scale) + "]");
    }
    Json j;
    j.Begin()
        .Int("wd", TwipsToPixels(a.size.width))
        .Int("ht", TwipsToPixels(a.size.height))
        .Raw("parts", Array(parts));
    if (a.touch) j.Bool("tc", true);
    out.push_back(j.End());
  }
  return Array(out);
}

// Appends the control's operation to ops, with its picture's operation ahead of it where one is
// due. The control has to be encoded first, because the encoder learns the picture's name on its
// visit.
void WebHost::AddControl(std::vector<std::string>& ops, const Control& c) {
  Json j;
  j.Begin();
  Encoder e(*this, j);
  c.Accept(e);
  // Each picture goes to the page once, before the first control that shows it.
  if (!e.picture.empty() && picturesSent_.insert(e.picture).second) {
    // A name without a drawing has been noted in picturesSent_ by now too, so it is not looked up
    // again; the control is sent all the same.
    if (const std::string_view svg = PictureSvg(e.picture); !svg.empty()) {
      Json p;
      ops.push_back(p.Begin().Str("op", "pic").Str("n", e.picture).Str("svg", svg).End());
    }
  }
  ops.push_back(j.End());
}

// Sends what has changed since the last call and clears the marks, so a second call right after
// sends nothing. The order matters, as later operations name handles that earlier ones introduce:
// windows come before their controls, controls before the focus, and boxes last.
void WebHost::Flush() {
  std::vector<std::string> ops;
  if (!stageSent_) {
    Json j;
    ops.push_back(j.Begin()
                      .Str("op", "stage")
                      .Int("wd", TwipsToPixels(stage_.width))
                      .Int("ht", TwipsToPixels(stage_.height) + kTitleBarPx)
                      .Int("tb", kTitleBarPx)
                      .Str("cl", Text(Msg::WebClose))
                      .End());
    stageSent_ = true;
  }
  for (int h : closed_) {
    Json j;
    ops.push_back(j.Begin().Str("op", "close").Int("h", h).End());
  }
  closed_.clear();
  for (const Window* w : windows_.windows()) {
    // Relies on every window in the stack having a view: Register adds to both, and WindowUnloaded
    // removes from both.
    View& v = *ViewOf(*w);
    if (v.sent && !v.dirty) continue;
    ops.push_back(EncodeWindow(v));
    v.dirty = false;
    // For a window the page already has, its own fields are enough; changed controls come through
    // dirty_ below.
    if (v.sent) continue;
    v.sent = true;
    // Every control after the frame it stands in and the menu it drops from.
    std::set<int> done;
    std::function<void(Node&)> add = [&](Node& n) {
      // Marked before the parents are followed, so a control is sent once and a circle of parents
      // cannot recurse without end.
      if (!done.insert(n.handle).second) return;
      const Control& c = *n.control;
      const Control* before = c.container();
      if (const auto* m = dynamic_cast<const MenuItem*>(&c); m != nullptr && !m->parent().empty())
        before = c.window().Find(m->parent());
      if (before != nullptr) {
        if (Node* b = NodeOf(HandleOf(*before))) add(*b);
      }
      AddControl(ops, c);
      // Cleared so that the pass over dirty_ does not send the control a second time.
      n.dirty = false;
    };
    for (int h : v.controls) {
      if (Node* n = NodeOf(h)) add(*n);
    }
  }
  for (int h : dirty_) {
    Node* n = NodeOf(h);
    // A queued handle may belong to a window that has closed since, or its control may have gone
    // out with its window above.
    if (n == nullptr || !n->dirty) continue;
    AddControl(ops, *n->control);
    n->dirty = false;
  }
  dirty_.clear();
  if (focus_ != 0) {
    Json j;
    ops.push_back(j.Begin().Str("op", "focus").Int("h", focus_).End());
    focus_ = 0;
  }
  if (!zoomSent_) {
    char z[32];
    std::snprintf(z, sizeof z, "%.4f", zoom_);
    Json j;
    ops.push_back(j.Begin().Str("op", "zoom").Raw("z", z).End());
    zoomSent_ = true;
  }
  // Compares with what the page was last told, so switching on and off between two batches sends
  // nothing.
  if (busy_ != busySent_) {
    Json j;
    ops.push_back(j.Begin().Str("op", "busy").Bool("on", busy_).End());
    busySent_ = busy_;
  }
  for (std::string& op : boxOps_)
    ops.push_back(std::move(op));
  boxOps_.clear();
  if (ops.empty()) return;
  mivalo_apply(Array(ops).c_str());
}

// --- the loop ---

void WebHost::RunJobs() {
  // Runs queued jobs while no event is waiting. The page gets a turn before each one; if events
  // have come in, the rest of the queue stays for the next call and Next fetches an event first.
  while (!jobs_.empty()) {
    if (mivalo_breathe() > 0) return;
    Job job = std::move(jobs_.front());
    // Taken off the queue before it runs, because its callbacks may open a box whose loop comes
    // back here and would start the same job again.
    jobs_.erase(jobs_.begin());
    const double start = emscripten_get_now();
    job.work();
    // The time reported covers work alone, not done or the page update.
    mivalo_job_done(emscripten_get_now() - start);
    job.done();
    // Shows what done changed before the next job takes up the thread.
    Flush();
  }
}

WebHost::Event WebHost::Next() {
  // The page must show the current state before the program waits for an answer to it.
  Flush();
  RunJobs();
  int words[5] = {};
  char text[512] = {};
  // The cap leaves out the last byte, which stays 0, so text always ends in a NUL.
  mivalo_next(words, text, static_cast<int>(sizeof text) - 1);
  Event e;
  e.type = words[0];
  e.target = words[1];
  e.a = words[2];
  e.b = words[3];
  e.c = words[4];
  e.code = text;
  // The two strings lie one after the other, each closed by a NUL: code "KeyA" takes bytes 0 to 4,
  // and key starts at 5. If code fills the buffer, min points key at the last NUL and it is empty.
  e.key = text + std::min(e.code.size() + 1, sizeof text - 1);
  return e;
}

// The condition is tested before each wait, so one that already holds returns without taking an
// event. In nested loops an outer condition is not looked at until the inner loop has ended.
void WebHost::RunUntil(const std::function<bool()>& done) {
  while (!done())
    Dispatch(Next());
}

void WebHost::Run() {
  RunUntil([this] { return views_.empty(); });
}

bool WebHost::Accepts(const Window& w) const {
  // A window under a modal one, or under a box, takes no clicks and no keys.
  return boxes_.empty() && Top() == &w;
}

namespace {

// A mouse reaches a control when it and every frame around it are visible and enabled, and a
// menu item only through menus that are.
bool Reachable(const Control& c) {
  if (!c.Reachable()) return false;
  if (const auto* m = dynamic_cast<const MenuItem*>(&c); m != nullptr && !m->parent().empty()) {
    // Climbs the menu chain, so one hidden or disabled menu blocks everything below it. A parent
    // name that is not found blocks as well.
    const Control* parent = c.window().Find(m->parent());
    return parent != nullptr && Reachable(*parent);
  }
  return true;
}

}  // namespace

void WebHost::Dispatch(const Event& e) {
  switch (e.type) {
    // Ticks are not held to Accepts, so timers go on under a modal window or a box.
    case kTick:
      if (Node* n = NodeOf(e.target)) {
        auto* timer = dynamic_cast<Timer*>(n->control);
        // A tick whose handler is still running (say, inside a box) is skipped.
        if (timer == nullptr || n->ticking) return;
        // The handler may close the window and delete the node, so the handle is kept and the node
        // looked up again afterwards.
        const int h = n->handle;
        n->ticking = true;
        timer->Tick();
        if (Node* still = NodeOf(h)) still->ticking = false;
      }
      return;
    case kAnswer:
      for (Box* b : boxes_) {
        // The answer is matched by id, since boxes can be nested; one given to an outer box waits
        // there until the inner loop returns. The range test protects the cast to Answer.
        if (b->id == e.target && e.a >= 0 && e.a <= static_cast<int>(Answer::No))
          b->answer = static_cast<Answer>(e.a);
      }
      return;
    case kClick:
      if (Node* n = NodeOf(e.target)) {
        Control& c = *n->control;
        if (Accepts(c.window()) && Reachable(c)) c.Click();
      }
      return;
    case kSelect:
      if (Node* n = NodeOf(e.target)) {
        auto* list = dynamic_cast<ListBox*>(n->control);
        // Choosing the row that is already selected is ignored, so the list is not told of a
        // change that did not happen.
        if (list != nullptr && Accepts(list->window()) && Reachable(*list) && e.a >= 0 &&
            e.a != list->selected()) {
          list->Select(e.a);
        }
      }
      return;
    case kKey:
      OnKey(e);
      return;
    case kClose:
      for (const auto& [w, v] : views_) {
        // Without a control box the window is left only through its own buttons.
        if (v->handle == e.target && Accepts(*v->window) && v->window->controlBox()) {
          // Unloading can erase the very entry of views_ that this loop stands on, so the loop
          // must not continue afterwards.
          v->window->Unload();
          return;
        }
      }
      return;
    case kFile: {
      // The bytes are fetched before asking whether a window still wants them, so the page hands
      // over its file in either case.
      std::string bytes(static_cast<std::size_t>(std::max(0, e.a)), '\0');
      mivalo_take_file(bytes.data());
      if (picked_ && pickedFor_ != nullptr && Accepts(*pickedFor_)) {
        // The callbacks are moved out and the fields cleared before the call, so that a callback
        // can itself start a new PickFile without having it wiped out.
        auto picked = std::move(picked_);
        auto tooLarge = std::move(tooLarge_);
        picked_ = nullptr;
        tooLarge_ = nullptr;
        pickedFor_ = nullptr;
        // A b of 1 reports a file over the limit; only its name is passed on.
        if (e.b == 1) {
          if (tooLarge) tooLarge(e.code);
        } else {
          picked(e.code, bytes);
        }
      }
      return;
    }
    case kText: {
      Node* n = NodeOf(e.target);
      auto* box = n != nullptr ? dynamic_cast<TextBox*>(n->control) : nullptr;
      // Text equal to the model's is not set again, so leaving a box unchanged causes no change in
      // the program.
      if (box != nullptr && box->editable() && Accepts(box->window()) && box->text() != e.code)
        box->SetText(e.code);
      return;
    }
    case kFiles: {
      std::string bytes(static_cast<std::size_t>(std::max(0, e.a)), '\0');
      mivalo_take_file(bytes.data());
      // Place 0 starts a new batch and discards the remains of one that was not completed.
      if (e.b == 0) batch_.clear();
      batch_.push_back({e.code, std::move(bytes)});
      // Waits for the last file: in a batch of 3 the places 0 and 1 return here, and with place 2
      // the test 3 < 3 fails and the files are delivered together.
      if (e.b + 1 < e.c) return;
      std::vector<PickedFile> files = std::move(batch_);
      batch_.clear();
      const bool dropped = e.target == 1;
      Window* top = Top();
      if (dropped) {
        // A drop goes to the top window if it has a target. Unlike the callback of PickFiles, the
        // target stays in place for further drops.
        auto it = top != nullptr ? dropTargets_.find(top) : dropTargets_.end();
        if (it != dropTargets_.end() && Accepts(*top)) it->second(std::move(files));
      } else if (pickedMany_ && pickedManyFor_ != nullptr && Accepts(*pickedManyFor_)) {
        FilesPicked done = std::move(pickedMany_);
        pickedMany_ = nullptr;
        pickedManyFor_ = nullptr;
        done(std::move(files));
      }
      return;
    }
    default:
      return;
  }
}

void WebHost::OnKey(const Event& e) {
  Window* w = Top();
  // A key meant for a window that is no longer on top is dropped.
  if (w == nullptr || !Accepts(*w) || ViewOf(*w)->handle != e.target) return;
  KeyMods mods;
  // The modifiers are bits of a: 5, for example, is shift (1) with alt (4).
  mods.shift = (e.a & 1) != 0;
  mods.ctrl = (e.a & 2) != 0;
  mods.alt = (e.a & 4) != 0;
  const KeyStroke k = DomKeyStroke(e.code, e.key, mods);
  // Esc is the window's cancel, where it has one, wherever the focus is.
  if (k.code == key::Escape && w->cancel() != nullptr) {
    // Esc is used up here even when the cancel button cannot be reached; it goes on neither to the
    // preview nor to a box.
    if (Reachable(*w->cancel())) w->cancel()->Click();
    return;
  }
  // Window-level preview first, then the focused control; a handler may unload the window.
  if (w->keyPreview()) {
    // A code of 0 or a negative character means the stroke has none, and that half is left out.
    // The window is checked after each call because either handler may have closed it.
    if (k.code != 0) w->OnKeyDown(k.code, k.shift);
    if (w->unloaded()) return;
    if (k.ch >= 0) w->OnKeyPress(k.ch);
    if (w->unloaded()) return;
    // Enter is the window's command and not also a press of the focused button.
    if (k.ch == chr::Enter || k.ch == chr::LineFeed) return;
  }
  Node* focused = NodeOf(e.b);
  auto* box = focused != nullptr ? dynamic_cast<TextBox*>(focused->control) : nullptr;
  // The focus comes from the page's event, so it is checked again: it must be a text box of this
  // window, and the stroke must carry a character.
  if (box == nullptr || &box->window() != w || k.ch < 0) return;
  // An editable box takes its characters as the page's field does, and says so (kText).
  if (!box->KeyPress(k.ch) || k.ch < chr::Space || box->editable()) return;
  // An accepted character goes into the model's text at the caret; the page follows.
  std::string text = box->text();
  const std::vector<std::string> chars = Chars(text);
  // The caret counts characters while insert needs bytes, so the sizes of the characters before it
  // are added up: caret 2 in a text of three-byte kana is byte 6. A caret past the end gives the
  // end.
  std::size_t at = 0;
  for (int i = 0; i < e.c && static_cast<std::size_t>(i) < chars.size(); ++i)
    at += chars[static_cast<std::size_t>(i)].size();
  text.insert(at, Utf8Of(static_cast<char32_t>(k.ch)));
  box->SetText(text);
}

// --- boxes and the small services ---

Answer WebHost::MsgBox(const std::string& text, BoxKind kind, const std::string& title) {
  const BoxLook& look = LookOf(kind);
  Box box;
  // The page sends this id back with the answer, which tells nested boxes apart.
  box.id = nextBox_++;
  std::vector<std::string> buttons;
  for (Answer a : look.buttons()) {
    buttons.push_back("[" + std::to_string(static_cast<int>(a)) + "," + Quoted(ButtonCaption(a)) +
                      "]");
  }
  Json j;
  // Only queued here; the loop's first Next flushes it to the page before waiting.
  boxOps_.push_back(j.Begin()
                        .Str("op", "box")
                        .Int("id", box.id)
                        .Str("t", BoxTitle(kind, title))
                        .Str("tx", DisplayText(text))
                        .Str("i", IconName(look.icon))
                        .Raw("b", Array(buttons))
                        .Int("d", static_cast<int>(look.byDefault))
                        .Int("x", static_cast<int>(look.byEscape))
                        .End());
  // From here until it is removed, Accepts refuses clicks and keys for the windows below.
  boxes_.push_back(&box);
  try {
    RunUntil([&box] { return box.answer.has_value(); });
  } catch (...) {
    // An exception such as ProgramEnded can pass through the loop. The pointer must go first, as
    // the box it points to ends with this call.
    boxes_.erase(std::find(boxes_.begin(), boxes_.end(), &box));
    throw;
  }
  boxes_.erase(std::find(boxes_.begin(), boxes_.end(), &box));
  return *box.answer;
}

void WebHost::Announce(const std::string& text) {
  Json j;
  // Shares the queue of the boxes, so announcements and boxes reach the page in the order they
  // were made, with the next Flush.
  boxOps_.push_back(j.Begin().Str("op", "say").Str("tx", text).End());
}

// The clamped value is what is kept and sent; clearing zoomSent_ makes the next Flush pass it on.
void WebHost::SetZoom(double zoom) {
  zoom_ = ClampZoom(zoom);
  zoomSent_ = false;
  char z[32];
  std::snprintf(z, sizeof z, "%.4f", zoom_);
  store_->Set(kZoomKey, z);  // kept where the storage allows; the size works without it
}

void WebHost::Beep() {
  mivalo_beep();
}

void WebHost::SetBusy(bool on) {
  // Takes effect on the page with the next Flush.
  busy_ = on;
}

PrintResult WebHost::PrintWindow(Window& w) {
  View* v = ViewOf(w);
  if (v == nullptr) return {false, "", Text(Msg::NotShown)};
  Flush();  // the page shows the window as it is now
  mivalo_print(v->handle);
  // Success says that the page was asked to print, not that anything was printed.
  return {true, "", ""};
}

// Leaves by exception, so open handlers and nested loops unwind and each waiting MsgBox takes its
// box off the list on the way.
void WebHost::EndProgram(int code) {
  throw ProgramEnded{code};
}

std::string WebHost::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024/03. The day is that of
  // the local time zone.
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return buf;
}

// Measures through the page once for each face, size and weight and then answers from the cache.
// The key for a bold 13.5 point face ends in "/13.5b". The result is in pixels and at least 1.
int WebHost::LineHeight(const Font& f) {
  const std::string key = f.name + "/" + FontSizeText(f.size) + (f.bold ? "b" : "");
  if (const auto it = lineHeights_.find(key); it != lineHeights_.end()) return it->second;
  const int h =
      std::max(1, mivalo_line_height(FontStack(f.name), PointsToPixels(f.size), f.bold ? 1 : 0));
  lineHeights_[key] = h;
  return h;
}

int WebHost::MenuBarHeight() {
  // In twips, as the models count: 22 pixels times 15 is 330.
  return kMenuBarPx * kTwipsPerPixel;
}

void WebHost::MarkReady() {
  // Sends the pending changes first, so the page has the windows before it is told that the
  // program is ready.
  Flush();
  mivalo_ready();
}

void WebHost::Ended() {
  mivalo_ended(Text(Msg::WebEnded).c_str(), Text(Msg::WebRestart).c_str());
}

void WebHost::Download(const std::string& name, const std::string& bytes) {
  // Passes pointer and size, so bytes that contain NUL arrive whole.
  mivalo_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

// The request belongs to the window on top at this moment and replaces an earlier one still
// waiting. Its callback is used once, and is forgotten if that window closes.
void WebHost::PickFiles(const std::string& accept, FilesPicked done) {
  pickedMany_ = std::move(done);
  pickedManyFor_ = Top();
  mivalo_pick_files(accept.c_str());
}

void WebHost::AcceptDroppedFiles(Window& w, FilesPicked done) {
  // A second call for the same window replaces its callback; the entry lasts until the window is
  // unloaded.
  dropTargets_[&w] = std::move(done);
  mivalo_accept_drops(1);
}

SaveResult WebHost::SaveFile(const std::string& name, const std::string& bytes) {
  Download(name, bytes);
  // Reports success as soon as the download is handed to the page; what the browser then does with
  // it is not known here.
  return {true, name, ""};
}

void WebHost::PickFile(const std::string& accept, std::size_t cap,
                       std::function<void(const std::string&, const std::string&)> picked,
                       std::function<void(const std::string&)> tooLarge) {
  picked_ = std::move(picked);
  tooLarge_ = std::move(tooLarge);
  pickedFor_ = Top();
  // The page's function takes an int, so a larger limit is cut to INT32_MAX instead of turning
  // negative.
  mivalo_pick_file(accept.c_str(), static_cast<int>(std::min<std::size_t>(cap, INT32_MAX)));
}

}  // namespace ui
