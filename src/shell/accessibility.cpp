// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace shell {

namespace {

// Only Label, ImageBox and Panel get a role here, checked in that order; nullptr leaves every
// other object to Qt's own factories.
QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (dynamic_cast<Label*>(w)) return new QAccessibleWidget(w, QAccessible::StaticText);
    if (dynamic_cast<ImageBox*>(w)) return new QAccessibleWidget(w, QAccessible::Graphic);
    if (dynamic_cast<Panel*>(w)) return new QAccessibleWidget(w, QAccessible::Pane);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    // A second call returns at once, so the factory is installed only once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(accessibleControl);
}

}  // namespace shell
