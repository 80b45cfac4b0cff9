// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include "line_edit_field_set.h"

#include <QWidget>

#include <memory>

// The form class that uic generates stays out of this header: its folder is private to the
// window library, and its name differs between single- and multi-configuration generators.
namespace Ui {
class Form1;
}

namespace tarnwick {

/// The program's one window, Form1: the sample position in six fields, Convert, the two
/// results in decimal degrees, and Exit.
class ConverterWindow : public QWidget {
    Q_OBJECT

public:
    explicit ConverterWindow(QWidget* parent = nullptr);
    ~ConverterWindow() override;
    Q_DISABLE_COPY_MOVE(ConverterWindow)

private:
    void convert();

    std::unique_ptr<Ui::Form1> ui_;
    LineEditFieldSet fields_;
};

} // namespace tarnwick
