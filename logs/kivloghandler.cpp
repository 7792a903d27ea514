#include "logs/kivloghandler.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "logs/logcapturemode.h"
#include "logs/logcsv.h"
#include "logs/logworkbook.h"
#include "platform/regularfileopen.h"

KivLogHandler::KivLogHandler(QObject* parent)
    : QObject(parent)
{}

KivLogHandler::~KivLogHandler()
{
    close();
    if (m_finishedIndexing.joinable()) {
        m_finishedIndexing.join();
    }
}

bool KivLogHandler::create(const QString& fileName)
{
    {
        Lock lock(m_mutex);
        closeFiles();
        ++m_generation;
        m_fileName = fileName;
        m_format = QFileInfo(fileName).suffix().toLower();
        m_closed = true;
        m_workbook.reset();
        if (m_format == QLatin1String("xls")) {
            // Nothing is written before the log is closed.
            m_workbook = std::make_unique<LogWorkbook>(m_echoCount);
        } else if (m_format == QLatin1String("ubh") || m_format == QLatin1String("csv")) {
            m_writeFile.setFileName(fileName);
            if (!m_writeFile.open(QIODevice::WriteOnly | QIODevice::Truncate |
                                  QIODevice::Unbuffered)) {
                setError(QStringLiteral("File could not be created."));
                return false;
            }
            m_fileOpen = true;
            m_headerBytes = 0;
            m_headerLines = 0;
            if (m_format == QLatin1String("csv")) {
                writeBytes(csvHeaderLine(m_echoCount, !m_auxiliaryOutputs.isEmpty()));
            } else {
                writeLines(QStringLiteral("[appName]"), QCoreApplication::applicationName());
                writeLines(QStringLiteral("[appVersion]"), QCoreApplication::applicationVersion());
            }
        } else {
            // Any other suffix would count records as written that go nowhere.
            setError(QStringLiteral("File could not be created."));
            return false;
        }
        m_accessMode = WriteAccess;
        m_closed = false;
        m_recordsWritten = 0;
    }
    emit created();
    return true;
}

bool KivLogHandler::open(const QString& fileName)
{
    bool hadErrorCode = false;
    {
        Lock lock(m_mutex);
        closeFiles();
        ++m_generation;
        m_fileName = fileName;
        m_workbook.reset();
        // Nothing of a log read before may be taken for this one: readRecord needs this file's
        // header, seek this file's index.
        m_recordIndex.clear();
        m_longLines.clear();
        m_recordCount = 0;
        m_currentIndex = 0;
        m_fileCaptureMode = 0;
        m_viewCaptureMode = 0;
        m_headerFound = true;
        m_tooLongValues.clear();
        // A named pipe or a device is no log: opening a pipe would hold the caller, the
        // window, until something wrote to it, and one put under the name after a look at it
        // would as well. The file is judged as opened.
        if (!openRegularFile(&m_readFile, fileName, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            setError(QStringLiteral("File could not be opened."));
            m_closed = true;
            return false;
        }
        m_fileOpen = true;
        m_recordReader.setDevice(&m_readFile);
        m_accessMode = ReadAccess;
        setError(QStringLiteral("No errors."));
        m_closed = false;
        hadErrorCode = m_errorCodeExists;
        m_errorCodeExists = false;
    }
    if (hadErrorCode) {
        emit errorCodeExistChanged(false);
    }
    emit loaded();
    return true;
}

bool KivLogHandler::close()
{
    bool done = false;
    {
        Lock lock(m_mutex);
        if (m_closed) {
            return false;
        }
        done = closeFiles();
        ++m_generation;
        QString error = done ? QString() : QStringLiteral("Log file is already closed");
        bool over = done;
        if (writesWorkbook()) {
            // Until a whole file holds it the workbook stays, so that closing again (or the
            // destructor) tries again and nothing is lost.
            const LogWorkbook::SaveResult saved = m_workbook->save(m_fileName, &error);
            done = saved == LogWorkbook::Saved;
            over = saved != LogWorkbook::NotWritten;
            if (over) {
                m_workbook.reset();
            }
            if (done) {
                error.clear();
            }
        }
        m_closed = over;
        m_recordCount = 0;
        m_recordIndex.clear();
        m_longLines.clear();
        setError(error);
    }
    emit closed();
    return done;
}

bool KivLogHandler::writesWorkbook() const
{
    return m_workbook && m_accessMode == WriteAccess;
}

bool KivLogHandler::closeFiles()
{
    bool wasOpen = false;
    if (m_writeFile.isOpen()) {
        m_writeFile.close();
        wasOpen = true;
    }
    if (m_readFile.isOpen()) {
        m_readFile.close();
        wasOpen = true;
    }
    m_recordReader.setDevice(nullptr);
    m_fileOpen = false;
    return wasOpen;
}

bool KivLogHandler::isOpen() const
{
    switch (m_accessMode.load()) {
        case ReadAccess:
            return m_fileOpen;
        case WriteAccess:
            return m_fileOpen || !m_closed;
        default:
            return false;
    }
}

void KivLogHandler::setAutoFlush(bool autoFlush)
{
    Lock lock(m_mutex);
    m_autoFlush = autoFlush;
}

void KivLogHandler::setCaptureMode(int code)
{
    Lock lock(m_mutex);
    if (m_accessMode != ReadAccess) {
        m_fileCaptureMode = code;
    } else if (m_fileCaptureMode < 1 || m_fileCaptureMode > 8) {
        m_viewCaptureMode = m_fileCaptureMode;
    } else if (captureViewAccepted(m_fileCaptureMode, code)) {
        m_viewCaptureMode = code;
    }
}

QString KivLogHandler::fileName() const
{
    Lock lock(m_mutex);
    return m_fileName;
}

QString KivLogHandler::lastError() const
{
    Lock lock(m_errorMutex);
    return m_lastError;
}

void KivLogHandler::setError(const QString& error)
{
    Lock lock(m_errorMutex);
    m_lastError = error;
}

QVector<qint64> KivLogHandler::recordIndex() const
{
    Lock lock(m_mutex);
    return m_recordIndex;
}

void KivLogHandler::setRecordIndex(const QVector<qint64>& index)
{
    Lock lock(m_mutex);
    m_recordIndex = index;
    m_recordCount = index.size();
}

void KivLogHandler::takeReadingFrom(const KivLogHandler& other)
{
    if (&other == this) {
        return;
    }
    const std::scoped_lock lock(m_mutex, other.m_mutex);
    copyReadingOf(other);
    m_viewCaptureMode = m_fileCaptureMode;
    m_recordReader.seek(0);
    m_currentIndex = 0;
}

void KivLogHandler::copyReadingOf(const KivLogHandler& other)
{
    m_version = other.m_version;
    m_model = other.m_model;
    m_serialNumber = other.m_serialNumber;
    m_startStep = other.m_startStep;
    m_endStep = other.m_endStep;
    m_frontStep = other.m_frontStep;
    m_totalSteps = other.m_totalSteps;
    m_minDistance = other.m_minDistance;
    m_maxDistance = other.m_maxDistance;
    m_motorSpeed = other.m_motorSpeed;
    m_scanMsec = other.m_scanMsec;
    m_auxiliaryOutputs = other.m_auxiliaryOutputs;
    m_areaRecord = other.m_areaRecord;
    m_settingRecord = other.m_settingRecord;
    m_areaInputMapRecord = other.m_areaInputMapRecord;
    m_tooLongValues = other.m_tooLongValues;
    m_fileCaptureMode = other.m_fileCaptureMode;
    m_headerFound = other.m_headerFound.load();
    m_recordIndex = other.m_recordIndex;
    m_longLines = other.m_longLines;
    m_recordCount = other.m_recordIndex.size();
}

QString KivLogHandler::version() const
{
    return locked(m_version);
}

QString KivLogHandler::model() const
{
    return locked(m_model);
}

QString KivLogHandler::serialNumber() const
{
    return locked(m_serialNumber);
}

int KivLogHandler::startStep() const
{
    return locked(m_startStep);
}

int KivLogHandler::endStep() const
{
    return locked(m_endStep);
}

int KivLogHandler::frontStep() const
{
    return locked(m_frontStep);
}

int KivLogHandler::totalSteps() const
{
    return locked(m_totalSteps);
}

int KivLogHandler::minDistance() const
{
    return locked(m_minDistance);
}

int KivLogHandler::maxDistance() const
{
    return locked(m_maxDistance);
}

int KivLogHandler::motorSpeed() const
{
    return locked(m_motorSpeed);
}

int KivLogHandler::scanMsec() const
{
    return locked(m_scanMsec);
}

QString KivLogHandler::auxiliaryOutputs() const
{
    return locked(m_auxiliaryOutputs);
}

QString KivLogHandler::areasText() const
{
    return locked(m_areaRecord);
}

QString KivLogHandler::settingsText() const
{
    return locked(m_settingRecord);
}

QString KivLogHandler::areaInputMapText() const
{
    return locked(m_areaInputMapRecord);
}

int KivLogHandler::fileCaptureMode() const
{
    return locked(m_fileCaptureMode);
}

int KivLogHandler::viewCaptureMode() const
{
    return locked(m_viewCaptureMode);
}

QString KivLogHandler::currentRecordTime() const
{
    return locked(m_currentLogTime);
}
