#include "framework/userdialogs.h"

QMessageBox::StandardButton UserDialogs::ask(QWidget* parent, const QString& title,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    return message(Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::inform(QWidget* parent, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return message(Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::warn(QWidget* parent, const QString& title,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return message(Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::critical(QWidget* parent, const QString& title,
                                                  const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    return message(Critical, parent, title, text, buttons, defaultButton);
}

QString UserDialogs::openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                  const QString& filter, QString* selectedFilter)
{
    return fileName(OpenFile, parent, caption, directory, filter, selectedFilter);
}

QString UserDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                  const QString& filter, QString* selectedFilter)
{
    return fileName(SaveFile, parent, caption, directory, filter, selectedFilter);
}
