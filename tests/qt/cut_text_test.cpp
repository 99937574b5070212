// No text is cut: in every window, in each language, every caption of a label or button fits
// its box in the face it is drawn in, and so does a verdict printed in an answer box.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "tests/qt/source_data.h"
#include "ui/memfiles.h"
#include "ui/messages.h"
#include "ui/qt/qthost.h"
#include "ui/qt/widgets.h"

namespace {

constexpr const char* kAppDir = "/app/";

// What of a window's text does not fit its box: "window.control: text".
QStringList CutTexts(ui::QtHost& host, const ui::Window& w) {
  QStringList cut;
  for (const auto& c : w.controls()) {
    QWidget* widget = host.WidgetFor(*c);
    if (widget == nullptr || !widget->isVisible()) continue;
    const QString where = QString::fromStdString(w.name() + "." + c->FullName());
    if (auto* l = qobject_cast<QLabel*>(widget); l != nullptr && !l->text().isEmpty()) {
      const QRect inside = l->contentsRect();
      const QFontMetrics fm(l->font());
      const QRect need = fm.boundingRect(QRect(0, 0, inside.width(), 100000),
                                         Qt::TextWordWrap | int(l->alignment()), l->text());
      // A line may lose the empty foot of its line box (below the ink of most glyphs), never a
      // line of its own.
      if (need.width() > inside.width() + 1 || need.height() > inside.height() + fm.descent())
        cut << where + QStringLiteral(": ") + l->text() +
                   QStringLiteral(" (%1×%2 in %3×%4)")
                       .arg(need.width())
                       .arg(need.height())
                       .arg(inside.width())
                       .arg(inside.height());
    } else if (auto* b = qobject_cast<QAbstractButton*>(widget); b != nullptr) {
      QString text = b->text();
      text.remove(QLatin1Char('&'));
      if (QFontMetrics(b->font()).horizontalAdvance(text) > b->width() - 4)
        cut << where + QStringLiteral(": ") + text;
    } else if (auto* s = dynamic_cast<ui::SurfaceWidget*>(widget);
               s != nullptr && w.name() == "frmModel" && c->name() == "pctAns" && s->Overflows()) {
      cut << where + QStringLiteral(": ") + s->FullText();
    }
  }
  return cut;
}

struct Program {
  Program() {
    ProgramInMemory(host, {"ques.dat", "usage.txt", "example1.txt"});
    frm.AddLearningAids();
    frm.AddTeacherItems();
    frm.AddZoomItems();
    frm.AddLanguageMenu([] {});
    host.Show(frm);
  }
  // Opens a modal window by `open` and reads its texts once it is up, then closes it.
  QStringList Modal(const std::function<void()>& open) {
    QStringList cut;
    QTimer::singleShot(0, [&] {
      for (ui::Window* w = host.windows().Top(); w != nullptr && w != &frm;
           w = host.windows().Top()) {
        seen << QString::fromStdString(w->name());
        cut << CutTexts(host, *w);
        w->Unload();
      }
    });
    open();
    return cut;
  }
  ui::QtHost host;
  mivalo::Shared s;
  mivalo::FrmMain frm{host, s};
  QStringList seen;  // the windows read
};

}  // namespace

class CutTextTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowsTextFits_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("Japanese") << QStringLiteral("ja");
    QTest::newRow("English") << QStringLiteral("en");
  }
  void everyWindowsTextFits() {
    QFETCH(QString, language);
    ui::SetLanguage(ui::LanguageOfTag(language.toStdString()).value_or(ui::kJapanese));
    Program p;
    QStringList cut = CutTexts(p.host, p.frm);
    cut << p.Modal([&] { p.frm.UnitChangeButton(); });
    cut << p.Modal([&] { p.frm.ShowRecordWindow(); });
    cut << p.Modal([&] { p.frm.ShowHelp(); });
    cut << p.Modal([&] { p.frm.mnuVersion->Click(); });
    cut << p.Modal([&] { p.frm.ShowStudentWindow(); });
    cut << p.Modal([&] { p.frm.ShowClassReport(); });
    // Page 6, problem 3 has infinitely many solutions: its model solution ends in the verdict,
    // and solving it asks for the verdict.
    p.s.CurUnit = 6;
    p.s.CurProblem = 2;
    p.frm.NextProblem();
    cut << p.Modal([&] { p.frm.ShowModel(); });
    cut << p.Modal([&] {
      p.frm.cmdShiki[0]->Click();
      p.frm.cmdOPR[1]->Click();  // ×
      p.frm.cmdNumber[2]->Click();
      p.frm.cmdJikkou->Click();  // ③ 2x+4y=8
      p.frm.cmdShiki[2]->Click();
      p.frm.cmdOPR[2]->Click();  // −
      p.frm.cmdShiki[1]->Click();
      p.frm.cmdJikkou->Click();  // 0 = 0: the verdict dialog
    });
    ui::SetLanguage(ui::kJapanese);
    QCOMPARE(p.seen, (QStringList{QStringLiteral("frmShiki"), QStringLiteral("frmPage"),
                                  QStringLiteral("frmHelp"), QStringLiteral("frmVersion"),
                                  QStringLiteral("frmStudent"), QStringLiteral("frmClass"),
                                  QStringLiteral("frmModel"), QStringLiteral("frmSentaku")}));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

  // Alt and a letter opens one item: no two items of a menu (nor two menus) share a key.
  void accessKeysDifferWithinAMenu_data() { everyWindowsTextFits_data(); }
  void accessKeysDifferWithinAMenu() {
    QFETCH(QString, language);
    ui::SetLanguage(ui::LanguageOfTag(language.toStdString()).value_or(ui::kJapanese));
    Program p;
    std::map<std::pair<std::string, char>, std::string> taken;
    QStringList clashes;
    for (const auto& c : p.frm.controls()) {
      const auto* item = dynamic_cast<const ui::MenuItem*>(c.get());
      if (item == nullptr) continue;
      const std::string& caption = item->caption();
      for (std::size_t i = caption.find('&'); i != std::string::npos && i + 1 < caption.size();
           i = caption.find('&', i + 2)) {
        if (caption[i + 1] == '&') continue;
        const char key =
            static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        const auto [at, fresh] = taken.emplace(std::pair(item->parent(), key), caption);
        if (!fresh) clashes << QString::fromStdString(at->second + " / " + caption);
        break;
      }
    }
    ui::SetLanguage(ui::kJapanese);
    QVERIFY(taken.size() > 20);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CutTextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "cut_text_test.moc"
