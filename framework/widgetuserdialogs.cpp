#include "framework/widgetuserdialogs.h"

#include <QFileDialog>

QMessageBox::StandardButton WidgetUserDialogs::message(MessageKind kind, QWidget* parent,
                                                       const QString& title, const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton)
{
    switch (kind) {
        case Question:
            return QMessageBox::question(parent, title, text, buttons, defaultButton);
        case Information:
            return QMessageBox::information(parent, title, text, buttons, defaultButton);
        case Warning:
            return QMessageBox::warning(parent, title, text, buttons, defaultButton);
        case Critical:
            break;
    }
    return QMessageBox::critical(parent, title, text, buttons, defaultButton);
}

QString WidgetUserDialogs::fileName(FileMode mode, QWidget* parent, const QString& caption,
                                    const QString& directory, const QString& filter,
                                    QString* selectedFilter)
{
    if (mode == SaveFile) {
        return QFileDialog::getSaveFileName(parent, caption, directory, filter, selectedFilter);
    }
    return QFileDialog::getOpenFileName(parent, caption, directory, filter, selectedFilter);
}
