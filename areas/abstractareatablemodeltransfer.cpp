#include <QMimeData>
#include <QTimer>
#include <algorithm>

#include "areas/abstractareatablemodel.h"
#include "areas/arealistcodec.h"

QString AbstractAreaTableModel::localContent() const
{
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row) {
        texts.append(localContent(row));
    }
    return texts.join(m_areaSeparator);
}

QString AbstractAreaTableModel::remoteContent() const
{
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row) {
        texts.append(remoteContent(row));
    }
    return texts.join(m_areaSeparator);
}

void AbstractAreaTableModel::setLocalContent(const QString& content)
{
    const QStringList parts = AreaListCodec::splitParts(content, m_areaSeparator);
    const int count = std::min(rowCount(), parts.size());
    for (int row = 0; row < count; ++row) {
        setLocalContent(row, parts.at(row));
    }
    resetCopyBuffer();
}

void AbstractAreaTableModel::setRemoteContent(const QString& content)
{
    const QStringList parts = AreaListCodec::splitParts(content, m_areaSeparator);
    const int count = std::min(rowCount(), parts.size());
    for (int row = 0; row < count; ++row) {
        setRemoteContent(row, parts.at(row));
    }
}

QStringList AbstractAreaTableModel::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType)};
}

QMimeData* AbstractAreaTableModel::mimeData(const QModelIndexList& indexes) const
{
    QVector<int> rows;
    for (const QModelIndex& index : indexes) {
        if (index.row() < 0 || index.column() < 0 || !index.model() || rows.contains(index.row())) {
            continue;
        }
        rows.append(index.row());
    }
    QStringList entries;
    for (const int row : qAsConst(rows)) {
        entries.append(remoteContent(row) + m_areaSeparator + localContent(row));
    }
    auto* result = new QMimeData;
    result->setData(QString::fromLatin1(kMimeType), AreaListCodec::encodeEntries(entries));
    return result;
}

bool AbstractAreaTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                             int column, const QModelIndex& parent) const
{
    Q_UNUSED(action)
    Q_UNUSED(column)
    Q_UNUSED(parent)
    if (!data || !data->hasFormat(QString::fromLatin1(kMimeType))) {
        return false;
    }
    if (row < rowCount() && !isAreaEditable(row)) {
        return false;
    }
    // Without a whole entry there would be no row to insert; a damaged drag changes nothing.
    QStringList entries;
    return AreaListCodec::decodeEntries(data->data(QString::fromLatin1(kMimeType)), &entries) &&
           !entries.isEmpty();
}

bool AbstractAreaTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                          int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent)) {
        return false;
    }
    if (action == Qt::IgnoreAction) {
        return true;
    }
    QStringList entries;
    AreaListCodec::decodeEntries(data->data(QString::fromLatin1(kMimeType)), &entries);
    m_remoteSnapshot = remoteContent();
    if (!insertRows(row, entries.size(), QModelIndex())) {
        return false;
    }
    for (int k = 0; k < entries.size(); ++k) {
        const QStringList parts = AreaListCodec::splitParts(entries.at(k), m_areaSeparator);
        if (parts.size() == 2) {
            setRemoteContent(row + k, parts.at(0));
            setLocalContent(row + k, parts.at(1));
        }
    }
    // The view removes the dragged rows only after this returns; then the remote copies, which
    // stand for the sensor's areas by number, go back to their places.
    QTimer::singleShot(0, this, &AbstractAreaTableModel::recoverRemoteArea);
    return true;
}

void AbstractAreaTableModel::recoverRemoteArea()
{
    setRemoteContent(m_remoteSnapshot);
}
