// The program: the board window on Qt Widgets.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "ui/classfolder.h"
#include "ui/messages.h"
#include "ui/qt/qthost.h"
#include "ui/qt/support.h"
#include "version.h"

namespace {

// --lang CODE or --lang=CODE: the value, or nullptr; the option leaves the program's own
// arguments, so it does not count as one (any argument makes Ctrl+Q end without asking).
const char* TakeLangOption(int& argc, char** argv) {
  const char* value = nullptr;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--lang" && i + 1 < argc) {
      value = argv[++i];
    } else if (arg.starts_with("--lang=")) {
      value = argv[i] + 7;
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  argv[argc] = nullptr;
  return value;
}

// The language of the texts: --lang, else the one chosen in the language menu, else the
// user's locale and the desktop's UI languages, else Japanese.
bool ChooseStartLanguage(const char* option) {
  std::vector<std::string> wanted;
  if (option != nullptr) {
    if (!ui::LanguageOfTag(option)) {
      std::string known;
      for (ui::Language l = 0; l < ui::LanguageCount(); ++l)
        known += (l ? ", " : "") + std::string(ui::LanguageCode(l));
      std::fprintf(stderr, "mivalo: no language \"%s\" (there are %s)\n", option, known.c_str());
      return false;
    }
    wanted.emplace_back(option);
  }
  const QString remembered =
      QSettings(QStringLiteral("Mivalo"), QStringLiteral("Mivalo")).value("language").toString();
  if (!remembered.isEmpty()) wanted.push_back(remembered.toStdString());
  for (const std::string& tag :
       ui::LocaleLanguages([](const char* name) -> const char* { return std::getenv(name); }))
    wanted.push_back(tag);
  for (const QString& tag : QLocale::system().uiLanguages())
    wanted.push_back(tag.toStdString());
  ui::SetLanguage(ui::ChooseLanguage(wanted));
  return true;
}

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
  QStringList codes;
  for (ui::Language l = 0; l < ui::LanguageCount(); ++l)
    codes << QString::fromUtf8(ui::LanguageCode(l).data(),
                               static_cast<qsizetype>(ui::LanguageCode(l).size()));
  parser.addOption(QCommandLineOption(QStringLiteral("lang"), codes.join(QStringLiteral(", ")),
                                      QStringLiteral("code")));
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

// Runs `then` from the event loop once the first window has been painted.
void AfterFirstPaint(std::function<void()> then) {
  class Watch : public QObject {
   public:
    Watch(QObject* parent, std::function<void()> then) : QObject(parent), then_(std::move(then)) {}
    bool eventFilter(QObject*, QEvent* e) override {
      // A paint reaches every widget of the window in turn: the first one counts.
      if (e->type() == QEvent::Paint && then_) {
        QTimer::singleShot(0, std::exchange(then_, nullptr));
        parent()->removeEventFilter(this);
        deleteLater();
      }
      return false;
    }

   private:
    std::function<void()> then_;
  };
  QCoreApplication::instance()->installEventFilter(
      new Watch(QCoreApplication::instance(), std::move(then)));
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
    s.ClassDir = classDir;
  } else {
    s.ClassUnwritable = classDir;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer started;
  started.start();
  if (!ChooseStartLanguage(TakeLangOption(argc, argv))) return 2;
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
  QTranslator qtTexts;
  ui::LoadQtTranslation(qtTexts);
  ui::InstallFontSubstitutions();
  QApplication::setFont(ui::ApplicationFont());

  ui::QtHost host(QApplication::arguments().mid(1));
  host.UseSavedZoom();
  mivalo::Shared shared;
  StudentAndClass(QApplication::arguments().mid(1), host, shared);
  mivalo::FrmMain frmMain(host, shared);
  frmMain.AddLearningAids();
  frmMain.AddTeacherItems();
  frmMain.AddZoomItems();
  frmMain.AddLanguageMenu([&qtTexts] {
    const std::string_view code = ui::LanguageCode(ui::CurrentLanguage());
    QSettings(QStringLiteral("Mivalo"), QStringLiteral("Mivalo"))
        .setValue(QStringLiteral("language"),
                  QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
    ui::LoadQtTranslation(qtTexts);
  });
  // The window icon, the program's SVG built in (X11 shows it through _NET_WM_ICON; Wayland
  // takes the desktop entry's): set once the board has been drawn, so that loading the SVG
  // icon support does not hold the first paint up.
  AfterFirstPaint(
      [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/mivalo/" MIVALO_APP_ID ".svg"))); });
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
