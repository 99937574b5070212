#include "ui/qt/widgets.h"

#include <qdrawutil.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolTip>
#include <vector>

#include "ui/control.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/pictures.h"
#include "ui/qt/support.h"

namespace ui {
namespace {

// Qt sends the release to the widget that was pressed even if the pointer has left it, so the
// position is checked to let the user drag off and cancel.
bool IsClick(QWidget* w, QMouseEvent* e) {
  return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

}  // namespace

void FormWidget::closeEvent(QCloseEvent* e) {
  // An accepted close event would hide the window, so it is refused whatever the callback decides.
  e->ignore();
  if (onCloseRequest) onCloseRequest();
}

bool FormWidget::event(QEvent* e) {
  const bool done = QWidget::event(e);
  if (e->type() == QEvent::Show) {
    // Not every window manager's frame comes with an event of the widget: it is looked for
    // a few times while the window comes up.
    framePolls_ = 0;
    QTimer::singleShot(50, this, [this] { CheckFrame(); });
  }
  if (e->type() == QEvent::Move || e->type() == QEvent::Resize) CheckFrame();
  return done;
}

void FormWidget::CheckFrame() {
  if (!isVisible()) return;
  const QRect f = frameGeometry(), g = geometry();
  const QMargins frame(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                       f.bottom() - g.bottom());
  if (frame != frame_ && !frame.isNull()) {
    frame_ = frame;
    if (onFrameKnown) onFrameKnown();
  } else if (frame.isNull() && ++framePolls_ < 40) {
    QTimer::singleShot(50, this, [this] { CheckFrame(); });
  }
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (IsClick(this, e) && onClick) onClick();
}

void ClickLabel::keyPressEvent(QKeyEvent* e) {
  const bool press =
      e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (press && focusPolicy() != Qt::NoFocus && onClick) {
    e->accept();
    onClick();
    return;
  }
  QLabel::keyPressEvent(e);
}

SurfaceWidget::SurfaceWidget(const Surface& model, QWidget* parent)
    : QWidget(parent), model_(model) {}

void SurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (modelAlive && !modelAlive()) return;
  const Color b = model_.back(), f = model_.fore();
  p.fillRect(rect(), QColor(b.r, b.g, b.b));
  int inset = 0;
  if (model_.border()) {
    qDrawShadePanel(&p, rect(), palette(), true, kSurfaceBorder);
    inset = kSurfaceBorder;
  }
  p.setClipRect(rect().adjusted(inset, inset, -inset, -inset));
  p.translate(inset, inset);
  // The list's positions are the model's pixels: the whole drawing scales, text as text.
  p.scale(zoom, zoom);
  p.setPen(QColor(f.r, f.g, f.b));
  Font font = model_.font();
  for (const Surface::Item& item : model_.items()) {
    font.size = item.size;
    const QString text = QString::fromStdString(item.text);
    const QFont qf = ToQFont(font, LacksGlyphs(font, text));
    p.setFont(qf);
    // The item's position is the top-left corner of its first character.
    p.drawText(QPointF(item.x, item.y + QFontMetricsF(qf).ascent()), text);
  }
}

bool SurfaceWidget::Overflows() const {
  if (modelAlive && !modelAlive()) return false;
  const int inset = model_.border() ? kSurfaceBorder : 0;
  const QRect drawn = rect().adjusted(inset, inset, -inset, -inset);
  const QRect inside(0, 0, static_cast<int>(drawn.width() / zoom),
                     static_cast<int>(drawn.height() / zoom));
  Font font = model_.font();
  for (const Surface::Item& item : model_.items()) {
    font.size = item.size;
    // A sign is printed with a blank after it, which shows nothing when cut off.
    const QString text = QString::fromStdString(item.text).trimmed();
    const QFontMetrics m(ToQFont(font, LacksGlyphs(font, text)));
    if (text.isEmpty()) continue;
    const int right = item.x + m.horizontalAdvance(text);
    const int bottom = item.y + m.height();
    if (right > inside.right() + 1 || bottom > inside.bottom() + 1 + m.descent()) return true;
  }
  return false;
}

QString SurfaceWidget::FullText() const {
  if (modelAlive && !modelAlive()) return {};
  // The equation alone: an answer is read aloud as one ("答え x = 3"), but shows as drawn.
  QString text = QString::fromStdString(model_.accessibleName());
  const QString answer = QString::fromStdString(Text(Msg::ModelAnswer)) + QLatin1Char(' ');
  if (text.startsWith(answer)) text.remove(0, answer.size());
  return text;
}

bool SurfaceWidget::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    // Only a cut-off equation needs one; the drawing itself stays as it is placed.
    const auto* help = static_cast<QHelpEvent*>(e);
    const QString text = FullText();
    if (Overflows() && !text.isEmpty()) {
      QToolTip::showText(help->globalPos(), text, this);
    } else {
      QToolTip::hideText();
      // An ignored tooltip event is offered to the parent widget, which may have a tooltip of its
      // own.
      e->ignore();
    }
    return true;
  }
  return QWidget::event(e);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (IsClick(this, e) && onClick) onClick();
}

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

PictureWidget::~PictureWidget() = default;

void PictureWidget::SetPicture(const std::string& name) {
  if (name == picture_) return;
  picture_ = name;
  svg_.reset();
  const std::string_view svg = PictureSvg(name);
  if (!svg.empty()) {
    svg_ = std::make_unique<QSvgRenderer>(
        QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size())));
  }
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  if (svg_ == nullptr) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  svg_->render(&p, QRectF(rect()));
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (IsClick(this, e) && onClick) onClick();
}

FocusRing::FocusRing() {
  QObject::connect(qApp, &QApplication::focusChanged, this,
                   [this](QWidget*, QWidget* now) { Follow(now); });
  // The signal reports only later changes, so a widget that already has the focus is picked up
  // here.
  Follow(QApplication::focusWidget());
}

FocusRing::~FocusRing() {
  // Takes the filters off and repaints the target without its ring.
  Follow(nullptr);
}

void FocusRing::SetSuspended(bool on) {
  suspended_ = on;
  // repaint() paints before it returns, where update() would wait for the event loop.
  if (target_) target_->repaint();
}

QColor FocusRing::FaceOf(const QWidget* w) {
  const QPalette& p = w->palette();
  if (qobject_cast<const QAbstractButton*>(w) != nullptr) return p.color(QPalette::Button);
  if (qobject_cast<const QAbstractScrollArea*>(w) != nullptr) return p.color(QPalette::Base);
  return p.color(w->backgroundRole());
}

namespace {

// The widgets a ring on w is painted on: w, and the viewport that covers the inside of a
// scrolling control.
std::vector<QWidget*> Painted(QWidget* w) {
  // A viewport is a child widget with paint events of its own and would cover a ring drawn on the
  // outer widget alone.
  std::vector<QWidget*> out{w};
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) out.push_back(area->viewport());
  return out;
}

}  // namespace

// The old target's filters are removed before target_ changes, since Painted needs the old widget
// to find them. Both widgets are updated, one to lose the ring and one to gain it. A destroyed
// target reads as null and is skipped.
void FocusRing::Follow(QWidget* now) {
  if (target_ == now) return;
  if (target_) {
    for (QWidget* w : Painted(target_)) {
      w->removeEventFilter(this);
      w->update();
    }
  }
  target_ = now;
  if (target_) {
    for (QWidget* w : Painted(target_)) {
      w->installEventFilter(this);
      w->update();
    }
  }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::Paint || inPaint_ || !target_) return false;
  auto* painted = qobject_cast<QWidget*>(watched);
  if (painted == nullptr || (painted != target_ && painted->parentWidget() != target_)) {
    return false;
  }
  // Let the widget paint itself first, then draw the ring over its edge while its paint
  // event is still under way.
  inPaint_ = true;
  // The event sent here passes through this filter again; inPaint_ lets that second pass through
  // to the widget, where it would otherwise recurse without end.
  QCoreApplication::sendEvent(watched, e);
  inPaint_ = false;
  if (!suspended_ && target_ && target_->hasFocus()) {
    QPainter p(painted);
    const QColor colour = FocusRingColor(FaceOf(target_));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The ring is laid out on the whole target and shifted into the painted widget's coordinates.
    // For a viewport at (1, 1) it starts at (-1, -1), so one of its two pixels falls on the
    // viewport and the other on the frame.
    const QRect r(painted->mapFrom(target_, QPoint(0, 0)), target_->size());
    const int w = kFocusRingWidth;
    p.drawRect(QRect(r.left(), r.top(), r.width(), w));
    // bottom() is the last row inside: at height 20 it is 19, so a bar 2 wide starts at 18.
    p.drawRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w));
    p.drawRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w));
    p.drawRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w));
  }
  // The widget has already painted, so the event must not be delivered to it again.
  return true;
}

TextBoxWidget::TextBoxWidget(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);  // the model owns the text; accepted characters go through it
  // Has to follow setReadOnly, which picks interaction flags itself and would drop selection by
  // keyboard.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBoxWidget::keyPressEvent(QKeyEvent* e) {
  const KeyStroke k = TranslateKey(e->key(), e->modifiers(), e->text());
  if (editable) {
    if (k.ch >= 0 && onKeyPress && !onKeyPress(k.ch)) {
      e->accept();
      return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab) {
      e->ignore();  // the window's, not a line break in a name
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
    return;
  }
  if (k.ch < 0) {
    QPlainTextEdit::keyPressEvent(e);  // navigation and scrolling
    return;
  }
  const int pos = textCursor().position();
  if (onKeyPress && !onKeyPress(k.ch)) {
    e->accept();
    return;
  }
  if (k.ch >= chr::Space && onType) {
    onType(k.ch, pos);
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);  // Ctrl+C copies, Ctrl+A selects all
}

}  // namespace ui
