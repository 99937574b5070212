// libmivalo-print: the program's printing, loaded on its first print.
#include "ui/qt/printmodule.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <algorithm>

namespace {

bool HasDefaultPrinter() {
  return !QPrinterInfo::defaultPrinter().isNull();
}

ui::PrintOutcome PrintWidget(QWidget* widget, const QString& pdfPath) {
  using ui::PrintOutcome;
  if (widget == nullptr || widget->width() <= 0 || widget->height() <= 0) {
    return PrintOutcome::NoImage;
  }
  const bool toPdf = !pdfPath.isEmpty();
  QPrinter printer(QPrinter::HighResolution);
  if (toPdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
  } else {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return PrintOutcome::NoPrinter;
    printer.setPrinterName(info.printerName());
  }
  printer.setPageOrientation(widget->width() > widget->height() ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
  printer.setDocName(QStringLiteral("Mivalo"));

  const QDateTime started = QDateTime::currentDateTime().addSecs(-2);
  QPainter painter;
  if (!painter.begin(&printer)) {
    return toPdf ? PrintOutcome::PdfNotSaved : PrintOutcome::NotStarted;
  }
  // The widgets paint themselves at the page's resolution: their text stays text.
  const QRect page = painter.viewport();
  const double scale =
      std::min(double(page.width()) / widget->width(), double(page.height()) / widget->height());
  painter.translate(page.left() + (page.width() - widget->width() * scale) / 2, page.top());
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Rendered straight onto a printer, Qt paints the widgets into an image first; recorded
  // as a picture they replay as drawing commands.
  QPicture picture;
  {
    QPainter record(&picture);
    widget->render(&record, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  // A picture plays back at its size in inches: undo that, the scale above is the page's.
  painter.scale(double(picture.logicalDpiX()) / printer.logicalDpiX(),
                double(picture.logicalDpiY()) / printer.logicalDpiY());
  painter.drawPicture(0, 0, picture);
  if (!painter.end()) return PrintOutcome::Failed;
  if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
    return PrintOutcome::Failed;
  }
  if (toPdf) {
    const QFileInfo saved(pdfPath);
    // A file left from before does not count as this page.
    if (!saved.exists() || saved.size() == 0 || saved.lastModified() < started) {
      return PrintOutcome::PdfNotSaved;
    }
  }
  return PrintOutcome::Printed;
}

const ui::PrintModule kModule{HasDefaultPrinter, PrintWidget};

}  // namespace

extern "C" Q_DECL_EXPORT const ui::PrintModule* mivalo_print_module() {
  return &kModule;
}
