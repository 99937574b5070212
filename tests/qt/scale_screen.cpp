// The board on a real X screen under a window manager, at the scale factor the environment
// gives (QT_SCALE_FACTOR): it comes up whole, title and menu bar on the screen once the
// window manager's frame is known, and a problem is solved by clicks on the widgets. Run by
// tests/qt/under_wm.sh; saves a screenshot of the whole screen to the folder in argv[1].
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <string>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "tests/qt/source_data.h"
#include "ui/memfiles.h"
#include "ui/qt/qthost.h"

namespace {

int failures = 0;

void Check(bool ok, const QString& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", qPrintable(what));
  if (!ok) ++failures;
}

QString Text(const QRect& r) {
  return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));

  ui::QtHost host;
  ProgramInMemory(host, {"ques.dat"});
  mivalo::Shared s;
  mivalo::FrmMain frm(host, s);
  frm.AddZoomItems();
  host.Show(frm);

  QWidget* top = host.TopWidget(frm);
  // The window manager frames the window a moment after it is mapped.
  for (int i = 0; i < 200 && top->frameGeometry() == top->geometry(); ++i)
    QTest::qWait(50);
  QTest::qWait(300);
  const QRect free = top->screen()->availableGeometry();
  const QRect frame = top->frameGeometry();
  Check(frame != top->geometry(),
        QStringLiteral("framed by the window manager: %1").arg(Text(frame)));
  Check(
      free.contains(frame),
      QStringLiteral("window and title inside the free area %1: %2").arg(Text(free), Text(frame)));
  std::printf("scale %s, drawn at %g\n", qPrintable(scale), host.Zoom());

  // Every control a solve needs is on the screen, and a click on it works.
  const QRect screen = top->screen()->geometry();
  auto click = [&](ui::Control* c) {
    QWidget* w = host.WidgetFor(*c);
    const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
    Check(screen.contains(at), QStringLiteral("%1 on the screen at %2")
                                   .arg(QString::fromStdString(c->FullName()), Text(at)));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QTest::qWait(20);
  };
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           frm.cmdShiki[0], frm.cmdOPR[0], frm.cmdShiki[1], frm.cmdJikkou, frm.cmdShiki[2],
           frm.cmdOPR[3], frm.cmdNumber[2], frm.cmdJikkou, frm.cmdShiki[3], frm.cmdOPR[4],
           frm.cmdShiki[0], frm.cmdJikkou, frm.cmdShiki[4], frm.cmdOPR[2], frm.cmdNumber[3],
           frm.cmdJikkou}) {
    click(c);
  }
  Check(s.Solved, QStringLiteral("problem 1 solved by clicks"));
  QTest::qWait(200);
  const QString shot = QDir(out).filePath(QStringLiteral("scale-%1.png").arg(scale));
  top->screen()->grabWindow(0).save(shot);
  std::printf("screenshot %s\n", qPrintable(shot));

  // 拡大 and 標準の大きさ redraw the window at once, still inside the screen where it fits.
  const QSize before = top->size();
  frm.mnuZoomOut->Click();
  QTest::qWait(300);
  Check(top->width() < before.width(), QStringLiteral("縮小 makes it smaller"));
  Check(free.contains(top->frameGeometry()), QStringLiteral("and keeps it inside"));
  return failures == 0 ? 0 : 1;
}
