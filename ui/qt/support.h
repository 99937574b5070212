#pragma once

// Pure pieces of the Qt backend, kept apart from the widgets so they can be tested as tables.

#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <string>

#include "ui/host.h"
#include "ui/hostkit.h"
#include "ui/keymap.h"
#include "ui/types.h"

class QPoint;
class QRect;
class QTranslator;

namespace ui {

// A Qt key press as a Windows forms runtime reports it (ui/keymap.h).
KeyStroke TranslateKey(int qtKey, Qt::KeyboardModifiers mods, const QString& text);

// The look of a box of the given kind (ui/hostkit.h) in QMessageBox's terms.
struct QtBoxLook {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
};

QtBoxLook BoxLookFor(BoxKind kind, const std::string& title);
// The caption of a box's button (ButtonCaption); empty for a button the boxes do not have.
QString BoxButtonText(QMessageBox::StandardButton button);
// The answer for the button that closed the box; a box closed another way (Esc, the
// window's close button) gives the kind's answer for that.
Answer AnswerFor(BoxKind kind, int clickedButton);

// The installed faces that stand in for the Windows ones the program names: a mincho, a
// fixed-pitch gothic and a proportional gothic. Empty where no Japanese face is installed.
struct JapaneseFaces {
  QString mincho, pmincho, gothic, pgothic;
  bool found() const { return !gothic.isEmpty(); }
  const QString& For(FaceRole role) const;
  friend bool operator==(const JapaneseFaces&, const JapaneseFaces&) = default;
};
// Chooses from the families that can write Japanese: IPA first, then Noto CJK, VL Gothic and
// Takao, then any other; a mincho falls back to a gothic and back, since Japanese glyphs
// matter more than the style.
JapaneseFaces ChooseJapaneseFaces(const QStringList& japaneseFamilies);
// Installs the substitutions for the installed faces (once); false when no installed face
// can write Japanese, so the program can say so.
bool InstallFontSubstitutions();
// The face of menus and message boxes: the board's own gothic, so the start maps no face the
// board does not use; merged with others for a text that needs them.
QFont ApplicationFont(const QString& text = {});
// The point size converts at 96 dpi, as the twips geometry does, so text fits its controls
// whatever the screen reports. Without Qt's font merging, so that a face and size needs one
// font engine and no list of fallback faces: the chosen faces draw every character of the
// program's texts and data. `fallback` puts merging back, for a text with a character the
// face lacks (one a teacher wrote), which is then drawn from another installed face.
QFont ToQFont(const Font& f, bool fallback = false);
// True when the face of f, unmerged, has no glyph for some character of the text.
bool LacksGlyphs(const Font& f, const QString& text);

// Where a window whose frame would take frame goes so that it lies inside available: each
// coordinate kept where it fits, else at the left or top of the area, so the title and the
// menu bar stay on the screen.
QPoint PlaceInside(const QRect& frame, const QRect& available);

// Contrast ratio of two colours, as WCAG defines it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
// The colour of the focus ring on a control whose face is under: at least 3:1 against it.
QColor FocusRingColor(const QColor& under);
inline constexpr int kFocusRingWidth = 2;

// Whether a windowing system can be reached, judged from the environment alone (so it can be
// asked before Qt starts and aborts for want of one).
bool DisplayAvailable(const std::function<const char*(const char*)>& getenv);

// Qt's own texts (a text box's context menu, the print dialog) in the current language: the
// translator holds Qt's translation of it and is installed, or is taken out again for English,
// Qt's own language, and for a language Qt has no translation of.
void LoadQtTranslation(QTranslator& translator);

}  // namespace ui
