// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include "field_set.h"

class QLineEdit;

namespace Ui {
class Form1;
}

namespace tarnwick {

/// The field set over the window description's eight text boxes Text1-Text8; converts between
/// the boxes' QString and the command's UTF-8.
class LineEditFieldSet final : public FieldSet {
public:
    /// `form` is set up (setupUi) before the first read or replace.
    explicit LineEditFieldSet(const Ui::Form1& form) : form_(form) {}

    std::optional<std::string> read(FieldName field) override;
    bool replace(FieldName field, std::string_view text) override;

private:
    QLineEdit* text_box(FieldName field) const;

    const Ui::Form1& form_;
};

} // namespace tarnwick
