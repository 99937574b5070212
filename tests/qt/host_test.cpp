// The Qt host mirrors window models into real widgets and hands clicks, keys and ticks back.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <cstring>

#include "ui/control.h"
#include "ui/qt/qthost.h"
#include "ui/qt/support.h"
#include "ui/window.h"

namespace {

// A window with one control of each kind that matters, laid out in twips.
class Form : public ui::Window {
 public:
  // Fifteen twips make one pixel, so 6000 by 4500 gives a client area of 400 by 300. The tests
  // compare widget sizes and sample pixels against these numbers, so moving a control here changes
  // what they must expect.
  explicit Form(ui::Host& h, std::string name = "frmTest") : Window(h, std::move(name)) {
    SetCaption("テスト");
    SetSize(6000, 4500);
    SetBack(ui::Rgb(255, 255, 255));
    ok = &Add<ui::Button>("cmdOK");
    ok->Move(300, 300, 1200, 450);
    ok->SetCaption("実行");
    // The handlers capture this and count into the form's own fields, so the form has to stay
    // where it was built for as long as its controls can fire.
    ok->onClick = [this] { ++clicks; };
    frame = &Add<ui::Frame>("fraSousa");
    frame->Move(3000, 300, 2700, 1500);
    frame->SetCaption("操作");
    inner = &Add<ui::Button>("cmdOPR", 0);
    // From here the button's position counts from the frame's corner, not the window's: 150, 300
    // twips is 10, 20 pixels inside the frame.
    inner->SetContainer(frame);
    inner->Move(150, 300, 900, 450);
    inner->SetCaption("＋");
    inner->onClick = [this] { ++innerClicks; };
    label = &Add<ui::Label>("lblMess");
    label->Move(300, 1050, 2400, 375);
    label->SetBack(ui::Rgb(0, 0, 192));
    label->SetFore(ui::Rgb(255, 255, 255));
    surface = &Add<ui::Surface>("pctShiki", 0);
    surface->Move(300, 1800, 2400, 750);
    surface->SetBack(ui::Rgb(128, 255, 255));
    surface->onClick = [this] { ++surfaceClicks; };
    image = &Add<ui::Image>("imgKakko", 0);
    image->Move(3000, 2100, 375, 1500);
    image->SetPicture("brace");
    timer = &Add<ui::Timer>("timClock");
    // Off from the start, so no tick is counted until a test sets an interval and enables it.
    timer->SetEnabled(false);
    timer->onTick = [this] {
      // Counted before the hook runs, so a hook that tests for ticks == 3 acts during the third
      // tick itself.
      ++ticks;
      if (onTick) onTick();
    };
  }

  void OnLoad() override {
    if (onLoad) onLoad();
  }
  void OnKeyDown(int code, int shift) override { keyDowns.emplace_back(code, shift); }
  void OnKeyPress(int code) override { keyPresses.push_back(code); }

  // The constructor sets these from the addresses of what Add returns. The tests reach controls
  // through them and nothing here deletes them.
  ui::Button* ok;
  ui::Frame* frame;
  ui::Button* inner;
  ui::Label* label;
  ui::Surface* surface;
  ui::Image* image;
  ui::Timer* timer;
  int clicks = 0, innerClicks = 0, surfaceClicks = 0, ticks = 0;
  std::function<void()> onLoad, onTick;
  // Pairs of key code and shift state, in order of arrival; characters are logged apart because
  // one key can give a key-down without a character.
  std::vector<std::pair<int, int>> keyDowns;
  std::vector<int> keyPresses;
};

// A dialog left through its button.
class Dialog : public ui::Window {
 public:
  Dialog(ui::Host& h, std::string name) : Window(h, std::move(name)) {
    SetCaption("特殊な解");
    SetSize(3315, 2820);
    // Without a control box the dialog refuses a close request from outside, so it goes away only
    // when the model is unloaded, by its button or by a test.
    SetControlBox(false);
    close = &Add<ui::Button>("cmdKainashi");
    close->Move(240, 720, 2775, 495);
    close->SetCaption("解なし");
    close->onClick = [this] {
      // The hook runs before Unload, while the dialog is still open; the nesting test relies on
      // this for the order of its log.
      if (onClose) onClose();
      Unload();
    };
  }
  void OnLoad() override { CenterForm(); }
  ui::Button* close;
  std::function<void()> onClose;
};

// Counts the pixels of the area whose grey value is under 96, which catches dark text but not a
// light ground: the surface's 128, 255, 255 has grey 211. The area is clipped to the image first,
// so one wholly outside counts 0.
int DarkPixels(const QImage& img, const QRect& area) {
  int n = 0;
  const QRect r = area.intersected(img.rect());
  // QRect's bottom and right are the last row and column inside it, hence <= in both loops.
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (qGray(img.pixel(x, y)) < 96) ++n;
    }
  }
  return n;
}

void Click(QWidget* w) {
  // QVERIFY returns from the function it stands in. A null widget therefore marks the test as
  // failed and skips the click, but the calling test goes on with its next line.
  QVERIFY(w != nullptr);
  QTest::mouseClick(w, Qt::LeftButton);
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one of the same name. The class has no fields, so each test builds what it needs and leaves
// nothing to the next.
class HostTest : public QObject {
  Q_OBJECT

 private slots:
  void clickOnRealButtonRunsTheHandler() {
    ui::QtHost host;
    Form form(host);
    host.Show(form);
    Click(host.WidgetFor(*form.ok));
    QCOMPARE(form.clicks, 1);
    // A control in a frame is a child of the frame's widget, placed relative to it.
    QWidget* inner = host.WidgetFor(*form.inner);
    QCOMPARE(inner->parentWidget(), host.WidgetFor(*form.frame));
    QCOMPARE(inner->geometry(), QRect(10, 20, 60, 30));
    Click(inner);
    QCOMPARE(form.innerClicks, 1);
    Click(host.WidgetFor(*form.surface));
    QCOMPARE(form.surfaceClicks, 1);
    // A disabled button takes no click.
    form.ok->SetEnabled(false);
    Click(host.WidgetFor(*form.ok));
    QCOMPARE(form.clicks, 1);
  }

  void modelChangesShowInTheWidgets() {
    ui::QtHost host;
    Form form(host);
    host.Show(form);
    auto* ok = qobject_cast<QPushButton*>(host.WidgetFor(*form.ok));
    QCOMPARE(ok->text(), QStringLiteral("実行"));
    // 300, 300, 1200, 450 twips divided by 15.
    QCOMPARE(ok->geometry(), QRect(20, 20, 80, 30));
    form.ok->SetCaption("訂正");
    form.ok->SetEnabled(false);
    QCOMPARE(ok->text(), QStringLiteral("訂正"));
    QVERIFY(!ok->isEnabled());
    form.ok->SetVisible(false);
    // isVisible is also false while a parent is hidden, so these checks mean something only
    // because the form has been shown.
    QVERIFY(!ok->isVisible());
    form.ok->SetVisible(true);
    QVERIFY(ok->isVisible());
    form.ok->SetBack(ui::Rgb(255, 0, 0));
    QCOMPARE(ok->palette().color(QPalette::Button), QColor(255, 0, 0));
    form.label->SetCaption("①式を2倍すると");
    auto* label = qobject_cast<QLabel*>(host.WidgetFor(*form.label));
    QCOMPARE(label->text(), QStringLiteral("①式を2倍すると"));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 0, 192));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    form.frame->SetCaption("数値");
    QCOMPARE(qobject_cast<QGroupBox*>(host.WidgetFor(*form.frame))->title(),
             QStringLiteral("数値"));
    // The window: caption, fixed client size of the model, back colour.
    QWidget* top = host.TopWidget(form);
    QCOMPARE(top->windowTitle(), QStringLiteral("テスト"));
    QCOMPARE(host.ClientWidget(form)->size(), QSize(400, 300));
    form.SetCaption("Mivalo");
    QCOMPARE(top->windowTitle(), QStringLiteral("Mivalo"));
    // The point 5, 295 is clear of the controls: the leftmost begins at x = 20 and the lowest, the
    // image, ends at y = 240. What shows there is the window's own back colour.
    QCOMPARE(host.Grab(form).pixelColor(5, 295), QColor(255, 255, 255));
  }

  // A face and size needs one font engine, without Qt's fallback list; a text with a
  // character the chosen face lacks (∰ is in no IPA face) gets the fallback for itself.
  void fontsMergeOnlyForACharacterTheFaceLacks() {
    // Without such a face the choice of strategy can't be judged, so the test is skipped rather
    // than failed.
    if (!ui::InstallFontSubstitutions()) QSKIP("no Japanese face installed");
    ui::QtHost host;
    Form form(host);
    form.label->SetFont(ui::Font{"ＭＳ ゴシック", 12, false});
    form.label->SetCaption("①式を2倍すると");
    host.Show(form);
    auto* label = qobject_cast<QLabel*>(host.WidgetFor(*form.label));
    QCOMPARE(label->font().styleStrategy(), QFont::NoFontMerging);
    form.label->SetCaption("x∰y");
    QCOMPARE(label->text(), QStringLiteral("x∰y"));
    QVERIFY(label->font().styleStrategy() != QFont::NoFontMerging);
    // Going back to a text the face covers must bring back the single engine. The strategy follows
    // the current caption, and one odd character doesn't leave the label on the fallback for good.
    form.label->SetCaption("③");
    QCOMPARE(label->font().styleStrategy(), QFont::NoFontMerging);
    QVERIFY(ui::LacksGlyphs(ui::Font{"ＭＳ 明朝", 13.5, true}, QStringLiteral("∰")));
    QVERIFY(!ui::LacksGlyphs(ui::Font{"ＭＳ 明朝", 13.5, true}, QStringLiteral("2x＋3y＝12")));
  }

  void surfacePaintsItsDisplayList() {
    ui::QtHost host;
    Form form(host);
    host.Show(form);
    QWidget* w = host.WidgetFor(*form.surface);
    QImage blank = w->grab().toImage();
    // The surface is 160 by 50 pixels. The area starts 4 pixels in and ends short of the far
    // sides, so a dark line of the sunken edge isn't taken for text.
    QCOMPARE(DarkPixels(blank, QRect(4, 4, 150, 40)), 0);
    QCOMPARE(blank.pixelColor(80, 25), QColor(128, 255, 255));

    form.surface->SetFontSize(12);
    // Print draws at the current position in the current font, so both are set before it.
    form.surface->SetCurrent(40, 10);
    form.surface->Print("x＋y＝3");
    const QImage drawn = w->grab().toImage();
    // The text's first character starts at (40, 10) inside the sunken edge.
    QVERIFY(DarkPixels(drawn, QRect(42, 12, 60, 18)) > 20);
    // Covers x from 4 to 39, just short of the text's start at 40; the next area covers y from 32
    // to 45.
    QCOMPARE(DarkPixels(drawn, QRect(4, 4, 36, 45)), 0);    // left of the item
    QCOMPARE(DarkPixels(drawn, QRect(4, 32, 150, 14)), 0);  // below the line
    // Persistent: a repaint draws the same picture again.
    w->repaint();
    // The whole image is compared, so text drawn twice or shifted by a pixel would show up here.
    QCOMPARE(w->grab().toImage(), drawn);
    form.surface->Clear();
    QCOMPARE(DarkPixels(w->grab().toImage(), QRect(4, 4, 150, 40)), 0);
  }

  void picturesAreDrawn() {
    ui::QtHost host;
    Form form(host);
    host.Show(form);
    QWidget* w = host.WidgetFor(*form.image);
    QVERIFY(DarkPixels(w->grab().toImage(), w->rect()) > 50);  // the brace
    form.image->SetPicture("nothing");
    // A name with no picture behind it must also wipe the brace drawn before, and do so without
    // failing.
    QCOMPARE(DarkPixels(w->grab().toImage(), w->rect()), 0);
    for (const char* name : {"jikkou", "teisei", "pencil"}) {
      form.image->SetPicture(name);
      QImage img = w->grab().toImage();
      bool coloured = false;
      for (int y = 0; y < img.height() && !coloured; ++y) {
        for (int x = 0; x < img.width() && !coloured; ++x) {
          const QColor c = img.pixelColor(x, y);
          // Black, white and greys have saturation 0, so one pixel above 128 proves that a
          // coloured picture was drawn and not just an outline. The loops stop at the first one
          // found.
          coloured = c.saturation() > 128;
        }
      }
      QVERIFY2(coloured, name);
    }
  }

  void modalDialogOpensAndItsButtonClosesIt() {
    ui::QtHost host;
    Form form(host);
    host.Show(form);
    Dialog dialog(host, "frmSentaku");
    bool wasModal = false;
    // ShowModal blocks until the dialog is gone, so the checks are queued beforehand and run
    // inside the dialog's own event loop. The result is kept in wasModal for after the return.
    QTimer::singleShot(0, [&] {
      QWidget* top = host.TopWidget(dialog);
      wasModal = top != nullptr && top->isVisible() && top->isModal();
      Click(host.WidgetFor(*dialog.close));
    });
    host.ShowModal(dialog);
    QVERIFY(wasModal);
    QVERIFY(dialog.unloaded());
    // Unloading removes the real window, while the model object lives on and can still be asked
    // for its geometry.
    QCOMPARE(host.TopWidget(dialog), nullptr);
    // The dialog centred itself on the screen through the host's screen size.
    const ui::Size screen = host.ScreenSize();
    // Left edge in twips: on a screen 12015 wide it would be (12015 - 3315) / 2 = 4350.
    QCOMPARE(dialog.geometry().left, (screen.width - 3315) / 2);
  }

  void timerTicksUnderAModalDialog() {
    ui::QtHost host;
    Form form(host);
    host.Show(form);
    Dialog dialog(host, "frmSentaku");
    form.timer->SetInterval(20);
    form.onTick = [&] {
      // The form's timer has to fire inside the dialog's event loop, and its third tick is what
      // ends that loop.
      if (form.ticks == 3) dialog.Unload();
    };
    form.timer->SetEnabled(true);
    QTimer::singleShot(20000, [&] { dialog.Unload(); });  // no hang should the timer stall
    host.ShowModal(dialog);
    // Exactly 3, although the timer is still enabled: after ShowModal returns, the test runs no
    // event loop that could deliver a fourth tick.
    QCOMPARE(form.ticks, 3);
    form.timer->SetEnabled(false);
    QVERIFY(!host.TimerFor(*form.timer)->isActive());
  }

  void modalDialogsNest() {
    ui::QtHost host;
    Form form(host);
    host.Show(form);
    Dialog outer(host, "frmShiki");
    Dialog inner(host, "frmPage");
    std::vector<std::string> log;
    outer.onClose = [&] { log.push_back("outer closes"); };
    inner.onClose = [&] { log.push_back("inner closes"); };
    // The outer timer fires in the outer dialog's loop and stays on the stack while the inner
    // dialog runs a loop of its own. The second timer must be queued before ShowModal(inner),
    // which blocks. Its click closes the inner dialog, control comes back here, and only then is
    // the outer one clicked shut.
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, [&] {
        log.push_back(host.TopWidget(outer)->isVisible() ? "both open" : "outer gone");
        Click(host.WidgetFor(*inner.close));
      });
      host.ShowModal(inner);
      log.push_back("inner returned");
      Click(host.WidgetFor(*outer.close));
    });
    host.ShowModal(outer);
    log.push_back("outer returned");
    const std::vector<std::string> want = {"both open", "inner closes", "inner returned",
                                           "outer closes", "outer returned"};
    QCOMPARE(log, want);
  }

  void windowWithoutControlBoxIgnoresClose() {
    ui::QtHost host;
    Dialog dialog(host, "frmSentaku");
    host.Show(dialog);
    QWidget* top = host.TopWidget(dialog);
    QVERIFY(!(top->windowFlags() & Qt::WindowCloseButtonHint));
    // The close request goes to the real window, as the window manager would send it. It must be
    // refused entirely: the model stays loaded and the widget stays on screen.
    top->close();
    QVERIFY(!dialog.unloaded());
    QVERIFY(top->isVisible());

    Form form(host);  // with its control box, a close request unloads the model
    host.Show(form);
    QVERIFY(host.TopWidget(form)->windowFlags() & Qt::WindowCloseButtonHint);
    host.TopWidget(form)->close();
    QVERIFY(form.unloaded());
    QCOMPARE(host.TopWidget(form), nullptr);
  }

  void keyPreviewSeesKeysFirst() {
    ui::QtHost host;
    Form form(host);
    form.SetKeyPreview(true);
    host.Show(form);
    // Keys are sent to the native window rather than to a widget, so they take Qt's normal route
    // to the focused control and the preview has its chance on the way. The handle exists only
    // once the window is shown.
    QWindow* window = host.TopWidget(form)->windowHandle();
    form.ok->SetFocus();
    // The application's focus widget can be null when the platform doesn't activate the window.
    // The window's own focusWidget still names the button then, so either one will do.
    QCOMPARE(QApplication::focusWidget() == host.WidgetFor(*form.ok) ||
                 host.TopWidget(form)->focusWidget() == host.WidgetFor(*form.ok),
             true);

    // Enter goes to the window as key 13 and character 13, and is no click on the button.
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(form.keyDowns, (std::vector<std::pair<int, int>>{{13, 0}}));
    QCOMPARE(form.keyPresses, std::vector<int>{13});
    QCOMPARE(form.clicks, 0);

    // Space presses the focused button and types nothing.
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(form.clicks, 1);
    // Still the single 13 from Enter: Space was used up by the button and left no character.
    QCOMPARE(form.keyPresses, std::vector<int>{13});

    // Ctrl+A: key 65 with Ctrl, then character 1; a digit key types its digit.
    form.keyDowns.clear();
    form.keyPresses.clear();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_3, Qt::KeypadModifier);
    // The Ctrl key itself comes first, as key 17 with Ctrl held.
    QCOMPARE(form.keyDowns, (std::vector<std::pair<int, int>>{{17, 2}, {65, 2}, {99, 0}}));
    // Ctrl with a letter gives its place in the alphabet, 65 - 64 = 1 for A. Ctrl alone adds no
    // character, so three key-downs leave two entries.
    QCOMPARE(form.keyPresses, (std::vector<int>{1, '3'}));

    // A window that does not preview keys gets none, and Enter presses its focused button.
    form.SetKeyPreview(false);
    QTest::keyClick(window, Qt::Key_Return);
    // The two entries are those from before; the click count goes from 1, left by Space, to 2.
    QCOMPARE(form.keyPresses.size(), std::size_t{2});
    QCOMPARE(form.clicks, 2);
  }

  void windowUnderAModalDialogTakesNoKeys() {
    ui::QtHost host;
    Form form(host);
    form.SetKeyPreview(true);
    host.Show(form);
    Dialog dialog(host, "frmSentaku");
    QTimer::singleShot(0, [&] {
      // Sent straight to the form's window while the dialog is open, so the modal block itself has
      // to stop it, not merely the focus being elsewhere.
      QTest::keyClick(host.TopWidget(form)->windowHandle(), Qt::Key_N, Qt::ControlModifier);
      dialog.Unload();
    });
    host.ShowModal(dialog);
    QVERIFY(form.keyDowns.empty());
    QTest::keyClick(host.TopWidget(form)->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    // The same key now arrives, which shows that the dialog was what held it back. A single 14, 78
    // - 64 for N, also shows that the first key was not kept and delivered late.
    QCOMPARE(form.keyPresses, std::vector<int>{14});
  }

  void menusCarryTheirItemsAndRunTheHandlers() {
    ui::QtHost host;
    Form form(host);
    auto& file = form.Add<ui::MenuItem>("mnuFile");
    file.SetCaption("ﾌｧｲﾙ(&F)");
    auto& print = form.Add<ui::MenuItem>("mnuPrint");
    // The parent is given by name. With it set, the item goes under the file menu, and the bar
    // below counts one entry, not two.
    print.SetParent("mnuFile");
    print.SetCaption("印刷(&P)");
    int printed = 0;
    print.onClick = [&] { ++printed; };
    host.Show(form);
    auto* bar = host.TopWidget(form)->findChild<QMenuBar*>();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->actions().size(), 1);
    QCOMPARE(bar->actions()[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QAction* action = host.ActionFor(print);
    QCOMPARE(action->text(), QStringLiteral("印刷(&P)"));
    action->trigger();
    QCOMPARE(printed, 1);
    print.SetEnabled(false);
    QVERIFY(!action->isEnabled());
    // The menu bar stands above the client area, which keeps the model's size.
    QCOMPARE(host.ClientWidget(form)->size(), QSize(400, 300));
    QVERIFY(host.ClientWidget(form)->y() >= bar->height());
  }

  void listSelectionFlowsBothWaysWithoutLooping() {
    ui::QtHost host;
    Form form(host);
    auto& list = form.Add<ui::ListBox>("lstPage");
    list.Move(300, 2700, 2400, 1500);
    for (const char* item : {"Ｐ1", "Ｐ2", "Ｐ3"})
      list.AddItem(item);
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    host.Show(form);
    auto* widget = qobject_cast<QListWidget*>(host.WidgetFor(list));
    QCOMPARE(widget->count(), 3);
    // The model runs its handler and the host moves the widget's row. If the widget's change were
    // reported back as a new selection, the count would be 2.
    list.Select(2);  // from code: the model's own click, once
    QCOMPARE(widget->currentRow(), 2);
    QCOMPARE(clicks, 1);
    // An item view takes mouse events on its viewport, and visualItemRect is in viewport
    // coordinates, so the two belong together.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                      widget->visualItemRect(widget->item(0)).center());
    QCOMPARE(list.selected(), 0);
    QCOMPARE(clicks, 2);
  }

  void textBoxKeysGoThroughTheModel() {
    ui::QtHost host;
    Form form(host);
    auto& text = form.Add<ui::TextBox>("txtHelp");
    text.Move(300, 2700, 2400, 1500);
    text.SetMultiLine(true);
    text.SetVScroll(true);
    std::string body;
    // Sixty lines are far more than a box 100 pixels high can show, which leaves room for Page
    // Down to scroll.
    for (int i = 1; i <= 60; ++i)
      body += "行 " + std::to_string(i) + "\r\n";
    text.SetText(body);
    std::vector<int> seen;
    bool cancel = true;
    // The code comes by reference: the handler sets it to 0 to swallow the key, or leaves it to
    // let the character through.
    text.onKeyPress = [&](int& code) {
      seen.push_back(code);
      if (cancel) code = 0;
    };
    host.Show(form);
    auto* widget = qobject_cast<QPlainTextEdit*>(host.WidgetFor(text));
    // The model keeps its lines ended by CR LF, while the widget's plain text has LF alone.
    QVERIFY(widget->toPlainText().startsWith(QStringLiteral("行 1\n行 2\n")));
    QTest::keyClick(widget, Qt::Key_A);
    QCOMPARE(seen, std::vector<int>{'a'});
    QCOMPARE(text.text(), body);  // cancelled: nothing typed
    // Keys without a character still scroll.
    const int before = widget->verticalScrollBar()->value();
    QTest::keyClick(widget, Qt::Key_PageDown);
    QVERIFY(widget->verticalScrollBar()->value() > before);
    QCOMPARE(seen.size(), std::size_t{1});
    // An accepted character goes into the model's text.
    cancel = false;
    // Page Down also moved the caret, so it is put back to the start for the z to land in front of
    // the text.
    widget->moveCursor(QTextCursor::Start);
    QTest::keyClick(widget, Qt::Key_Z);
    // The comparison includes the CR LF line ends, so an edit in the widget must come back to the
    // model with them restored.
    QCOMPARE(QString::fromStdString(text.text()), QString::fromStdString("z" + body));
  }

  void servicesOfTheHost() {
    ui::QtHost host(QStringList{"-q", "unit2"});
    // The arguments are joined with single spaces into one string; with none, the line is empty.
    QCOMPARE(QString::fromStdString(host.CommandLine()), QStringLiteral("-q unit2"));
    QCOMPARE(ui::QtHost().CommandLine(), std::string());
    const QString today = QString::fromStdString(host.Today());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(today).hasMatch());
    QCOMPARE(today, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    QVERIFY(QString::fromStdString(host.ProgramDir()).endsWith(QLatin1Char('/')));
    QVERIFY(host.LineHeight(ui::Font{"ＭＳ 明朝", 12, false}) >= 16);
    host.SetBusy(true);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Busy is a state, not a count. Qt stacks override cursors, so a second push here would leave
    // the wait cursor on after the single SetBusy(false).
    host.SetBusy(true);
    host.SetBusy(false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // A box asks for a click, so it shows the arrow even while the program is busy; the wait
  // cursor comes back when the box closes.
  void messageBoxShowsTheArrowWhileBusy_data() {
    // The columns must be declared before the rows, and their names and types must match the
    // QFETCH lines of the test.
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("during");  // -1: no override cursor
    QTest::addColumn<int>("after");
    QTest::newRow("busy: arrow over the box, wait again after")
        << true << -1 << static_cast<int>(Qt::WaitCursor);
    QTest::newRow("not busy: no cursor of its own") << false << -1 << -1;
  }
  void messageBoxShowsTheArrowWhileBusy() {
    QFETCH(bool, busy);
    QFETCH(int, during);
    QFETCH(int, after);
    const auto shape = [] {
      const QCursor* c = QApplication::overrideCursor();
      // Cursor shapes are numbered from 0, which is the arrow, so -1 is free to mean that there is
      // no override.
      return c != nullptr ? static_cast<int>(c->shape()) : -1;
    };
    ui::QtHost host;
    Form form(host);
    host.Show(form);
    host.SetBusy(busy);
    // A value shape() can't return, so the test fails if the timer's code never got as far as
    // reading the cursor.
    int seen = -2;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      seen = shape();
      QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
      box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(host.MsgBox("操作が誤りです", ui::BoxKind::Info, "確認"), ui::Answer::OK);
    QCOMPARE(seen, during);
    QCOMPARE(shape(), after);
    // In the row that was never busy this must change nothing, and in the other it must take off
    // the one wait cursor that came back after the box.
    host.SetBusy(false);
    QCOMPARE(shape(), -1);
  }

  void yesNoBoxShowsJapaneseButtonsAndAnswersTheOneClicked() {
    ui::QtHost host;
    QStringList captions;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      for (QAbstractButton* b : box->buttons())
        captions << b->text();
      box->button(QMessageBox::No)->click();
    });
    QCOMPARE(host.MsgBox("クリアしてもいいですか？", ui::BoxKind::YesNo, "確認"), ui::Answer::No);
    // The order of the buttons depends on the platform, so the captions are sorted before
    // comparing; い sorts before は.
    captions.sort();
    QCOMPARE(captions, (QStringList{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}));
  }

  void windowsFontsResolveToInstalledJapaneseFaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    // The names on the left are written in full-width letters and must match to the character for
    // the substitution to be found.
    QTest::newRow("mincho") << QStringLiteral("ＭＳ 明朝") << QStringLiteral("IPAMincho");
    QTest::newRow("gothic") << QStringLiteral("ＭＳ ゴシック") << QStringLiteral("IPAGothic");
    QTest::newRow("proportional gothic")
        << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("IPAPGothic");
  }
  void windowsFontsResolveToInstalledJapaneseFaces() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    ui::QtHost host;  // installs the substitutions
    const QFont f = ui::ToQFont(ui::Font{name.toStdString(), 12, false});
    // QFontInfo tells which face was really chosen, where QFont::family would only repeat the name
    // asked for. The test therefore needs the IPA faces installed.
    QCOMPARE(QFontInfo(f).family(), family);
    QVERIFY(QFontMetrics(f).inFontUcs4(U'①'));
  }

  void endProgramLeavesAtOnce() {
    QProcess child;
    // EndProgram ends the whole process, so it is tried in a second copy of this test program,
    // started with the switch that main looks for.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--end-program")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Had EndProgram returned, the child would have ended with 0 and printed its second line, so
    // the exit code and the output each give it away.
    QCOMPARE(child.exitCode(), 7);
    QVERIFY(!child.readAllStandardOutput().contains("returned"));
  }
};

int main(int argc, char** argv) {
  // Handled before Qt Test sees the arguments, as it would not know this switch. Other command
  // lines go on to the normal run.
  if (argc == 2 && std::strcmp(argv[1], "--end-program") == 0) {
    // Must be set before the QApplication is built, because that is when the platform plugin is
    // loaded; the child then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::QtHost host;
    std::fputs("ending\n", stdout);
    host.EndProgram(7);
    std::fputs("returned\n", stdout);  // never reached
    return 0;
  }
  QApplication app(argc, argv);
  HostTest test;
  // The result is the number of failed tests, so the program exits with 0 only if none failed.
  return QTest::qExec(&test, argc, argv);
}

#include "host_test.moc"
