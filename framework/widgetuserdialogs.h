#ifndef WIDGETUSERDIALOGS_H
#define WIDGETUSERDIALOGS_H

#include "framework/userdialogs.h"

/// The real message boxes and file dialogs of the desktop.
class WidgetUserDialogs : public UserDialogs
{
public:
    QMessageBox::StandardButton message(MessageKind kind, QWidget* parent, const QString& title,
                                        const QString& text, const QString& informativeText,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString fileName(FileMode mode, QWidget* parent, const QString& caption,
                     const QString& directory, const QString& filter, QString* selectedFilter,
                     SaveNameRule rule) override;
    QColor color(QWidget* parent, const QColor& initial, const QString& title,
                 bool showAlpha) override;
};

#endif
