#ifndef SILENTUSERDIALOGS_H
#define SILENTUSERDIALOGS_H

#include "framework/userdialogs.h"

/// Answers every message box with its default (or Ok) without showing anything.
class SilentUserDialogs : public UserDialogs
{
public:
    QMessageBox::StandardButton message(MessageKind, QWidget*, const QString&, const QString&,
                                        const QString&, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        if (defaultButton != QMessageBox::NoButton) {
            return defaultButton;
        }
        return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::NoButton;
    }
    QString fileName(FileMode, QWidget*, const QString&, const QString&, const QString&, QString*,
                     SaveNameRule) override
    {
        return QString();
    }
};

#endif
