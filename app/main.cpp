// The program: the board window on Qt Widgets.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "ui/qt/qthost.h"
#include "ui/qt/support.h"

int main(int argc, char** argv) {
  QElapsedTimer started;
  started.start();
  // Qt aborts without a windowing system; say plainly what is missing instead.
  if (!ui::DisplayAvailable([](const char* name) { return std::getenv(name); })) {
    std::fputs(
        "mivalo: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
        "start it from a desktop session\n",
        stderr);
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Mivalo"));
  // The windows decide when the program ends: it ends when its last window is unloaded.
  QApplication::setQuitOnLastWindowClosed(false);
  ui::InstallFontSubstitutions();
  QApplication::setFont(ui::ApplicationFont());

  ui::QtHost host(QApplication::arguments().mid(1));
  mivalo::Shared shared;
  mivalo::FrmMain frmMain(host, shared);
  host.Show(frmMain);
  if (frmMain.unloaded()) return 0;
  // bench/startup-time: report how long the board took to come up, then leave.
  if (std::getenv("MIVALO_STARTUP_PROBE") != nullptr) {
    QApplication::processEvents();
    std::printf("startup %lld ms\n", static_cast<long long>(started.elapsed()));
    return 0;
  }
  return QApplication::exec();
}
