// Every window in English on the real widgets, with the program's faces: each caption,
// button, menu and list item fits its control at the fixed sizes, as the Japanese ones do.
// With MIVALO_SCREENS set, each window is saved there as a PNG for a person to look at.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "tests/qt/source_data.h"
#include "ui/memfiles.h"
#include "ui/messages.h"
#include "ui/qt/qthost.h"
#include "ui/qt/support.h"

namespace {

constexpr const char* kAppDir = "/app/";

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// What does not fit, one line each: the widget's class, its text, the room it has and needs.
QStringList Misfits(QWidget* top) {
  QStringList out;
  const auto note = [&out](const char* kind, const QString& text, int room, int need) {
    if (need > room)
      out << QStringLiteral("%1 \"%2\": %3 px for %4").arg(kind, text).arg(room).arg(need);
  };
  for (QPushButton* b : top->findChildren<QPushButton*>()) {
    if (!b->isVisible() || b->text().isEmpty()) continue;
    const QString text = QString(b->text()).remove(QLatin1Char('&'));
    const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    note("button", text, b->contentsRect().width() - margin,
         b->fontMetrics().horizontalAdvance(text));
  }
  for (QLabel* l : top->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->text().isEmpty()) continue;
    const QRect room = l->contentsRect();
    if (l->wordWrap()) {
      // A caption that wraps must still show every line it wraps into; a single line may
      // stand out of its label by its leading, as the Japanese page titles do.
      note("label (wrapped, height)", l->text(), std::max(room.height(), l->fontMetrics().height()),
           l->heightForWidth(room.width()));
      continue;
    }
    for (const QString& line : l->text().split(QLatin1Char('\n')))
      note("label", line, room.width(), l->fontMetrics().horizontalAdvance(line));
  }
  for (QGroupBox* g : top->findChildren<QGroupBox*>()) {
    if (!g->isVisible() || g->title().isEmpty()) continue;
    note("frame", g->title(), g->width() - 16, g->fontMetrics().horizontalAdvance(g->title()));
  }
  for (QListWidget* list : top->findChildren<QListWidget*>()) {
    for (int i = 0; i < list->count(); ++i)
      note("list item", list->item(i)->text(), list->viewport()->width() - 4,
           list->fontMetrics().horizontalAdvance(list->item(i)->text()));
  }
  if (QMenuBar* bar = top->findChild<QMenuBar*>())
    note("menu bar", QStringLiteral("(all menus)"), top->width(), bar->sizeHint().width());
  return out;
}

// The board in one language, on a folder with the shipped problems and the English pages.
struct Board {
  explicit Board(ui::Language language) {
    ui::SetLanguage(language);
    ProgramInMemory(host, {"ques.dat", "usage.txt", "example1.txt", "en/usage.txt",
                           "en/example1.txt", "en/titles.txt"});
    frm = std::make_unique<mivalo::FrmMain>(host, s);
    frm->AddLearningAids();
    frm->AddLanguageMenu(nullptr);
    host.Show(*frm);
  }
  ~Board() { ui::SetLanguage(ui::kJapanese); }
  ui::QtHost host;
  mivalo::Shared s;
  std::unique_ptr<mivalo::FrmMain> frm;
};

void Save(QWidget* top, const QString& name) {
  if (const QByteArray dir = qgetenv("MIVALO_SCREENS"); !dir.isEmpty())
    top->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name +
                     QStringLiteral(".png"));
}

// Opens a modal window by open(), checks and saves it once it is up, then leaves it by the
// button with that caption.
QStringList CheckModal(const std::function<void()>& open, const QString& name,
                       const QString& leave) {
  QStringList found;
  bool seen = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr || !top->isVisible() || top->objectName() != name) return;
    poll.stop();
    seen = true;
    for (const QString& m : Misfits(top))
      found << name + QStringLiteral(": ") + m;
    Save(top, QStringLiteral("en-") + name);
    for (QPushButton* b : top->findChildren<QPushButton*>()) {
      if (b->text() == leave) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    }
    // No such button: noted, and the window left anyway so that the test cannot hang in it.
    found << name + QStringLiteral(": no button \"") + leave + QStringLiteral("\"");
    if (auto* dialog = qobject_cast<QDialog*>(top)) {
      dialog->reject();
    } else {
      top->close();
    }
  });
  poll.start();
  open();
  if (!seen) found << name + QStringLiteral(" did not come up");
  return found;
}

ui::Language English() {
  return ui::LanguageOfTag("en").value_or(ui::kJapanese);
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ui::InstallFontSubstitutions();
    QApplication::setFont(ui::ApplicationFont());
    QVERIFY(English() != ui::kJapanese);
  }

  // The board after a solve with captions of every width, then each window it opens.
  void everyEnglishTextFitsItsControl() {
    Board b(English());
    QStringList found;
    b.frm->PracticeProblem();  // a heading of its own; then back to problem 1
    b.frm->NextProblem();
    // ①＋②, ③÷2, ①－②, ⑤×3, ⑥＋(−1), ⑦－1, ④ into ①: every kind of caption.
    const std::vector<std::function<void()>> steps = {
        [&] {
          b.frm->ShikiKey(0);
          b.frm->OpKey(0);
          b.frm->ShikiKey(1);
          b.frm->Execute();
        },
        [&] {
          b.frm->ShikiKey(2);
          b.frm->OpKey(3);
          b.frm->NumberKey(2);
          b.frm->Execute();
        },
        [&] {
          b.frm->ShikiKey(0);
          b.frm->OpKey(2);
          b.frm->ShikiKey(1);
          b.frm->Execute();
        },
        [&] {
          b.frm->ShikiKey(4);
          b.frm->OpKey(1);
          b.frm->NumberKey(3);
          b.frm->Execute();
        },
        [&] {
          b.frm->ShikiKey(5);
          b.frm->OpKey(0);
          b.frm->NumberKey(10);
          b.frm->NumberKey(1);
          b.frm->NumberKey(0);
          b.frm->NumberKey(0);
          b.frm->NumberKey(0);
          b.frm->Execute();
        },
        [&] {
          b.frm->ShikiKey(6);
          b.frm->OpKey(2);
          b.frm->NumberKey(1);
          b.frm->NumberKey(0);
          b.frm->NumberKey(0);
          b.frm->NumberKey(0);
          b.frm->Execute();
        },
        [&] {
          b.frm->ShikiKey(3);
          b.frm->OpKey(4);
          b.frm->ShikiKey(0);
          b.frm->Execute();
        },
    };
    for (const auto& step : steps)
      step();
    QApplication::processEvents();
    QWidget* top = b.host.TopWidget(*b.frm);
    for (const QString& m : Misfits(top))
      found << QStringLiteral("frmMain: ") + m;
    Save(top, QStringLiteral("en-frmMain"));

    found << CheckModal([&] { b.frm->UnitChangeButton(); }, QStringLiteral("frmShiki"),
                        Q(ui::Text(ui::Msg::Cancel)));
    found << CheckModal([&] { b.frm->ShowRecordWindow(); }, QStringLiteral("frmPage"),
                        Q(ui::Text(ui::Msg::Ok)));
    found << CheckModal([&] { b.frm->ShowAbout(); }, QStringLiteral("frmVersion"),
                        Q(ui::Text(ui::Msg::AboutOk)));
    found << CheckModal([&] { b.frm->ShowHelp(); }, QStringLiteral("frmHelp"),
                        Q(ui::Text(ui::Msg::HelpBack)));
    found << CheckModal([&] { b.frm->ShowModel(); }, QStringLiteral("frmModel"),
                        Q(ui::Text(ui::Msg::ModelClose)));
    found << CheckModal([&] { b.frm->ChooseLanguage(); }, QStringLiteral("frmLanguage"),
                        Q(ui::Text(ui::Msg::Cancel)));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
  }

  // A text box's own menu, which Qt writes: in Japanese on a Japanese board (it said "Copy"
  // and "Select All" before Qt's translation was loaded), in Qt's English on an English one.
  void qtsOwnTextsFollowTheLanguage() {
    QTranslator qtTexts;
    QTextEdit box;
    box.setPlainText(QStringLiteral("x+y=5"));
    const auto menuTexts = [&box] {
      std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
      QStringList texts;
      for (QAction* a : menu->actions())
        texts << a->text();
      return texts.join(QLatin1Char(' '));
    };
    ui::SetLanguage(ui::kJapanese);
    ui::LoadQtTranslation(qtTexts);
    QVERIFY2(menuTexts().contains(QStringLiteral("コピー")), qPrintable(menuTexts()));
    ui::SetLanguage(English());
    ui::LoadQtTranslation(qtTexts);
    QVERIFY2(menuTexts().contains(QStringLiteral("&Copy")), qPrintable(menuTexts()));
    ui::SetLanguage(ui::kJapanese);
    ui::LoadQtTranslation(qtTexts);
    QVERIFY2(menuTexts().contains(QStringLiteral("コピー")), qPrintable(menuTexts()));
    QCoreApplication::removeTranslator(&qtTexts);
  }

  // The verdict dialog and the board after it: its line and the answer box in English.
  void theVerdictFitsInEnglish() {
    Board b(English());
    // Page 6, problem 2 of the shipped file, put on the board as the loading does.
    b.s.Family[1] = 1;
    b.s.Family[2] = 2;
    b.s.LastFamily = 2;
    b.frm->ClearBoard();
    b.s.TermCount[1] = 0;
    b.s.TermCount[2] = 0;
    b.frm->SetProblem("x+y=3;x+y=5");
    b.s.ButtonStage = mivalo::ButtonStage::Idle;
    b.frm->SetButtonStage(mivalo::ButtonStage::Idle);
    QStringList found = CheckModal(
        [&] {
          b.frm->ShikiKey(0);
          b.frm->OpKey(2);
          b.frm->ShikiKey(1);
          b.frm->Execute();
        },
        QStringLiteral("frmSentaku"), Q(ui::Text(ui::Msg::VerdictNoSolution)));
    QApplication::processEvents();
    QWidget* top = b.host.TopWidget(*b.frm);
    for (const QString& m : Misfits(top))
      found << QStringLiteral("frmMain after the verdict: ") + m;
    Save(top, QStringLiteral("en-frmMain-verdict"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
