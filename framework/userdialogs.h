#ifndef USERDIALOGS_H
#define USERDIALOGS_H

#include <QMessageBox>
#include <QString>

class QWidget;

/// The one way to the user's message boxes and file dialogs, handed to whoever needs them, so
/// that tests answer them from a script instead of a modal window.
class UserDialogs
{
public:
    enum MessageKind
    {
        Question,
        Information,
        Warning,
        Critical
    };

    enum FileMode
    {
        OpenFile,
        SaveFile
    };

    virtual ~UserDialogs() = default;

    /// Shows a message box and answers the button the user chose.
    virtual QMessageBox::StandardButton message(MessageKind kind, QWidget* parent,
                                                const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    /// Asks for a file name; empty when the user cancels. `selectedFilter` may be null.
    virtual QString fileName(FileMode mode, QWidget* parent, const QString& caption,
                             const QString& directory, const QString& filter,
                             QString* selectedFilter) = 0;

    QMessageBox::StandardButton ask(
        QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    QMessageBox::StandardButton inform(
        QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    QMessageBox::StandardButton warn(
        QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    QMessageBox::StandardButton critical(
        QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    QString openFileName(QWidget* parent, const QString& caption,
                         const QString& directory = QString(), const QString& filter = QString(),
                         QString* selectedFilter = nullptr);
    QString saveFileName(QWidget* parent, const QString& caption,
                         const QString& directory = QString(), const QString& filter = QString(),
                         QString* selectedFilter = nullptr);
};

#endif
