// The pure translations of the Qt backend: keys, message box kinds, the display check.
#include <QtTest>

#include "ui/qt/support.h"

// Checks plain value conversions of the Qt backend against literal expected results. Fixed tables
// drive the key and box look checks, which loop over their rows inside one test slot. The button
// captions, box answers and display check use Qt Test's data slots instead, where each row runs as
// a test of its own. Sizes in points and twips are compared directly. No window is created and no
// state passes from one test to the next.
Q_DECLARE_METATYPE(ui::BoxKind)

namespace {

struct KeyRow {
  // Printed when the row fails, so it must be enough to find the row by.
  const char* name;
  int key;
  Qt::KeyboardModifiers mods;
  // UTF-8 text as Qt would deliver it with the key event; the test decodes it before the call.
  const char* text;
  // Expected code, shift bits and character, in that order. The shift bits add up: 1 Shift, 2
  // Ctrl, 4 Alt, so Ctrl+Shift is 3. A character of -1 means that nothing is typed.
  ui::KeyStroke want;
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// The only thing that tells a pad key from its twin on the main keyboard, as Qt gives both the
// same key: Key_7 is code 55 without it and 103 with it.
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// Code and character are judged apart. Pad digits count up from 96, so pad 9 is 105, yet pad 7
// still types 55 like the main key. Ctrl with a letter types its place in the alphabet (Q is 17),
// while Ctrl with a digit types nothing even though Qt supplies text. Ctrl+Shift+1 arrives as
// Key_Exclam and must still give code 49. A key with no code gets 0 but keeps its character.
const KeyRow kKeys[] = {
    {"Insert, Delete and End type nothing", Qt::Key_Insert, kNone, "", {45, 0, -1}},
    {"Delete", Qt::Key_Delete, kNone, "", {46, 0, -1}},
    {"End with Shift keeps its code", Qt::Key_End, kShift, "", {35, 1, -1}},
    {"Insert with Alt", Qt::Key_Insert, kAlt, "", {45, 4, -1}},
    {"digit key types its digit", Qt::Key_7, kNone, "7", {55, 0, 55}},
    {"pad digit has a code of its own", Qt::Key_7, kPad, "7", {103, 0, 55}},
    {"pad 0", Qt::Key_0, kPad, "0", {96, 0, 48}},
    {"Ctrl+digit types nothing", Qt::Key_1, kCtrl, "1", {49, 2, -1}},
    {"Ctrl+pad 0 types nothing", Qt::Key_0, kCtrl | kPad, "0", {96, 2, -1}},
    {"Ctrl+pad 9", Qt::Key_9, kCtrl | kPad, "9", {105, 2, -1}},
    {"Ctrl+A types control character 1", Qt::Key_A, kCtrl, "\x01", {65, 2, 1}},
    {"Ctrl+B types 2", Qt::Key_B, kCtrl, "\x02", {66, 2, 2}},
    {"Ctrl+Q types 17", Qt::Key_Q, kCtrl, "\x11", {81, 2, 17}},
    {"Ctrl+Z types 26", Qt::Key_Z, kCtrl, "", {90, 2, 26}},
    {"Ctrl key itself carries Ctrl", Qt::Key_Control, kNone, "", {17, 2, -1}},
    {"Ctrl key reported with its modifier", Qt::Key_Control, kCtrl, "", {17, 2, -1}},
    {"Shift key itself carries Shift", Qt::Key_Shift, kNone, "", {16, 1, -1}},
    {"Ctrl+Shift+1 is key 1 with shift 3", Qt::Key_Exclam, kCtrl | kShift, "!", {49, 3, -1}},
    {"Enter types 13", Qt::Key_Return, kNone, "\r", {13, 0, 13}},
    {"pad Enter types 13", Qt::Key_Enter, kPad, "\r", {13, 0, 13}},
    {"Backspace types 8", Qt::Key_Backspace, kNone, "\b", {8, 0, 8}},
    {"Esc types 27", Qt::Key_Escape, kNone, "\x1b", {27, 0, 27}},
    {"Space presses a button, types nothing", Qt::Key_Space, kNone, " ", {32, 0, -1}},
    {"Tab moves the focus, types nothing", Qt::Key_Tab, kNone, "\t", {9, 0, -1}},
    {"main keyboard plus", Qt::Key_Plus, kShift, "+", {187, 1, 43}},
    {"pad plus", Qt::Key_Plus, kPad, "+", {107, 0, 43}},
    {"main keyboard minus", Qt::Key_Minus, kNone, "-", {189, 0, 45}},
    {"pad minus", Qt::Key_Minus, kPad, "-", {109, 0, 45}},
    {"main keyboard star", Qt::Key_Asterisk, kShift, "*", {56, 1, 42}},
    {"pad star", Qt::Key_Asterisk, kPad, "*", {106, 0, 42}},
    {"main keyboard slash", Qt::Key_Slash, kNone, "/", {191, 0, 47}},
    {"pad slash", Qt::Key_Slash, kPad, "/", {111, 0, 47}},
    {"small letter", Qt::Key_A, kNone, "a", {65, 0, 97}},
    {"capital letter", Qt::Key_A, kShift, "A", {65, 1, 65}},
    {"Alt+letter is a menu key, types nothing", Qt::Key_F, kAlt, "f", {70, 4, -1}},
    {"F1", Qt::Key_F1, kNone, "", {112, 0, -1}},
    {"F12", Qt::Key_F12, kNone, "", {123, 0, -1}},
    {"left arrow", Qt::Key_Left, kNone, "", {37, 0, -1}},
    {"down arrow", Qt::Key_Down, kNone, "", {40, 0, -1}},
    {"page down", Qt::Key_PageDown, kNone, "", {34, 0, -1}},
    {"key without a code still types", Qt::Key_Eacute, kNone, "é", {0, 0, 233}},
};

struct BoxRow {
  const char* name;
  ui::BoxKind kind;
  QMessageBox::StandardButtons buttons;
  // The button expected to be preselected; in each row it is the affirmative one, OK or Yes, even
  // where Cancel or No is offered.
  QMessageBox::StandardButton defaultButton;
  QMessageBox::Icon icon;
  // The title expected back when the test passes in 確認. Only the plain kind replaces it.
  const char* title;
};

const BoxRow kBoxes[] = {
    {"information", ui::BoxKind::Info, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information,
     "確認"},
    {"warning", ui::BoxKind::Warning, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning,
     "確認"},
    {"fatal", ui::BoxKind::Fatal, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical, "確認"},
    {"question OK/Cancel", ui::BoxKind::Question, QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::Ok, QMessageBox::Question, "確認"},
    {"warning OK/Cancel", ui::BoxKind::WarnOkCancel, QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::Ok, QMessageBox::Warning, "確認"},
    {"Yes/No has no icon", ui::BoxKind::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
     QMessageBox::NoIcon, "確認"},
    {"plain carries the program's name", ui::BoxKind::Plain, QMessageBox::Ok, QMessageBox::Ok,
     QMessageBox::NoIcon, "Mivalo"},
};

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration. A
// slot ending in _data is no test itself: it fills the rows for the slot of the same name without
// the suffix, so the two must be renamed together.
class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void translatesKeysAsWindowsDoes() {
    for (const KeyRow& row : kKeys) {
      const ui::KeyStroke got = ui::TranslateKey(row.key, row.mods, QString::fromUtf8(row.text));
      // QVERIFY2 returns from the slot on failure, so the first wrong row hides those after it.
      // The message gives what came back; the expected values are in the table.
      QVERIFY2(got == row.want, qPrintable(QStringLiteral("%1: got code %2 shift %3 char %4")
                                               .arg(QString::fromUtf8(row.name))
                                               .arg(got.code)
                                               .arg(got.shift)
                                               .arg(got.ch)));
    }
  }

  void boxKindsHaveTheirButtonsIconAndTitle() {
    for (const BoxRow& row : kBoxes) {
      const ui::QtBoxLook look = ui::BoxLookFor(row.kind, "確認");
      QVERIFY2(look.buttons == row.buttons, row.name);
      QVERIFY2(look.defaultButton == row.defaultButton, row.name);
      QVERIFY2(look.icon == row.icon, row.name);
      QVERIFY2(look.title == QString::fromUtf8(row.title), row.name);
    }
  }

  void boxButtonsReadAsOnAJapaneseSystem_data() {
    // Kept as int, since a column's type must be known to the meta-type system; the test casts it
    // back.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("OK stays OK") << int(QMessageBox::Ok) << QStringLiteral("OK");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("キャンセル");
    QTest::newRow("Yes with its access key") << int(QMessageBox::Yes) << QStringLiteral("はい(&Y)");
    QTest::newRow("No with its access key") << int(QMessageBox::No) << QStringLiteral("いいえ(&N)");
  }
  void boxButtonsReadAsOnAJapaneseSystem() {
    QFETCH(int, button);
    QFETCH(QString, caption);
    QCOMPARE(ui::BoxButtonText(static_cast<QMessageBox::StandardButton>(button)), caption);
  }

  void boxAnswers_data() {
    // This column is why BoxKind is declared as a meta-type at the top. QFETCH must name the same
    // column and the same type.
    QTest::addColumn<ui::BoxKind>("kind");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << ui::BoxKind::Info << int(QMessageBox::Ok) << int(ui::Answer::OK);
    QTest::newRow("Cancel") << ui::BoxKind::Question << int(QMessageBox::Cancel)
                            << int(ui::Answer::Cancel);
    QTest::newRow("Yes") << ui::BoxKind::YesNo << int(QMessageBox::Yes) << int(ui::Answer::Yes);
    QTest::newRow("No") << ui::BoxKind::YesNo << int(QMessageBox::No) << int(ui::Answer::No);
    // NoButton stands for a box left without pressing any button. The answer then depends on the
    // kind: No for Yes/No, Cancel for OK/Cancel, and OK where OK is the only button.
    QTest::newRow("Yes/No closed otherwise is No")
        << ui::BoxKind::YesNo << int(QMessageBox::NoButton) << int(ui::Answer::No);
    QTest::newRow("OK/Cancel closed otherwise is Cancel")
        << ui::BoxKind::WarnOkCancel << int(QMessageBox::NoButton) << int(ui::Answer::Cancel);
    QTest::newRow("OK box closed otherwise is OK")
        << ui::BoxKind::Fatal << int(QMessageBox::NoButton) << int(ui::Answer::OK);
  }
  void boxAnswers() {
    QFETCH(ui::BoxKind, kind);
    QFETCH(int, button);
    QFETCH(int, answer);
    QCOMPARE(int(ui::AnswerFor(kind, button)), answer);
  }

  void displayIsJudgedFromTheEnvironment_data() {
    QTest::addColumn<QStringList>("set");  // NAME=value
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing set") << QStringList{} << false;
    // A variable that is set but empty must count the same as one that is absent.
    QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << false;
    QTest::newRow("X display") << QStringList{"DISPLAY=:0"} << true;
    QTest::newRow("Wayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << true;
    QTest::newRow("platform chosen") << QStringList{"QT_QPA_PLATFORM=offscreen"} << true;
  }
  void displayIsJudgedFromTheEnvironment() {
    QFETCH(QStringList, set);
    QFETCH(bool, available);
    std::map<std::string, std::string> env;
    for (const QString& s : set) {
      // Splits at the first equals sign only: "DISPLAY=:0" gives DISPLAY and ":0", and any further
      // equals sign stays in the value.
      env[s.section('=', 0, 0).toStdString()] = s.section('=', 1).toStdString();
    }
    // Stands in for getenv: null for an unset name, an empty string for an empty value. It reads
    // the map and not the process's own variables. The pointer belongs to the map's string, so env
    // must outlive the call and stay unchanged during it.
    const auto get = [&env](const char* name) -> const char* {
      const auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    };
    QCOMPARE(ui::DisplayAvailable(get), available);
  }

  // At 96 dpi a point is 96/72 pixel, so 13.5 points make 18, and a twip is 1/15 pixel, so 9555
  // make 637. Zero points still give 1 pixel.
  void pointSizesConvertAt96Dpi() {
    QCOMPARE(ui::PointsToPixels(9), 12);
    QCOMPARE(ui::PointsToPixels(13.5), 18);
    QCOMPARE(ui::PointsToPixels(0), 1);
    QCOMPARE(ui::TwipsToPixels(9555), 637);
  }
};

// Starts only a QCoreApplication, so the tests run without a display; a test that creates a widget
// cannot be added here.
QTEST_GUILESS_MAIN(KeysTest)
#include "keys_test.moc"
