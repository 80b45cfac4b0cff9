// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace tarnwick {
namespace {

/// Marks the widgets that `window_interface` gives the role of a window.
constexpr auto window_property = "tarnwick_exposed_as_window";

/// Qt asks the factories for each class of an object, from its own class up, until one answers.
QAccessibleInterface* window_interface(const QString& class_name, QObject* object) {
    if (object == nullptr || !object->isWidgetType() ||
        !object->property(window_property).toBool() ||
        class_name != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    // The name is the window's title, as QAccessibleWidget gives every top level.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void expose_as_window(QWidget& window) {
    window.setProperty(window_property, true);
    QAccessible::installFactory(window_interface); // once, whatever the number of calls
    // Where a screen reader was already listening, Qt may have made and kept the window's
    // interface before it was marked (a QWidget announces its creation and title changes):
    // that one is dropped, and the next query makes the window's.
    if (QAccessible::isActive()) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&window);
        if (made != nullptr && made->role() != QAccessible::Window) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
}

void announce_text(QLineEdit& field) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleAnnouncementEvent announcement(&field, field.accessibleName() +
                                                          QStringLiteral(": ") + field.text());
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    static_cast<void>(field);
#endif
}

} // namespace tarnwick
