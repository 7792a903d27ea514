#include "support/scripteduserdialogs.h"

void ScriptedUserDialogs::answerFileName(const QString& fileName, const QString& filter)
{
    m_fileNames.enqueue(qMakePair(fileName, filter));
}

QMessageBox::StandardButton ScriptedUserDialogs::message(MessageKind kind, QWidget*,
                                                         const QString& title, const QString& text,
                                                         const QString& informativeText,
                                                         QMessageBox::StandardButtons buttons,
                                                         QMessageBox::StandardButton defaultButton)
{
    Request request;
    request.kind = kind;
    request.title = title;
    request.text = text;
    request.informativeText = informativeText;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    if (!m_buttons.isEmpty()) {
        const QMessageBox::StandardButton scripted = m_buttons.dequeue();
        // A box cannot answer a button it does not show; taking the script's word for it
        // would let a test pass on a question that never offered that choice.
        if (buttons.testFlag(scripted)) {
            request.answer = scripted;
        } else {
            ++m_unofferedAnswers;
        }
    }
    if (request.answer == QMessageBox::NoButton) {
        if (defaultButton != QMessageBox::NoButton) {
            request.answer = defaultButton;
        } else if (buttons.testFlag(QMessageBox::Ok)) {
            request.answer = QMessageBox::Ok;
        }
    }
    if (whileShown) {
        whileShown(request);
    }
    m_requests.append(request);
    return request.answer;
}

QString ScriptedUserDialogs::fileName(FileMode mode, QWidget*, const QString& caption,
                                      const QString& directory, const QString& filter,
                                      QString* selectedFilter, SaveNameRule rule)
{
    Request request;
    request.isFileDialog = true;
    request.mode = mode;
    request.title = caption;
    request.directory = directory;
    request.filter = filter;
    request.saveNameRule = rule;
    m_requests.append(request);
    if (m_fileNames.isEmpty()) {
        return QString();
    }
    const QPair<QString, QString> answer = m_fileNames.dequeue();
    if (selectedFilter && !answer.second.isEmpty()) {
        *selectedFilter = answer.second;
    }
    return answer.first;
}

QColor ScriptedUserDialogs::color(QWidget*, const QColor& initial, const QString& title,
                                  bool showAlpha)
{
    Request request;
    request.isColorDialog = true;
    request.title = title;
    request.initialColor = initial;
    request.showAlpha = showAlpha;
    m_requests.append(request);
    return m_colors.isEmpty() ? QColor() : m_colors.dequeue();
}
