// The teacher's windows on the real widgets: the name window's boxes take typing as any text
// field does (deleting, an input method's text) and hand it to the model; the class report
// window is drawn with its table.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "records/frmclass.h"
#include "tests/qt/source_data.h"
#include "tests/records/class_fixture.h"
#include "ui/memfiles.h"
#include "ui/qt/qthost.h"

namespace {

constexpr const char* kAppDir = "/app/";

void Save(const QImage& img, const char* name) {
  if (const QByteArray dir = qgetenv("MIVALO_SCREENS"); !dir.isEmpty())
    img.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

class TeacherTest : public QObject {
  Q_OBJECT

 private slots:
  void theNameWindowTakesTypingAndKeepsIt() {
    ui::QtHost host;
    ui::MemoryFileSystem* fs = ProgramInMemory(host, {"ques.dat"});
    mivalo::Shared s;
    mivalo::FrmMain frm(host, s);
    frm.AddTeacherItems();
    host.Show(frm);

    bool done = false;
    QTimer::singleShot(0, [&] {
      QWidget* top = QApplication::activeModalWidget();
      QVERIFY(top != nullptr);
      QCOMPARE(top->windowTitle(), QStringLiteral("名前の設定"));
      auto boxes = top->findChildren<QPlainTextEdit*>();
      QCOMPARE(boxes.size(), 3);
      QPlainTextEdit* name = boxes[0];
      QVERIFY(!name->isReadOnly());
      name->setFocus();
      QTest::keyClicks(name, QStringLiteral("Satoo"));
      QTest::keyClick(name, Qt::Key_Backspace);
      QTest::keyClick(name, Qt::Key_Return);  // no line break in a name
      // What an input method commits arrives as text, not as keys.
      name->insertPlainText(QStringLiteral(" 花子"));
      Save(top->grab().toImage(), "frmStudent.png");
      for (auto* button : top->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("ＯＫ")) button->click();
      }
      done = true;
    });
    frm.ShowStudentWindow();
    QVERIFY(done);
    QCOMPARE(QString::fromStdString(s.Student.name), QStringLiteral("Sato 花子"));
    QCOMPARE(QString::fromStdString(fs->Bytes(std::string(kAppDir) + "student.txt")),
             QStringLiteral("Sato 花子\n\n\n"));
  }

  void theClassReportIsDrawn() {
    ui::QtHost host;
    host.SetFiles(std::make_unique<ui::MemoryFileSystem>());
    host.SetProgramDir(kAppDir);
    host.SetQuitWhenLastClosed(false);
    mivalo::Bank bank;
    for (int u = 1; u <= mivalo::kUnits; ++u)
      bank.UnitName[static_cast<std::size_t>(u)] = "ページ" + std::to_string(u);
    mivalo::FrmClass w(host, bank, class_fixture::ClassFiles(20, 0), 1);
    bool drawn = false;
    QTimer::singleShot(0, [&] {
      QWidget* top = QApplication::activeModalWidget();
      QVERIFY(top != nullptr);
      QCOMPARE(top->windowTitle(), QStringLiteral("クラスの記録"));
      const QImage img = top->grab().toImage();
      Save(img, "frmClass.png");
      drawn = !img.isNull();
      w.Unload();
    });
    host.ShowModal(w);
    QVERIFY(drawn);
  }
};

QTEST_MAIN(TeacherTest)
#include "teacher_test.moc"
