// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

/// The space a control gives its text, as its style lays it out: a line edit's contents less
/// its text margins and Qt's fixed inner margin, what a button's style leaves inside the bevel,
/// a label's contents less its margin.
inline QRect text_room(const QWidget* widget) {
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        room = room.marginsRemoved(box->textMargins());
        constexpr int line_edit_side_margin = 2; // QLineEdit's fixed inner margin on each side
        return room.adjusted(line_edit_side_margin, 0, -line_edit_side_margin, 0);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    const int margin = label != nullptr ? label->margin() : 0;
    return widget->contentsRect().adjusted(margin, margin, -margin, -margin);
}
