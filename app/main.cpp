// The program: the board window on Qt Widgets.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "ui/classfolder.h"
#include "ui/messages.h"
#include "ui/qt/qthost.h"
#include "ui/qt/support.h"
#include "version.h"

namespace {

// --help and --version print and end the program, with or without a display. Every other
// command line is the program's own, whatever it holds (any argument makes Ctrl+Q end
// without asking), so nothing else is refused here.
void HelpOrVersion(int& argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("Mivalo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(MIVALO_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromStdString(ui::Text(ui::Msg::CommandLineAbout)));
  // -reverse, -style and the like are Qt's, not a row of one-letter options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addPositionalArgument(QStringLiteral("args"),
                               QString::fromStdString(ui::Text(ui::Msg::CommandLineArgs)),
                               QStringLiteral("[args...]"));
  parser.addOption(QCommandLineOption(QStringLiteral("student"),
                                      QString::fromStdString(ui::Text(ui::Msg::CommandLineStudent)),
                                      QStringLiteral("NAME")));
  parser.addOption(QCommandLineOption(QStringLiteral("class"),
                                      QString::fromStdString(ui::Text(ui::Msg::CommandLineClass)),
                                      QStringLiteral("DIR")));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  QStringList args;
  for (int i = 0; i < argc; ++i)
    args << QString::fromLocal8Bit(argv[i]);
  parser.parse(args);
  const bool helpAll = parser.isSet(QStringLiteral("help-all"));
  if (!parser.isSet(help) && !helpAll && !parser.isSet(version)) return;
  // Only now an application object: the help names the program as it was started.
  QCoreApplication app(argc, argv);
  if (parser.isSet(version)) parser.showVersion();
  parser.showHelp(0);
}

// The value of --NAME VALUE or --NAME=VALUE; the last one given counts.
std::optional<std::string> OptionValue(const QStringList& args, const QString& name) {
  std::optional<std::string> value;
  const QString flag = QStringLiteral("--") + name;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == flag && i + 1 < args.size()) {
      value = args[++i].toStdString();
    } else if (args[i].startsWith(flag + QLatin1Char('='))) {
      value = args[i].mid(flag.size() + 1).toStdString();
    }
  }
  return value;
}

// --student names the student for this run; --class (or the configuration file's class=)
// puts the records in the student's own subfolder of the class folder, and one that cannot
// be written is said at start, the records staying in the user's own folder.
void StudentAndClass(const QStringList& args, ui::QtHost& host, mivalo::Shared& s) {
  s.StudentGiven = OptionValue(args, QStringLiteral("student"));
  const std::string classDir =
      OptionValue(args, QStringLiteral("class")).value_or(ui::ClassSetting([](const char* name) {
        return std::getenv(name);
      }));
  if (classDir.empty()) return;
  const ui::ClassFolder folder =
      ui::PrepareClassFolder(classDir, s.StudentGiven.value_or(""), ui::AccountName());
  if (folder.ok) {
    host.SetRecordDir(folder.dir);
  } else {
    s.ClassUnwritable = classDir;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer started;
  started.start();
  ui::SetLanguage(ui::kJapanese);
  HelpOrVersion(argc, argv);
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
  // Wayland matches the window to its desktop entry (name, icon) by this.
  QGuiApplication::setDesktopFileName(QStringLiteral(MIVALO_APP_ID));
  // The windows decide when the program ends: it ends when its last window is unloaded.
  QApplication::setQuitOnLastWindowClosed(false);
  ui::InstallFontSubstitutions();
  QApplication::setFont(ui::ApplicationFont());

  ui::QtHost host(QApplication::arguments().mid(1));
  mivalo::Shared shared;
  StudentAndClass(QApplication::arguments().mid(1), host, shared);
  mivalo::FrmMain frmMain(host, shared);
  frmMain.AddLearningAids();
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
