#pragma once

// Pure pieces of the Qt backend, kept apart from the widgets so they can be tested as tables.

#include <QFont>
#include <QMessageBox>
#include <QString>
#include <Qt>
#include <functional>
#include <string>

#include "ui/host.h"
#include "ui/keymap.h"
#include "ui/types.h"

class QImage;
class QPainter;
class QRect;

namespace ui {

// A Qt key press as a Windows forms runtime reports it (ui/keymap.h).
KeyStroke TranslateKey(int qtKey, Qt::KeyboardModifiers mods, const QString& text);

// Buttons, icon and title of a message box of the given kind.
struct BoxLook {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
};

BoxLook BoxLookFor(BoxKind kind, const std::string& title);
// The caption of a box's button as a Japanese system writes it ("はい(&Y)"); the program's
// texts are Japanese, so its buttons are too.
QString BoxButtonText(QMessageBox::StandardButton button);
// The answer for the button that closed the box; a box closed another way (Esc, the
// window's close button) answers Cancel or No where it has one, else OK.
Answer AnswerFor(BoxKind kind, int clickedButton);

// The installed Japanese faces stand in for the Windows ones the program names.
void InstallFontSubstitutions();
// The point size converts at 96 dpi, as the twips geometry does, so text fits its controls
// whatever the screen reports.
QFont ToQFont(const Font& f);
int PointsToPixels(double points);

inline int TwipsToPixels(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// Draws the named picture ("brace", "jikkou", "teisei", "pencil") into r; other names draw
// nothing.
void DrawPicture(QPainter& p, const QRect& r, const std::string& picture);

// Prints the image on one page, scaled to fit with its aspect kept: on the default printer,
// or, with pdfPath set, into that PDF file.
PrintResult PrintImage(const QImage& image, const QString& pdfPath);

// Whether a windowing system can be reached, judged from the environment alone (so it can be
// asked before Qt starts and aborts for want of one).
bool DisplayAvailable(const std::function<const char*(const char*)>& getenv);

}  // namespace ui
