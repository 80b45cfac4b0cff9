#include "converter_window.h"

#include "convert_command.h"

#include <QCoreApplication>

namespace tarnwick {

ConverterWindow::ConverterWindow(QWidget* parent) : QWidget(parent), fields_(*this) {
    ui.setupUi(this);
    connect(ui.Command1, &QPushButton::clicked, this, &ConverterWindow::convert);
    connect(ui.Command2, &QPushButton::clicked, this, [] { QCoreApplication::exit(0); });
    ui.Text1->setFocus();
}

void ConverterWindow::convert() {
    convert_command(fields_);
}

} // namespace tarnwick
