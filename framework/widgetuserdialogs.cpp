#include "framework/widgetuserdialogs.h"

#include <QColorDialog>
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
                                    QString* selectedFilter, SaveNameRule rule)
{
    if (mode == OpenFile) {
        return QFileDialog::getOpenFileName(parent, caption, directory, filter, selectedFilter);
    }
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (selectedFilter && !selectedFilter->isEmpty()) {
        dialog.selectNameFilter(*selectedFilter);
    }
    if (rule == AppendFilterSuffix) {
        // The dialog appends the suffix itself, so that its overwrite question is about the
        // file that will actually be written, not about the name as typed.
        const auto follow = [&dialog](const QString& entry) {
            dialog.setDefaultSuffix(filterSuffix(entry));
        };
        follow(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    if (selectedFilter) {
        *selectedFilter = dialog.selectedNameFilter();
    }
    return dialog.selectedFiles().constFirst();
}

QColor WidgetUserDialogs::color(QWidget* parent, const QColor& initial, const QString& title,
                                bool showAlpha)
{
    const QColorDialog::ColorDialogOptions options =
        showAlpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions();
    return QColorDialog::getColor(initial, parent, title, options);
}
