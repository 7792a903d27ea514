#ifndef KIVLOGHANDLER_H
#define KIVLOGHANDLER_H

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "logs/loglinereader.h"
#include "logs/logrecord.h"
#include "logs/scanrecord.h"

class KivInformation;
class LogHeader;
class LogWorkbook;
class QElapsedTimer;

/// Writes and reads scan logs: tagged text files ("ubh") of a header that describes the sensor,
/// its capture mode and the project, followed by one record per scan. Text is written as UTF-8
/// with "\n" line ends; reading accepts "\r\n" and 8-bit text as well. Header values are
/// escaped where they would otherwise not read back as written (logtext.h); one that cannot be
/// (a line longer than the reader reads, a header longer than it looks at) is refused.
///
/// A log created with the suffix "csv" is written as a table of one line per record instead;
/// one created with "xls" is kept as a workbook in memory (at most 201 records) and saved when
/// it is closed, replacing the target only once the whole file is written.
///
/// A writer thread may append records while the interface thread asks whether the log is open,
/// and replay threads may read while the interface thread seeks: record writing, reading and
/// seeking hold the handler's mutex for their whole run. Signals are never emitted under it.
/// Where a line of a log starts, and where the line after it starts.
struct LogLineSpan
{
    qint64 start = 0;
    qint64 end = 0;
};

class KivLogHandler : public QObject
{
    Q_OBJECT

public:
    /// A line of a record is read no further than this many bytes per scan step of the log's
    /// header, and at least kMinRecordLineLength, at most kMaxRecordLineLength: a step's part,
    /// every echo with its intensity, is well under it. Beyond it the line is cut (a scan keeps
    /// the steps it then holds), so that showing any record takes a short time, bounded by the
    /// log's own geometry: the records are read on the interface thread.
    static constexpr int kRecordLineBytesPerStep = 128;
    static constexpr int kMinRecordLineLength = 64 * 1024;
    static constexpr int kMaxRecordLineLength = 4 * 1024 * 1024;

    explicit KivLogHandler(QObject* parent = nullptr);
    /// Closes the log first.
    ~KivLogHandler() override;

    // Writing.
    /// Starts a new log of the form its suffix names: "ubh", "csv" or "xls" (in any case).
    bool create(const QString& fileName);
    /// False when the log was closed already, or when a workbook could not be saved: then
    /// `lastError` says what failed, the target is left as it was, and closing again tries
    /// again, unless the whole workbook could be kept in a file beside the target.
    bool close();
    bool isOpen() const;
    void setAutoFlush(bool autoFlush);
    /// Writing: the capture mode of the records; reading: the view records are handed out in.
    void setCaptureMode(int code);

    // The write operations return the characters they wrote (tag and value plus one per line),
    // 0 when they wrote nothing; records -1 on failure.
    int writeEntry(const QString& tag, int value);
    int writeEntry(const QString& tag, long value);
    int writeEntry(const QString& tag, const QString& value);
    int writeSensorInfo(const KivInformation* information);
    int writeCaptureMode(int code);
    int writeAreaRecord(const QString& text);
    int writeSettingRecord(const QString& text);
    int writeAreaInputMapRecord(const QString& text);
    int writeRecord(const LogRecord& record);
    /// Skips a record without distances (returns 0, not counted).
    int writeScan(const ScanRecord& record);
    int recordsWritten() const { return m_recordsWritten.load(); }

    QString fileName() const;
    QString lastError() const;

    // Reading.
    bool open(const QString& fileName);
    /// Reads the header and indexes the records; with `processEvents` the interface stays alive
    /// meanwhile. False when no log is open, when it was closed or replaced meanwhile, or when
    /// the file has no log header (then `hasLogHeader` says so, and nothing is indexed).
    bool getDataInit(bool processEvents);
    /// False once a header was read that holds none of a log's tags: an empty or foreign file.
    bool hasLogHeader() const { return m_headerFound.load(); }

    /// Why a log with a header was indexed without a single record.
    enum class Recordless
    {
        /// Its lines end in a carriage return alone, so the whole log reads as a line or a few.
        LoneCarriageReturns,
        /// It ends inside its header, as a recording cut short does.
        EndsInHeader,
        /// Its header is whole and no record follows.
        HeaderOnly
    };
    /// Why the open, indexed log holds no record; looks at the file's first bytes and its end.
    Recordless whyNoRecord();
    /// 0, or the code of the last header value that was missing (-1 to -14).
    int readHeader();
    /// The tags of the header values that were longer than the reader keeps (they read as
    /// missing), in the order of the header's tags.
    QStringList tooLongValues() const;
    bool reloadHeader();
    /// The record number, or -1 when it is out of range.
    int seek(int number);
    /// Decodes the record at the cursor, or the next one behind it; its number, or -1 with
    /// `lastError` saying why. Once the log is indexed its records are those of the index.
    int readRecord(ScanRecord& out);
    int currentIndex() const { return m_currentIndex.load(); }
    qint64 recordCount() const { return m_recordCount.load(); }
    /// Byte offsets of the records; a second reader of the same file may take them over.
    QVector<qint64> recordIndex() const;
    void setRecordIndex(const QVector<qint64>& index);
    /// Takes the header values and the index of `other`, a reader of the same file that has
    /// indexed it, instead of reading them again; the next record read is the first.
    void takeReadingFrom(const KivLogHandler& other);

    // Header values read back.
    QString version() const;
    QString model() const;
    QString serialNumber() const;
    int startStep() const;
    int endStep() const;
    int frontStep() const;
    int totalSteps() const;
    int minDistance() const;
    int maxDistance() const;
    int motorSpeed() const;
    int scanMsec() const;
    QString auxiliaryOutputs() const;
    QString areasText() const;
    QString settingsText() const;
    QString areaInputMapText() const;
    int fileCaptureMode() const;
    int viewCaptureMode() const;
    /// The log time of the record read last.
    QString currentRecordTime() const;

signals:
    void initProgress(int progress);
    void initializationStarted();
    void initializationEnded();
    void loaded();
    void created();
    void closed();
    void errorCodeExistChanged(bool value);

private:
    enum AccessMode
    {
        NoAccess = 0,
        WriteAccess = 1,
        ReadAccess = 2
    };

    using Lock = std::lock_guard<std::mutex>;

    void setError(const QString& error);
    template <typename T>
    T locked(const T& member) const
    {
        Lock lock(m_mutex);
        return member;
    }
    // Each of these expects the mutex held.
    bool closeFiles();
    /// The header values and the index of `other`; both mutexes held.
    void copyReadingOf(const KivLogHandler& other);
    template <typename Record>
    int writeAnyRecord(const Record& record, const QString& logTime);
    int writeLines(const QString& tag, const QString& value);
    template <typename Value>
    int addWorkbookEntry(const QString& tag, const Value& value, int length);
    bool writesWorkbook() const;
    bool writeBytes(const QByteArray& bytes);
    int readHeaderLocked();
    int applyHeader(const LogHeader& header);
    /// How far a line of a record is read, from the header's steps.
    int recordLineLimit() const;
    /// The next line of a record, cut to recordLineLimit() (then `cut` is set); false at the
    /// end of the file.
    bool readRecordLine(QByteArray& line, bool* cut = nullptr);
    QByteArray readValue(const LogHeader& header, const char* tag);
    int readRecordLocked(ScanRecord& out, bool& firstErrorCode);
    /// Reads the header and indexes the records of the open file for the run `generation`,
    /// through a handle of its own; false once the run is superseded or the file holds no log
    /// header. `progressed` hears the progress from 0 to 99.
    bool readForIndex(int generation, LogHeader& header, QVector<qint64>& index,
                      QVector<LogLineSpan>& longLines, const std::function<void(int)>& progressed);
    /// Indexes lines until the file ends (true) or the slice is over (false); lines longer than
    /// `limit` are kept in `longLines`.
    bool indexLines(LogLineReader& reader, QVector<qint64>& index, QVector<LogLineSpan>& longLines,
                    qint64 size, int limit, int& progress, const QElapsedTimer& slice);
    int recordNumberAt(qint64 offset);

    // Guards the files, the index and the header values. A std::mutex rather than a QMutex so
    // that ThreadSanitizer sees it: Qt's own locking is not instrumented.
    mutable std::mutex m_mutex;
    // Guards the error text alone; taken last, never while waiting for anything else.
    mutable std::mutex m_errorMutex;

    QString m_fileName;
    std::atomic<int> m_accessMode{NoAccess};
    QFile m_readFile;
    QFile m_writeFile;
    LogLineReader m_recordReader;
    int m_fileCaptureMode = 0;
    int m_viewCaptureMode = 0;
    QString m_lastError = QStringLiteral("No errors");
    bool m_autoFlush = false;

    QString m_version = QStringLiteral("No version");
    QString m_model = QStringLiteral("No model");
    QString m_serialNumber = QStringLiteral("No serial number");
    int m_startStep = 0;
    int m_endStep = 0;
    int m_frontStep = 0;
    int m_totalSteps = 0;
    int m_minDistance = 0;
    int m_maxDistance = 0;
    int m_motorSpeed = 0;
    int m_scanMsec = 0;
    QString m_auxiliaryOutputs;
    QString m_areaRecord;
    QString m_settingRecord;
    QString m_areaInputMapRecord;
    QStringList m_tooLongValues;

    // What the header written so far holds: the reader looks no further than its limits.
    qint64 m_headerBytes = 0;
    int m_headerLines = 0;
    std::atomic<int> m_currentIndex{0};
    // Read by the interface while a writer thread counts.
    std::atomic<int> m_recordsWritten{0};
    std::atomic<qint64> m_recordCount{0};
    QVector<qint64> m_recordIndex;
    // The lines longer than a record reads, in the order of the file.
    QVector<LogLineSpan> m_longLines;
    QString m_currentLogTime;
    QString m_format;
    // The workbook of an "xls" log, from create until it was saved.
    std::unique_ptr<LogWorkbook> m_workbook;
    // Only the first echo of each step is exported to CSV and Excel.
    const int m_echoCount = 1;
    // Records beyond this one are refused by a workbook: at most 201 reach it.
    const int m_workbookRecordLimit = 200;
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_fileOpen{false};
    bool m_errorCodeExists = false;
    std::atomic<bool> m_headerFound{true};
    // Changes whenever the log is opened, created, closed or indexed again, so that an indexing
    // run that let events in notices that its file is gone.
    std::atomic<int> m_generation{0};
    // The last indexing thread that ended as it should: it is joined at the next indexing or at
    // destruction, when it has long exited, and not while the interface waits for it.
    std::thread m_finishedIndexing;
};

#endif
