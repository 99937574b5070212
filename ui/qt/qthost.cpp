#include "ui/qt/qthost.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLibrary>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/control.h"
#include "ui/messages.h"
#include "ui/qt/printmodule.h"
#include "ui/qt/support.h"
#include "ui/qt/widgets.h"
#include "ui/zoom.h"

namespace ui {

namespace {

// The text a widget shows in its own font (a surface paints its items itself).
QString WidgetText(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    QString all;
    for (int i = 0; i < l->count(); ++i)
      all += l->item(i)->text();
    return all;
  }
  return {};
}

}  // namespace

struct QtHost::Pushed {
  bool fresh = true;  // nothing pushed yet
  Rect geometry;
  bool enabled = false, visible = false;
  Font font;
  std::string caption, accessible, picture;
  Color back, fore;
  Label::Align align = Label::Align::Left;
  bool border = false, multiLine = false, vScroll = false, fixedPitch = false, editable = false;
  QString text;  // what the widget shows, for the choice of its font
  bool fallback = false;

  // True, and the new value kept, when the widget does not show now yet.
  template <class T>
  bool Differs(T& last, const T& now) {
    if (!fresh && last == now) return false;
    last = now;
    return true;
  }
};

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
  // What was last pushed into each control's widget: a change sets only what differs.
  std::map<const Control*, Pushed> pushed;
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

QString Shown(const std::string& s) {
  return Q(DisplayText(s));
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

// Menus and message boxes in the board's face: the window height the board centres on is that
// of the menu bar it gets. Used only before a window with menus has its own bar.
int MenuBarPixels() {
  const QFont font = QApplication::font("QMenuBar");
  const QFontMetrics fm(font);
  QStyle* style = QApplication::style();
  QStyleOptionMenuItem item;
  item.menuItemType = QStyleOptionMenuItem::Normal;
  item.fontMetrics = fm;
  item.text = QString::fromStdString(Text(Msg::MenuFile));
  const QSize text = fm.size(Qt::TextShowMnemonic, item.text);
  const int itemHeight = style->sizeFromContents(QStyle::CT_MenuBarItem, &item, text).height();
  const int frame = style->pixelMetric(QStyle::PM_MenuBarPanelWidth);
  const int margin = style->pixelMetric(QStyle::PM_MenuBarVMargin);
  return itemHeight + 2 * (frame + margin);
}

bool HasMenus(const Window& w) {
  for (const auto& c : w.controls()) {
    const auto* item = dynamic_cast<const MenuItem*>(c.get());
    if (item != nullptr && item->parent().empty()) return true;
  }
  return false;
}

// A control that shows text reads as that text; one that shows none (an empty slot, a caption
// not yet written) is left out rather than read as an unnamed object.
class TextAccessible : public QAccessibleWidget {
 public:
  TextAccessible(QWidget* w, QAccessible::Role role, std::function<QString()> shown)
      : QAccessibleWidget(w, role), shown_(std::move(shown)) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? shown_() : name;
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (text(QAccessible::Name).isEmpty()) s.invisible = true;
    return s;
  }

 private:
  std::function<QString()> shown_;
};

// A top-level window is a frame or, when modal, a dialog, named by its title; Qt's generic
// widget would be a nameless filler.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
  QAccessible::Role role() const override {
    return widget()->isModal() ? QAccessible::Dialog : QAccessible::Window;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
  }
};

// A label that takes the focus (a print square) is a button to a screen reader.
class ClickLabelAccessible : public TextAccessible {
 public:
  ClickLabelAccessible(ClickLabel* l)
      : TextAccessible(l, QAccessible::StaticText, [l] { return l->text(); }) {}
  QAccessible::Role role() const override {
    return widget()->focusPolicy() != Qt::NoFocus ? QAccessible::Button : QAccessible::StaticText;
  }
  QStringList actionNames() const override {
    if (widget()->focusPolicy() == Qt::NoFocus) return {};
    return {pressAction()};
  }
  void doAction(const QString& name) override {
    auto* l = static_cast<ClickLabel*>(widget());
    if (name == pressAction() && l->onClick) l->onClick();
  }
};

// Surfaces read as the equation they show, pictures as pictures; Qt's generic widget would be
// an unnamed pane.
QAccessibleInterface* AccessibleFor(const QString&, QObject* o) {
  if (auto* f = dynamic_cast<FormWidget*>(o)) return new WindowAccessible(f);
  if (auto* s = dynamic_cast<SurfaceWidget*>(o)) {
    return new TextAccessible(s, QAccessible::StaticText, [] { return QString(); });
  }
  if (auto* l = dynamic_cast<ClickLabel*>(o)) return new ClickLabelAccessible(l);
  if (auto* p = dynamic_cast<PictureWidget*>(o)) {
    return new TextAccessible(p, QAccessible::Graphic, [] { return QString(); });
  }
  return nullptr;
}

// The print module (libmivalo-print), loaded on the first print: Qt's print support is then
// mapped only by a program that prints.
const PrintModule* LoadPrintModule() {
  static const PrintModule* module = [] {
    QStringList tried;
    const QString override = qEnvironmentVariable("MIVALO_PRINT_MODULE");
    if (!override.isEmpty()) tried << override;
    const QString dir = QCoreApplication::applicationDirPath();
    tried << dir + QStringLiteral("/mivalo-print");
#ifdef MIVALO_PRINT_MODULE_DIR
    tried << dir + QStringLiteral("/" MIVALO_PRINT_MODULE_DIR "/mivalo-print");
#endif
    for (const QString& path : tried) {
      QLibrary lib(path);
      if (!lib.load()) continue;
      if (auto entry = reinterpret_cast<PrintModuleEntry>(lib.resolve(kPrintModuleEntry))) {
        return entry();
      }
    }
    return static_cast<const PrintModule*>(nullptr);
  }();
  return module;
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
    if (view == nullptr) return false;
    // A window under a modal dialog takes no keys, as it takes no clicks.
    const QWindow* modal = QGuiApplication::modalWindow();
    if (modal != nullptr && modal != watched) return false;
    const auto* ke = static_cast<QKeyEvent*>(e);
    // Esc is the window's cancel, where it has one, wherever the focus is.
    if (ke->key() == Qt::Key_Escape && ke->modifiers() == Qt::NoModifier &&
        view->window->cancel() != nullptr) {
      Control* cancel = view->window->cancel();
      if (cancel->Reachable()) cancel->Click();
      return true;
    }
    if (!view->window->keyPreview()) return false;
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
      keyFilter_(std::make_unique<KeyFilter>(*this)),
      focusRing_(std::make_unique<FocusRing>()) {
  japaneseFont_ = InstallFontSubstitutions();
  static const bool factory = [] {
    QAccessible::installFactory(AccessibleFor);
    return true;
  }();
  (void)factory;
}

void QtHost::Background(std::function<void()> work, std::function<void()> done) {
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (*it->second) {
      it->first.join();
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::weak_ptr<int> alive = jobsAlive_;
  std::thread t([work = std::move(work), done = std::move(done), alive, ended]() mutable {
    work();
    // The window's thread runs done, unless the host has gone meanwhile.
    QMetaObject::invokeMethod(
        qApp,
        [done = std::move(done), alive] {
          if (alive.lock()) done();
        },
        Qt::QueuedConnection);
    *ended = true;
  });
  jobs_.emplace_back(std::move(t), std::move(ended));
}

QtHost::~QtHost() {
  jobsAlive_.reset();
  for (auto& job : jobs_)
    job.first.join();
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
  const QtBoxLook look = BoxLookFor(kind, title);
  QMessageBox box(look.icon, look.title, Shown(text), look.buttons, TopmostWidget());
  box.setTextFormat(Qt::PlainText);  // the program's texts are never markup
  // A message may quote any character of a teacher's file.
  box.setFont(ApplicationFont(Shown(text)));
  // A screen reader announces the box by its title and reads this as what it says.
  box.setAccessibleName(look.title);
  box.setAccessibleDescription(Shown(text));
  box.setDefaultButton(look.defaultButton);
  for (QAbstractButton* b : box.buttons()) {
    const QString caption = BoxButtonText(box.standardButton(b));
    if (!caption.isEmpty()) b->setText(caption);
  }
  if (zoom_ != 1.0) ZoomBox(box, look.icon);
  // The box asks for a click: the arrow shows over it even while the program is busy.
  ++boxesOpen_;
  UpdateCursor();
  const QPointer<QWidget> opener = QApplication::focusWidget();
  box.exec();
  --boxesOpen_;
  UpdateCursor();
  GiveFocusBack(opener);
  return AnswerFor(kind, box.standardButton(box.clickedButton()));
}

// A box drawn at the windows' size, so that a student who made them larger can read it: its
// text, its icon and its buttons, padding and all, as the style draws them at 1.
void QtHost::ZoomBox(QMessageBox& box, QMessageBox::Icon icon) const {
  std::vector<std::pair<QAbstractButton*, QSize>> buttons;
  for (QAbstractButton* b : box.buttons())
    buttons.emplace_back(b, b->sizeHint());
  auto scaled = [this](int n) { return std::max(1, static_cast<int>(std::lround(n * zoom_))); };
  QFont font = box.font();
  if (font.pixelSize() > 0) {
    font.setPixelSize(scaled(font.pixelSize()));
  } else {
    font.setPointSizeF(font.pointSizeF() * zoom_);
  }
  box.setFont(font);
  for (auto& [b, hint] : buttons) {
    b->setMinimumSize(scaled(hint.width()), scaled(hint.height()));
    b->setIconSize(QSize(scaled(b->iconSize().width()), scaled(b->iconSize().height())));
  }
  // The icon at its size at 1 times the zoom, from the style's larger pictures where it has
  // them, else stretched smoothly.
  const QPixmap shown = box.iconPixmap();
  if (icon != QMessageBox::NoIcon && !shown.isNull()) {
    const QSize at1 = shown.deviceIndependentSize().toSize();
    const QSize want(scaled(at1.width()), scaled(at1.height()));
    const QStyle::StandardPixmap sp =
        icon == QMessageBox::Information ? QStyle::SP_MessageBoxInformation
        : icon == QMessageBox::Warning   ? QStyle::SP_MessageBoxWarning
        : icon == QMessageBox::Critical  ? QStyle::SP_MessageBoxCritical
                                         : QStyle::SP_MessageBoxQuestion;
    QPixmap pixmap = box.style()->standardIcon(sp, nullptr, &box).pixmap(want);
    if (pixmap.deviceIndependentSize().toSize() != want) {
      const qreal dpr = shown.devicePixelRatio();
      pixmap = shown.scaled(want * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      pixmap.setDevicePixelRatio(dpr);
    }
    box.setIconPixmap(pixmap);
  }
  // Set last: a new icon lays the box out again.
  auto room = [this](int n) { return static_cast<int>(std::lround(std::max(0, n) * zoom_)); };
  if (QLayout* layout = box.layout()) {
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(room(m.left()), room(m.top()), room(m.right()), room(m.bottom()));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
      grid->setHorizontalSpacing(room(grid->horizontalSpacing()));
      grid->setVerticalSpacing(room(grid->verticalSpacing()));
    }
  }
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
  // The C streams carry everything the program prints; <iostream> is not linked in for it.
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
  // The window being loaded asks while it centres itself: it gets its widgets, menu bar and
  // all, now rather than when it is shown, and the height is that of its own bar.
  if (Window* loading = windows_.Loading();
      loading != nullptr && !loading->unloaded() && HasMenus(*loading)) {
    const View& v = EnsureView(*loading);
    if (v.menuBar != nullptr) return Unzoomed(v.menuBar->sizeHint().height()) * kTwipsPerPixel;
  }
  for (const auto& [w, v] : views_) {
    if (v->menuBar != nullptr) return Unzoomed(v->menuBar->sizeHint().height()) * kTwipsPerPixel;
  }
  return MenuBarPixels() * kTwipsPerPixel;
}

FileSystem& QtHost::Files() {
  return *files_;
}

void QtHost::PickFiles(const std::string& accept, FilesPicked done) {
  (void)accept;
  const QStringList paths = QFileDialog::getOpenFileNames(TopmostWidget(), QString(), QString(),
                                                          QStringLiteral("CSV (*.csv);;* (*)"));
  if (paths.isEmpty() || !done) return;
  std::vector<PickedFile> files;
  for (const QString& path : paths) {
    // A file too large to be a log is handed on empty; the report says it is none.
    const BytesResult read = Files().ReadBytes(path.toStdString(), std::size_t{8} << 20);
    files.push_back({QFileInfo(path).fileName().toStdString(), read.bytes});
  }
  done(std::move(files));
}

SaveResult QtHost::SaveFile(const std::string& name, const std::string& bytes) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QString::fromStdString(RecordDir());
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  const QFileInfo asked(QString::fromStdString(name));
  const QString base = folder + asked.completeBaseName();
  const QString ext = asked.suffix().isEmpty() ? QString() : QLatin1Char('.') + asked.suffix();
  QString path = base + ext;
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = base + QLatin1Char('-') + QString::number(n) + ext;
  const WriteResult w = Files().WriteBytes(path.toStdString(), bytes);
  return {w.ok, path.toStdString(), w.reason};
}

PrintResult QtHost::PrintWindow(Window& w) {
  const View* view = ViewOf(w);
  if (view == nullptr) return {false, "", Text(Msg::NotShown)};
  const PrintModule* print = LoadPrintModule();
  if (print == nullptr) return {false, "", Text(Msg::PrintNotStarted)};
  QString pdf = printPdf_;
  if (pdf.isEmpty() && !print->hasDefaultPrinter()) {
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
  focusRing_->SetSuspended(true);  // the page shows the window, not where the focus is
  const PrintOutcome outcome = print->printWidget(view->client, pdf);
  focusRing_->SetSuspended(false);
  switch (outcome) {
    case PrintOutcome::Printed:
      return {true, pdf.toStdString(), ""};
    case PrintOutcome::NoImage:
      return {false, "", Text(Msg::NoImage)};
    case PrintOutcome::NoPrinter:
      return {false, "", Text(Msg::NoPrinter)};
    case PrintOutcome::PdfNotSaved:
      return {false, "", Text(Msg::PdfNotSaved)};
    case PrintOutcome::NotStarted:
      return {false, "", Text(Msg::PrintNotStarted)};
    case PrintOutcome::Failed:
      break;
  }
  return {false, "", Text(Msg::PrintingFailed)};
}

// --- windows ---

QtHost::View* QtHost::ViewOf(const Window& w) const {
  const auto it = views_.find(&w);
  return it == views_.end() ? nullptr : it->second.get();
}

QWidget* QtHost::TopmostWidget() const {
  const std::vector<Window*>& shown = windows_.windows();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    // A window still loading has its widgets but is not on the screen yet.
    if (const View* v = ViewOf(**it); v != nullptr && v->top->isVisible()) return v->top;
  }
  return nullptr;
}

void QtHost::Show(Window& w) {
  if (!windows_.Load(w)) return;
  View& v = EnsureView(w);
  w.MarkShown();
  if (!v.top->isVisible()) {
    // A window larger than the screen's free area comes up at the largest size that fits.
    if (const double fits = FittingZoom(v); fits < zoom_) {
      zoom_ = fits;
      Rezoom();
    }
    v.top->show();
    PlaceWindow(v);  // again, now that the frame around it may be known
  }
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    v.top->raise();
    v.top->activateWindow();
  }
  if (!japaneseFont_ && !fontWarned_) {
    // Said once, over the first window; the program still runs, with empty boxes for text.
    // In English whatever the language: without a Japanese face Japanese shows as boxes.
    fontWarned_ = true;
    const Language english = LanguageOfTag("en").value_or(kJapanese);
    std::string said = Text(Msg::NoJapaneseFont, english);
    MsgBox(said, BoxKind::Info, Text(Msg::TitleConfirm, english));
    std::replace(said.begin(), said.end(), '\r', ' ');
    std::fprintf(stderr, "mivalo: %s\n", said.c_str());
  }
}

void QtHost::ShowModal(Window& w) {
  if (!windows_.LoadModal(w)) return;
  View& v = EnsureView(w);
  if (!v.modal) {
    // Shown before as a modeless window: modality is only taken on a fresh show.
    v.top->hide();
    v.top->setWindowModality(Qt::ApplicationModal);
    v.modal = true;
  }
  // The control that opened the window has the focus again when it closes, for a reader and
  // for the keyboard; a window manager does not always hand it back.
  const QPointer<QWidget> opener = QApplication::focusWidget();
  Show(w);
  if (!w.unloaded()) {
    QEventLoop loop;
    v.loop = &loop;
    loop.exec();
  }
  GiveFocusBack(opener);
}

void QtHost::GiveFocusBack(QWidget* opener) {
  if (opener == nullptr || !opener->isVisible() || !opener->isEnabled()) return;
  QWidget* top = opener->window();
  if (QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != top)
    return;
  top->activateWindow();
  QApplication::setActiveWindow(top);
  opener->setFocus(Qt::ActiveWindowFocusReason);
}

QtHost::View& QtHost::EnsureView(Window& w) {
  if (View* existing = ViewOf(w)) return *existing;
  auto owned = std::make_unique<View>();
  View& v = *owned;
  v.window = &w;
  v.modal = windows_.ModalPending(w);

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
  // A window manager tells the frame only after the window is up: placed again then, so that
  // its title bar is on the screen.
  v.top->onFrameKnown = Guarded(v.alive, [this, &v] { PlaceWindow(v); });
  auto* layout = new QVBoxLayout(v.top);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  v.client = new QWidget(v.top);
  v.client->setObjectName(QStringLiteral("client"));
  v.client->setAutoFillBackground(true);
  layout->addWidget(v.client);

  views_[&w] = std::move(owned);
  windows_.Push(w);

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
    if (const Window* under = windows_.Below(w)) {
      if (const View* below = ViewOf(*under))
        v.top->windowHandle()->setTransientParent(below->top->windowHandle());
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
  const QRect r = Pixels(w.geometry());
  v.client->setFixedSize(std::max(1, r.width()), std::max(1, r.height()));
  if (v.client->palette().color(QPalette::Window) != ToQColor(w.back())) {
    QPalette p = v.client->palette();
    p.setColor(QPalette::Window, ToQColor(w.back()));
    v.client->setPalette(p);
  }
  v.client->setAccessibleName(Q(w.caption()));
  PlaceWindow(v);
}

void QtHost::PlaceWindow(View& v) {
  // The model's place (centred on the whole screen) is kept where it fits; the window is
  // moved into the screen's free area only as far as its frame needs.
  const QRect model = PixelRect(v.window->geometry());
  const QRect sized = Pixels(v.window->geometry());
  // At another size the window stays centred where the program centred it.
  const QRect r = zoom_ == 1.0
                      ? model
                      : QRect(model.topLeft() + QPoint((model.width() - sized.width()) / 2,
                                                       (model.height() - sized.height()) / 2),
                              sized.size());
  QSize outer(std::max(1, r.width()), std::max(1, r.height()));
  if (v.menuBar != nullptr) outer.rheight() += v.menuBar->sizeHint().height();
  QMargins frame;
  if (v.top->isVisible() && v.top->frameGeometry() != v.top->geometry()) {
    const QRect f = v.top->frameGeometry(), g = v.top->geometry();
    frame = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                     f.bottom() - g.bottom());
  } else if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    // Not yet known: a title bar of the style's height is the usual frame.
    frame.setTop(v.top->style()->pixelMetric(QStyle::PM_TitleBarHeight));
  }
  const QRect wanted(r.topLeft(), outer.grownBy(frame));
  const QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QPoint at =
      screen != nullptr ? PlaceInside(wanted, screen->availableGeometry()) : wanted.topLeft();
  if (v.top->pos() != at) v.top->move(at);
}

void QtHost::WindowChanged(Window& w) {
  if (View* v = ViewOf(w)) SyncWindow(*v);
}

void QtHost::WindowUnloaded(Window& w) {
  windows_.Remove(w);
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
    // An editable box hands what the user typed (or composed, or pasted) back to the model.
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [alive = alive_, &box, t] {
      if (!*alive || !box.editable()) return;
      const std::string typed = t->toPlainText().toStdString();
      if (typed != box.text()) box.SetText(typed);
    });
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
        v_.menuBar->setAccessibleName(Q(Text(Msg::SpeakMenuBar)));
        if (host_.zoom_ != 1.0) v_.menuBar->setFont(host_.ZoomedApplicationFont());
        v_.top->layout()->setMenuBar(v_.menuBar);
      }
      QMenu* menu = parentMenu != nullptr ? parentMenu->addMenu(Q(item.caption()))
                                          : v_.menuBar->addMenu(Q(item.caption()));
      v_.menus[&item] = menu;
      if (host_.zoom_ != 1.0) menu->setFont(host_.ZoomedApplicationFont());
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
    Mirror<QPushButton>(c, Colours{QPalette::Button, std::nullopt}, c.font(),
                        [&](QPushButton* b, Pushed& p) {
                          if (p.Differs(p.caption, c.caption())) b->setText(Q(c.caption()));
                        });
  }

  void Visit(Label& label) override {
    Mirror<ClickLabel>(
        label, Colours{QPalette::Window, QPalette::WindowText}, label.font(),
        [&](ClickLabel* l, Pushed& p) {
          if (p.Differs(p.caption, label.caption())) l->setText(Shown(label.caption()));
          if (p.Differs(p.align, label.align())) l->setAlignment(LabelAlignment(label.align()));
          if (p.Differs(p.border, label.border())) {
            l->setFrameStyle(label.border() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
          }
          // A square that does something and says nothing (print) is reached by Tab.
          const bool button =
              label.onClick && label.caption().empty() && !label.accessibleName().empty();
          l->setFocusPolicy(button ? Qt::TabFocus : Qt::NoFocus);
        });
  }

  void Visit(Surface& c) override {
    // The drawing is the model's display list, painted afresh on every change.
    Mirror<QWidget>(c, Colours{}, c.font(), [this](QWidget* w, Pushed&) {
      static_cast<SurfaceWidget*>(w)->zoom = host_.Zoom();
      w->update();
    });
  }

  void Visit(TextBox& box) override {
    Font font = box.font();
    if (box.fixedPitch()) font.name = "ＭＳ ゴシック";
    Mirror<TextBoxWidget>(box, Colours{QPalette::Base, QPalette::Text}, font,
                          [&](TextBoxWidget* t, Pushed& p) {
                            const QString text = Shown(box.text());
                            if (t->toPlainText() != text) t->setPlainText(text);
                            if (p.Differs(p.editable, box.editable())) {
                              t->editable = box.editable();
                              t->setReadOnly(!box.editable());
                              if (box.editable())
                                t->setTextInteractionFlags(Qt::TextEditorInteraction);
                            }
                            if (p.Differs(p.multiLine, box.multiLine())) {
                              t->setLineWrapMode(box.multiLine() ? QPlainTextEdit::WidgetWidth
                                                                 : QPlainTextEdit::NoWrap);
                            }
                            if (p.Differs(p.vScroll, box.vScroll())) {
                              t->setVerticalScrollBarPolicy(box.vScroll() ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
                            }
                          });
  }

  void Visit(ListBox& list) override {
    Mirror<QListWidget>(
        list, Colours{QPalette::Base, QPalette::Text}, list.font(), [&](QListWidget* l, Pushed&) {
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
          if (l->currentRow() != list.selected()) l->setCurrentRow(list.selected());
          if (list.selected() < 0) l->clearSelection();
        });
  }

  void Visit(Image& image) override {
    Mirror<PictureWidget>(image, Colours{}, image.font(), [&](PictureWidget* w, Pushed& p) {
      if (p.Differs(p.picture, image.picture())) w->SetPicture(image.picture());
    });
  }

  void Visit(Frame& c) override {
    Mirror<QGroupBox>(c, Colours{QPalette::Window, QPalette::WindowText}, c.font(),
                      [&](QGroupBox* g, Pushed& p) {
                        if (p.Differs(p.caption, c.caption())) g->setTitle(Q(c.caption()));
                      });
  }

 private:
  // The palette roles a kind shows its back and fore colours in; none: it paints them itself.
  struct Colours {
    std::optional<QPalette::ColorRole> back, fore;
  };

  // What every control widget takes from its model, around what its kind adds; W is the
  // widget class Builder made for the kind. Only what differs from the last push is set:
  // a step changes a few properties of many controls, and setting a palette or a font
  // again costs as much as a change.
  template <class W, class F>
  void Mirror(Control& c, Colours colours, const Font& font, F&& show) {
    QWidget* w = host_.WidgetFor(c);
    if (w == nullptr) return;
    Pushed& p = v_.pushed[&c];
    QWidget* parent = host_.ParentFor(v_, c);
    bool reparented = false;
    if (w->parentWidget() != parent) {
      w->setParent(parent);  // which hides it
      reparented = true;
    }
    if (p.Differs(p.geometry, c.geometry())) w->setGeometry(host_.Pixels(c.geometry()));
    if (p.Differs(p.enabled, c.enabled())) w->setEnabled(c.enabled());
    if (p.Differs(p.accessible, c.accessibleName())) w->setAccessibleName(Q(c.accessibleName()));
    const bool back = p.Differs(p.back, c.back());
    const bool fore = p.Differs(p.fore, c.fore());
    if ((back && colours.back) || (fore && colours.fore)) {
      QPalette palette = w->palette();
      if (colours.back) palette.setColor(*colours.back, ToQColor(c.back()));
      if (colours.fore) palette.setColor(*colours.fore, ToQColor(c.fore()));
      w->setPalette(palette);
    }
    show(static_cast<W*>(w), p);
    // The face is merged with others only for a text that has a character it lacks.
    const bool fontChanged = p.Differs(p.font, font);
    if (p.Differs(p.text, WidgetText(w)) || fontChanged) {
      const bool fallback = LacksGlyphs(font, p.text);
      if (p.Differs(p.fallback, fallback) || fontChanged) w->setFont(host_.Zoomed(font, fallback));
    }
    if (p.Differs(p.visible, c.visible()) || reparented) w->setVisible(c.visible());
    p.fresh = false;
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

namespace ui {

// --- the size windows are drawn at ---

QRect QtHost::Pixels(const Rect& r) const {
  if (zoom_ == 1.0) return PixelRect(r);
  auto px = [this](int twips) {
    return static_cast<int>(std::lround(twips * zoom_ / kTwipsPerPixel));
  };
  // Edges, not sizes, are rounded: neighbours stay as close as the model puts them.
  const int left = px(r.left), top = px(r.top);
  return QRect(left, top, std::max(0, px(r.left + r.width) - left),
               std::max(0, px(r.top + r.height) - top));
}

QFont QtHost::Zoomed(const Font& f, bool fallback) const {
  QFont q = ToQFont(f, fallback);
  if (zoom_ != 1.0)
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(q.pixelSize() * zoom_))));
  return q;
}

QFont QtHost::ZoomedApplicationFont() const {
  QFont f = QApplication::font("QMenuBar");
  if (f.pixelSize() > 0) {
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * zoom_))));
  } else {
    f.setPointSizeF(f.pointSizeF() * zoom_);
  }
  return f;
}

int QtHost::Unzoomed(int pixels) const {
  return zoom_ == 1.0 ? pixels : static_cast<int>(std::lround(pixels / zoom_));
}

double QtHost::FittingZoom(const View& v) const {
  const QScreen* screen =
      v.top->screen() != nullptr ? v.top->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return zoom_;
  const QRect free = screen->availableGeometry();
  const QRect r = PixelRect(v.window->geometry());
  // The model's size with its menu bar and a title bar of the style's height.
  double wide = std::max(1, r.width());
  double tall = std::max(1, r.height()) + v.top->style()->pixelMetric(QStyle::PM_TitleBarHeight);
  if (v.menuBar != nullptr) tall += Unzoomed(v.menuBar->sizeHint().height());
  const double fits = std::min(free.width() / wide, free.height() / tall);
  return std::min(zoom_, std::max(kZoomMin, std::floor(fits * 100) / 100));
}

void QtHost::SetZoom(double zoom) {
  const double z = ClampZoom(zoom);
  if (saveZoom_)
    QSettings(QStringLiteral("mivalo"), QStringLiteral("mivalo"))
        .setValue(QStringLiteral("view/zoom"), z);
  if (z == zoom_) return;
  zoom_ = z;
  Rezoom();
}

void QtHost::UseSavedZoom() {
  saveZoom_ = true;
  bool ok = false;
  const double z = QSettings(QStringLiteral("mivalo"), QStringLiteral("mivalo"))
                       .value(QStringLiteral("view/zoom"), 1.0)
                       .toDouble(&ok);
  zoom_ = ok ? ClampZoom(z) : 1.0;
  Rezoom();
}

void QtHost::Rezoom() {
  for (auto& [w, v] : views_) {
    // Everything pushed again: the model's values are the same, the pixels are not.
    for (auto& [c, p] : v->pushed)
      p.fresh = true;
    if (v->menuBar != nullptr) v->menuBar->setFont(ZoomedApplicationFont());
    for (auto& [c, menu] : v->menus)
      menu->setFont(ZoomedApplicationFont());
    for (const auto& c : v->window->controls())
      Sync(*v, *c);
    SyncWindow(*v);
  }
}

void QtHost::Announce(const std::string& text) {
  QWidget* top = TopmostWidget();
  // Qt drops the events itself while no reader listens.
  if (top == nullptr) return;
  // An alert of the window: a screen reader reads it out, and the focus stays where it is.
  top->setAccessibleDescription(Q(text));
  QAccessibleEvent described(top, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
  QAccessibleEvent alert(top, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

}  // namespace ui
