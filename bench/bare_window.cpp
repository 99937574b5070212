// The floor for bench/startup-time: a window built with Qt alone that has the board's kinds
// and numbers of controls, faces and menus, with problem 1 drawn. With MIVALO_STARTUP_PROBE
// set it reports its start-up as the program does and leaves.
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// x and y give the top left corner of the text in the widget's own pixels, not its baseline.
struct Item {
  int x, y;
  QString text;
};

// A drawing surface that paints a list of texts, as the board's equations are drawn.
class Drawing : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<Item> items;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 255, 255));
    // drawText with a point takes the baseline, so the ascent of the current font is added to y.
    // An item at y 12 has its baseline at 12 plus the ascent, and its top stays at 12 whatever
    // face is set.
    for (const Item& i : items)
      p.drawText(QPointF(i.x, i.y + p.fontMetrics().ascent()), i.text);
  }
};

// A picture drawn from SVG, as the program draws its pictures.
class Picture : public QWidget {
 public:
  // The SVG is parsed once, here, so its cost falls in the start-up time and each repaint only
  // renders it.
  explicit Picture(QWidget* parent)
      : QWidget(parent),
        svg_(QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 25 100\">"
                               "<path d=\"M20 1C11 1 11 9 11 13L11 42C11 48 6 50 3 50\" "
                               "fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/></svg>")) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is stretched to fill the widget. Its view box is 25 by 100, the size main gives
    // each picture, so there it is drawn at scale 1.
    svg_.render(&p, QRectF(rect()));
  }

 private:
  QSvgRenderer svg_;
};

// The size is in pixels, not points, so the text does not grow with the screen's DPI while the
// fixed geometries stay put.
QFont Face(const char* family, int pixels, bool bold = false) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  // Started before QApplication is built, so that Qt's own initialisation counts in the reported
  // time.
  QElapsedTimer started;
  started.start();
  QApplication app(argc, argv);
  QApplication::setFont(Face("IPAGothic", 12));
  QWidget top;
  auto* layout = new QVBoxLayout(&top);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window is held at its size hint: the 637 by 422 client plus the menu bar's height.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* bar = new QMenuBar(&top);
  // Keeps the bar inside the window even on a desktop that would show it elsewhere, so its cost is
  // measured here.
  bar->setNativeMenuBar(false);
  // Each row is a menu's title and up to two entries, with nullptr where there is no second.
  const char* menus[][3] = {{"ﾌｧｲﾙ(&F)", "単元変更(&C)", "印刷(&P)"},
                            {"編集(&E)", "訂正(&D)", "クリア(&C)"},
                            {"表示(&V)", "実行記録(&R)", nullptr},
                            {"実行(&R)", "実行(&R)", nullptr},
                            {"ヘルプ(&H)", "使い方(&U)", "バージョン情報(&V)"}};
  for (const auto& m : menus) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(m[0]));
    for (int i = 1; i < 3; ++i) {
      if (m[i] != nullptr) menu->addAction(QString::fromUtf8(m[i]));
    }
  }
  layout->setMenuBar(bar);
  auto* client = new QWidget(&top);
  client->setFixedSize(637, 422);
  client->setAutoFillBackground(true);
  layout->addWidget(client);

  // The board's numbers: 16 labels, 14 drawings, 33 buttons, 2 frames, 3 pictures, 2 timers.
  for (int i = 0; i < 16; ++i) {
    auto* l = new QLabel(i < 2 ? QStringLiteral("次の連立方程式を") : QString(), client);
    l->setFont(Face("IPAGothic", 14));
    l->setGeometry(0, 8 + 16 * i, 217, 17);
  }
  std::vector<Drawing*> drawings;
  for (int i = 0; i < 14; ++i) {
    auto* d = new Drawing(client);
    d->setFont(Face("IPAMincho", 18, true));
    // Three to a row: drawing 13 is in column 1 of row 4, at 224, 320, and ends at 369, within the
    // client's 422.
    d->setGeometry(16 + (i % 3) * 208, 40 + (i / 3) * 70, 160, 49);
    drawings.push_back(d);
  }
  drawings[0]->items = {{0, 12, QStringLiteral("x ")},
                        {15, 12, QStringLiteral("+ ")},
                        {30, 12, QStringLiteral("y ")},
                        {45, 12, QStringLiteral("= ")},
                        {60, 16, QStringLiteral("5")}};
  drawings[1]->items = {{0, 12, QStringLiteral("x ")},
                        {15, 12, QStringLiteral("- ")},
                        {30, 12, QStringLiteral("y ")},
                        {45, 12, QStringLiteral("= ")},
                        {60, 16, QStringLiteral("1")}};
  auto* ops = new QGroupBox(QStringLiteral("操作"), client);
  ops->setGeometry(408, 160, 89, 113);
  auto* numbers = new QGroupBox(QStringLiteral("数値"), client);
  numbers->setGeometry(520, 160, 113, 137);
  // Buttons 0 to 11 and 28 to 32 sit on the client, 12 to 16 in the first frame and 17 to 27 in
  // the second. Positions count from the parent's corner.
  for (int i = 0; i < 33; ++i) {
    QWidget* parent = i < 12   ? client
                      : i < 17 ? static_cast<QWidget*>(ops)
                      : i < 28 ? static_cast<QWidget*>(numbers)
                               : client;
    auto* b = new QPushButton(QString::number(i % 10), parent);
    b->setFont(Face("IPAGothic", 16));
    b->setGeometry((i % 4) * 24, 20 + (i / 4 % 4) * 25, 23, 25);
  }
  for (int i = 0; i < 3; ++i)
    (new Picture(client))->setGeometry(i * 200, 40, 25, 100);
  QTimer clock, prompt;
  clock.start(1000);

  top.show();
  if (std::getenv("MIVALO_STARTUP_PROBE") != nullptr) {
    // Runs the events that show() left pending, painting among them, before the clock is read;
    // without this the time would leave out the drawing.
    QApplication::processEvents();
    std::printf("startup %lld ms\n", static_cast<long long>(started.elapsed()));
    return 0;
  }
  return QApplication::exec();
}
