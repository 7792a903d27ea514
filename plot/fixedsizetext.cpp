#include "plot/fixedsizetext.h"

#include <QLabel>
#include <QString>
#include <QVariant>

namespace {

// The most characters a label has shown, kept on the label itself.
const char* const kLongest = "longestText";

}  // namespace

void showTextInFixedSize(QLabel* label, const QString& text)
{
    label->setText(text);
    // Measuring the text costs as much as the layout it spares.
    if (text.size() <= label->property(kLongest).toInt()) {
        return;
    }
    label->setProperty(kLongest, text.size());
    const QSize natural = label->sizeHint();
    if (natural.width() > label->minimumWidth() || natural.height() > label->minimumHeight()) {
        label->setFixedSize(natural.expandedTo(label->minimumSize()));
    }
}

void releaseFixedTextSize(QLabel* label)
{
    label->setMinimumSize(0, 0);
    label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    label->setProperty(kLongest, 0);
    showTextInFixedSize(label, label->text());
}
