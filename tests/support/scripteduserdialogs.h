#ifndef SCRIPTEDUSERDIALOGS_H
#define SCRIPTEDUSERDIALOGS_H

#include <QColor>
#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

#include "framework/userdialogs.h"

/// Answers message boxes and file dialogs from a script, never showing a window, and keeps
/// every request so that a test can check what the user would have been asked.
class ScriptedUserDialogs : public UserDialogs
{
public:
    struct Request
    {
        bool isFileDialog = false;
        bool isColorDialog = false;
        MessageKind kind = Information;
        FileMode mode = OpenFile;
        QString title;
        QString text;
        QString informativeText;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        /// The button the box answered (scripted or not).
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        QString directory;
        QString filter;
        SaveNameRule saveNameRule = AppendFilterSuffix;
        QColor initialColor;
        bool showAlpha = false;
    };

    /// The next message box answers `button` (any standard button: Yes, No, Ok, Cancel, Save,
    /// Close...). A button the box does not offer is a fault of the test's script: the box
    /// then answers as if unscripted and `unofferedAnswers` counts it.
    void answer(QMessageBox::StandardButton button) { m_buttons.enqueue(button); }
    /// The next file dialog answers `fileName` as typed (empty: cancelled), choosing `filter`;
    /// without one the answer selects no filter, and a save takes the list's first.
    void answerFileName(const QString& fileName, const QString& filter = QString());

    /// The next colour dialog answers `color` (invalid: cancelled).
    void answerColor(const QColor& color) { m_colors.enqueue(color); }

    QList<Request> requests() const { return m_requests; }
    /// Called with each message box before it answers: what a test checks here is what the user
    /// sees behind the box.
    std::function<void(const Request&)> whileShown;
    int pendingAnswers() const { return m_buttons.size() + m_fileNames.size() + m_colors.size(); }
    int unofferedAnswers() const { return m_unofferedAnswers; }

    /// Unscripted, a message box answers its default button, else Ok when offered, else no
    /// button; a file dialog answers an empty name and a colour dialog is cancelled.
    QMessageBox::StandardButton message(MessageKind kind, QWidget* parent, const QString& title,
                                        const QString& text, const QString& informativeText,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString fileName(FileMode mode, QWidget* parent, const QString& caption,
                     const QString& directory, const QString& filter, QString* selectedFilter,
                     SaveNameRule rule) override;
    QColor color(QWidget* parent, const QColor& initial, const QString& title,
                 bool showAlpha) override;

private:
    QQueue<QMessageBox::StandardButton> m_buttons;
    QQueue<QPair<QString, QString>> m_fileNames;
    QQueue<QColor> m_colors;
    QList<Request> m_requests;
    int m_unofferedAnswers = 0;
};

#endif
