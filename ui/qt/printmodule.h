#pragma once

// The print module's interface. Printing lives in a module of its own (libmivalo-print), which
// the host loads on the first print: Qt's print support is not loaded when the program starts.

#include <QString>

class QWidget;

namespace ui {

enum class PrintOutcome { Printed, NoImage, NoPrinter, PdfNotSaved, NotStarted, Failed };

struct PrintModule {
  bool (*hasDefaultPrinter)();
  // Renders the widget with its children on one page at the printer's resolution, text as
  // text, scaled to fit with its aspect kept: on the default printer, or, with pdfPath set,
  // into that PDF file.
  PrintOutcome (*printWidget)(QWidget* widget, const QString& pdfPath);
};

using PrintModuleEntry = const PrintModule* (*)();
inline constexpr const char* kPrintModuleEntry = "mivalo_print_module";

}  // namespace ui
