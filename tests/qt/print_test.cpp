// Printing a window: its client area on one page, scaled with its aspect kept, text as text.
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/control.h"
#include "ui/qt/qthost.h"
#include "ui/window.h"

namespace {

// Red on the left half, blue on the right: where they land on the page shows the image.
class Painted : public ui::Window {
 public:
  explicit Painted(ui::Host& h) : Window(h, "frmMain") {
    SetSize(6000, 3000);
    SetBack(ui::Rgb(255, 255, 255));
    auto& left = Add<ui::Label>("lblLeft");
    left.Move(0, 0, 3000, 3000);
    left.SetBack(ui::Rgb(255, 0, 0));
    auto& right = Add<ui::Label>("lblRight");
    right.Move(3000, 0, 3000, 3000);
    right.SetBack(ui::Rgb(0, 0, 255));
  }
};

// The page rendered by pdftoppm, or a null image when that fails.
QImage RenderPdf(const QString& pdf, const QString& dir) {
  const QString prefix = dir + QStringLiteral("/page");
  QProcess render;
  render.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                QStringLiteral("-singlefile"), pdf, prefix});
  if (!render.waitForFinished(60000) || render.exitCode() != 0) return {};
  return QImage(prefix + QStringLiteral(".png"));
}

bool IsColour(QColor c, QColor want) {
  return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
         std::abs(c.blue() - want.blue()) < 40;
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void pageHoldsTheWindowsImage() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
      QSKIP("pdftoppm is not installed");
    }
    QTemporaryDir dir;
    ui::QtHost host;
    Painted form(host);
    host.Show(form);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    host.SetPrintPdf(pdf);
    const ui::PrintResult r = host.PrintWindow(form);
    QVERIFY2(r.ok, r.error.c_str());
    QCOMPARE(QString::fromStdString(r.savedTo), pdf);

    const QImage page = RenderPdf(pdf, dir.path());
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());  // a wide window prints on a landscape page
    // The bounding box of what is not white: the window's 2:1 image, red then blue.
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        if (!IsColour(page.pixelColor(x, y), Qt::white)) box |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(!box.isEmpty());
    const double aspect = double(box.width()) / box.height();
    QVERIFY2(std::abs(aspect - 2.0) < 0.1, qPrintable(QString::number(aspect)));
    const int midY = box.center().y();
    QVERIFY(IsColour(page.pixelColor(box.left() + box.width() / 4, midY), Qt::red));
    QVERIFY(IsColour(page.pixelColor(box.right() - box.width() / 4, midY), Qt::blue));
  }

  // The page is drawn at the printer's resolution: an equation's characters are text in the
  // PDF, not pixels of a screen image.
  void pageHoldsTheWindowsTextAsText() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      QSKIP("pdftotext is not installed");
    }
    QTemporaryDir dir;
    ui::QtHost host;
    Painted form(host);
    auto& caption = form.Add<ui::Label>("lblCom", 0);
    caption.Move(300, 300, 2400, 300);
    caption.SetBack(ui::Rgb(255, 255, 255));
    caption.SetCaption("①式を2倍すると");
    auto& surface = form.Add<ui::Surface>("pctShiki", 0);
    surface.Move(300, 900, 2400, 750);
    surface.SetFont(ui::Font{"ＭＳ 明朝", 13.5, true});
    surface.SetCurrent(0, 16);
    surface.Print("4");
    surface.SetCurrent(15, 12);
    surface.Print("x");
    surface.SetCurrent(30, 12);
    surface.Print("=");
    surface.SetCurrent(45, 16);
    surface.Print("9990");
    host.Show(form);
    const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
    host.SetPrintPdf(pdf);
    const ui::PrintResult r = host.PrintWindow(form);
    QVERIFY2(r.ok, r.error.c_str());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString got = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(got.contains(QStringLiteral("①式を2倍すると")), qPrintable(got));
    QVERIFY2(got.contains(QStringLiteral("9990")), qPrintable(got));
  }

  void failureIsNeverReportedAsAPrint() {
    QTemporaryDir dir;
    ui::QtHost host;
    Painted form(host);
    // Not on the screen: there is no image to print.
    host.SetPrintPdf(dir.filePath(QStringLiteral("hidden.pdf")));
    ui::PrintResult r = host.PrintWindow(form);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.empty());
    host.Show(form);
    // A file that cannot be written.
    host.SetPrintPdf(dir.filePath(QStringLiteral("no/such/folder/out.pdf")));
    r = host.PrintWindow(form);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.empty());
    QVERIFY(r.savedTo.empty());
  }

  void withoutPrinterThePageIsSavedBesideTheProgram() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
    QTemporaryDir dir;
    ui::QtHost host;
    host.SetProgramDir(dir.path().toStdString() + "/");
    Painted form(host);
    host.Show(form);
    const ui::PrintResult first = host.PrintWindow(form);
    const ui::PrintResult second = host.PrintWindow(form);
    QVERIFY2(first.ok, first.error.c_str());
    const QString name = QFileInfo(QString::fromStdString(first.savedTo)).fileName();
    QVERIFY2(QRegularExpression(QStringLiteral("^mivalo-frmMain-\\d{8}-\\d{6}(-\\d+)?\\.pdf$"))
                 .match(name)
                 .hasMatch(),
             qPrintable(name));
    QCOMPARE(QFileInfo(QString::fromStdString(first.savedTo)).absolutePath(), dir.path());
    QVERIFY(QFileInfo(QString::fromStdString(first.savedTo)).size() > 0);
    // Two prints within one second keep both pages.
    QVERIFY(second.ok);
    QVERIFY(second.savedTo != first.savedTo);
  }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
