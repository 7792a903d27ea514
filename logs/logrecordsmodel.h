#ifndef LOGRECORDSMODEL_H
#define LOGRECORDSMODEL_H

#include <QAbstractTableModel>
#include <QCache>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <vector>

#include "framework/scriptvalue.h"
#include "logs/kivloghandler.h"
#include "logs/scanrecord.h"

/// The records of the player's open log, one row each, read from the file when a cell is asked
/// for. A reader of its own on the same file does the reading, so that filling the table never
/// moves the replay position of the player's reader. The rows read last are kept until the
/// next reset: a row's cells are asked for one by one, and each would read the record again.
class LogRecordsModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(bool powerOnCountVisible READ powerOnCountVisible WRITE setPowerOnCountVisible)

public:
    enum Column
    {
        TimestampColumn = 0,
        InputColumn = 1,
        DetectionColumn = 2,
        AuxiliaryColumn = 3,
        ErrorCodeColumn = 4,
        LogTimeColumn = 5,
        ColumnCount = 6
    };
    Q_ENUM(Column)

    /// Answered for the timestamp cell of a marked record: the text the marks filter keeps.
    static constexpr int MarkRole = Qt::UserRole;

    explicit LogRecordsModel(QObject* parent = nullptr);

    /// Follows `handler`'s opening, indexing and closing from now on; not owned.
    void setLogHandler(KivLogHandler* handler);
    KivLogHandler* logHandler() const { return m_logHandler; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// The record of `row`; an empty record when it cannot be read.
    ScanRecord record(int row) const;
    /// The tool tip of an error code: what the profile's script makes of it, else empty.
    QString errorText(int code) const;
    bool powerOnCountVisible() const { return m_powerOnCountVisible; }

    /// The marked records in the order they were marked (a file's order for those it gave).
    QList<int> marks() const;
    int markCount() const { return m_markCount; }
    /// Resets the table only when the list differs from the marks held; a record given twice
    /// is marked once.
    void setMarks(const QList<int>& marks);
    bool isMarked(int row) const
    {
        return row >= 0 && size_t(row) < m_marked.size() && m_marked[size_t(row)];
    }
    /// Marks `row` after the others, or takes its mark out, in place: the table is not reset,
    /// only that row changes, and the other marks are not looked at.
    void setMarked(int row, bool marked);

public slots:
    /// The sensor profile's "error_code_settings" object.
    void setErrorCodeModel(const QJsonObject& model);
    void setPowerOnCountVisible(bool visible) { m_powerOnCountVisible = visible; }

signals:
    void errorCodeExistChanged(bool value);

private:
    // A few screenfuls of rows.
    static constexpr int kCachedRows = 128;

    void handlerIndexed();
    void handlerLoaded();
    void handlerClosed();
    /// Replaces the marks without a reset of the table.
    void replaceMarks(const QList<int>& marks);
    /// Adds `row` as the last mark.
    void appendMark(int row);
    /// Keeps the order of the marks no longer than a few times their count.
    void compactMarkOrder();

    QPointer<KivLogHandler> m_logHandler;
    QPointer<KivLogHandler> m_ownReader;
    bool m_powerOnCountVisible = false;
    // One bit for each row up to the last marked: looked up for every row the table draws or
    // the filter tests, and changed by a key press, both without a look at the other marks.
    std::vector<bool> m_marked;
    int m_markCount = 0;
    // The rows in the order they were marked. A row unmarked stays behind and one marked again
    // is added again: only a marked row's last entry counts. The order is needed only when the
    // marks are saved.
    std::vector<int> m_markOrder;
    ScriptValue m_errorTextFunction;
    QJsonObject m_errorCodeModel;
    // Decoded rows by record number; emptied whenever the model is reset.
    mutable QCache<int, ScanRecord> m_rows{kCachedRows};
};

#endif
