#include "ui/qt/widgets.h"

#include <qdrawutil.h>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "ui/control.h"
#include "ui/keys.h"
#include "ui/qt/support.h"

namespace ui {
namespace {

bool IsClick(QWidget* w, QMouseEvent* e) {
  return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

}  // namespace

void FormWidget::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (onCloseRequest) onCloseRequest();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (IsClick(this, e) && onClick) onClick();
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
  p.setPen(QColor(f.r, f.g, f.b));
  Font font = model_.font();
  for (const Surface::Item& item : model_.items()) {
    font.size = item.size;
    const QFont qf = ToQFont(font);
    p.setFont(qf);
    // The item's position is the top-left corner of its first character.
    p.drawText(QPointF(item.x, item.y + QFontMetricsF(qf).ascent()),
               QString::fromStdString(item.text));
  }
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (IsClick(this, e) && onClick) onClick();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawPicture(p, rect(), picture);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (IsClick(this, e) && onClick) onClick();
}

TextBoxWidget::TextBoxWidget(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);  // the model owns the text; accepted characters go through it
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBoxWidget::keyPressEvent(QKeyEvent* e) {
  const KeyStroke k = TranslateKey(e->key(), e->modifiers(), e->text());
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
