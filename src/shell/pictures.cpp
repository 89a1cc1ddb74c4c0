#include "pictures.h"

#include <QGuiApplication>
#include <QHash>

namespace shell {

QPixmap builtinPicture(const QString& resource, double zoom)
{
    // Kept for the life of the process (never destroyed after the application).
    static auto* cache = new QHash<QString, QPixmap>;
    // On a scaled display draw the 2x rendering instead of enlarged pixels.
    const bool large = qGuiApp && qGuiApp->devicePixelRatio() * zoom > 1.0 && resource.startsWith(QLatin1String(":/"));
    const QString key = large ? QStringLiteral("2x") + resource : resource;
    auto it = cache->find(key);
    if (it == cache->end()) {
        QPixmap picture;
        if (large) {
            QString hidpi = resource;
            hidpi.replace(0, 2, QStringLiteral(":/hidpi/"));
            hidpi = hidpi.left(hidpi.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x.png");
            if (picture.load(hidpi)) picture.setDevicePixelRatio(2.0);
        }
        if (picture.isNull()) picture.load(resource);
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
