#include "editor/mergingmethod.h"

MergingMethod::MergingMethod(QWidget* parent)
    : QWidget(parent)
{}
