// Log marks: record positions of the open log kept in a small text file, each as a decimal
// number followed by one space. The user marks the record shown with the mark button or its
// key; the table draws a mark beside each marked record, and the filter keeps only those.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextStream>

#include "logs/logplayerform.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "logs/logrecordstable.h"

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
        const int shown = m_form->progressSlider->value();
        LogRecordsTable* table = m_form->recordsTableView;
        // While the filter shows only the marked records, an unmarked one leaves the table and
        // the table's current row moves on to a neighbour: that must not show another record
        // (whose mark the key pressed again would take away), nor move a running replay.
        const QSignalBlocker blocker(table);
        m_model->setMarked(shown, marked);
        const QModelIndex row =
            m_proxy->mapFromSource(m_model->index(shown, LogRecordsModel::TimestampColumn));
        if (row.isValid()) {
            table->setCurrentIndex(row);
        } else {
            table->selectionModel()->clear();
        }
    }
    showMarkState();
}

void LogPlayerWidget::showMarkState()
{
    const bool open = isLogOpen();
    m_form->markAction->setEnabled(open);
    m_form->markAction->setChecked(open && m_model->isMarked(m_form->progressSlider->value()));
}
