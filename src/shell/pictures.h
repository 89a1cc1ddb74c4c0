// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QString>

namespace shell {

// Built-in pictures are decoded once per process and shared; on a scaled
// display, or drawn larger than designed (zoom), the smallest of their larger
// renderings that is at least as large as needed is used.
QPixmap builtinPicture(const QString& resource, double zoom = 1);
// Which rendering a picture drawn at deviceScale device pixels per pixel comes
// from (1: the designed pixels).
int renderingScale(double deviceScale);

// Draws a picture from the painter's origin at the screen's zoom; one drawn
// smaller or larger than designed is scaled smoothly.
void drawZoomed(QPainter& painter, const QPixmap& picture, double zoom);

}  // namespace shell
