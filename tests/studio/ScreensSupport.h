// What the screens programs share: the window grabbed from the X server and kept as a picture in
// the build's screens folder, where a widget's points land in that picture, and counts of the
// pixels a check looks for.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QScreen;
class QWidget;

namespace StudioScreens {

// Saves the picture as <name>.png in the screens folder; gives it back in 32-bit RGB for checks.
QImage Save(const QImage& picture, const QString& name);
// The widget's window (the main window, a menu, a dialog) as the X server shows it, saved under
// the name. It is painted and handed to the server first, so that a loaded machine cannot grab a
// stale frame.
QImage Shoot(QWidget& window, const QString& name);
// The whole screen, for what stands in windows of its own (a tooltip), saved under the name.
QImage ShootScreen(QScreen& screen, const QString& name);

// Where the widget's own point, rectangle or whole box lands in its window's picture.
QPoint InWindow(const QWidget& widget, QPoint point);
QRect InWindow(const QWidget& widget, const QRect& rect);
QRect InWindow(const QWidget& widget);

// The sample form as the build puts it beside the programs.
QByteArray SampleForm();

// The pixels within the area, as far as it lies in the picture, for which `is` holds.
int Count(const QImage& picture, const QRect& area, const std::function<bool(QColor)>& is);
// Text on a light ground: pixels darker than `limit`; a disabled entry's grey text counts with
// 200.
int DarkPixels(const QImage& picture, const QRect& area, int limit = 110);
bool IsDark(QColor c);
// Each channel within `tolerance` of the other colour's.
bool Near(QColor a, QColor b, int tolerance = 10);

}  // namespace StudioScreens
