// The program as a desktop program: its faces, where its windows go, what assistive
// technology reads, tooltips, the focus ring, and what it loads at start.
#include <QAccessible>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "tests/qt/source_data.h"
#include "ui/memfiles.h"
#include "ui/messages.h"
#include "ui/qt/qthost.h"
#include "ui/qt/support.h"
#include "ui/qt/widgets.h"

namespace {

// This directory exists in the memory file system alone. The same prefix stores ques.dat and is
// given to the host as program directory, so the two must agree for the board to find its
// problems.
constexpr const char* kAppDir = "/app/";

// The board started on the real widgets, with the program's problems and no records.
struct Board {
  // The members are built before this body runs, so frm is constructed while the host has no files
  // yet. The file system, directory and box hook must therefore be in place before Show brings the
  // board up.
  Board() {
    auto fs = std::make_unique<ui::MemoryFileSystem>();
    fs->SetFile(std::string(kAppDir) + "ques.dat", SourceLines("ques.dat"));
    host.SetFiles(std::move(fs));
    host.SetProgramDir(kAppDir);
    host.SetQuitWhenLastClosed(false);
    // Records the text of a box of whatever kind and answers OK, so a test can look at what was
    // said without a click to close it.
    host.SetBoxHook([this](const std::string& text, ui::BoxKind, const std::string&) {
      boxes.push_back(text);
      return ui::Answer::OK;
    });
    host.Show(frm);
  }
  // The order matters: frm takes host and s by reference, so both are declared before it and
  // outlive it on destruction.
  ui::QtHost host;
  mivalo::Shared s;
  mivalo::FrmMain frm{host, s};
  std::vector<std::string> boxes;
};

QString Name(QObject* o) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
  return a != nullptr ? a->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Every object under root that assistive technology would find without a name.
void Unnamed(QAccessibleInterface* a, QStringList& out) {
  // An invisible object ends the walk here, so what lies under it is not reported either. A
  // separator may lack a name, but its children are still visited.
  if (a == nullptr || a->state().invisible) return;
  if (a->text(QAccessible::Name).isEmpty() && a->role() != QAccessible::Separator) {
    // An interface need not stand for a QObject. Then the class name is left empty and the role
    // number alone identifies the entry.
    QObject* o = a->object();
    out << QStringLiteral("%1 (%2)").arg(
        o != nullptr ? QString::fromLatin1(o->metaObject()->className()) : QString(),
        QString::number(a->role()));
  }
  for (int i = 0; i < a->childCount(); ++i)
    Unnamed(a->child(i), out);
}

// Pixels of the colour (within a little) along the edges of the image.
int RingPixels(const QImage& img, const QColor& colour) {
  // Counts matching pixels in a band kFocusRingWidth thick along the four edges. The result is
  // meant to be held against Perimeter of the same image, which is the size of that band.
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const bool edge = x < ui::kFocusRingWidth || y < ui::kFocusRingWidth ||
                        x >= img.width() - ui::kFocusRingWidth ||
                        y >= img.height() - ui::kFocusRingWidth;
      const QColor c = img.pixelColor(x, y);
      // The tolerance is per channel and exclusive: a channel that is 23 off still matches, one
      // that is 24 off does not.
      if (edge && qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24 &&
          qAbs(c.blue() - colour.blue()) < 24) {
        ++n;
      }
    }
  }
  return n;
}

// Area of the edge band: four strips, less the four corner squares that the strips count twice.
// With a ring 2 wide on a 10×6 image this is 2*2*16 - 4*2*2 = 48, which is 60 pixels less the 6×2
// inside. It holds while both sides are at least twice the ring width.
int Perimeter(const QSize& s) {
  return 2 * ui::kFocusRingWidth * (s.width() + s.height()) -
         4 * ui::kFocusRingWidth * ui::kFocusRingWidth;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table for the
// slot of the same name, which then runs once per row and fetches its columns by name, so the
// names in addColumn and QFETCH must match.
class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void facesAreChosenFromTheInstalledJapaneseOnes_data() {
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("faces");  // mincho, proportional mincho, gothic, proportional
    // Noto stands first in the list and the IPA faces are still expected, so preference has to
    // come from the chooser and not from list order.
    QTest::newRow("IPA, with others installed too")
        << QStringList{"Noto Sans CJK JP", "IPAPGothic", "IPAGothic", "IPAMincho", "IPAPMincho"}
        << QStringList{"IPAMincho", "IPAPMincho", "IPAGothic", "IPAPGothic"};
    // With one mincho and one gothic installed, each also fills its proportional place.
    QTest::newRow("IPAex only") << QStringList{"IPAexGothic", "IPAexMincho"}
                                << QStringList{"IPAexMincho", "IPAexMincho", "IPAexGothic",
                                               "IPAexGothic"};
    QTest::newRow("Noto CJK") << QStringList{"Noto Serif CJK JP", "Noto Sans CJK JP",
                                             "Noto Sans Mono CJK JP"}
                              << QStringList{"Noto Serif CJK JP", "Noto Serif CJK JP",
                                             "Noto Sans Mono CJK JP", "Noto Sans CJK JP"};
    QTest::newRow("VL Gothic only: the mincho falls back to it")
        << QStringList{"VL PGothic", "VL Gothic"}
        << QStringList{"VL Gothic", "VL PGothic", "VL Gothic", "VL PGothic"};
    QTest::newRow("Takao") << QStringList{"TakaoPGothic", "TakaoGothic", "TakaoMincho"}
                           << QStringList{"TakaoMincho", "TakaoMincho", "TakaoGothic",
                                          "TakaoPGothic"};
    // The expected face is second in the list, so taking whichever comes first would fail this
    // row.
    QTest::newRow("another Japanese face, whatever order the list has")
        << QStringList{"Sazanami Gothic", "Droid Sans Japanese"}
        << QStringList{"Droid Sans Japanese", "Droid Sans Japanese", "Droid Sans Japanese",
                       "Droid Sans Japanese"};
    QTest::newRow("none") << QStringList{} << QStringList{"", "", "", ""};
  }
  void facesAreChosenFromTheInstalledJapaneseOnes() {
    QFETCH(QStringList, families);
    QFETCH(QStringList, faces);
    const ui::JapaneseFaces got = ui::ChooseJapaneseFaces(families);
    QCOMPARE((QStringList{got.mincho, got.pmincho, got.gothic, got.pgothic}), faces);
    // Any non-empty list counts as found because each such row holds a Japanese face. A row with
    // none among its families would need an expectation of its own.
    QCOMPARE(got.found(), !families.isEmpty());
  }

  // The faces the board names resolve to installed faces that write Japanese.
  void namedFacesWriteJapanese() {
    ui::QtHost host;
    QVERIFY(host.japaneseFont());
    for (const char* name : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "System"}) {
      const QFont f = ui::ToQFont(ui::Font{name, 12, false});
      // QFontInfo tells the family really used after matching, whereas QFont::family would just
      // return the name asked for.
      const QString family = QFontInfo(f).family();
      QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese),
               qPrintable(QString::fromUtf8(name) + QStringLiteral(" -> ") + family));
      // The writing system is what the face declares; this asks for the glyph of one kanji itself.
      QVERIFY(QFontMetrics(f).inFontUcs4(U'連'));
    }
  }

  // The board's faces go without Qt's font merging, which is only right while the chosen
  // faces draw every character the program shows: each of the data files and messages.
  void theChosenFacesDrawEveryCharacterOfTheDataAndMessages() {
    ui::QtHost host;
    QVERIFY(host.japaneseFont());
    QString all;
    for (const char* file : {"ques.dat", "usage.txt", "example1.txt", "example2.txt",
                             "example3.txt", "example4.txt", "example5.txt", "example6.txt"}) {
      const std::vector<std::string> lines = SourceLines(file);
      // A file that gave no lines would add no characters, and the test would pass without having
      // checked it.
      QVERIFY2(!lines.empty(), file);
      for (const std::string& line : lines)
        all += QString::fromStdString(line);
    }
    // Msg::Count is the end of the enumeration and not a message, so the loop stops before it. A
    // message added ahead of it is covered without a change here.
    for (std::size_t m = 0; m < static_cast<std::size_t>(ui::Msg::Count); ++m)
      all += QString::fromStdString(ui::Text(static_cast<ui::Msg>(m)));
    for (const char* name : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック"}) {
      for (bool bold : {false, true}) {
        const ui::Font font{name, 12, bold};
        QString lacking;
        // Going by UCS-4 keeps a character outside the basic plane whole, where stepping through
        // QChar would test two surrogate halves.
        for (const char32_t c : all.toUcs4()) {
          const QString one = QString::fromUcs4(&c, 1);
          // Each missing character is noted once, so the failure message stays a short list of
          // what the face lacks.
          if (ui::LacksGlyphs(font, one) && !lacking.contains(one)) lacking += one;
        }
        QVERIFY2(lacking.isEmpty(), qPrintable(QString::fromUtf8(name) + ": " + lacking));
      }
    }
  }

  void withoutAJapaneseFaceTheProgramSaysSoOnceAndRuns() {
    Board b;  // shown with a face installed: nothing said
    QVERIFY(b.boxes.empty() || b.boxes.front() != ui::Text(ui::Msg::NoJapaneseFont));

    ui::QtHost host;
    // Stands in for a machine without Japanese faces, and must come before the first window is
    // shown, since that is when the notice is due.
    host.SetJapaneseFont(false);
    std::vector<std::string> boxes;
    host.SetBoxHook([&](const std::string& text, ui::BoxKind kind, const std::string&) {
      if (kind == ui::BoxKind::Info) boxes.push_back(text);
      return ui::Answer::OK;
    });
    host.SetQuitWhenLastClosed(false);
    mivalo::Shared s;
    auto fs = std::make_unique<ui::MemoryFileSystem>();
    fs->SetFile(std::string(kAppDir) + "ques.dat", SourceLines("ques.dat"));
    host.SetFiles(std::move(fs));
    host.SetProgramDir(kAppDir);
    mivalo::FrmMain frm(host, s);
    host.Show(frm);
    // Queued before ShowAbout because that call blocks in its own event loop. The timer fires
    // inside the loop and clicks the buttons of the modal window, which lets the call return.
    QTimer::singleShot(0, [] {
      for (auto* b : QApplication::activeModalWidget()->findChildren<QPushButton*>())
        b->click();
    });
    frm.ShowAbout();  // a second window: nothing said again
    QVERIFY(!frm.unloaded());
    // In English, the one language a machine without Japanese faces can show.
    const std::string said = ui::Text(ui::Msg::NoJapaneseFont, *ui::LanguageOfTag("en"));
    // Exactly one, counted after both windows: none would mean the user was not told, two that the
    // second window repeated it.
    QCOMPARE(std::count(boxes.begin(), boxes.end(), said), 1);
    QVERIFY(said.find("fonts-ipafont-gothic") != std::string::npos);
    // Where char is signed, the bytes of a non-ASCII character in UTF-8 are negative, so this
    // holds the notice to ASCII, which needs no Japanese face.
    QVERIFY(std::all_of(said.begin(), said.end(), [](char c) { return c > 0; }));
  }

  void windowsArePlacedInsideTheFreeArea_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("at");
    const QRect area(0, 30, 1024, 570);  // a panel above
    QTest::newRow("fits: kept where the model put it")
        << QRect(100, 80, 640, 460) << area << QPoint(100, 80);
    QTest::newRow("above the area: moved down to its top")
        << QRect(193, -29, 637, 470) << area << QPoint(193, 30);
    // The area ends at x 1024 and y 600, so the frame goes to 1024 - 637 = 387 and 600 - 300 =
    // 300.
    QTest::newRow("past the right and bottom: moved back in")
        << QRect(600, 400, 637, 300) << area << QPoint(387, 300);
    // 700 high does not fit in 570. Aligning the bottoms would put the title bar above the area,
    // so the top edge wins; the same holds for the left edge in the next row.
    QTest::newRow("too tall: at the top, still centred across")
        << QRect(193, -50, 637, 700) << area << QPoint(193, 30);
    QTest::newRow("too big: at the top left")
        << QRect(-100, -50, 1100, 700) << area << QPoint(0, 30);
    QTest::newRow("area not at the origin")
        << QRect(0, 0, 300, 200) << QRect(1920, 0, 1280, 1024) << QPoint(1920, 0);
  }
  void windowsArePlacedInsideTheFreeArea() {
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, at);
    QCOMPARE(ui::PlaceInside(frame, area), at);
  }

  // The board at several scale factors and screen sizes, each in a program of its own (the
  // scale is read when Qt starts).
  void theBoardStaysOnTheScreenAtAnyScale_data() {
    QTest::addColumn<QByteArray>("scale");
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1, 1280×1024") << QByteArray("1") << QSize(1280, 1024);
    QTest::newRow("1.5, 1024×600") << QByteArray("1.5") << QSize(1024, 600);
    // The screen size is in device pixels, so a scale of 2 leaves the board 512×300 logical
    // pixels, the tightest case here.
    QTest::newRow("2, 1024×600") << QByteArray("2") << QSize(1024, 600);
    QTest::newRow("2, 1920×1080") << QByteArray("2") << QSize(1920, 1080);
  }
  void theBoardStaysOnTheScreenAtAnyScale() {
    QFETCH(QByteArray, scale);
    QFETCH(QSize, screen);
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile f(config);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1,
      "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(screen.width())
                .arg(screen.height())
                .toUtf8());
    // Closing flushes the buffered text, which must be on disk before the child reads it as its
    // screen configuration.
    f.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    child.setProcessEnvironment(env);
    // Runs this same executable again; the argument makes main print the board's placement instead
    // of running the tests.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--place-board")});
    QVERIFY(child.waitForFinished(30000));
    // Ten fields parted by single spaces: frame, free area, the board's own position as
    // "left,top", and the zoom. This must follow the printf in main. Trimming takes the line end
    // off the last field.
    const QList<QByteArray> got = child.readAllStandardOutput().trimmed().split(' ');
    // Guards the indexing below. A child that failed to start the board prints fewer fields, and
    // its error output becomes the message.
    QVERIFY2(got.size() == 10, child.readAllStandardError().constData());
    const QRect frame(got[0].toInt(), got[1].toInt(), got[2].toInt(), got[3].toInt());
    const QRect area(got[4].toInt(), got[5].toInt(), got[6].toInt(), got[7].toInt());
    const QPoint model(got[8].split(',')[0].toInt(), got[8].split(',')[1].toInt());
    const QString seen = QStringLiteral("frame %1,%2 %3×%4 in %5×%6")
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(area.width())
                             .arg(area.height());
    // The title and menu bar on the screen: the top left inside, and all of it where it fits.
    QVERIFY2(area.contains(frame.topLeft()), qPrintable(seen));
    // QRect::right is x + width - 1 for both rectangles, so a frame that just touches the edge of
    // the area passes.
    if (frame.width() <= area.width()) QVERIFY2(frame.right() <= area.right(), qPrintable(seen));
    if (frame.height() <= area.height()) {
      QVERIFY2(frame.bottom() <= area.bottom(), qPrintable(seen));
    } else {
      QCOMPARE(frame.top(), area.top());
    }
    // Where the board fits, it stands where it centred itself; where it does not, it comes up
    // at the largest size that fits, whole.
    const double zoom = got[9].toDouble();
    // The exact comparison works because %g prints a zoom of one as "1", which reads back as
    // exactly 1.0.
    if (zoom == 1.0) {
      if (frame.width() <= area.width() && frame.height() <= area.height()) {
        QCOMPARE(frame.topLeft(), model);
      }
    } else {
      // Another zoom may only shrink the board, and then the whole frame has to fit. The board's
      // own position is not compared in this case.
      QVERIFY2(zoom < 1.0, qPrintable(seen));
      QVERIFY2(area.contains(frame), qPrintable(seen));
    }
  }

  // What a screen reader finds on the board: every equation as text, the equation buttons with
  // their equation, the operator keys by their meaning, and nothing it cannot name.
  void assistiveTechnologyReadsTheBoard() {
    Board b;
    const QString first = QStringLiteral("x + y = 5");  // problem 1 of page 1: x+y=5;x-y=1
    QWidget* surface = b.host.WidgetFor(*b.frm.pctShiki[0]);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(surface);
    QVERIFY(a != nullptr);
    QCOMPARE(a->role(), QAccessible::StaticText);
    QCOMPARE(a->text(QAccessible::Name), first);
    QCOMPARE(Name(b.host.WidgetFor(*b.frm.cmdShiki[0])), QStringLiteral("式① ") + first);
    QCOMPARE(Name(b.host.WidgetFor(*b.frm.cmdShiki[1])), QStringLiteral("式② x \u2212 y = 1"));
    QCOMPARE(Name(b.host.WidgetFor(*b.frm.cmdOPR[1])), QStringLiteral("かける"));
    QCOMPARE(Name(b.host.WidgetFor(*b.frm.cmdOPR[4])), QStringLiteral("代入する"));
    QCOMPARE(Name(b.host.WidgetFor(*b.frm.cmdNumber[10])), QStringLiteral("マイナス"));
    QCOMPARE(Name(b.host.WidgetFor(*b.frm.cmdNumber[3])), QStringLiteral("3"));

    // A step: the new equation and its button follow.
    for (ui::Control* c :
         {static_cast<ui::Control*>(b.frm.cmdShiki[0]), static_cast<ui::Control*>(b.frm.cmdOPR[0]),
          static_cast<ui::Control*>(b.frm.cmdShiki[1])}) {
      // The clicks go to the real widgets and so take the student's path: ①, the operator key ＋,
      // then ②. Execute adds x + y = 5 and x - y = 1, which gives 2x = 6 as equation ③.
      QTest::mouseClick(b.host.WidgetFor(*c), Qt::LeftButton);
    }
    QTest::mouseClick(b.host.WidgetFor(*b.frm.cmdJikkou), Qt::LeftButton);
    QCOMPARE(Name(b.host.WidgetFor(*b.frm.pctShiki[2])), QStringLiteral("2x = 6"));
    QCOMPARE(Name(b.host.WidgetFor(*b.frm.cmdShiki[2])), QStringLiteral("式③ 2x = 6"));

    QStringList unnamed;
    // Walked after the step, so that the names of the new equation and its button are checked as
    // well.
    Unnamed(QAccessible::queryAccessibleInterface(b.host.TopWidget(b.frm)), unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
  }

  void messageBoxesReadTheirText() {
    ui::QtHost host;
    QString name, description, label;
    // MsgBox blocks until the box is closed, so the reading is queued first and runs inside the
    // box's event loop. The texts are copied out because they are compared after the box has gone.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
      name = a->text(QAccessible::Name);
      description = a->text(QAccessible::Description);
      for (int i = 0; i < a->childCount(); ++i) {
        if (a->child(i)->role() == QAccessible::StaticText &&
            a->child(i)->text(QAccessible::Name).contains(QStringLiteral("誤り"))) {
          label = a->child(i)->text(QAccessible::Name);
        }
      }
      box->button(QMessageBox::Ok)->click();
    });
    host.MsgBox("操作が誤りです\r\n式がありません", ui::BoxKind::Info, "確認");
    QCOMPARE(name, QStringLiteral("確認"));
    // The \r\n of the program's messages has become a plain \n by the time it is read, in the
    // description and the label alike.
    QCOMPARE(description, QStringLiteral("操作が誤りです\n式がありません"));
    QCOMPARE(label, QStringLiteral("操作が誤りです\n式がありません"));
  }

  // A box is drawn at the windows' size: at 2 its text and buttons are twice as large, its
  // icon too, and at 1 they are as they always were.
  void messageBoxesAreDrawnAtTheWindowsSize() {
    struct Seen {
      double font = 0;
      QSize button, icon;
      QSize box;
    };
    // Opens one box at the given zoom on a host of its own, measures it while it is up and closes
    // it. The sizes are returned by value, so the two zooms can be compared afterwards.
    auto shown = [](double zoom, ui::BoxKind kind) {
      ui::QtHost host;
      host.SetZoom(zoom);
      Seen seen;
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        seen.font = QFontInfo(box->font()).pixelSize();
        QAbstractButton* b = box->buttons().first();
        seen.button = b->size();
        QVERIFY(QFontInfo(b->font()).pixelSize() == seen.font);
        for (QLabel* l : box->findChildren<QLabel*>()) {
          // The icon is the label that has a pixmap. Its size is taken in logical pixels, so the
          // screen's pixel ratio does not enter the comparison.
          if (!l->pixmap().isNull()) seen.icon = l->pixmap().deviceIndependentSize().toSize();
        }
        seen.box = box->size();
        // A box with a single button is closed by that one, whatever its role; with more, the
        // refusing button is clicked.
        for (QAbstractButton* each : box->buttons())
          if (box->buttonRole(each) == QMessageBox::RejectRole ||
              box->buttonRole(each) == QMessageBox::NoRole || box->buttons().size() == 1)
            each->click();
      });
      host.MsgBox("操作が誤りです\r\n式がありません", kind, "確認");
      return seen;
    };
    for (const ui::BoxKind kind : {ui::BoxKind::Info, ui::BoxKind::Question, ui::BoxKind::YesNo}) {
      const Seen one = shown(1.0, kind);
      const Seen two = shown(2.0, kind);
      QVERIFY(one.font > 0);
      // One pixel of slack allows for rounding: a 13 pixel font may come out as 25 to 27.
      QVERIFY2(qAbs(two.font - 2 * one.font) <= 1,
               qPrintable(QStringLiteral("%1 %2").arg(one.font).arg(two.font)));
      // The bound is 1.7 times in integer arithmetic, so a button 24 high must reach 408 / 10 =
      // 40, not the full 48.
      QVERIFY2(
          two.button.height() >= one.button.height() * 17 / 10,
          qPrintable(QStringLiteral("%1 %2").arg(one.button.height()).arg(two.button.height())));
      QVERIFY(two.button.width() > one.button.width());
      if (!one.icon.isEmpty()) QCOMPARE(two.icon, one.icon * 2);
      QVERIFY(two.box.width() > one.box.width() && two.box.height() > one.box.height());
    }
  }

  // A text cut off at the surface's edge shows whole in a tooltip; one that fits has none.
  void aCutOffEquationShowsWholeInATooltip() {
    Board b;
    ui::Surface& s = *b.frm.pctShiki[12];  // the x answer box, 81 pixels wide
    s.Clear();
    s.SetAccessibleName("y = 9990/7");
    for (int column = 0; column < 10; ++column) {
      // The columns start 15 pixels apart, from 0 to 135. Those from the seventh on, at 90 and
      // beyond, begin past the 81 pixel edge, which makes the surface overflow.
      s.SetCurrent(15 * column, 12);
      s.Print("9 ");
    }
    auto* w = dynamic_cast<ui::SurfaceWidget*>(b.host.WidgetFor(s));
    QVERIFY(w != nullptr);
    QVERIFY(w->Overflows());
    // Sending the help event directly shows the tooltip at once, without a pointer resting on the
    // widget for the usual delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &help);
    // The tooltip is the accessible name set above and not the printed nines, so a drawing routine
    // has to keep that name in step with what it draws.
    QCOMPARE(QToolTip::text(), QStringLiteral("y = 9990/7"));
    // The drawing is not moved to make room.
    QCOMPARE(s.items().back().x, 135);
  }

  void anEquationThatFitsHasNoTooltip() {
    Board b;
    auto* fits = dynamic_cast<ui::SurfaceWidget*>(b.host.WidgetFor(*b.frm.pctShiki[0]));
    QVERIFY(!fits->Overflows());
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), fits->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(fits, &help);
    // Events are created accepted, so false here means that the handling turned the request down.
    QVERIFY(!help.isAccepted());
  }

  void focusRingStandsOutOnEveryFace_data() {
    QTest::addColumn<QColor>("face");
    QTest::newRow("button face") << QColor(0xF0, 0xF0, 0xF0);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("light cyan") << QColor(128, 255, 255);
    QTest::newRow("record window blue") << QColor(0xC0, 0xC0, 0xFF);
    QTest::newRow("teal list") << QColor(0x00, 0x80, 0x80);
    QTest::newRow("dark blue") << QColor(0, 0, 192);
    QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80);
    QTest::newRow("grey between") << QColor(0x76, 0x76, 0x76);
    QTest::newRow("black") << QColor(Qt::black);
  }
  void focusRingStandsOutOnEveryFace() {
    QFETCH(QColor, face);
    // The ratio is the same whichever colour is named first. The greys are the hard rows, since
    // around 0x76 black and white stand out about equally by the WCAG formula.
    QVERIFY(ui::ContrastRatio(ui::FocusRingColor(face), face) >= 3.0);
  }

  // Tab through the record window from ＯＫ: each control that takes the focus shows the ring.
  void focusIsVisibleOnEveryControlOfTheRecordWindow() {
    Board b;
    QStringList seen;
    bool ringsShown = true;
    QTimer::singleShot(0, [&] {
      QWidget* page = QApplication::activeModalWidget();
      if (page == nullptr) return;
      // QApplication::focusWidget answers for the active window, so the page is activated before
      // the focus is read.
      QApplication::setActiveWindow(page);
      for (int i = 0; i < 5; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || !focus->isVisible()) {
          seen << QStringLiteral("no visible focus");
          ringsShown = false;
          break;
        }
        const QColor ring = ui::FocusRingColor(ui::FocusRing::FaceOf(focus));
        // The ring is looked for in what the control really paints. Both counts come from this one
        // image, so they are in the same pixels at any scale.
        const QImage img = focus->grab().toImage();
        const int want = Perimeter(img.size());
        const int got = RingPixels(img, ring);
        seen << QStringLiteral("%1 %2/%3")
                    .arg(QString::fromLatin1(focus->metaObject()->className()))
                    .arg(got)
                    .arg(want);
        // Nine tenths of the band is enough: of 48 pixels, 43 must match. One control without its
        // ring keeps the flag false for the rest of the loop.
        ringsShown = ringsShown && got >= want * 9 / 10;
        QTest::keyClick(page->windowHandle(), Qt::Key_Tab);
      }
      // ShowRecordWindow returns once its window is closed, so ＯＫ is clicked even after the loop
      // broke off early.
      for (QPushButton* ok : page->findChildren<QPushButton*>()) {
        if (ok->text() == QStringLiteral("ＯＫ")) ok->click();
      }
    });
    b.frm.ShowRecordWindow();
    QVERIFY2(ringsShown, qPrintable(seen.join(QStringLiteral("; "))));
    // ringsShown starts out true, so this count is what fails the test when no window came up or
    // the focus was lost before five stops.
    QCOMPARE(seen.size(), 5);
  }

  // Printing support is loaded by the first print, not at start.
  void printSupportIsLoadedOnlyToPrint() {
    // Lists the files mapped into this process, shared libraries among them. It is read afresh on
    // each call, so two calls show what was loaded in between.
    auto mapped = [] {
      QFile maps(QStringLiteral("/proc/self/maps"));
      if (!maps.open(QIODevice::ReadOnly)) return QByteArray();
      return maps.readAll();
    };
    if (mapped().isEmpty()) QSKIP("no /proc/self/maps here");
    Board b;
    // A loaded library usually stays mapped, so this check relies on no earlier test in the same
    // process having printed.
    QVERIFY(!mapped().contains("libQt6PrintSupport"));
    QTemporaryDir dir;
    // Printing to a PDF in a temporary directory needs no printer and leaves nothing behind.
    b.host.SetPrintPdf(dir.filePath(QStringLiteral("board.pdf")));
    const ui::PrintResult r = b.host.PrintWindow(b.frm);
    QVERIFY2(r.ok, r.error.c_str());
    QVERIFY(mapped().contains("libQt6PrintSupport"));
  }
};

int main(int argc, char** argv) {
  // Handled before the tests start, because Qt Test would take --place-board for an unknown option
  // of its own.
  if (argc == 2 && std::strcmp(argv[1], "--place-board") == 0) {
    // The board as the program starts it; prints its frame, the free area and where the
    // board centred itself, in logical pixels.
    QApplication app(argc, argv);
    Board b;
    QWidget* top = b.host.TopWidget(b.frm);
    const QRect f = top->frameGeometry();
    const QRect a = top->screen()->availableGeometry();
    const ui::Rect& m = b.frm.geometry();
    // The form keeps its position in twips, hence the conversion to the pixels used for the frame.
    // The comma keeps that position one field for the parent, which splits the line at spaces.
    std::printf("%d %d %d %d %d %d %d %d %d,%d %g\n", f.x(), f.y(), f.width(), f.height(), a.x(),
                a.y(), a.width(), a.height(), ui::TwipsToPixels(m.left), ui::TwipsToPixels(m.top),
                b.host.Zoom());
    return 0;
  }
  QApplication app(argc, argv);
  DesktopTest test;
  // qExec returns the number of failed tests, so the exit status is zero when none failed.
  return QTest::qExec(&test, argc, argv);
}

#include "desktop_test.moc"
