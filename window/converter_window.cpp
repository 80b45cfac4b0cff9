// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "converter_window.h"

#include "application_setup.h"
#include "caption_fit.h"
#include "convert_command.h"
#include "enter_presses_button.h"
#include "long_text_memory.h"
#include "ui_converter_window.h"
#include "window_accessibility.h"

#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>

namespace tarnwick {

ConverterWindow::ConverterWindow(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Form1>()), fields_(*ui_) {
    expose_as_window(*this); // before setupUi() sets the title, which a screen reader hears
    ui_->setupUi(this);
    use_classic_face_as_drawn(*this);
    // The description gives Convert its face and weight; uic keeps only whole point sizes, so
    // the 9.75 pt is set here (a style sheet would bring in Qt's style-sheet style at start-up).
    QFont caption = ui_->Command1->font();
    caption.setPointSizeF(9.75);
    ui_->Command1->setFont(caption);
    // Where the faces the layout was drawn for are missing, a wider one must not cut captions.
    fit_captions_before_first_paint(*this);
    // Enter presses the focused button, as on every desktop; in a text field it presses nothing.
    press_on_enter(*ui_->Command1);
    press_on_enter(*ui_->Command2);
    for (auto* field : findChildren<QLineEdit*>()) {
        bound_long_text_memory(*field);
    }
    connect(ui_->Command1, &QPushButton::clicked, this, &ConverterWindow::convert);
    connect(ui_->Command2, &QPushButton::clicked, this, [] { QCoreApplication::exit(0); });
    ui_->Text1->setFocus();
}

ConverterWindow::~ConverterWindow() = default;

void ConverterWindow::convert() {
    convert_command(fields_);
}

} // namespace tarnwick
