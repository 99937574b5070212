// Every shipped problem solved on the real board window with real mouse clicks on its
// widgets, the dialogs answered through their own buttons; and problems solved from the
// keyboard alone.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "tests/data/solutions.h"
#include "tests/qt/source_data.h"
#include "ui/memfiles.h"
#include "ui/qt/qthost.h"

namespace {

using namespace datatest;

constexpr const char* kAppDir = "/app/";

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The board window started on the real widgets with the program's problems; every message box
// after the start is kept (the start itself warns once that there is no record file).
struct Window {
  Window() {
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
    boxes.clear();
  }
  QWidget* Widget(const ui::Control* c) const { return host.WidgetFor(*c); }

  ui::QtHost host;
  mivalo::Shared s;
  mivalo::FrmMain frm{host, s};
  std::vector<std::string> boxes;
};

QString Joined(const std::vector<std::string>& texts) {
  QStringList all;
  for (const std::string& t : texts)
    all << Q(t);
  return all.join(QStringLiteral(" | "));
}

// A real click, as a mouse can make it: only on a widget that is shown and enabled.
bool MouseClick(QWidget* w) {
  if (w == nullptr || !w->isVisible() || !w->isEnabled()) return false;
  QTest::mouseClick(w, Qt::LeftButton);
  return true;
}

bool ClickButton(QWidget* top, const QString& caption) {
  for (QPushButton* b : top->findChildren<QPushButton*>()) {
    if (b->text() == caption) return MouseClick(b);
  }
  return false;
}

// Works the modal dialogs as they come up while a click of the test runs: each step names
// the dialog it expects and what to do in it. A dialog that was not expected, or a step
// that cannot be done, is noted and the dialog is left through `escape` so the test never
// hangs in it.
class Dialogs : public QObject {
 public:
  struct Step {
    QString window;
    std::function<bool(QWidget*)> act;
  };
  Dialogs(std::vector<Step> steps, std::function<void(QWidget*)> escape)
      : steps_(std::move(steps)), escape_(std::move(escape)) {
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  bool done() const { return steps_.empty(); }
  const QStringList& errors() const { return errors_; }

 private:
  void Poll() {
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr || !top->isVisible()) return;
    if (steps_.empty() || steps_.front().window != top->objectName()) {
      errors_ << QStringLiteral("unexpected dialog ") + top->objectName();
      escape_(top);
      return;
    }
    const Step step = steps_.front();
    steps_.erase(steps_.begin());
    if (!step.act(top)) {
      errors_ << QStringLiteral("could not work ") + top->objectName();
      escape_(top);
    }
  }

  std::vector<Step> steps_;
  std::function<void(QWidget*)> escape_;
  QStringList errors_;
  QTimer timer_;
};

// The selection dialog worked with the mouse: the unit in the list, the problem's button,
// then ＯＫ.
Dialogs::Step PickInSelection(int unit, int problem) {
  return {QStringLiteral("frmShiki"), [unit, problem](QWidget* top) {
            auto* list = top->findChild<QListWidget*>();
            if (list == nullptr || list->count() < unit) return false;
            QListWidgetItem* item = list->item(unit - 1);
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(item).center());
            static const char* const kCircled[] = {"①", "②", "③", "④", "⑤"};
            return ClickButton(top, QString::fromUtf8(kCircled[problem - 1]) + "式") &&
                   ClickButton(top, QStringLiteral("ＯＫ"));
          }};
}

// Presses Tab in the dialog until the focus is on the wanted widget, as a student would.
bool TabTo(QWidget* top, const std::function<bool(QWidget*)>& wanted) {
  for (int k = 0; k < 40; ++k) {
    if (QWidget* f = top->focusWidget(); f != nullptr && wanted(f)) return true;
    QTest::keyClick(top->windowHandle(), Qt::Key_Tab);
  }
  return false;
}

bool IsButton(QWidget* w, const QString& caption) {
  auto* b = qobject_cast<QPushButton*>(w);
  return b != nullptr && b->text() == caption;
}

// The selection dialog worked with the keyboard: Tab to the list, Home and Down to the unit,
// Tab round to the problem's button and Space, Tab to ＯＫ and Enter.
Dialogs::Step PickInSelectionByKeys(int unit, int problem) {
  return {QStringLiteral("frmShiki"), [unit, problem](QWidget* top) {
            QWindow* w = top->windowHandle();
            if (!TabTo(top, [](QWidget* f) { return qobject_cast<QListWidget*>(f) != nullptr; }))
              return false;
            QTest::keyClick(w, Qt::Key_Home);
            for (int k = 1; k < unit; ++k)
              QTest::keyClick(w, Qt::Key_Down);
            static const char* const kCircled[] = {"①", "②", "③", "④", "⑤"};
            const QString button = QString::fromUtf8(kCircled[problem - 1]) + "式";
            if (!TabTo(top, [&button](QWidget* f) { return IsButton(f, button); })) return false;
            QTest::keyClick(w, Qt::Key_Space);
            if (!TabTo(top, [](QWidget* f) { return IsButton(f, QStringLiteral("ＯＫ")); }))
              return false;
            QTest::keyClick(w, Qt::Key_Return);
            return true;
          }};
}

// The verdict dialog from the keyboard: Tab to the verdict's button, then Enter.
Dialogs::Step ChooseVerdictByKeys(const char* caption) {
  return {QStringLiteral("frmSentaku"), [caption](QWidget* top) {
            const QString verdict = QString::fromUtf8(caption);
            if (!TabTo(top, [&verdict](QWidget* f) { return IsButton(f, verdict); })) return false;
            QTest::keyClick(top->windowHandle(), Qt::Key_Return);
            return true;
          }};
}

Dialogs::Step ChooseVerdict(const char* caption) {
  return {QStringLiteral("frmSentaku"),
          [caption](QWidget* top) { return ClickButton(top, QString::fromUtf8(caption)); }};
}

const char* VerdictCaption(const Outcome& o) {
  return o.kind == Outcome::Kind::Infinite ? "解は無数にある" : "解なし";
}

// Leaves any dialog: the selection cancelled, the verdict dialog with the right verdict.
std::function<void(QWidget*)> Escape(const Outcome& expected) {
  return [expected](QWidget* top) {
    if (!ClickButton(top, QStringLiteral("中止")) &&
        !ClickButton(top, QString::fromUtf8(VerdictCaption(expected)))) {
      top->close();
    }
  };
}

QWidget* PressWidget(const Window& b, const Press& p) {
  switch (p.key) {
    case Press::Key::Shiki:
      return b.Widget(b.frm.cmdShiki[p.index]);
    case Press::Key::Operator:
      return b.Widget(b.frm.cmdOPR[p.index]);
    case Press::Key::Number:
      return b.Widget(b.frm.cmdNumber[p.index]);
    case Press::Key::Execute:
      return b.Widget(b.frm.cmdJikkou);
  }
  return nullptr;
}

// The key a press is made with: Ctrl+1 to Ctrl+9, Ctrl+A and Ctrl+B for the equations, the
// operator characters and Insert, the digits, Enter.
void KeyPress(QWindow* w, const Press& p) {
  static const char kOperators[] = {'+', '*', '-', '/'};
  switch (p.key) {
    case Press::Key::Shiki:
      if (p.index < 9) {
        QTest::keyClick(w, static_cast<Qt::Key>(Qt::Key_1 + p.index), Qt::ControlModifier);
      } else {
        QTest::keyClick(w, p.index == 9 ? Qt::Key_A : Qt::Key_B, Qt::ControlModifier);
      }
      break;
    case Press::Key::Operator:
      if (p.index == 4) {
        QTest::keyClick(w, Qt::Key_Insert);
      } else {
        QTest::keyClick(w, kOperators[p.index]);
      }
      break;
    case Press::Key::Number:
      QTest::keyClick(w, static_cast<char>('0' + p.index));
      break;
    case Press::Key::Execute:
      QTest::keyClick(w, Qt::Key_Return);
      break;
  }
}

bool Keyable(const Press& p) {
  return !(p.key == Press::Key::Number && p.index == 10) &&
         !(p.key == Press::Key::Shiki && p.index > 10);
}

// What the finished board must show for the outcome.
void CheckFinished(const Window& b, const Outcome& expected) {
  const AnswerPair want = AnswerTexts(expected);
  QCOMPARE(Q(b.s.AnsX), Q(want.x));
  QCOMPARE(Q(b.s.AnsY), Q(want.y));
  QVERIFY(b.s.Solved);
  if (expected.kind == Outcome::Kind::Unique) {
    QCOMPARE(Q(b.frm.lblMess->caption()), QStringLiteral("解が出ました"));
    QVERIFY(b.Widget(b.frm.lblStar[0])->isVisible());
  } else {
    QCOMPARE(Q(b.frm.lblCom[b.s.ShikiCount]->caption()), QStringLiteral("★★★★★★★★★"));
  }
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<datatest::Step>)

class SolveWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void everyShippedProblemWithTheMouse_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("wrongFirst");
    const auto& rows = SolveRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      QTest::newRow(rows[i].name) << int(i) << false;
      // The wrong verdict is refused and the dialog comes back on the real window too.
      if (rows[i].expected.kind != Outcome::Kind::Unique) {
        QTest::newRow((std::string(rows[i].name) + ", the wrong verdict first").c_str())
            << int(i) << true;
      }
    }
  }

  void everyShippedProblemWithTheMouse() {
    QFETCH(int, row);
    QFETCH(bool, wrongFirst);
    const SolveRow& r = SolveRows()[row];
    Window b;

    {
      Dialogs pick({PickInSelection(UnitOf(row), ProblemOf(row))}, Escape(r.expected));
      QVERIFY(MouseClick(b.Widget(b.frm.cmdSelect)));
      QVERIFY2(pick.done() && pick.errors().isEmpty(), qPrintable(pick.errors().join(", ")));
    }
    QCOMPARE(int(b.s.CurUnit), UnitOf(row));
    QCOMPARE(int(b.s.CurProblem), ProblemOf(row));
    QVERIFY2(b.boxes.empty(), qPrintable(Joined(b.boxes)));

    std::vector<Dialogs::Step> special;
    std::vector<std::string> wantBoxes;
    if (r.expected.kind != Outcome::Kind::Unique) {
      if (wrongFirst) {
        const bool none = r.expected.kind == Outcome::Kind::None;
        special.push_back(ChooseVerdict(none ? "解は無数にある" : "解なし"));
        wantBoxes.push_back(none ? "解が無数にある？もう一度考えてみましょう"
                                 : "解なし？もう一度考えてみましょう");
      }
      special.push_back(ChooseVerdict(VerdictCaption(r.expected)));
    }
    for (std::size_t k = 0; k < r.steps.size(); ++k) {
      const bool last = k + 1 == r.steps.size();
      const std::vector<Press> presses = Presses(r.steps[k]);
      for (std::size_t j = 0; j < presses.size(); ++j) {
        const bool lastPress = last && j + 1 == presses.size();
        std::unique_ptr<Dialogs> dialogs;
        if (lastPress) dialogs = std::make_unique<Dialogs>(special, Escape(r.expected));
        QVERIFY2(MouseClick(PressWidget(b, presses[j])),
                 qPrintable(Q(Caption(r.steps[k])) + ": a key the mouse cannot reach, press " +
                            QString::number(j)));
        if (dialogs) {
          QVERIFY2(dialogs->done() && dialogs->errors().isEmpty(),
                   qPrintable(dialogs->errors().join(", ")));
        }
      }
      QCOMPARE(int(b.s.ShikiCount), 3 + int(k));
      if (!last) {
        QVERIFY2(b.boxes.empty(), qPrintable(Q(Caption(r.steps[k])) + ": " + Joined(b.boxes)));
      }
    }
    QCOMPARE(Joined(b.boxes), Joined(wantBoxes));
    CheckFinished(b, r.expected);
  }

  void fromTheKeyboardAlone_data() {
    QTest::addColumn<int>("row");  // the problem of the file, as in SolveRows()
    QTest::addColumn<std::vector<Step>>("steps");
    const auto& rows = SolveRows();
    QTest::newRow("1-1 as shipped: +, /, Insert, - with a number, Enter") << 0 << rows[0].steps;
    // Reached with Ctrl+N; the doubling brings the * key in.
    QTest::newRow("1-2 after Ctrl+N, doubled first: *")
        << 1 << std::vector<Step>{Mul(1, 2), Sub(3, 2), Div(4, 3), Subst(5, 1), SubN(6, 4)};
    // Picked with Ctrl+C and the selection dialog's keys; the verdict given with Tab and Enter.
    QTest::newRow("6-3 after Ctrl+C, infinitely many") << 27 << rows[27].steps;
  }

  void fromTheKeyboardAlone() {
    QFETCH(int, row);
    QFETCH(std::vector<Step>, steps);
    const Outcome expected = SolveRows()[row].expected;
    Window b;
    QWindow* w = b.host.TopWidget(b.frm)->windowHandle();
    if (UnitOf(row) == 1) {
      for (int k = 1; k < ProblemOf(row); ++k)
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    } else {
      Dialogs pick({PickInSelectionByKeys(UnitOf(row), ProblemOf(row))}, Escape(expected));
      QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
      QVERIFY2(pick.done() && pick.errors().isEmpty(), qPrintable(pick.errors().join(", ")));
    }
    QCOMPARE(int(b.s.CurUnit), UnitOf(row));
    QCOMPARE(int(b.s.CurProblem), ProblemOf(row));
    for (std::size_t k = 0; k < steps.size(); ++k) {
      const std::vector<Press> presses = Presses(steps[k]);
      for (std::size_t j = 0; j < presses.size(); ++j) {
        QVERIFY2(Keyable(presses[j]), "a press that has no key");
        std::unique_ptr<Dialogs> dialogs;
        if (expected.kind != Outcome::Kind::Unique && k + 1 == steps.size() &&
            j + 1 == presses.size()) {
          dialogs = std::make_unique<Dialogs>(
              std::vector<Dialogs::Step>{ChooseVerdictByKeys(VerdictCaption(expected))},
              Escape(expected));
        }
        KeyPress(w, presses[j]);
        if (dialogs) {
          QVERIFY2(dialogs->done() && dialogs->errors().isEmpty(),
                   qPrintable(dialogs->errors().join(", ")));
        }
      }
      QCOMPARE(int(b.s.ShikiCount), 3 + int(k));
      QVERIFY2(b.boxes.empty(), qPrintable(Q(Caption(steps[k])) + ": " + Joined(b.boxes)));
    }
    CheckFinished(b, expected);
  }
};

QTEST_MAIN(SolveWindowTest)
#include "solve_window_test.moc"
