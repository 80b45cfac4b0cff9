// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtGlobal>

#include <memory>

namespace text_room_detail {

/// The widget's own style, which also notes the rectangle each text is drawn in.
class RoomRecorder : public QProxyStyle {
public:
    explicit RoomRecorder(const QStyle& style) : QProxyStyle(QStyleFactory::create(style.name())) {}

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override {
        drawn.append({rect, text});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    struct Drawn {
        QRect room;
        QString text;
    };
    mutable QList<Drawn> drawn;
};

} // namespace text_room_detail

/// The space a control gives its text. A label or a button is painted once, and the room is
/// where its style was asked to draw the caption: found by painting, not by working out what the
/// window's own caption fitting works out. A line edit's is its contents less its text margins
/// and Qt's fixed inner margin. An empty rectangle when the text was not drawn.
inline QRect text_room(QWidget* widget) {
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        room = room.marginsRemoved(box->textMargins());
        constexpr int line_edit_side_margin = 2; // QLineEdit's fixed inner margin on each side
        return room.adjusted(line_edit_side_margin, 0, -line_edit_side_margin, 0);
    }
    const QString caption = widget->property("text").toString();
    const auto recorder = std::make_unique<text_room_detail::RoomRecorder>(*widget->style());
    const bool own_style = widget->testAttribute(Qt::WA_SetStyle);
    QStyle* const style = widget->style();
    widget->setStyle(recorder.get());
    widget->grab();
    widget->setStyle(own_style ? style : nullptr);
    for (const auto& drawn : recorder->drawn) {
        if (drawn.text == caption) {
            return drawn.room;
        }
    }
    return {};
}

/// Empty when `box` shows its text from the first character on (the whole text, or its start
/// where it is too wide), else what it shows instead. Compared once both are painted (a line
/// edit scrolls when it paints) with a line edit of the same size, font, style and alignment that
/// holds only the text, with its cursor at the start, which shows the start by construction.
inline QString hidden_start(QLineEdit* box) {
    QLineEdit shown(box->text());
    shown.setFont(box->font());
    shown.setStyle(box->style());
    shown.setAlignment(box->alignment());
    shown.setTextMargins(box->textMargins());
    shown.resize(box->size());
    shown.setCursorPosition(0);
    shown.grab();
    box->grab();
    const auto cursor_x = [](const QLineEdit& edit) {
        return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    const int text_x =
        cursor_x(*box) -
        QFontMetrics(box->font()).horizontalAdvance(box->text().left(box->cursorPosition()));
    if (qAbs(text_x - cursor_x(shown)) <= 1) {
        return {};
    }
    return QStringLiteral("'%1' starts at x = %2, not at %3 (cursor at %4)")
        .arg(box->text())
        .arg(text_x)
        .arg(cursor_x(shown))
        .arg(box->cursorPosition());
}
