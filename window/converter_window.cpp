// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "converter_window.h"

#include "application_setup.h"
#include "bold_caption.h"
#include "caption_fit.h"
#include "convert_command.h"
#include "enter_presses_button.h"
#include "long_text_memory.h"
#include "text_start_in_view.h"
#include "ui_converter_window.h"
#include "whole_word_selection.h"
#include "window_accessibility.h"

#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>

namespace tarnwick {
namespace {

/// Gives `button` the face, size and weight its description names, upright and plain, as its
/// own: a font that the desktop sets for the application changes none of them.
void fix_font(QPushButton& button, qreal points) {
    const QFont described = button.font();
    QFont font(described.family());
    font.setPointSizeF(points);
    font.setWeight(described.weight());
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    button.setFont(font);
}

} // namespace

ConverterWindow::ConverterWindow(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Form1>()), fields_(*ui_) {
    expose_as_window(*this); // before setupUi() sets the title, which a screen reader hears
    ui_->setupUi(this);
    use_classic_face_as_drawn(*this);
    // uic keeps only whole point sizes, so Convert's 9.75 pt is set here (a style sheet would
    // bring in Qt's style-sheet style at start-up). Labels and fields take the application's
    // font: the classic one, or the desktop's where its platform theme sets one.
    fix_font(*ui_->Command1, 9.75);
    keep_bold_caption_bold(*ui_->Command1); // whose face may have a bold in name only
    fix_font(*ui_->Command2, ui_->Command2->font().pointSizeF());
    ui_->Text1->setFocus(); // before the fields look at where the focus is
    for (QLineEdit* field : {ui_->Text1, ui_->Text2, ui_->Text3, ui_->Text4, ui_->Text5, ui_->Text6,
                             ui_->Text7, ui_->Text8}) {
        select_whole_words_on_double_click(*field);
        keep_text_start_in_view(*field);
        bound_long_text_memory(*field);
    }
    // Where the faces the layout was drawn for are missing, or the desktop sets a larger or
    // wider one, captions must not be cut.
    keep_captions_fitted(*this);
    // Enter presses the focused button, as on every desktop; in a text field it presses nothing.
    press_on_enter(*ui_->Command1);
    press_on_enter(*ui_->Command2);
    connect(ui_->Command1, &QPushButton::clicked, this, &ConverterWindow::convert);
    connect(ui_->Command2, &QPushButton::clicked, this, [] { QCoreApplication::exit(0); });
}

ConverterWindow::~ConverterWindow() = default;

void ConverterWindow::convert() {
    convert_command(fields_);
}

} // namespace tarnwick
