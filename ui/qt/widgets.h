#pragma once

// The widgets that mirror control models which Qt has no ready widget for.

#include <QGroupBox>
#include <QLabel>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QSvgRenderer;

namespace ui {

class Surface;

// A top-level window's widget. A close request (title-bar button, Alt+F4) is handed to the
// model, which unloads or refuses; the widget never closes itself.
class FormWidget : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void()> onCloseRequest;
  // The window manager's frame became known (or changed) after the window was shown.
  std::function<void()> onFrameKnown;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void CheckFrame();
  QMargins frame_;
  int framePolls_ = 0;
};

// Clicks on controls that are no buttons: a press and release inside the control.
class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  // A label that takes the focus (a named print square) is pressed with Space or Enter.
  void keyPressEvent(QKeyEvent* e) override;
};

// Paints a surface's display list; it repaints from the list whenever it is exposed.
class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(const Surface& model, QWidget* parent);
  std::function<void()> onClick;
  std::function<bool()> modelAlive;  // the model may be gone while the widget awaits deletion
  double zoom = 1.0;                 // the display list is drawn at this scale

  // Whether some drawn text runs past the right or bottom edge, where it is cut off.
  bool Overflows() const;
  // The whole text for a tooltip: the surface's accessible name (the equation it shows).
  QString FullText() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  const Surface& model_;
};

// Draws the picture of that name (ui/pictures.h) over its whole rectangle.
class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  ~PictureWidget() override;
  const std::string& picture() const { return picture_; }
  void SetPicture(const std::string& name);
  std::function<void()> onClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  std::string picture_;
  std::unique_ptr<QSvgRenderer> svg_;  // none for a name without a picture
};

// A text box: typed characters go to the model's key handler first and are dropped when
// it cancels them; keys that type nothing (arrows, page keys) still scroll.
class TextBoxWidget : public QPlainTextEdit {
 public:
  explicit TextBoxWidget(QWidget* parent);
  std::function<bool(int code)> onKeyPress;       // false: the character is cancelled
  std::function<void(int code, int pos)> onType;  // insert an accepted character at pos
  // An editable box: the user types as in any field; Enter and Tab are not text in it.
  bool editable = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// Draws a ring of kFocusRingWidth pixels just inside the edge of the widget that has the
// keyboard focus, in a colour that stands out from its face, whatever the style draws for
// focus: a control with focus is always seen to have it.
class FocusRing : public QObject {
 public:
  FocusRing();
  ~FocusRing() override;
  FocusRing(const FocusRing&) = delete;
  FocusRing& operator=(const FocusRing&) = delete;
  // While suspended no ring is drawn (a printed page shows the window without it).
  void SetSuspended(bool on);
  QWidget* target() const { return target_; }
  // The face the ring is drawn on, and so the colour it contrasts with.
  static QColor FaceOf(const QWidget* w);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Follow(QWidget* now);
  QPointer<QWidget> target_;
  bool suspended_ = false;
  bool inPaint_ = false;
};

// Border width of a surface drawn with its sunken edge; drawing positions start inside it.
inline constexpr int kSurfaceBorder = 2;

}  // namespace ui
