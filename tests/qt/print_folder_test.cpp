// Without a printer a printed window becomes a PDF in the user's documents folder, or beside
// the records when there is none; never in the program's folder, which may be the system's.
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/control.h"
#include "ui/qt/qthost.h"
#include "ui/window.h"

namespace {

class Page : public ui::Window {
 public:
  explicit Page(ui::Host& h) : Window(h, "frmPage") {
    SetSize(3000, 1500);
    Add<ui::Label>("Label1").Move(120, 120, 2000, 255);
  }
};

}  // namespace

class PrintFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void pdfGoesToTheDocumentsElseBesideTheRecords_data() {
    QTest::addColumn<bool>("documents");
    QTest::newRow("a documents folder") << true;
    QTest::newRow("no documents folder") << false;
  }

  void pdfGoesToTheDocumentsElseBesideTheRecords() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a printer is installed: no PDF");
    QFETCH(bool, documents);
    QTemporaryDir home;
    // The documents folder is $HOME/Documents when no user-dirs file says otherwise.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString docs = home.filePath(QStringLiteral("Documents"));
    if (documents) QVERIFY(QDir().mkpath(docs));
    const QString records = home.filePath(QStringLiteral("records"));
    QVERIFY(QDir().mkpath(records));

    ui::QtHost host;
    host.SetProgramDir(home.filePath(QStringLiteral("program/")).toStdString());
    host.SetRecordDir((records + QLatin1Char('/')).toStdString());
    Page page(host);
    host.Show(page);
    const ui::PrintResult r = host.PrintWindow(page);
    QVERIFY2(r.ok, r.error.c_str());
    const QFileInfo saved(QString::fromStdString(r.savedTo));
    QVERIFY2(saved.isFile(), r.savedTo.c_str());
    QCOMPARE(saved.absolutePath(), documents ? docs : records);
    QVERIFY(saved.fileName().startsWith(QStringLiteral("mivalo-frmPage-")));
  }
};

QTEST_MAIN(PrintFolderTest)
#include "print_folder_test.moc"
