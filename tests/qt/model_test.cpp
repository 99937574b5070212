// The model solution window on the real widgets: F3 on the board opens it drawn, with every
// step of the solution typeset, and its button closes it.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "tests/qt/source_data.h"
#include "ui/memfiles.h"
#include "ui/qt/qthost.h"
#include "ui/qt/widgets.h"

namespace {

constexpr const char* kAppDir = "/app/";

// Pixels of a widget's image dark enough to be ink.
int Ink(const QImage& img) {
  int dark = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x)
      dark += qGray(img.pixel(x, y)) < 96 ? 1 : 0;
  }
  return dark;
}

}  // namespace

class FrmModelTest : public QObject {
  Q_OBJECT

 private slots:
  void opensDrawnFromTheBoardAndCloses() {
    ui::QtHost host;
    ProgramInMemory(host, {"ques.dat"});
    mivalo::Shared s;
    mivalo::FrmMain frm(host, s);
    frm.AddLearningAids();
    host.Show(frm);

    // The three items stand in the 実行 menu after 実行.
    auto* bar = host.TopWidget(frm)->findChild<QMenuBar*>();
    QVERIFY(bar != nullptr);
    QMenu* run = nullptr;
    for (QAction* a : bar->actions()) {
      if (a->text() == QStringLiteral("実行(&R)")) run = a->menu();
    }
    QVERIFY(run != nullptr);
    QStringList items;
    for (QAction* a : run->actions())
      items << a->text();
    QCOMPARE(items, QStringList({QStringLiteral("実行(&R)"), QStringLiteral("ヒント(&T)"),
                                 QStringLiteral("模範解答(&M)"), QStringLiteral("練習問題(&P)")}));

    int inked = 0, surfaces = 0;
    bool closed = false;
    QTimer::singleShot(0, [&] {
      QWidget* model = QApplication::activeModalWidget();
      QVERIFY(model != nullptr);
      QCOMPARE(model->windowTitle(), QStringLiteral("模範解答"));
      const QImage img = model->grab().toImage();
      if (const QByteArray dir = qgetenv("MIVALO_SCREENS"); !dir.isEmpty())
        img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmModel.png"));
      for (QWidget* child : model->findChildren<QWidget*>()) {
        if (dynamic_cast<ui::SurfaceWidget*>(child) == nullptr) continue;
        ++surfaces;
        inked += Ink(child->grab().toImage()) > 30 ? 1 : 0;
      }
      for (auto* button : model->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("閉じる")) {
          button->click();
          closed = true;
        }
      }
    });
    QTest::keyClick(host.TopWidget(frm)->windowHandle(), Qt::Key_F3);
    QVERIFY(closed);
    // Twelve slots and two answers; problem 1-1's route takes four steps: ① to ⑥ and x, y
    // drawn.
    QCOMPARE(surfaces, 14);
    QCOMPARE(inked, 8);
    QCOMPARE(int(s.ShikiCount), 2);  // the board is as it was
  }

  // The shortest solution is worked out on a thread of its own after the problem loads; the
  // open window takes it when it comes, and its button shows it.
  void theShorterRouteComesFromTheBackground() {
    ui::QtHost host;
    ProgramInMemory(host, {"ques.dat"});
    mivalo::Shared s;
    mivalo::FrmMain frm(host, s);
    frm.AddLearningAids();
    host.Show(frm);
    bool shorter = false;
    QString line;
    QTimer::singleShot(0, [&] {
      QWidget* model = QApplication::activeModalWidget();
      QVERIFY(model != nullptr);
      QPushButton* button = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (auto* b : model->findChildren<QPushButton*>()) {
              if (b->text() == QStringLiteral("短い解き方") && b->isVisible()) button = b;
            }
            return button != nullptr;
          }(),
          10000);
      shorter = true;
      if (const QByteArray dir = qgetenv("MIVALO_SCREENS"); !dir.isEmpty())
        model->grab().toImage().save(QString::fromLocal8Bit(dir) +
                                     QStringLiteral("/frmModel-route.png"));
      button->click();
      for (auto* label : model->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("教科書の解き方："))) line = label->text();
      }
      if (const QByteArray dir = qgetenv("MIVALO_SCREENS"); !dir.isEmpty())
        model->grab().toImage().save(QString::fromLocal8Bit(dir) +
                                     QStringLiteral("/frmModel-short.png"));
      for (auto* b : model->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("閉じる")) b->click();
      }
    });
    QTest::keyClick(host.TopWidget(frm)->windowHandle(), Qt::Key_F3);
    QVERIFY(shorter);
    QCOMPARE(line, QStringLiteral("教科書の解き方：新しい式 4 個"));
  }
};

QTEST_MAIN(FrmModelTest)
#include "model_test.moc"
