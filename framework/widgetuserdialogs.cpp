#include "framework/widgetuserdialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

#include "framework/phrasebreaks.h"

namespace {

// The window's frame and title take their share of the screen; the details of a box, once
// shown, add their scrolling text and its margins below the buttons.
constexpr int kFrameRoom = 60;
constexpr int kDetailsRoom = 160;

/// A box grows with its text, and a list of a line an area (of a sensor with a hundred areas)
/// put its buttons below the screen. The lines that do not fit stay in the box's details, which
/// scroll.
void fitToScreen(QMessageBox& box, const QWidget* parent, const QString& text)
{
    const QScreen* screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const int screenRoom = screen->availableGeometry().height() - kFrameRoom;
    if (box.sizeHint().height() <= screenRoom) {
        return;
    }
    const int room = screenRoom - kDetailsRoom;
    box.setDetailedText(text);
    QStringList lines = text.split(QLatin1Char('\n'));
    while (lines.size() > 1 && box.sizeHint().height() > room) {
        lines.removeLast();
        box.setText(withPhraseBreaks(lines.join(QLatin1Char('\n')) + QStringLiteral("\n…")));
    }
}

}  // namespace

QMessageBox::StandardButton WidgetUserDialogs::message(MessageKind kind, QWidget* parent,
                                                       const QString& title, const QString& text,
                                                       const QString& informativeText,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton)
{
    QMessageBox::Icon icon = QMessageBox::Critical;
    switch (kind) {
        case Question:
            icon = QMessageBox::Question;
            break;
        case Information:
            icon = QMessageBox::Information;
            break;
        case Warning:
            icon = QMessageBox::Warning;
            break;
        case Critical:
            break;
    }
    // A box wider than its text wraps it; Japanese then breaks between phrases only.
    QMessageBox box(icon, title, withPhraseBreaks(text), buttons, parent);
    box.setInformativeText(withPhraseBreaks(informativeText));
    fitToScreen(box, parent, text);
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    // Answered as QMessageBox's own static functions answer, so that a box closed without a
    // button (Escape, the window's close box) gives its escape button.
    if (box.exec() == -1) {
        return QMessageBox::Cancel;
    }
    return box.standardButton(box.clickedButton());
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
