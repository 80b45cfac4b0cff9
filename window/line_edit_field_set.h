// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include "field_set.h"

class QLineEdit;
class QWidget;

namespace tarnwick {

/// The field set over a form's eight text boxes Text1-Text8, found by object name; converts
/// between the boxes' QString and the command's UTF-8.
class LineEditFieldSet final : public FieldSet {
public:
    explicit LineEditFieldSet(const QWidget& form) : form_(form) {}

    std::optional<std::string> read(std::string_view field) override;
    bool replace(std::string_view field, std::string_view text) override;

private:
    QLineEdit* text_box(std::string_view field) const;

    const QWidget& form_;
};

} // namespace tarnwick
