// What a screen reader finds on the desktop, window by window: each window a frame or dialog
// named by its title, nothing shown without a name, the lists, boxes and print squares named,
// equations read as the board reads them, and the work announced without the focus moving.
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "tests/qt/source_data.h"
#include "ui/memfiles.h"
#include "ui/qt/qthost.h"

namespace {

constexpr const char* kAppDir = "/app/";

struct Node {
  QAccessible::Role role;
  QString name;
};

// Every object a reader would visit under a, as role and name.
void Walk(QAccessibleInterface* a, QList<Node>& out) {
  if (a == nullptr || a->state().invisible) return;
  out.push_back({a->role(), a->text(QAccessible::Name)});
  for (int i = 0; i < a->childCount(); ++i)
    Walk(a->child(i), out);
}

QList<Node> Tree(ui::QtHost& host, const ui::Window& w) {
  QList<Node> out;
  Walk(QAccessible::queryAccessibleInterface(host.TopWidget(w)), out);
  return out;
}

bool Has(const QList<Node>& tree, QAccessible::Role role, const QString& name) {
  for (const Node& n : tree) {
    if (n.role == role && n.name == name) return true;
  }
  return false;
}

QStringList Unnamed(const QList<Node>& tree) {
  QStringList out;
  for (const Node& n : tree) {
    if (n.name.isEmpty() && n.role != QAccessible::Separator && n.role != QAccessible::Client &&
        n.role != QAccessible::ScrollBar)
      out << QString::number(n.role);
  }
  return out;
}

// Qt's accessibility events as a reader gets them: alerts with what they say.
QStringList alerts;
void Catch(QAccessibleEvent* e) {
  if (e->type() != QAccessible::Alert || e->object() == nullptr) return;
  if (auto* w = qobject_cast<QWidget*>(e->object())) alerts << w->accessibleDescription();
}

struct Program {
  Program() {
    ProgramInMemory(host, {"ques.dat", "usage.txt"});
    frm.AddLearningAids();
    frm.AddTeacherItems();
    host.Show(frm);
  }
  // The tree of the window `open` brings up, read once it is up; then Esc (or Unload) closes it.
  QList<Node> Modal(const std::function<void()>& open, bool byEscape = false) {
    QList<Node> tree;
    QTimer::singleShot(0, [&] {
      ui::Window* w = host.windows().Top();
      if (w == nullptr || w == &frm) return;
      tree = Tree(host, *w);
      if (byEscape) {
        QTest::keyClick(host.TopWidget(*w)->windowHandle(), Qt::Key_Escape);
        escaped = w != host.windows().Top();
      }
      if (w == host.windows().Top()) w->Unload();
    });
    open();
    return tree;
  }
  ui::QtHost host;
  mivalo::Shared s;
  mivalo::FrmMain frm{host, s};
  bool escaped = false;
};

}  // namespace

class ReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QAccessible::installUpdateHandler(Catch); }

  void theBoardIsAFrameWithNothingUnnamed() {
    Program p;
    const QList<Node> tree = Tree(p.host, p.frm);
    QCOMPARE(tree.first().role, QAccessible::Window);
    QCOMPARE(tree.first().name, QStringLiteral("Mivalo"));
    QVERIFY2(Unnamed(tree).isEmpty(), qPrintable(Unnamed(tree).join(',')));
    QVERIFY(Has(tree, QAccessible::StaticText, QStringLiteral("x + y = 5")));
    QVERIFY(!Has(tree, QAccessible::Graphic, QString()));  // the arrows and braces are hidden
  }

  void eachWindowIsADialogWithItsPartsNamed() {
    Program p;
    QList<Node> select = p.Modal([&] { p.frm.UnitChangeButton(); });
    QCOMPARE(select.first().role, QAccessible::Dialog);
    QCOMPARE(select.first().name, QStringLiteral("問題選択"));
    QVERIFY(Has(select, QAccessible::List, QStringLiteral("ページ")));
    QVERIFY(Has(select, QAccessible::Button, QStringLiteral("画面を印刷")));
    QVERIFY(Has(select, QAccessible::Button, QStringLiteral("①式 x + y = 5、x − y = 1")));
    QVERIFY2(Unnamed(select).isEmpty(), qPrintable(Unnamed(select).join(',')));

    QList<Node> records = p.Modal([&] { p.frm.ShowRecordWindow(); });
    QCOMPARE(records.first().role, QAccessible::Dialog);
    QVERIFY(Has(records, QAccessible::List, QStringLiteral("ページ")));
    QVERIFY(Has(records, QAccessible::EditableText, QStringLiteral("ページ1の記録")));
    QVERIFY(Has(records, QAccessible::Button, QStringLiteral("画面を印刷")));

    QList<Node> help = p.Modal([&] { p.frm.ShowHelp(); });
    QVERIFY(Has(help, QAccessible::EditableText, QStringLiteral("説明")));

    QList<Node> model = p.Modal([&] { p.frm.ShowModel(); });
    QVERIFY(Has(model, QAccessible::StaticText, QStringLiteral("2x = 6")));

    QList<Node> student = p.Modal([&] { p.frm.ShowStudentWindow(); });
    QCOMPARE(student.first().role, QAccessible::Dialog);
    QCOMPARE(student.first().name, QStringLiteral("名前の設定"));
    for (const char* box : {"名前", "組", "番号"})
      QVERIFY2(Has(student, QAccessible::EditableText, QString::fromUtf8(box)), box);
    QVERIFY2(Unnamed(student).isEmpty(), qPrintable(Unnamed(student).join(',')));

    // The class report with no logs: its bars and empty cells are left out, its arrows named.
    QList<Node> report = p.Modal([&] { p.frm.ShowClassReport(); });
    QCOMPARE(report.first().role, QAccessible::Dialog);
    QCOMPARE(report.first().name, QStringLiteral("クラスの記録"));
    QVERIFY(Has(report, QAccessible::List, QStringLiteral("ページ")));
    QVERIFY(Has(report, QAccessible::List, QStringLiteral("並べ替え")));
    QVERIFY(Has(report, QAccessible::EditableText, QStringLiteral("補足")));
    QVERIFY(Has(report, QAccessible::Button, QStringLiteral("前の生徒")));
    QVERIFY(Has(report, QAccessible::Button, QStringLiteral("次の生徒")));
    QVERIFY(!Has(report, QAccessible::Button, QStringLiteral("▲")));
    QVERIFY2(Unnamed(report).isEmpty(), qPrintable(Unnamed(report).join(',')));
  }

  void escapeLeavesTheSelectionTheRecordsTheNameAndTheClassReport() {
    Program p;
    p.Modal([&] { p.frm.UnitChangeButton(); }, true);
    QVERIFY(p.escaped);
    QCOMPARE(p.s.PickResult, std::string("CANSEL"));
    p.escaped = false;
    p.Modal([&] { p.frm.ShowRecordWindow(); }, true);
    QVERIFY(p.escaped);
    // The name window as its キャンセル: what was typed is not kept.
    p.escaped = false;
    p.s.Student = {};
    QTimer::singleShot(0, [&] {
      ui::Window* w = p.host.windows().Top();
      if (auto* name = w->Find<ui::TextBox>("txtName")) name->SetText("山田");
    });
    p.Modal([&] { p.frm.ShowStudentWindow(); }, true);
    QVERIFY(p.escaped);
    QCOMPARE(p.s.Student.name, std::string());
    p.escaped = false;
    p.Modal([&] { p.frm.ShowClassReport(); }, true);
    QVERIFY(p.escaped);
  }

  // A window opened from a button by the keyboard gives the focus back to that button when it
  // closes, by its own button, by Esc or by the window's close; so does the record window
  // opened from the selection.
  void theFocusComesBackToTheOpener() {
    Program p;
    QWidget* board = p.host.TopWidget(p.frm);
    QApplication::setActiveWindow(board);
    QStringList wrong;
    struct Case {
      const char* name;
      ui::Control* opener;
      int closeBy;  // 0 Esc, 1 the window's close, 2 its first button
    };
    auto button = [](QWidget* top) { return top->findChild<QPushButton*>(); };
    for (const Case& c :
         {Case{"selection, Esc", p.frm.cmdSelect, 0}, Case{"selection, closed", p.frm.cmdSelect, 1},
          Case{"help, its button", p.frm.cmdHelp, 2}, Case{"help, closed", p.frm.cmdHelp, 1}}) {
      QWidget* opener = p.host.WidgetFor(*c.opener);
      opener->setFocus();
      QTimer::singleShot(0, [&] {
        ui::Window* w = p.host.windows().Top();
        if (w == nullptr || w == &p.frm) return;
        QWidget* top = p.host.TopWidget(*w);
        QApplication::setActiveWindow(top);
        if (c.closeBy == 0) QTest::keyClick(top->windowHandle(), Qt::Key_Escape);
        if (c.closeBy == 1) top->close();
        if (c.closeBy == 2) button(top)->click();
        if (w == p.host.windows().Top()) w->Unload();
      });
      QTest::keyClick(opener, Qt::Key_Space);
      QApplication::processEvents();
      if (QApplication::focusWidget() != opener) wrong << QString::fromLatin1(c.name);
    }

    // From the selection's 記録 button: back on it, and then back on 問題選択.
    QWidget* select = p.host.WidgetFor(*p.frm.cmdSelect);
    select->setFocus();
    bool backOnRecord = false;
    QTimer::singleShot(0, [&] {
      ui::Window* shiki = p.host.windows().Top();
      QWidget* top = p.host.TopWidget(*shiki);
      QApplication::setActiveWindow(top);
      QWidget* record = nullptr;
      for (const auto& ctl : shiki->controls()) {
        if (ctl->name() == "cmdRecord") record = p.host.WidgetFor(*ctl);
      }
      QVERIFY(record != nullptr);
      record->setFocus();
      QTimer::singleShot(0, [&, shiki] {
        ui::Window* page = p.host.windows().Top();
        QVERIFY(page != shiki);
        QApplication::setActiveWindow(p.host.TopWidget(*page));
        QTest::keyClick(p.host.TopWidget(*page)->windowHandle(), Qt::Key_Escape);
      });
      QTest::keyClick(record, Qt::Key_Space);
      QApplication::processEvents();
      backOnRecord = QApplication::focusWidget() == record;
      QTest::keyClick(top->windowHandle(), Qt::Key_Escape);
    });
    QTest::keyClick(select, Qt::Key_Space);
    QApplication::processEvents();
    if (!backOnRecord) wrong << QStringLiteral("records from the selection");
    if (QApplication::focusWidget() != select) wrong << QStringLiteral("selection after records");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
  }

  void theWorkIsAnnouncedWithoutMovingTheFocus() {
    Program p;
    QWidget* help = p.host.WidgetFor(*p.frm.cmdHelp);
    QApplication::setActiveWindow(p.host.TopWidget(p.frm));
    help->setFocus();
    QCOMPARE(QApplication::focusWidget(), help);
    alerts.clear();
    p.frm.cmdShiki[0]->Click();
    p.frm.cmdOPR[0]->Click();
    // The alert says what the window's description now holds; a platform without a reader's
    // bridge (offscreen) sends no event, so the description is what is checked there.
    QCOMPARE(p.host.TopWidget(p.frm)->accessibleDescription(), QStringLiteral("①＋"));
    if (QAccessible::isActive())
      QCOMPARE(alerts, (QStringList{QStringLiteral("①"), QStringLiteral("①＋")}));
    QCOMPARE(QApplication::focusWidget(), help);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ReaderTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "reader_test.moc"
