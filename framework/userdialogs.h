#ifndef USERDIALOGS_H
#define USERDIALOGS_H

#include <QColor>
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

    /// What a save dialog makes of a name typed without a suffix.
    enum SaveNameRule
    {
        /// The suffix of the selected filter is appended, so that a name typed bare still gets
        /// the file type the user chose (Qt's own dialog on Linux would keep it bare).
        AppendFilterSuffix,
        /// The name is taken exactly as typed.
        ExactName
    };

    virtual ~UserDialogs() = default;

    /// Shows a message box and answers the button the user chose. `informativeText`, when not
    /// empty, is the box's second paragraph (usually the question under the facts of `text`);
    /// `defaultButton` is the one Enter presses, NoButton leaving the choice to the box.
    virtual QMessageBox::StandardButton message(MessageKind kind, QWidget* parent,
                                                const QString& title, const QString& text,
                                                const QString& informativeText,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    /// Asks for a file name; empty when the user cancels. `selectedFilter` may be null. A save
    /// dialog may apply `rule` itself, so that its overwrite question is about the file that
    /// will be written; `saveFileName` applies it to every answer in any case.
    virtual QString fileName(FileMode mode, QWidget* parent, const QString& caption,
                             const QString& directory, const QString& filter,
                             QString* selectedFilter, SaveNameRule rule) = 0;
    /// Asks for a colour, starting from `initial`, with an alpha channel to edit when
    /// `showAlpha` is set; invalid when the user cancels, which is all this default answers.
    virtual QColor color(QWidget* parent, const QColor& initial, const QString& title,
                         bool showAlpha);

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
    /// Asks for a name to save under; a name typed without a suffix gets the selected filter's
    /// (the first filter's when the answer names none), unless `rule` asks for the exact name.
    QString saveFileName(QWidget* parent, const QString& caption,
                         const QString& directory = QString(), const QString& filter = QString(),
                         QString* selectedFilter = nullptr, SaveNameRule rule = AppendFilterSuffix);

    /// The suffix, without its dot, of the first pattern of one filter such as
    /// "Images (*.png *.bmp)"; empty when that pattern names none ("*", "*.*").
    static QString filterSuffix(const QString& filterEntry);
    /// `name` after the save-name rule: when its file name has no suffix, the suffix of
    /// `selectedFilter`, or of the first filter of `filters` (";;"-separated) when none is
    /// selected, is appended.
    static QString withFilterSuffix(const QString& name, const QString& filters,
                                    const QString& selectedFilter);
};

#endif
