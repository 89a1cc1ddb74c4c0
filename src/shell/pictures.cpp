#include "pictures.h"

#include <QGuiApplication>
#include <QHash>

namespace shell {

QPixmap builtinPicture(const QString& resource)
{
    // Kept for the life of the process (never destroyed after the application).
    static auto* cache = new QHash<QString, QPixmap>;
    auto it = cache->find(resource);
    if (it == cache->end()) {
        QPixmap picture;
        // On a scaled display draw the 2x rendering instead of enlarged pixels.
        if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0 && resource.startsWith(QLatin1String(":/"))) {
            QString hidpi = resource;
            hidpi.replace(0, 2, QStringLiteral(":/hidpi/"));
            hidpi = hidpi.left(hidpi.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x.png");
            if (picture.load(hidpi)) picture.setDevicePixelRatio(2.0);
        }
        if (picture.isNull()) picture.load(resource);
        it = cache->insert(resource, picture);
    }
    return *it;
}

}  // namespace shell
