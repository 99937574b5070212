#include "ui/qt/qthost.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "ui/control.h"
#include "ui/messages.h"
#include "ui/qt/support.h"
#include "ui/qt/widgets.h"

namespace ui {

struct QtHost::View {
  Window* window = nullptr;
  // Cleared when the model is unloaded; every callback from a widget checks it, since the
  // widgets are deleted later than the model may be.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  FormWidget* top = nullptr;
  QWidget* client = nullptr;
  QMenuBar* menuBar = nullptr;
  std::map<const Control*, QWidget*> widgets;
  std::map<const Control*, QAction*> actions;
  std::map<const Control*, QMenu*> menus;
  std::map<const Control*, QTimer*> timers;
  QEventLoop* loop = nullptr;
  bool modal = false;
};

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
QColor ToQColor(Color c) {
  return QColor(c.r, c.g, c.b);
}

// The program's texts end lines with CR LF; Qt's widgets want LF alone.
QString DisplayText(const std::string& s) {
  QString t = Q(s);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

QRect PixelRect(const Rect& r) {
  return QRect(TwipsToPixels(r.left), TwipsToPixels(r.top), std::max(0, TwipsToPixels(r.width)),
               std::max(0, TwipsToPixels(r.height)));
}

template <class F>
auto Guarded(const std::shared_ptr<bool>& alive, F f) {
  return [alive, f](auto&&...) {
    if (*alive) f();
  };
}

Qt::Alignment LabelAlignment(Label::Align a) {
  switch (a) {
    case Label::Align::Center:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Label::Align::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case Label::Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

void SetColors(QWidget* w, QPalette::ColorRole backRole, Color back, QPalette::ColorRole foreRole,
               Color fore) {
  QPalette p = w->palette();
  p.setColor(backRole, ToQColor(back));
  p.setColor(foreRole, ToQColor(fore));
  w->setPalette(p);
}

bool HasChildren(const Window& w, const MenuItem& m) {
  for (const auto& c : w.controls()) {
    const auto* item = dynamic_cast<const MenuItem*>(c.get());
    if (item != nullptr && item->parent() == m.FullName()) return true;
  }
  return false;
}

}  // namespace

// Window-level key preview. It watches the native window, which receives each key press
// exactly once before Qt hands it to the focused widget.
class QtHost::KeyFilter : public QObject {
 public:
  explicit KeyFilter(QtHost& host) : host_(host) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    View* view = nullptr;
    for (const auto& [w, v] : host_.views_) {
      if (v->top->windowHandle() == watched) view = v.get();
    }
    if (view == nullptr || !view->window->keyPreview()) return false;
    // A window under a modal dialog takes no keys, as it takes no clicks.
    const QWindow* modal = QGuiApplication::modalWindow();
    if (modal != nullptr && modal != watched) return false;
    const auto* ke = static_cast<QKeyEvent*>(e);
    const KeyStroke k = TranslateKey(ke->key(), ke->modifiers(), ke->text());
    const std::shared_ptr<bool> alive = view->alive;
    Window* window = view->window;
    if (k.code != 0) window->OnKeyDown(k.code, k.shift);
    if (*alive && k.ch >= 0) window->OnKeyPress(k.ch);
    // Enter is the window's command and not also a press of the focused button.
    return !*alive || k.ch == 13 || k.ch == 10;
  }

 private:
  QtHost& host_;
};

QtHost::QtHost(QStringList arguments)
    : arguments_(std::move(arguments)),
      files_(MakeDiskFileSystem()),
      keyFilter_(std::make_unique<KeyFilter>(*this)) {
  InstallFontSubstitutions();
}

QtHost::~QtHost() {
  SetBusy(false);
  for (auto& [w, v] : views_) {
    *v->alive = false;
    delete v->top;
  }
  views_.clear();
}

// --- message boxes and the small services ---

Answer QtHost::MsgBox(const std::string& text, BoxKind kind, const std::string& title) {
  if (boxHook_) return boxHook_(text, kind, title);
  const BoxLook look = BoxLookFor(kind, title);
  QMessageBox box(look.icon, look.title, DisplayText(text), look.buttons, TopmostWidget());
  box.setTextFormat(Qt::PlainText);  // the program's texts are never markup
  box.setDefaultButton(look.defaultButton);
  for (QAbstractButton* b : box.buttons()) {
    const QString caption = BoxButtonText(box.standardButton(b));
    if (!caption.isEmpty()) b->setText(caption);
  }
  // The box asks for a click: the arrow shows over it even while the program is busy.
  ++boxesOpen_;
  UpdateCursor();
  box.exec();
  --boxesOpen_;
  UpdateCursor();
  return AnswerFor(kind, box.standardButton(box.clickedButton()));
}

void QtHost::Beep() {
  QApplication::beep();
}

void QtHost::SetBusy(bool on) {
  busy_ = on;
  UpdateCursor();
}

void QtHost::UpdateCursor() {
  const bool wait = busy_ && boxesOpen_ == 0;
  if (wait == waitCursorShown_) return;
  waitCursorShown_ = wait;
  if (wait) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtHost::EndProgram(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}

std::string QtHost::Today() {
  const QDate d = QDate::currentDate();
  return QString::asprintf("%04d/%02d/%02d", d.year(), d.month(), d.day()).toStdString();
}

std::string QtHost::CommandLine() {
  return arguments_.join(QLatin1Char(' ')).toStdString();
}

Size QtHost::ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize s = screen != nullptr ? screen->size() : QSize(1024, 768);
  return {s.width() * kTwipsPerPixel, s.height() * kTwipsPerPixel};
}

const Folders& QtHost::FoundFolders() {
  if (!folders_) {
    folders_ = FindFolders(QCoreApplication::applicationDirPath().toStdString(),
                           [](const char* name) { return std::getenv(name); });
  }
  return *folders_;
}

std::string QtHost::ProgramDir() {
  if (!programDir_.empty()) return programDir_;
  return FoundFolders().data;
}

std::string QtHost::RecordDir() {
  if (!recordDir_.empty()) return recordDir_;
  if (!programDir_.empty()) return programDir_;
  const Folders& found = FoundFolders();
  // The user's own folder may not be there yet. When it cannot be made, reading and writing
  // the records say so in their own words.
  if (found.records != found.data) MakePrivateFolder(found.records);
  return found.records;
}

int QtHost::LineHeight(const Font& f) {
  return QFontMetrics(ToQFont(f)).height();
}

int QtHost::MenuBarHeight() {
  // Every menu bar of the program is one row in the application's font.
  QMenuBar probe;
  probe.setNativeMenuBar(false);
  probe.addMenu(QString::fromStdString(Text(Msg::MenuFile)));
  return probe.sizeHint().height() * kTwipsPerPixel;
}

FileSystem& QtHost::Files() {
  return *files_;
}

PrintResult QtHost::PrintWindow(Window& w) {
  if (ViewOf(w) == nullptr) return {false, "", Text(Msg::NotShown)};
  const QImage image = Grab(w);
  QString pdf = printPdf_;
  if (pdf.isEmpty() && QPrinterInfo::defaultPrinter().isNull()) {
    // No printer: the page is kept as a PDF in the user's documents, or beside the records
    // when there is no such folder; never beside the program, whose folder may be the
    // system's. The name is made of the window's own name and the time only.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
      folder = QString::fromStdString(RecordDir());
    }
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QString base = folder + QStringLiteral("mivalo-") + Q(w.name()) + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    pdf = base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(pdf); ++n) {
      pdf = base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".pdf");
    }
  }
  return PrintImage(image, pdf);
}

// --- windows ---

QtHost::View* QtHost::ViewOf(const Window& w) const {
  const auto it = views_.find(&w);
  return it == views_.end() ? nullptr : it->second.get();
}

QWidget* QtHost::TopmostWidget() const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    if (const View* v = ViewOf(**it)) return v->top;
  }
  return nullptr;
}

void QtHost::Show(Window& w) {
  w.Load();
  if (w.unloaded()) return;
  View& v = EnsureView(w);
  w.MarkShown();
  if (!v.top->isVisible()) {
    v.top->show();
  }
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    v.top->raise();
    v.top->activateWindow();
  }
}

void QtHost::ShowModal(Window& w) {
  // The load handler may show the window itself; it must come up modal then too.
  modalPending_.push_back(&w);
  w.Load();
  modalPending_.erase(std::find(modalPending_.begin(), modalPending_.end(), &w));
  if (w.unloaded()) return;
  View& v = EnsureView(w);
  if (!v.modal) {
    // Shown before as a modeless window: modality is only taken on a fresh show.
    v.top->hide();
    v.top->setWindowModality(Qt::ApplicationModal);
    v.modal = true;
  }
  Show(w);
  if (w.unloaded()) return;
  QEventLoop loop;
  v.loop = &loop;
  loop.exec();
}

QtHost::View& QtHost::EnsureView(Window& w) {
  if (View* existing = ViewOf(w)) return *existing;
  auto owned = std::make_unique<View>();
  View& v = *owned;
  v.window = &w;
  v.modal = std::find(modalPending_.begin(), modalPending_.end(), &w) != modalPending_.end();

  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (w.controlBox()) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (w.minButton()) flags |= Qt::WindowMinimizeButtonHint;
    if (w.maxButton() && !w.fixedBorder()) flags |= Qt::WindowMaximizeButtonHint;
  }
  v.top = new FormWidget(nullptr, flags);
  v.top->setObjectName(Q(w.name()));
  v.top->setAttribute(Qt::WA_DeleteOnClose, false);
  if (v.modal) v.top->setWindowModality(Qt::ApplicationModal);
  v.top->onCloseRequest = Guarded(v.alive, [&w] {
    // Without a control box the window is left only through its own buttons.
    if (w.controlBox()) w.Unload();
  });
  auto* layout = new QVBoxLayout(v.top);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  v.client = new QWidget(v.top);
  v.client->setObjectName(QStringLiteral("client"));
  v.client->setAutoFillBackground(true);
  layout->addWidget(v.client);

  views_[&w] = std::move(owned);
  order_.push_back(&w);

  for (const auto& c : w.controls())
    BuildControl(v, *c);
  for (const auto& c : w.controls())
    Sync(v, *c);
  SyncWindow(v);

  // Labels and pictures are drawn on the window itself, under every other control.
  const auto& controls = w.controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    const Control* c = it->get();
    if (dynamic_cast<const Label*>(c) != nullptr || dynamic_cast<const Image*>(c) != nullptr) {
      if (QWidget* widget = WidgetFor(*c)) widget->lower();
    }
  }

  std::vector<Control*> tabbed;
  for (const auto& c : controls) {
    QWidget* widget = WidgetFor(*c);
    if (c->tabIndex() >= 0 && widget != nullptr && widget->focusPolicy() != Qt::NoFocus) {
      tabbed.push_back(c.get());
    }
  }
  std::stable_sort(tabbed.begin(), tabbed.end(),
                   [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
  for (std::size_t i = 1; i < tabbed.size(); ++i) {
    QWidget::setTabOrder(WidgetFor(*tabbed[i - 1]), WidgetFor(*tabbed[i]));
  }

  v.top->winId();  // the native window exists from here on, for the key preview
  v.top->windowHandle()->installEventFilter(keyFilter_.get());
  if (v.modal) {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      const View* below = ViewOf(**it);
      if (below != nullptr && below != &v) {
        v.top->windowHandle()->setTransientParent(below->top->windowHandle());
        break;
      }
    }
  }
  if (Control* focus = w.focus()) {
    if (QWidget* widget = WidgetFor(*focus)) widget->setFocus(Qt::OtherFocusReason);
  }
  return v;
}

void QtHost::SyncWindow(View& v) {
  const Window& w = *v.window;
  v.top->setWindowTitle(Q(w.caption()));
  const QRect r = PixelRect(w.geometry());
  v.client->setFixedSize(std::max(1, r.width()), std::max(1, r.height()));
  QPalette p = v.client->palette();
  p.setColor(QPalette::Window, ToQColor(w.back()));
  v.client->setPalette(p);
  v.top->move(r.left(), r.top());
}

void QtHost::WindowChanged(Window& w) {
  if (View* v = ViewOf(w)) SyncWindow(*v);
}

void QtHost::WindowUnloaded(Window& w) {
  order_.erase(std::remove(order_.begin(), order_.end(), &w), order_.end());
  const auto it = views_.find(&w);
  if (it == views_.end()) return;
  std::unique_ptr<View> v = std::move(it->second);
  views_.erase(it);
  *v->alive = false;
  for (auto& [c, t] : v->timers)
    t->stop();
  if (v->loop != nullptr) v->loop->quit();
  v->top->hide();
  v->top->deleteLater();  // an event of this window may still be on the stack
  if (quitWhenLastClosed_ && !v->modal && views_.empty()) QCoreApplication::quit();
}

// --- controls ---

QWidget* QtHost::ParentFor(View& v, Control& c) {
  if (Frame* f = c.container()) {
    if (WidgetFor(*f) == nullptr) BuildControl(v, *f);
    if (QWidget* frame = WidgetFor(*f)) return frame;
  }
  return v.client;
}

// Makes the widget, menu action or timer that mirrors a control, and routes its clicks,
// keys and ticks back to the model.
class QtHost::Builder final : public ControlVisitor {
 public:
  Builder(QtHost& host, View& v) : host_(host), v_(v), alive_(v.alive) {}

  void Visit(Button& c) override {
    auto* b = new QPushButton(host_.ParentFor(v_, c));
    b->setAutoDefault(true);  // Enter presses the focused button, as on Windows
    QObject::connect(b, &QPushButton::clicked, b, Guarded(alive_, [&c] { c.Click(); }));
    v_.widgets[&c] = b;
  }

  void Visit(Label& c) override {
    auto* l = new ClickLabel(host_.ParentFor(v_, c));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    l->onClick = Guarded(alive_, [&c] { c.Click(); });
    v_.widgets[&c] = l;
  }

  void Visit(Surface& c) override {
    auto* s = new SurfaceWidget(c, host_.ParentFor(v_, c));
    s->onClick = Guarded(alive_, [&c] { c.Click(); });
    s->modelAlive = [alive = alive_] { return *alive; };
    v_.widgets[&c] = s;
  }

  void Visit(TextBox& box) override {
    auto* t = new TextBoxWidget(host_.ParentFor(v_, box));
    t->onKeyPress = [alive = alive_, &box](int code) { return *alive && box.KeyPress(code); };
    t->onType = [alive = alive_, &box, t](int code, int pos) {
      if (!*alive) return;
      // Insert into the model's text; the widget follows through ControlChanged.
      QString shown = t->toPlainText();
      const char32_t ch = static_cast<char32_t>(code);
      shown.insert(pos, QString::fromUcs4(&ch, 1));
      const bool crlf = box.text().find("\r\n") != std::string::npos;
      if (crlf) shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      box.SetText(shown.toStdString());
      QTextCursor cursor = t->textCursor();
      cursor.setPosition(std::min(pos + 1, static_cast<int>(t->toPlainText().size())));
      t->setTextCursor(cursor);
    };
    v_.widgets[&box] = t;
  }

  void Visit(ListBox& list) override {
    auto* l = new QListWidget(host_.ParentFor(v_, list));
    QObject::connect(l, &QListWidget::currentRowChanged, l, [alive = alive_, &list](int row) {
      if (*alive && row >= 0 && row != list.selected()) list.Select(row);
    });
    v_.widgets[&list] = l;
  }

  void Visit(Image& c) override {
    auto* p = new PictureWidget(host_.ParentFor(v_, c));
    p->onClick = Guarded(alive_, [&c] { c.Click(); });
    v_.widgets[&c] = p;
  }

  void Visit(Frame& c) override {
    auto* g = new QGroupBox(host_.ParentFor(v_, c));
    g->setAutoFillBackground(true);
    v_.widgets[&c] = g;
  }

  void Visit(Timer& timer) override {
    auto* t = new QTimer(v_.top);
    auto ticking = std::make_shared<bool>(false);
    QObject::connect(t, &QTimer::timeout, t, [alive = alive_, ticking, &timer] {
      // A tick whose handler is still running (say, inside a modal dialog) is skipped.
      if (!*alive || *ticking) return;
      *ticking = true;
      timer.Tick();
      *ticking = false;
    });
    v_.timers[&timer] = t;
  }

  void Visit(MenuItem& item) override {
    QMenu* parentMenu = nullptr;
    if (!item.parent().empty()) {
      MenuItem* parent = v_.window->Find<MenuItem>(item.parent());
      if (parent == nullptr) return;
      host_.BuildControl(v_, *parent);
      const auto it = v_.menus.find(parent);
      if (it == v_.menus.end()) return;
      parentMenu = it->second;
    }
    if (item.parent().empty() || HasChildren(*v_.window, item)) {
      if (v_.menuBar == nullptr) {
        v_.menuBar = new QMenuBar(v_.top);
        v_.menuBar->setNativeMenuBar(false);  // part of the window, as the layout expects
        v_.top->layout()->setMenuBar(v_.menuBar);
      }
      QMenu* menu = parentMenu != nullptr ? parentMenu->addMenu(Q(item.caption()))
                                          : v_.menuBar->addMenu(Q(item.caption()));
      v_.menus[&item] = menu;
      v_.actions[&item] = menu->menuAction();
    } else {
      QAction* a = item.caption() == "-" ? parentMenu->addSeparator()
                                         : parentMenu->addAction(Q(item.caption()));
      QObject::connect(a, &QAction::triggered, a, Guarded(alive_, [&item] { item.Click(); }));
      v_.actions[&item] = a;
    }
  }

 private:
  QtHost& host_;
  View& v_;
  std::shared_ptr<bool> alive_;
};

// Mirrors a control's state into what Builder made for it.
class QtHost::Syncer final : public ControlVisitor {
 public:
  Syncer(QtHost& host, View& v) : host_(host), v_(v) {}

  void Visit(Timer& timer) override {
    QTimer* t = host_.TimerFor(timer);
    const int interval = timer.interval();
    if (!timer.enabled() || interval <= 0) {
      t->stop();
    } else if (!t->isActive() || t->interval() != interval) {
      t->start(interval);  // re-enabling a running timer keeps its rhythm
    }
  }

  void Visit(MenuItem& c) override {
    if (QAction* a = host_.ActionFor(c)) {
      if (const auto it = v_.menus.find(&c); it != v_.menus.end()) {
        it->second->setTitle(Q(c.caption()));
      } else if (!a->isSeparator()) {
        a->setText(Q(c.caption()));
      }
      a->setEnabled(c.enabled());
      a->setVisible(c.visible());
    }
  }

  void Visit(Button& c) override {
    Mirror<QPushButton>(c, [&](QPushButton* b) {
      b->setText(Q(c.caption()));
      QPalette p = b->palette();
      p.setColor(QPalette::Button, ToQColor(c.back()));
      b->setPalette(p);
    });
  }

  void Visit(Label& label) override {
    Mirror<ClickLabel>(label, [&](ClickLabel* l) {
      l->setText(DisplayText(label.caption()));
      l->setAlignment(LabelAlignment(label.align()));
      l->setFrameStyle(label.border() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
      SetColors(l, QPalette::Window, label.back(), QPalette::WindowText, label.fore());
    });
  }

  void Visit(Surface& c) override {
    Mirror<QWidget>(c, [](QWidget* w) { w->update(); });
  }

  void Visit(TextBox& box) override {
    Mirror<TextBoxWidget>(box, [&](TextBoxWidget* t) {
      const QString text = DisplayText(box.text());
      if (t->toPlainText() != text) t->setPlainText(text);
      t->setLineWrapMode(box.multiLine() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
      t->setVerticalScrollBarPolicy(box.vScroll() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      if (box.fixedPitch()) {
        Font f = box.font();
        f.name = "ＭＳ ゴシック";
        t->setFont(ToQFont(f));
      }
      SetColors(t, QPalette::Base, box.back(), QPalette::Text, box.fore());
    });
  }

  void Visit(ListBox& list) override {
    Mirror<QListWidget>(list, [&](QListWidget* l) {
      const QSignalBlocker block(l);
      bool same = l->count() == static_cast<int>(list.items().size());
      for (int i = 0; same && i < l->count(); ++i) {
        same = l->item(i)->text() == Q(list.items()[static_cast<std::size_t>(i)]);
      }
      if (!same) {
        l->clear();
        for (const auto& item : list.items())
          l->addItem(Q(item));
      }
      l->setCurrentRow(list.selected());
      if (list.selected() < 0) l->clearSelection();
      SetColors(l, QPalette::Base, list.back(), QPalette::Text, list.fore());
    });
  }

  void Visit(Image& image) override {
    Mirror<PictureWidget>(image, [&](PictureWidget* p) {
      p->picture = image.picture();
      p->update();
    });
  }

  void Visit(Frame& c) override {
    Mirror<QGroupBox>(c, [&](QGroupBox* g) {
      g->setTitle(Q(c.caption()));
      SetColors(g, QPalette::Window, c.back(), QPalette::WindowText, c.fore());
    });
  }

 private:
  // What every control widget takes from its model, around what its kind adds; W is the
  // widget class Builder made for the kind.
  template <class W, class F>
  void Mirror(Control& c, F&& show) {
    QWidget* w = host_.WidgetFor(c);
    if (w == nullptr) return;
    QWidget* parent = host_.ParentFor(v_, c);
    if (w->parentWidget() != parent) w->setParent(parent);
    w->setGeometry(PixelRect(c.geometry()));
    w->setEnabled(c.enabled());
    w->setFont(ToQFont(c.font()));
    show(static_cast<W*>(w));
    w->setVisible(c.visible());
  }

  QtHost& host_;
  View& v_;
};

void QtHost::BuildControl(View& v, Control& c) {
  if (v.widgets.count(&c) || v.actions.count(&c) || v.timers.count(&c)) return;
  Builder build(*this, v);
  c.Accept(build);
}

void QtHost::Sync(View& v, Control& c) {
  Syncer sync(*this, v);
  c.Accept(sync);
}

void QtHost::ControlChanged(Control& c) {
  View* v = ViewOf(c.window());
  if (v == nullptr) return;
  BuildControl(*v, c);  // a control added after the window came up
  Sync(*v, c);
}

void QtHost::FocusChanged(Control& c) {
  View* v = ViewOf(c.window());
  if (v == nullptr) return;
  if (QWidget* w = WidgetFor(c)) w->setFocus(Qt::OtherFocusReason);
}

// --- lookups ---

QWidget* QtHost::TopWidget(const Window& w) const {
  const View* v = ViewOf(w);
  return v != nullptr ? v->top : nullptr;
}

QWidget* QtHost::ClientWidget(const Window& w) const {
  const View* v = ViewOf(w);
  return v != nullptr ? v->client : nullptr;
}

QWidget* QtHost::WidgetFor(const Control& c) const {
  const View* v = ViewOf(c.window());
  if (v == nullptr) return nullptr;
  const auto it = v->widgets.find(&c);
  return it == v->widgets.end() ? nullptr : it->second;
}

QAction* QtHost::ActionFor(const Control& c) const {
  const View* v = ViewOf(c.window());
  if (v == nullptr) return nullptr;
  const auto it = v->actions.find(&c);
  return it == v->actions.end() ? nullptr : it->second;
}

QTimer* QtHost::TimerFor(const Control& c) const {
  const View* v = ViewOf(c.window());
  if (v == nullptr) return nullptr;
  const auto it = v->timers.find(&c);
  return it == v->timers.end() ? nullptr : it->second;
}

QImage QtHost::Grab(const Window& w) const {
  const View* v = ViewOf(w);
  return v != nullptr ? v->client->grab().toImage() : QImage();
}

}  // namespace ui
