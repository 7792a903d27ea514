#include "framework/widgetuserdialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <functional>

#include "framework/phrasebreaks.h"

namespace {

// The window's frame and title take their share of the screen; the details of a box, once
// shown, add their scrolling text and its margins below the buttons.
constexpr int kFrameRoom = 60;
constexpr int kDetailsRoom = 160;

/// The largest count in [low, high] for which `fits` holds, `low` when none above it does.
int largestFitting(int low, int high, const std::function<bool(int)>& fits)
{
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

/// A box grows with its text, and a list of a line an area (of a sensor with a hundred areas)
/// put its buttons below the screen; so did a long text without line ends, which wraps. What
/// does not fit stays in the box's details, which scroll. The box sets its width, and with it
/// its height, only as it is shown, so it is measured there.
class ScreenFittedBox : public QMessageBox
{
public:
    ScreenFittedBox(Icon icon, const QString& title, const QString& text,
                    const QString& informativeText, StandardButtons buttons, QWidget* parent)
        : QMessageBox(icon, title, withPhraseBreaks(text), buttons, parent)
        , m_text(text)
        , m_informativeText(informativeText)
    {
        setInformativeText(withPhraseBreaks(informativeText));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!m_fitted) {
            m_fitted = true;
            fitToScreen();
        }
    }

private:
    void fitToScreen()
    {
        const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!shownOn) {
            return;
        }
        const QRect available = shownOn->availableGeometry();
        const int screenRoom = available.height() - kFrameRoom;
        if (height() <= screenRoom) {
            return;
        }
        const int room = screenRoom - kDetailsRoom;
        setDetailedText(m_informativeText.isEmpty()
                            ? m_text
                            : m_text + QStringLiteral("\n\n") + m_informativeText);
        // The informative text gives way first, then the text.
        if (!m_informativeText.isEmpty() && height() > room) {
            shortenToFit(m_informativeText, 0, room,
                         [this](const QString& shown) { setInformativeText(shown); });
        }
        if (height() > room) {
            shortenToFit(m_text, 1, room, [this](const QString& shown) { setText(shown); });
        }
        // Placed where it stays on the screen with its details shown below the buttons.
        const int top = available.top() + qMax(0, (screenRoom - kDetailsRoom - height()) / 2);
        move(available.left() + qMax(0, (available.width() - width()) / 2), top);
    }

    /// Has `show` put the most of `whole`, at least `least` characters, that leaves the box no
    /// taller than `room`: whole lines where a line fits, else a part of the first.
    void shortenToFit(const QString& whole, int least, int room,
                      const std::function<void(const QString&)>& show)
    {
        const QString more = QStringLiteral("…");
        const auto shownAs = [&whole, &more](int length) {
            if (length >= whole.size()) {
                return withPhraseBreaks(whole);
            }
            // A letter of two code units is kept whole or left out.
            if (length > 0 && whole.at(length - 1).isHighSurrogate()) {
                --length;
            }
            return length > 0 ? withPhraseBreaks(whole.left(length)) + more : QString();
        };
        const int length = largestFitting(least, whole.size(), [&](int n) {
            show(shownAs(n));
            return height() <= room;
        });
        // Cut at a line's end, the ellipsis takes a line of its own.
        int lineEnd = length < whole.size() ? whole.lastIndexOf(QLatin1Char('\n'), length) : -1;
        for (; lineEnd > 0; lineEnd = whole.lastIndexOf(QLatin1Char('\n'), lineEnd - 1)) {
            show(withPhraseBreaks(whole.left(lineEnd)) + QLatin1Char('\n') + more);
            if (height() <= room) {
                return;
            }
        }
        show(shownAs(length));
    }

    const QString m_text;
    const QString m_informativeText;
    bool m_fitted = false;
};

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
    ScreenFittedBox box(icon, title, text, informativeText, buttons, parent);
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
