// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "caption_fit.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tarnwick {
namespace {

constexpr qreal step = 0.25; // points

/// Where the control draws its caption, as its style lays it out.
QSize caption_room(const QWidget& control) {
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()
            ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
            .size();
    }
    const auto* label = qobject_cast<const QLabel*>(&control);
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin).size();
}

bool fits(const QString& caption, const QFont& font, QSize room) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) <= room.width() && metrics.height() <= room.height();
}

void fit(QWidget& control, const QString& caption) {
    const QFont designed = control.font();
    const QSize room = caption_room(control);
    // A size in pixels was chosen for the pixels; only point sizes follow the face.
    if (designed.pointSizeF() <= 0 || fits(caption, designed, room)) {
        return;
    }
    const auto at = [&designed](qreal points) {
        QFont font = designed;
        font.setPointSizeF(points);
        return font;
    };
    // Text grows nearly in proportion to the size, so the proportional size is close; hinting
    // makes widths uneven, so step from there to the largest size that fits.
    const QFontMetrics metrics(designed);
    const qreal ratio =
        std::min(room.width() / static_cast<qreal>(std::max(1, metrics.horizontalAdvance(caption))),
                 room.height() / static_cast<qreal>(std::max(1, metrics.height())));
    qreal size = std::max(step, std::floor(designed.pointSizeF() * ratio / step) * step);
    while (size + step < designed.pointSizeF() && fits(caption, at(size + step), room)) {
        size += step;
    }
    while (size > step && !fits(caption, at(size), room)) {
        size -= step;
    }
    control.setFont(at(size));
}

/// Waits on the widget for its native window, then on that window for the first exposure.
class FirstExposure : public QObject {
public:
    explicit FirstExposure(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            // The native window is made when the widget's top level is first shown.
            if (QWindow* handle = window_.window()->windowHandle()) {
                window_.removeEventFilter(this);
                handle->installEventFilter(this);
            }
        } else if (watched != &window_ && event->type() == QEvent::Expose &&
                   static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            fit_captions(window_);
            deleteLater();
        }
        return false; // the window goes on to handle the event, and paints
    }

private:
    QWidget& window_;
};

} // namespace

void fit_captions_before_first_paint(QWidget& window) {
    new FirstExposure(window); // owned by the window, gone once it has run
}

void fit_captions(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        fit(*label, label->text());
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        fit(*button, button->text());
    }
}

} // namespace tarnwick
