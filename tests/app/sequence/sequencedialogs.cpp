#include "sequencedialogs.h"

#include <QVector>

namespace {

QString buttonName(QMessageBox::StandardButton button)
{
    switch (button) {
        case QMessageBox::Ok:
            return QStringLiteral("Ok");
        case QMessageBox::Cancel:
            return QStringLiteral("Cancel");
        case QMessageBox::Yes:
            return QStringLiteral("Yes");
        case QMessageBox::No:
            return QStringLiteral("No");
        case QMessageBox::Save:
            return QStringLiteral("Save");
        case QMessageBox::Close:
            return QStringLiteral("Close");
        case QMessageBox::NoButton:
            return QStringLiteral("none");
        default:
            break;
    }
    return QStringLiteral("button %1").arg(int(button));
}

}  // namespace

QString SequenceDialogs::Box::describe() const
{
    QString line = isFileDialog
                       ? QStringLiteral("file dialog \"%1\" -> \"%2\"").arg(caption, fileName)
                       : QStringLiteral("box \"%1\"").arg(text);
    if (!isFileDialog) {
        if (!informativeText.isEmpty()) {
            line += QStringLiteral(" / \"%1\"").arg(informativeText);
        }
        line += QStringLiteral(" -> ") + buttonName(answer);
    }
    return line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QMessageBox::StandardButton SequenceDialogs::message(MessageKind kind, QWidget*, const QString&,
                                                     const QString& text,
                                                     const QString& informativeText,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton)
{
    Box box;
    box.kind = kind;
    box.text = text;
    box.informativeText = informativeText;
    box.buttons = buttons;
    QVector<QMessageBox::StandardButton> offered;
    for (QMessageBox::StandardButton button :
         {QMessageBox::Ok, QMessageBox::Save, QMessageBox::Yes, QMessageBox::No, QMessageBox::Close,
          QMessageBox::Cancel}) {
        if (buttons.testFlag(button)) {
            offered << button;
        }
    }
    if (!m_preferred.isEmpty() && buttons.testFlag(m_preferred.head())) {
        box.answer = m_preferred.dequeue();
    } else if (!offered.isEmpty()) {
        std::uniform_int_distribution<int> pick(0, offered.size() - 1);
        box.answer = offered.at(pick(*m_random));
    }
    if (whileShown) {
        whileShown(box);
    }
    m_boxes.append(box);
    return box.answer;
}

QString SequenceDialogs::fileName(FileMode, QWidget*, const QString& caption, const QString&,
                                  const QString&, QString*, SaveNameRule)
{
    Box box;
    box.isFileDialog = true;
    box.caption = caption;
    box.fileName = m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
    m_boxes.append(box);
    return box.fileName;
}
