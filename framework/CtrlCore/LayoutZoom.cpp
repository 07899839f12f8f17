#include <QApplication>
#include <QFontMetricsF>
#include <cmath>

#include "Ctrl.h"

namespace Upp {

namespace {

// Layouts are drawn for a classic 8-point dialog font: the alphabet sample
// below is 328 pixels wide in it and a line is 13 pixels high. A bigger
// standard font zooms every layout in proportion, so its texts still fit.
constexpr double kReferenceSampleWidth = 328.0;
constexpr double kReferenceLineHeight = 13.0;
constexpr const char* kSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct Zoom {
    double horizontal = 0;
    double vertical = 0;
};

Zoom& CurrentZoom()
{
    static Zoom zoom;
    if (zoom.horizontal <= 0) {
        const QFontMetricsF metrics(QApplication::font());
        zoom.horizontal = metrics.horizontalAdvance(QString::fromLatin1(kSample)) / kReferenceSampleWidth;
        zoom.vertical = metrics.height() / kReferenceLineHeight;
    }
    return zoom;
}

int Scale(int units, double factor)
{
    return static_cast<int>(std::lround(units * factor));
}

}  // namespace

void Ctrl::SetLayoutZoom(double horizontal, double vertical)
{
    CurrentZoom() = {horizontal, vertical};
}

int Ctrl::HorzLayoutZoom(int cx)
{
    return Scale(cx, CurrentZoom().horizontal);
}

int Ctrl::VertLayoutZoom(int cy)
{
    return Scale(cy, CurrentZoom().vertical);
}

Size Ctrl::LayoutZoom(int cx, int cy)
{
    return {HorzLayoutZoom(cx), VertLayoutZoom(cy)};
}

}  // namespace Upp
