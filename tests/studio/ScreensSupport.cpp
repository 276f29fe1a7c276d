/*
 * Turns live windows into pictures and counts pixels in them. Both grabs wait for pending drawing,
 * then share one saving step. The InWindow overloads build on one another to place a widget's area
 * in its window's grab, and the counters scan such an area.
 */
#include "ScreensSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <stdexcept>

namespace StudioScreens {

QImage Save(const QImage& picture, const QString& name) {
  QDir().mkpath(KESTRUM_SCREENS_DIR);
  picture.save(QString(KESTRUM_SCREENS_DIR "/%1.png").arg(name));
  return picture.convertToFormat(QImage::Format_RGB32);
}

QImage Shoot(QWidget& window, const QString& name) {
  window.repaint();
  QCoreApplication::processEvents();
  QTest::qWait(150);
  return Save(window.screen()->grabWindow(window.winId()).toImage(), name);
}

QImage ShootScreen(QScreen& screen, const QString& name) {
  QCoreApplication::processEvents();
  QTest::qWait(150);
  return Save(screen.grabWindow(0).toImage(), name);
}

QPoint InWindow(const QWidget& widget, QPoint point) {
  return widget.mapTo(widget.window(), point);
}

QRect InWindow(const QWidget& widget, const QRect& rect) {
  // Mapping to the window only shifts, so the size carries over.
  return QRect(InWindow(widget, rect.topLeft()), rect.size());
}

QRect InWindow(const QWidget& widget) {
  return InWindow(widget, QRect(QPoint(0, 0), widget.size()));
}

QByteArray SampleForm() {
  QFile file(KESTRUM_BIN_DIR "/forms/sample.json");
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("The sample form is missing.");
  return file.readAll();
}

int Count(const QImage& picture, const QRect& area, const std::function<bool(QColor)>& is) {
  int count = 0;
  // Clipping keeps pixelColor on valid coordinates; an area wholly outside becomes empty and
  // counts 0.
  const QRect inside = area.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (is(picture.pixelColor(x, y))) ++count;
  return count;
}

int DarkPixels(const QImage& picture, const QRect& area, int limit) {
  return Count(picture, area, [limit](QColor c) { return qGray(c.rgb()) < limit; });
}

// qGray weighs red 11, green 16 and blue 5 out of 32, so pure red gives 87 and counts as dark.
bool IsDark(QColor c) { return qGray(c.rgb()) < 110; }

bool Near(QColor a, QColor b, int tolerance) {
  // The tolerance is inclusive: at 10, 200 matches 210 but not 211. Alpha is ignored.
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace StudioScreens
