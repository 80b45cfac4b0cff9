// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "line_edit_field_set.h"

#include "window_accessibility.h"

#include <QLineEdit>
#include <QWidget>

namespace tarnwick {

QLineEdit* LineEditFieldSet::text_box(std::string_view field) const {
    // Only Text1 to Text8 belong to the set, whatever else the form holds.
    if (field.size() != 5 || !field.starts_with("Text") || field[4] < '1' || field[4] > '8') {
        return nullptr;
    }
    const auto name = QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size()));
    return form_.findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

std::optional<std::string> LineEditFieldSet::read(std::string_view field) {
    const QLineEdit* box = text_box(field);
    if (box == nullptr) {
        return std::nullopt;
    }
    return box->text().toStdString();
}

bool LineEditFieldSet::replace(std::string_view field, std::string_view text) {
    QLineEdit* box = text_box(field);
    if (box == nullptr) {
        return false;
    }
    box->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    announce_text(*box);
    return true;
}

} // namespace tarnwick
