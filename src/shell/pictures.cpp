// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "platform/platform.h"

#include <QGuiApplication>
#include <QHash>

namespace shell {

namespace {
// The larger renderings tools/render-hidpi makes, smallest first.
constexpr int RenderedScales[] = {2, 4};
}  // namespace

int renderingScale(double deviceScale)
{
    if (deviceScale <= 1.0) return 1;
    for (int s : RenderedScales)
        if (s >= deviceScale - 1e-9) return s;
    return RenderedScales[std::size(RenderedScales) - 1];
}

QPixmap builtinPicture(const QString& resource, double zoom)
{
    // Kept for the life of the process (never destroyed after the application).
    static auto* cache = new QHash<QString, QPixmap>;
    // Drawn larger than its pixels (a scaled display, a zoomed screen): the
    // smallest rendering at least that large, never enlarged GIF pixels.
    const int scale = resource.startsWith(QLatin1String(":/")) && qGuiApp
                          ? renderingScale(qGuiApp->devicePixelRatio() * zoom)
                          : 1;
    const QString key = scale == 1 ? resource : QString::number(scale) + QLatin1Char('x') + resource;
    auto it = cache->find(key);
    if (it == cache->end()) {
        QPixmap picture;
        bool waiting = false;  // the rendering wanted is still on its way
        for (int s = scale; s > 1 && picture.isNull(); s /= 2) {
            QString hidpi = resource;
            hidpi.replace(0, 2, QStringLiteral(":/hidpi/"));
            hidpi = hidpi.left(hidpi.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@%1x.png").arg(s);
            const QString path = platform::renderingPath(hidpi, s == scale);
            if (path.isEmpty()) {
                waiting = waiting || s == scale;
                continue;
            }
            if (picture.load(path)) picture.setDevicePixelRatio(s);
        }
        if (picture.isNull()) picture.load(resource);
        if (waiting) return picture;  // asked again when it has come
        it = cache->insert(key, picture);
    }
    return *it;
}

void drawZoomed(QPainter& painter, const QPixmap& picture, double zoom)
{
    if (zoom != 1) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(zoom, zoom);
    }
    painter.drawPixmap(0, 0, picture);
}

}  // namespace shell
