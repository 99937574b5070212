/*
 * Turns the runtime's own values into what Qt works with: message box parts, fonts, window
 * positions, focus colours and translations. Box answers go through one mapping, read forwards to
 * set a box up and backwards to interpret a click. For fonts the order of calls matters:
 * InstallFontSubstitutions fills Qt's process-wide substitution table, which ToQFont reads, and
 * ApplicationFont and LacksGlyphs build on ToQFont.
 */
#include "ui/qt/support.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QPoint>
#include <QRect>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/messages.h"

namespace ui {

namespace {

// The one table between answers and Qt's buttons. BoxButtonText and AnswerFor invert it by trying
// the four answers in turn, so no two answers may share a button.
QMessageBox::StandardButton ButtonFor(Answer a) {
  switch (a) {
    case Answer::OK:
      return QMessageBox::Ok;
    case Answer::Cancel:
      return QMessageBox::Cancel;
    case Answer::Yes:
      return QMessageBox::Yes;
    case Answer::No:
      return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

}  // namespace

QtBoxLook BoxLookFor(BoxKind kind, const std::string& title) {
  const BoxLook& look = LookOf(kind);
  QtBoxLook s;
  s.title = QString::fromStdString(BoxTitle(kind, title));
  for (Answer a : look.buttons())
    s.buttons |= ButtonFor(a);
  s.defaultButton = ButtonFor(look.byDefault);
  switch (look.icon) {
    case BoxIcon::None:
      s.icon = QMessageBox::NoIcon;
      break;
    case BoxIcon::Information:
      s.icon = QMessageBox::Information;
      break;
    case BoxIcon::Warning:
      s.icon = QMessageBox::Warning;
      break;
    case BoxIcon::Critical:
      s.icon = QMessageBox::Critical;
      break;
    case BoxIcon::Question:
      s.icon = QMessageBox::Question;
      break;
  }
  return s;
}

QString BoxButtonText(QMessageBox::StandardButton button) {
  for (Answer a : {Answer::OK, Answer::Cancel, Answer::Yes, Answer::No}) {
    if (ButtonFor(a) == button) return QString::fromStdString(ButtonCaption(a));
  }
  // A button outside the four has no caption here and gives a null string.
  return QString();
}

Answer AnswerFor(BoxKind kind, int clickedButton) {
  for (Answer a : {Answer::OK, Answer::Cancel, Answer::Yes, Answer::No}) {
    if (ButtonFor(a) == clickedButton) return a;
  }
  // A result that matches none of the four buttons counts as the kind's escape answer.
  return LookOf(kind).byEscape;
}

namespace {

// The Japanese faces of Debian's font packages, by the role they stand in for.
const char* const kMincho[] = {"IPAMincho",   "IPAexMincho",   "IPAPMincho",  "Noto Serif CJK JP",
                               "TakaoMincho", "TakaoExMincho", "TakaoPMincho"};
// The order is the preference: the same faces as kMincho, with the proportional ones moved
// forward.
const char* const kPMincho[] = {"IPAPMincho",   "IPAMincho",   "IPAexMincho",  "Noto Serif CJK JP",
                                "TakaoPMincho", "TakaoMincho", "TakaoExMincho"};
const char* const kGothic[] = {"IPAGothic",        "IPAexGothic", "Noto Sans Mono CJK JP",
                               "Noto Sans CJK JP", "VL Gothic",   "TakaoGothic",
                               "TakaoExGothic",    "IPAPGothic",  "VL PGothic",
                               "TakaoPGothic"};
const char* const kPGothic[] = {"IPAPGothic", "IPAexGothic",  "Noto Sans CJK JP",
                                "VL PGothic", "TakaoPGothic", "TakaoExGothic",
                                "IPAGothic",  "VL Gothic",    "TakaoGothic"};

// Tries the names of first in order, then those of then, and returns the family as the installed
// list spells it. Only an empty list gives an empty result.
template <std::size_t N, std::size_t M>
QString FirstOf(const QStringList& families, const char* const (&first)[N],
                const char* const (&then)[M]) {
  auto find = [&](const char* name) {
    for (const QString& f : families) {
      if (f.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return f;
    }
    return QString();
  };
  for (const char* name : first) {
    if (QString f = find(name); !f.isEmpty()) return f;
  }
  for (const char* name : then) {
    if (QString f = find(name); !f.isEmpty()) return f;
  }
  // Some other face that writes Japanese; the same one whatever order the list came in.
  QString any;
  for (const QString& f : families) {
    if (any.isEmpty() || f.compare(any, Qt::CaseInsensitive) < 0) any = f;
  }
  return any;
}

}  // namespace

// Each role falls back to the other style before taking just any face. With IPAexGothic alone
// installed, all four roles get it.
JapaneseFaces ChooseJapaneseFaces(const QStringList& japaneseFamilies) {
  JapaneseFaces faces;
  faces.mincho = FirstOf(japaneseFamilies, kMincho, kGothic);
  faces.pmincho = FirstOf(japaneseFamilies, kPMincho, kPGothic);
  faces.gothic = FirstOf(japaneseFamilies, kGothic, kMincho);
  faces.pgothic = FirstOf(japaneseFamilies, kPGothic, kMincho);
  return faces;
}

const QString& JapaneseFaces::For(FaceRole role) const {
  switch (role) {
    case FaceRole::Mincho:
      return mincho;
    case FaceRole::PMincho:
      return pmincho;
    case FaceRole::Gothic:
      return gothic;
    case FaceRole::PGothic:
      break;
  }
  return pgothic;
}

// The lookup runs once per process and later calls repeat its result, so faces installed
// afterwards go unnoticed. QFontDatabase needs the application object to exist before the first
// call.
bool InstallFontSubstitutions() {
  static const bool found = [] {
    const JapaneseFaces faces =
        ChooseJapaneseFaces(QFontDatabase::families(QFontDatabase::Japanese));
    if (!faces.found()) return false;
    for (const FaceName& f : FaceNames()) {
      const QString from = QString::fromUtf8(f.name.data(), static_cast<qsizetype>(f.name.size()));
      // The chosen face only: a fallback of Qt's own might lack the Japanese glyphs.
      QFont::removeSubstitutions(from);
      // insertSubstitution appends to the name's list, so after the removal this face is the only
      // entry and the one QFont::substitute returns.
      QFont::insertSubstitution(from, faces.For(f.role));
    }
    return true;
  }();
  return found;
}

// Lets Qt borrow glyphs from other faces only when the chosen face cannot write all of text.
QFont ApplicationFont(const QString& text) {
  const Font gothic{"ＭＳ ゴシック", 9.0, false};
  return ToQFont(gothic, LacksGlyphs(gothic, text));
}

QFont ToQFont(const Font& f, bool fallback) {
  // The chosen face by its own name: Qt looks a name it does not have up in fontconfig's
  // fallback lists before it tries the substitution, a tenth of the start-up.
  QFont q(QFont::substitute(QString::fromStdString(f.name)));
  // A size in pixels keeps the text independent of the screen's reported DPI.
  q.setPixelSize(PointsToPixels(f.size));
  q.setBold(f.bold);
  if (!fallback) q.setStyleStrategy(QFont::NoFontMerging);
  return q;
}

bool LacksGlyphs(const Font& f, const QString& text) {
  if (text.isEmpty()) return false;
  const QFontMetrics m(ToQFont(f));
  // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is looked up whole and not as two
  // halves.
  for (const char32_t c : text.toUcs4()) {
    // Line ends and tabs are laid out, not drawn.
    if (c >= 0x20 && !m.inFontUcs4(c)) return true;
  }
  return false;
}

QPoint PlaceInside(const QRect& frame, const QRect& available) {
  auto place = [](int at, int size, int lo, int room) {
    // A frame too large for the room keeps its left or top edge in view; this also keeps clamp's
    // upper bound from falling below its lower one. Otherwise a frame at 900, 300 wide, in a room
    // of 1000 from 0 moves to 700.
    if (size >= room) return lo;
    return std::clamp(at, lo, lo + room - size);
  };
  return {place(frame.left(), frame.width(), available.left(), available.width()),
          place(frame.top(), frame.height(), available.top(), available.height())};
}

// The order of the colours does not matter and alpha is ignored. The result runs from 1 for equal
// colours to 1.05 / 0.05 = 21 for black and white.
double ContrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusRingColor(const QColor& under) {
  // A deep blue on light faces, yellow on dark ones; on a face between the two, where neither
  // stands out enough, black or white.
  const QColor kTried[] = {QColor(0, 51, 204), QColor(255, 224, 0), Qt::black};
  // The first colour to reach 3 wins, not the strongest. On the grey (140, 140, 140) blue gives
  // about 2.7 and yellow 2.5, so black is taken at about 6.2.
  for (const QColor& c : kTried) {
    if (ContrastRatio(c, under) >= 3.0) return c;
  }
  return Qt::white;
}

bool DisplayAvailable(const std::function<const char*(const char*)>& getenv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
  // A platform named in QT_QPA_PLATFORM is enough without a display, as with offscreen. An empty
  // variable counts as unset, and no connection is tried.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = getenv(name);
    if (v != nullptr && *v != '\0') return true;
  }
  return false;
#else
  (void)getenv;
  return true;  // the platform's own windowing system is always there
#endif
}

void LoadQtTranslation(QTranslator& translator) {
  // Taken out first, so that switching to English or failing to load leaves Qt's built-in English
  // texts in place. The application does not own the translator: the caller keeps it alive while
  // it is installed.
  QCoreApplication::removeTranslator(&translator);
  const std::string_view language = LanguageCode(CurrentLanguage());
  const QString code = QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size()));
  if (code == QStringLiteral("en")) return;
  if (translator.load(QStringLiteral("qt_") + code,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

}  // namespace ui
