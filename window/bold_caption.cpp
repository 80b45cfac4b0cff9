// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "bold_caption.h"

#include <QFont>
#include <QFontInfo>
#include <QList>
#include <QPainterPath>
#include <QPushButton>
#include <QRawFont>

namespace tarnwick {
namespace {

/// Whether `text` has the same outlines, glyph for glyph, in the faces that draw `first` and
/// `second`.
bool same_letters(const QFont& first, const QFont& second, const QString& text) {
    const QRawFont first_face = QRawFont::fromFont(first);
    const QRawFont second_face = QRawFont::fromFont(second);
    const QList<quint32> first_glyphs = first_face.glyphIndexesForString(text);
    const QList<quint32> second_glyphs = second_face.glyphIndexesForString(text);
    // Equal counts let one index walk both lists below; an empty text has no glyphs and so counts
    // as the same.
    if (first_glyphs.size() != second_glyphs.size()) {
        return false;
    }
    for (qsizetype index = 0; index < first_glyphs.size(); ++index) {
        // Only outlines are compared, so a difference in advances alone still counts as the same
        // letters.
        if (first_face.pathForGlyph(first_glyphs[index]) !=
            second_face.pathForGlyph(second_glyphs[index])) {
            return false;
        }
    }
    return true;
}

} // namespace

void keep_bold_caption_bold(QPushButton& button) {
    QFont font = button.font();
    if (font.weight() < QFont::DemiBold) {
        return;
    }
    // The copy keeps the family and size, so both sets of outlines are compared at one scale.
    QFont regular = font;
    regular.setWeight(QFont::Normal);
    if (!same_letters(font, regular, button.text())) {
        return;
    }
    // QFontInfo gives the style name of the face actually matched, not of the one requested.
    font.setStyleName(QFontInfo(regular).styleName());
    button.setFont(font);
}

} // namespace tarnwick
