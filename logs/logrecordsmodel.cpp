#include "logs/logrecordsmodel.h"

#include <QIcon>
#include <QSize>
#include <QStringList>
#include <vector>

#include "framework/functionexecutionsupport.h"
#include "framework/lazyiconengine.h"
#include "logs/kivloghandler.h"

namespace {

// Models whose logs count power-on cycles in the last column beside the log time.
const QStringList& powerOnCountModels()
{
    static const QStringList models = {
        QStringLiteral("KIV-65PT-07"),  QStringLiteral("KIV-65PTB-07"),
        QStringLiteral("KIV-65PTB-08"), QStringLiteral("KIV-64PT-07"),
        QStringLiteral("KIV-64PTB-07"), QStringLiteral("KIV-64PT-13"),
        QStringLiteral("KIV-64PTB-13"), QStringLiteral("KIV-62PT-07"),
        QStringLiteral("KIV-62PTB-07")};
    return models;
}

int firstOrZero(const QVector<int>& values)
{
    return values.isEmpty() ? 0 : values.first();
}

}  // namespace

LogRecordsModel::LogRecordsModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_ownReader(new KivLogHandler(this))
{
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_rows.clear(); });
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_rows.clear(); });
}

void LogRecordsModel::setLogHandler(KivLogHandler* handler)
{
    beginResetModel();
    replaceMarks({});
    if (handler != m_logHandler) {
        if (m_logHandler) {
            disconnect(m_logHandler, nullptr, this, nullptr);
        }
        m_logHandler = handler;
        if (handler) {
            connect(handler, &KivLogHandler::initializationStarted, this,
                    &LogRecordsModel::beginResetModel);
            connect(handler, &KivLogHandler::initializationEnded, this,
                    &LogRecordsModel::handlerIndexed);
            connect(handler, &KivLogHandler::loaded, this, &LogRecordsModel::handlerLoaded);
            connect(handler, &KivLogHandler::closed, this, &LogRecordsModel::handlerClosed);
            connect(handler, &KivLogHandler::errorCodeExistChanged, this,
                    &LogRecordsModel::errorCodeExistChanged);
        }
    }
    endResetModel();
}

void LogRecordsModel::handlerIndexed()
{
    replaceMarks({});
    if (m_ownReader && m_logHandler) {
        // The player's reader has read the header and indexed the file just now; reading the
        // header again would hold up the interface as long once more.
        m_ownReader->takeReadingFrom(*m_logHandler);
        const QString model = m_ownReader->model().trimmed().toUpper();
        bool visible = false;
        for (const QString& name : powerOnCountModels()) {
            visible = visible || model.contains(name);
        }
        m_powerOnCountVisible = visible;
    }
    endResetModel();
}

void LogRecordsModel::handlerLoaded()
{
    if (m_ownReader && m_logHandler) {
        m_ownReader->open(m_logHandler->fileName());
    }
}

void LogRecordsModel::handlerClosed()
{
    beginResetModel();
    replaceMarks({});
    if (m_ownReader) {
        m_ownReader->close();
    }
    endResetModel();
}

int LogRecordsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_logHandler) {
        return 0;
    }
    return static_cast<int>(m_logHandler->recordCount());
}

int LogRecordsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        return section;
    }
    switch (section) {
        case TimestampColumn:
            return tr("Timestamp");
        case InputColumn:
            return tr("IN");
        case DetectionColumn:
            return tr("OUT");
        case AuxiliaryColumn:
            return tr("AUX");
        case ErrorCodeColumn:
            return tr("Error");
        case LogTimeColumn:
            return m_powerOnCountVisible ? tr("Log Time") + QLatin1Char('/') + tr("Power on Count")
                                         : tr("Log Time");
        default:
            return QAbstractTableModel::headerData(section, orientation, role);
    }
}

QVariant LogRecordsModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model() || !m_logHandler) {
        return QVariant();
    }
    const int column = index.column();
    // Marks are answered without reading the record: the filter asks for every row.
    if (column == TimestampColumn && isMarked(index.row())) {
        if (role == MarkRole) {
            return QStringLiteral("+");
        }
        if (role == Qt::DecorationRole) {
            return LazyIconEngine::icon(QStringLiteral(":/LogPlayerWidget/mark.png"));
        }
        if (role == Qt::ToolTipRole) {
            return tr("Marked");
        }
    }
    switch (role) {
        case Qt::TextAlignmentRole:
            if (column == DetectionColumn || column == AuxiliaryColumn) {
                return int(Qt::AlignCenter);
            }
            if (column == LogTimeColumn) {
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            }
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::SizeHintRole:
            // A fixed hint keeps the view from measuring every row's text.
            return column == LogTimeColumn ? QSize(1000, 0) : QSize(25, 0);
        case Qt::DisplayRole: {
            const ScanRecord scan = record(index.row());
            switch (column) {
                case TimestampColumn:
                    return qulonglong(scan.timestamp);
                case InputColumn:
                    return firstOrZero(scan.areaNumbers);
                case DetectionColumn:
                    return firstOrZero(scan.detections);
                case AuxiliaryColumn:
                    return firstOrZero(scan.auxiliaries);
                case ErrorCodeColumn:
                    return scan.errorCode;
                case LogTimeColumn:
                    return scan.logTime;
                default:
                    return QVariant();
            }
        }
        case Qt::ToolTipRole:
            if (column == DetectionColumn) {
                return QString::number(firstOrZero(record(index.row()).detections));
            }
            if (column == ErrorCodeColumn) {
                return errorText(record(index.row()).errorCode.toInt(nullptr, 16));
            }
            return QVariant();
        default:
            return QVariant();
    }
}

ScanRecord LogRecordsModel::record(int row) const
{
    if (const ScanRecord* cached = m_rows.object(row)) {
        return *cached;
    }
    ScanRecord scan;
    if (!m_ownReader || m_ownReader->seek(row) != row) {
        return scan;
    }
    if (m_ownReader->readRecord(scan) < 0) {
        return ScanRecord();
    }
    scan.logTime = m_ownReader->currentRecordTime();
    m_rows.insert(row, new ScanRecord(scan));
    return scan;
}

void LogRecordsModel::setErrorCodeModel(const QJsonObject& model)
{
    if (model == m_errorCodeModel) {
        return;
    }
    m_errorCodeModel = model;
    m_errorTextFunction = ScriptValue();
    const QString source = model.value(QStringLiteral("error_code_text")).toString();
    if (!source.isEmpty()) {
        // A profile writes the function as an expression, "function(code) {...}", which the
        // engine takes only in parentheses.
        m_errorTextFunction =
            sharedFunctionExecution().evaluate(QLatin1Char('(') + source + QLatin1Char(')'));
    }
}

QString LogRecordsModel::errorText(int code) const
{
    if (!m_errorTextFunction.isCallable()) {
        return QString();
    }
    return sharedFunctionExecution().call(m_errorTextFunction, {ScriptValue(code)}).toString();
}

QList<int> LogRecordsModel::marks() const
{
    std::vector<bool> taken(m_marked.size());
    std::vector<int> latestFirst;
    latestFirst.reserve(size_t(m_markCount));
    for (auto row = m_markOrder.crbegin(); row != m_markOrder.crend(); ++row) {
        const size_t at = size_t(*row);
        if (m_marked[at] && !taken[at]) {
            taken[at] = true;
            latestFirst.push_back(*row);
        }
    }
    QList<int> marks;
    marks.reserve(int(latestFirst.size()));
    for (auto row = latestFirst.crbegin(); row != latestFirst.crend(); ++row) {
        marks.append(*row);
    }
    return marks;
}

void LogRecordsModel::setMarks(const QList<int>& marks)
{
    if (marks == this->marks()) {
        return;
    }
    beginResetModel();
    replaceMarks(marks);
    endResetModel();
}

void LogRecordsModel::setMarked(int row, bool marked)
{
    if (row < 0 || isMarked(row) == marked) {
        return;
    }
    if (marked) {
        appendMark(row);
    } else {
        m_marked[size_t(row)] = false;
        --m_markCount;
    }
    compactMarkOrder();
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void LogRecordsModel::replaceMarks(const QList<int>& marks)
{
    m_marked.clear();
    m_markOrder.clear();
    m_markCount = 0;
    int last = -1;
    for (int row : marks) {
        last = qMax(last, row);
    }
    m_marked.resize(size_t(last + 1));
    m_markOrder.reserve(size_t(marks.size()));
    for (int row : marks) {
        if (!isMarked(row) && row >= 0) {
            appendMark(row);
        }
    }
}

void LogRecordsModel::appendMark(int row)
{
    if (size_t(row) >= m_marked.size()) {
        m_marked.resize(size_t(row) + 1);
    }
    m_marked[size_t(row)] = true;
    ++m_markCount;
    m_markOrder.push_back(row);
}

void LogRecordsModel::compactMarkOrder()
{
    // Rebuilt once the rows left behind outnumber the marks a few times over: rarely enough
    // that a key press costs the same however many marks there are.
    if (m_markOrder.size() > 4 * size_t(m_markCount) + 4096) {
        const QList<int> order = marks();
        m_markOrder.assign(order.cbegin(), order.cend());
    }
}
