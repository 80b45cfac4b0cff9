// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include "line_edit_field_set.h"
#include "ui_converter_window.h"

#include <QWidget>

namespace tarnwick {

/// The program's one window, Form1: the sample position in six fields, Convert, the two
/// results in decimal degrees, and Exit.
class ConverterWindow : public QWidget {
    Q_OBJECT

public:
    explicit ConverterWindow(QWidget* parent = nullptr);

private:
    void convert();

    Ui::Form1 ui;
    LineEditFieldSet fields_;
};

} // namespace tarnwick
