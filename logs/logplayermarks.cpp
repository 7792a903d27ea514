// Log marks: record positions of the open log kept in a small text file, each as a decimal
// number followed by one space. The user marks the record shown with the mark button or its
// key; the table draws a mark beside each marked record, and the filter keeps only those.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSlider>
#include <limits>
#include <optional>
#include <vector>

#include "logs/logplayerform.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "logs/logrecordstable.h"
#include "platform/boundedfileread.h"

namespace {

// Marks on every tenth scan of a day's log fill under 3 MB; a file far larger is not a mark file,
// and reading it would hold the window while its marks filled the memory. Marks that would
// make a larger file are not saved either: the program would not open that file again.
constexpr qint64 kMaxMarkFileBytes = 4 * 1024 * 1024;

QString markFileFilter()
{
    return QStringLiteral("%1 (*.%2)")
        .arg(LogPlayerWidget::tr("Log mark file"), QStringLiteral("txt"));
}

bool isSeparator(char c)
{
    // The program separates the marks with spaces; a file edited by hand may hold line breaks.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

/// The record position a piece of a mark file names: a decimal number with an optional minus.
std::optional<int> markOf(const char* piece, int size)
{
    const bool negative = size > 0 && piece[0] == '-';
    const int first = negative ? 1 : 0;
    if (size <= first || size - first > 10) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (int i = first; i < size; ++i) {
        if (piece[i] < '0' || piece[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (piece[i] - '0');
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(value);
}

/// The marks of a mark file's content; false, with the first piece that is no record position
/// in `bad`, when it holds anything else.
bool readMarks(const QByteArray& content, QList<int>* marks, QString* bad)
{
    const char* data = content.constData();
    const int size = content.size();
    int at = 0;
    while (at < size) {
        while (at < size && isSeparator(data[at])) {
            ++at;
        }
        int end = at;
        while (end < size && !isSeparator(data[end])) {
            ++end;
        }
        if (end > at) {
            const std::optional<int> mark = markOf(data + at, end - at);
            if (!mark) {
                *bad = QString::fromUtf8(data + at, qMin(end - at, 20));
                return false;
            }
            marks->append(*mark);
        }
        at = end;
    }
    return true;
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
    QByteArray content;
    for (int mark : m_model->marks()) {
        content += QByteArray::number(mark) + ' ';
    }
    if (content.size() > kMaxMarkFileBytes) {
        dialogs()->critical(this, QCoreApplication::applicationName(),
                            tr("The marks were not saved to \"%1\": %2 marks make a file larger "
                               "than a log mark file may be. The file is unchanged.")
                                .arg(QDir::toNativeSeparators(path))
                                .arg(m_model->markCount()));
        return;
    }
    // The marks set by hand exist nowhere else: a file that could not be written is told, and
    // one cut short does not replace the file that was there.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        if (file.write(content) != content.size() || !file.flush()) {
            file.cancelWriting();
        }
        if (file.commit()) {
            return;
        }
    }
    dialogs()->critical(this, QCoreApplication::applicationName(),
                        tr("The marks could not be saved to \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
}

void LogPlayerWidget::openMarkButtonClicked()
{
    const QString path =
        dialogs()->openFileName(this, tr("Open log marks"), QDir::currentPath(), markFileFilter());
    if (path.isEmpty()) {
        return;
    }
    QDir::setCurrent(QFileInfo(path).absolutePath());
    const QString name = QDir::toNativeSeparators(path);
    // A file that is not a mark file is refused whole: the marks the user set stay, rather than
    // giving way to marks on the first scan for every word of it. The file is judged as opened,
    // without waiting: a named pipe would hold the window until something wrote to it and
    // closed it, and one put in the place of the file after a look at the name would as well.
    // A read that fails (a failing stick, a share gone) is told as well, and not taken for an
    // empty file.
    QByteArray content;
    QString error;
    const BoundedFileRead read =
        readBoundedFile(path, kMaxMarkFileBytes, QString(), &content, &error);
    QList<int> marks;
    QString bad;
    QString refusal;
    switch (read) {
        case BoundedFileRead::Read:
            if (!readMarks(content, &marks, &bad)) {
                refusal = tr("\"%1\" is not a log mark file: \"%2\" is not a scan position. The "
                             "marks are unchanged.")
                              .arg(name, bad);
            }
            break;
        case BoundedFileRead::TooLarge:
            refusal =
                tr("\"%1\" is too large for a log mark file. The marks are unchanged.").arg(name);
            break;
        case BoundedFileRead::NotAFile:
            error = tr("not a file");
            Q_FALLTHROUGH();
        case BoundedFileRead::Missing:
        case BoundedFileRead::Outside:
        case BoundedFileRead::Failed:
            refusal = tr("The log mark file \"%1\" could not be read: %2").arg(name, error);
            break;
    }
    if (!refusal.isEmpty()) {
        dialogs()->critical(this, QCoreApplication::applicationName(), refusal);
        return;
    }
    takeMarks(marks, name);
}

void LogPlayerWidget::takeMarks(const QList<int>& marks, const QString& name)
{
    // Only records of the open log can be marked, each once: the others would be saved again
    // with the rest, and no key press could take them out.
    const qint64 records = isLogOpen() ? m_reader.recordCount() : 0;
    QList<int> kept;
    kept.reserve(marks.size());
    std::vector<bool> seen(static_cast<size_t>(records));
    int outside = 0;
    int repeated = 0;
    for (int mark : marks) {
        if (mark < 0 || mark >= records) {
            ++outside;
        } else if (seen[size_t(mark)]) {
            ++repeated;
        } else {
            seen[size_t(mark)] = true;
            kept.append(mark);
        }
    }
    m_model->setMarks(kept);
    if (outside > 0 || repeated > 0) {
        dialogs()->warn(this, QCoreApplication::applicationName(),
                        tr("Marks of \"%1\" left out: %2 outside the records of the open log, "
                           "%3 repeated.")
                            .arg(name)
                            .arg(outside)
                            .arg(repeated));
    }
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
