#include "panels/inputoutputwidget.h"

InputOutputWidget::InputOutputWidget(QWidget* parent)
    : QWidget(parent)
{}
