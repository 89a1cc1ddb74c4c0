#pragma once

#include <QPixmap>
#include <QString>

namespace shell {

// Built-in pictures are decoded once per process and shared; on a scaled
// display, or drawn larger than designed (zoom), their 2x renderings are used.
QPixmap builtinPicture(const QString& resource, double zoom = 1);

}  // namespace shell
