#include "ui/qt/support.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/messages.h"

namespace ui {

namespace {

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
  return QString();
}

Answer AnswerFor(BoxKind kind, int clickedButton) {
  for (Answer a : {Answer::OK, Answer::Cancel, Answer::Yes, Answer::No}) {
    if (ButtonFor(a) == clickedButton) return a;
  }
  return LookOf(kind).byEscape;
}

namespace {

// The Japanese faces of Debian's font packages, by the role they stand in for.
const char* const kMincho[] = {"IPAMincho",   "IPAexMincho",   "IPAPMincho",  "Noto Serif CJK JP",
                               "TakaoMincho", "TakaoExMincho", "TakaoPMincho"};
const char* const kPMincho[] = {"IPAPMincho",   "IPAMincho",   "IPAexMincho",  "Noto Serif CJK JP",
                                "TakaoPMincho", "TakaoMincho", "TakaoExMincho"};
const char* const kGothic[] = {"IPAGothic",        "IPAexGothic", "Noto Sans Mono CJK JP",
                               "Noto Sans CJK JP", "VL Gothic",   "TakaoGothic",
                               "TakaoExGothic",    "IPAPGothic",  "VL PGothic",
                               "TakaoPGothic"};
const char* const kPGothic[] = {"IPAPGothic", "IPAexGothic",  "Noto Sans CJK JP",
                                "VL PGothic", "TakaoPGothic", "TakaoExGothic",
                                "IPAGothic",  "VL Gothic",    "TakaoGothic"};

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

bool InstallFontSubstitutions() {
  static const bool found = [] {
    const JapaneseFaces faces =
        ChooseJapaneseFaces(QFontDatabase::families(QFontDatabase::Japanese));
    if (!faces.found()) return false;
    for (const FaceName& f : FaceNames()) {
      const QString from = QString::fromUtf8(f.name.data(), static_cast<qsizetype>(f.name.size()));
      // The chosen face only: a fallback of Qt's own might lack the Japanese glyphs.
      QFont::removeSubstitutions(from);
      QFont::insertSubstitution(from, faces.For(f.role));
    }
    return true;
  }();
  return found;
}

QFont ApplicationFont() {
  return ToQFont(Font{"ＭＳ ゴシック", 9.0, false});
}

QFont ToQFont(const Font& f) {
  QFont q(QString::fromStdString(f.name));
  q.setPixelSize(PointsToPixels(f.size));
  q.setBold(f.bold);
  return q;
}

void DrawPicture(QPainter& p, const QRect& r, const std::string& picture) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF b = QRectF(r).adjusted(1, 1, -1, -1);
  if (picture == "brace") {
    // A tall "{": two arcs meeting at a point on the left at mid height.
    const double w = b.width(), h = b.height();
    const double x0 = b.left(), y0 = b.top();
    const double right = x0 + w * 0.85, mid = x0 + w * 0.45, tip = x0 + w * 0.1;
    const double my = y0 + h / 2, bend = std::min(h * 0.08, w * 1.2);
    QPainterPath path;
    path.moveTo(right, y0);
    path.cubicTo(mid, y0, mid, y0 + bend, mid, y0 + bend * 1.5);
    path.lineTo(mid, my - bend);
    path.cubicTo(mid, my - bend * 0.3, tip + w * 0.1, my, tip, my);
    path.cubicTo(tip + w * 0.1, my, mid, my + bend * 0.3, mid, my + bend);
    path.lineTo(mid, y0 + h - bend * 1.5);
    path.cubicTo(mid, y0 + h - bend, mid, y0 + h, right, y0 + h);
    p.setPen(QPen(Qt::black, std::max(1.5, w / 12.0), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  } else if (picture == "jikkou") {
    // Execute: a green arrow pointing right.
    const double s = std::min(b.width(), b.height());
    const QRectF q(b.center().x() - s / 2, b.center().y() - s / 2, s, s);
    QPainterPath arrow;
    arrow.moveTo(q.left() + s * 0.1, q.top() + s * 0.35);
    arrow.lineTo(q.left() + s * 0.5, q.top() + s * 0.35);
    arrow.lineTo(q.left() + s * 0.5, q.top() + s * 0.1);
    arrow.lineTo(q.left() + s * 0.92, q.top() + s * 0.5);
    arrow.lineTo(q.left() + s * 0.5, q.top() + s * 0.9);
    arrow.lineTo(q.left() + s * 0.5, q.top() + s * 0.65);
    arrow.lineTo(q.left() + s * 0.1, q.top() + s * 0.65);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0, 96, 0), 1));
    p.setBrush(QColor(0, 176, 64));
    p.drawPath(arrow);
  } else if (picture == "pencil") {
    // A pencil lying from bottom left to top right: an ornament only.
    const double s = std::min(b.width(), b.height());
    p.translate(b.center());
    p.rotate(-45);
    const double len = s * 1.2, thick = s * 0.28;
    const QRectF body(-len / 2 + thick, -thick / 2, len - 1.6 * thick, thick);
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(250, 200, 40));
    p.drawRect(body);
    p.setBrush(QColor(240, 140, 160));  // the eraser
    p.drawRect(QRectF(body.right(), -thick / 2, thick * 0.6, thick));
    QPainterPath tip;
    tip.moveTo(body.left(), -thick / 2);
    tip.lineTo(body.left() - thick, 0);
    tip.lineTo(body.left(), thick / 2);
    tip.closeSubpath();
    p.setBrush(QColor(240, 220, 180));
    p.drawPath(tip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(body.left() - thick * 0.8, 0), thick * 0.18, thick * 0.18);
  } else if (picture == "teisei") {
    // Correct: a red arrow turning back to the left.
    const double s = std::min(b.width(), b.height());
    const QRectF q(b.center().x() - s / 2, b.center().y() - s / 2, s, s);
    const QPen pen(QColor(208, 0, 0), std::max(2.0, s / 8.0), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(q.left() + s * 0.3, q.top() + s * 0.35);
    curve.lineTo(q.left() + s * 0.6, q.top() + s * 0.35);
    curve.cubicTo(q.left() + s * 0.95, q.top() + s * 0.35, q.left() + s * 0.95, q.top() + s * 0.85,
                  q.left() + s * 0.6, q.top() + s * 0.85);
    curve.lineTo(q.left() + s * 0.35, q.top() + s * 0.85);
    p.drawPath(curve);
    QPainterPath head;
    head.moveTo(q.left() + s * 0.05, q.top() + s * 0.35);
    head.lineTo(q.left() + s * 0.35, q.top() + s * 0.12);
    head.lineTo(q.left() + s * 0.35, q.top() + s * 0.58);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(208, 0, 0));
    p.drawPath(head);
  }
  p.restore();
}

QPoint PlaceInside(const QRect& frame, const QRect& available) {
  auto place = [](int at, int size, int lo, int room) {
    if (size >= room) return lo;
    return std::clamp(at, lo, lo + room - size);
  };
  return {place(frame.left(), frame.width(), available.left(), available.width()),
          place(frame.top(), frame.height(), available.top(), available.height())};
}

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
  for (const QColor& c : kTried) {
    if (ContrastRatio(c, under) >= 3.0) return c;
  }
  return Qt::white;
}

bool DisplayAvailable(const std::function<const char*(const char*)>& getenv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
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

}  // namespace ui
