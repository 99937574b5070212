// The board window on the real widgets: it comes up drawn, and its keys and clicks work.
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "tests/qt/source_data.h"
#include "ui/memfiles.h"
#include "ui/qt/qthost.h"
#include "ui/qt/widgets.h"

namespace {

constexpr const char* kAppDir = "/app/";

// The board started on the real widgets, with the program's problems and no records.
struct Board {
  Board() {
    auto fs = std::make_unique<ui::MemoryFileSystem>();
    fs->SetFile(std::string(kAppDir) + "ques.dat", SourceLines("ques.dat"));
    host.SetFiles(std::move(fs));
    host.SetProgramDir(kAppDir);
    host.SetQuitWhenLastClosed(false);
    host.SetBoxHook([this](const std::string& text, ui::BoxKind, const std::string&) {
      boxes.push_back(text);
      return ui::Answer::OK;
    });
    host.Show(frm);
  }
  ui::QtHost host;
  mivalo::Shared s;
  mivalo::FrmMain frm{host, s};
  std::vector<std::string> boxes;
};

}  // namespace

class FrmMainTest : public QObject {
  Q_OBJECT

 private slots:
  void comesUpDrawnWithItsMenus() {
    Board b;
    QVERIFY(!b.frm.unloaded());
    QCOMPARE(b.host.ClientWidget(b.frm)->size(), QSize(637, 422));
    const QImage img = b.host.Grab(b.frm);
    if (const QByteArray dir = qgetenv("MIVALO_SCREENS"); !dir.isEmpty()) {
      img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmMain.png"));
      b.host.TopWidget(b.frm)->grab().save(QString::fromLocal8Bit(dir) +
                                           QStringLiteral("/frmMain-window.png"));
    }
    // Not blank: white board, light cyan drawings, and dark text on equation ①.
    QCOMPARE(img.pixelColor(200, 300), QColor(255, 255, 255));
    const QWidget* third = b.host.WidgetFor(*b.frm.pctShiki[2]);
    QCOMPARE(img.pixelColor(third->geometry().center()), QColor(128, 255, 255));
    QWidget* first = b.host.WidgetFor(*b.frm.pctShiki[0]);
    const QImage eq = first->grab().toImage();
    int dark = 0;
    for (int y = 0; y < eq.height(); ++y) {
      for (int x = 0; x < eq.width(); ++x)
        dark += qGray(eq.pixel(x, y)) < 96 ? 1 : 0;
    }
    QVERIFY2(dark > 30, "equation ① is drawn");
    auto* bar = b.host.TopWidget(b.frm)->findChild<QMenuBar*>();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->actions().size(), 5);
    QCOMPARE(bar->actions()[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
  }

  // The board is centred with its menu bar, and the help viewer, whose height is the board's
  // less 50 twips, covers the board menu bar and all: no strip of the board shows below it.
  // Its top row has its ornaments between the buttons.
  void helpViewerCoversTheBoardWithItsMenuBar() {
    Board b;
    const QRect board = b.host.TopWidget(b.frm)->geometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(board.height() > b.host.ClientWidget(b.frm)->height());  // the menu bar is in it
    // Within the few pixels of a window frame; without the menu bar it would be 10 off.
    QVERIFY(qAbs(board.center().y() - screen.center().y()) <= 3);
    QRect help;
    QTimer::singleShot(0, [&] {
      QWidget* viewer = QApplication::activeModalWidget();
      QVERIFY(viewer != nullptr);
      help = viewer->geometry();
      // The ornaments of the button row stand in its gaps, clear of every button.
      QList<QRect> buttons, ornaments;
      for (QWidget* child : viewer->findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(child)) buttons << child->geometry();
        if (dynamic_cast<ui::PictureWidget*>(child)) ornaments << child->geometry();
      }
      QCOMPARE(ornaments.size(), 3);
      for (const QRect& o : ornaments) {
        for (const QRect& b : buttons)
          QVERIFY(!o.intersects(b));
      }
      for (auto* button : viewer->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("戻る")) button->click();
      }
    });
    b.frm.ShowHelp();
    QVERIFY(help.isValid());
    QCOMPARE(help.width(), board.width());
    QCOMPARE(help.height(), board.height() - 3);  // 50 twips
    QVERIFY(help.top() >= board.top() && help.bottom() <= board.bottom());
    QVERIFY(help.top() - board.top() <= 2);
  }

  void realClicksAndKeysReachTheBoard() {
    Board b;
    QTest::mouseClick(b.host.WidgetFor(*b.frm.cmdShiki[0]), Qt::LeftButton);
    QCOMPARE(int(b.s.FirstShiki), 1);
    QVERIFY(!b.frm.lblMess->caption().empty());

    Board keyed;
    QTest::keyClick(keyed.host.TopWidget(keyed.frm)->windowHandle(), Qt::Key_2,
                    Qt::ControlModifier);
    QCOMPARE(int(keyed.s.FirstShiki), 2);
  }
};

QTEST_MAIN(FrmMainTest)
#include "frmmain_test.moc"
