#ifndef SEQUENCEDIALOGS_H
#define SEQUENCEDIALOGS_H

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>
#include <random>

#include "framework/userdialogs.h"

/// The user of a sequence: answers every message box with one of the buttons it offers, picked
/// by the sequence's random numbers, and each file dialog with the name the operation queued
/// (none: cancelled). Every box and dialog is kept, so that the checks read what was asked and
/// what the user answered.
class SequenceDialogs : public UserDialogs
{
public:
    struct Box
    {
        bool isFileDialog = false;
        MessageKind kind = Information;
        QString text;
        QString informativeText;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        /// A file dialog's caption and answer.
        QString caption;
        QString fileName;

        /// The box as one line of a step's report.
        QString describe() const;
    };

    explicit SequenceDialogs(std::mt19937* random)
        : m_random(random)
    {}

    /// The next file dialog answers `fileName` (empty: cancelled).
    void answerFileName(const QString& fileName) { m_fileNames.enqueue(fileName); }
    /// Forgets the file names no dialog asked for.
    void dropUnusedFileNames() { m_fileNames.clear(); }
    /// The next message box that offers `button` answers it instead of a random pick.
    void preferAnswer(QMessageBox::StandardButton button) { m_preferred.enqueue(button); }

    /// The boxes since `from` (an index into all boxes so far).
    QList<Box> boxesSince(int from) const { return m_boxes.mid(from); }
    int boxCount() const { return m_boxes.size(); }

    /// Called with each message box before it answers, while the window is as the user sees
    /// it behind the box.
    std::function<void(const Box&)> whileShown;

    QMessageBox::StandardButton message(MessageKind kind, QWidget* parent, const QString& title,
                                        const QString& text, const QString& informativeText,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString fileName(FileMode mode, QWidget* parent, const QString& caption,
                     const QString& directory, const QString& filter, QString* selectedFilter,
                     SaveNameRule rule) override;

private:
    std::mt19937* m_random;
    QQueue<QString> m_fileNames;
    QQueue<QMessageBox::StandardButton> m_preferred;
    QList<Box> m_boxes;
};

#endif
