// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "line_edit_field_set.h"

#include "ui_converter_window.h"
#include "window_accessibility.h"

#include <QLineEdit>

namespace tarnwick {

// Ties each field name to one line edit of the form and carries text between that box and UTF-8
// strings. Reading and replacing share this lookup, and a name without a box gives null, which
// they report as nullopt or false.
QLineEdit* LineEditFieldSet::text_box(FieldName field) const {
    switch (field) {
    case FieldName::Text1:
        return form_.Text1;
    case FieldName::Text2:
        return form_.Text2;
    case FieldName::Text3:
        return form_.Text3;
    case FieldName::Text4:
        return form_.Text4;
    case FieldName::Text5:
        return form_.Text5;
    case FieldName::Text6:
        return form_.Text6;
    case FieldName::Text7:
        return form_.Text7;
    case FieldName::Text8:
        return form_.Text8;
    }
    return nullptr;
}

std::optional<std::string> LineEditFieldSet::read(FieldName field) {
    const QLineEdit* box = text_box(field);
    if (box == nullptr) {
        return std::nullopt;
    }
    return box->text().toStdString();
}

bool LineEditFieldSet::replace(FieldName field, std::string_view text) {
    QLineEdit* box = text_box(field);
    if (box == nullptr) {
        return false;
    }
    // The size is passed because a string_view need not end in a null character.
    box->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Comes after setText(), since the announcement is built from the box's current text.
    announce_text(*box);
    return true;
}

} // namespace tarnwick
