#include "panels/outputbeeper.h"

OutputBeeper::OutputBeeper(QObject* parent)
    : QObject(parent)
{}
