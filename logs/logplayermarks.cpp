// Log marks: record positions of the open log kept in a small text file, each as a decimal
// number followed by one space. The user marks the record shown with the mark button or its
// key; the table draws a mark beside each marked record, and the filter keeps only those.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <QTextStream>

#include "logs/logplayerform.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"

namespace {

QString markFileFilter()
{
    return QStringLiteral("%1 (*.%2)")
        .arg(LogPlayerWidget::tr("Log mark file"), QStringLiteral("txt"));
}

}  // namespace

void LogPlayerWidget::saveMarkButtonClicked()
{
    // The name is used as given: no suffix is added.
    const QString path = dialogs()->saveFileName(this, tr("Save log marks"), QDir::currentPath(),
                                                 markFileFilter(), nullptr, UserDialogs::ExactName);
    if (path.isEmpty()) {
        return;
    }
    QDir::setCurrent(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        return;
    }
    QTextStream out(&file);
    for (int mark : m_model->marks()) {
        out << mark << ' ';
    }
}

void LogPlayerWidget::openMarkButtonClicked()
{
    const QString path =
        dialogs()->openFileName(this, tr("Open log marks"), QDir::currentPath(), markFileFilter());
    if (path.isEmpty()) {
        return;
    }
    QDir::setCurrent(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    const QString content = QString::fromUtf8(file.readAll());
    file.close();
    QList<int> marks;
    for (const QString& piece : content.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A piece that is not a number becomes the mark 0.
        marks << piece.toInt();
    }
    m_model->setMarks(marks);
}

void LogPlayerWidget::filterMarksToggled(bool checked)
{
    m_proxy->setFilterWildcard(checked ? QStringLiteral("+") : QString());
}

void LogPlayerWidget::markShownRecord(bool marked)
{
    if (isLogOpen()) {
        m_model->setMarked(m_form->progressSlider->value(), marked);
    }
    showMarkState();
}

void LogPlayerWidget::showMarkState()
{
    const bool open = isLogOpen();
    m_form->markAction->setEnabled(open);
    m_form->markAction->setChecked(open && m_model->isMarked(m_form->progressSlider->value()));
}
