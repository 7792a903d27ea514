#ifndef KIVINFORMATION_H
#define KIVINFORMATION_H

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>
#include <QVector>
#include <atomic>

/// One entry of the sensor's information list: its key, declared type and value text.
struct InformationItem
{
    QByteArray key;
    int type = -1;
    QByteArray value;
};

Q_DECLARE_METATYPE(InformationItem)

/// The sensor's information table: identity, scan geometry, range limits, capabilities and
/// states, as ordered typed key/value items, each getter with its own key and default.
///
/// Scans are decoded on other threads while the interface thread may reload the table, so every
/// load builds a new immutable content and publishes it at once; a reader works on the content it
/// took and never sees a half-parsed table. Loads are serialised.
class KivInformation : public QObject
{
    Q_OBJECT

public:
    // A fixed underlying type: the sensor may declare any number as a type, and it is kept.
    enum ValueType : int
    {
        UNKNOWN_TYPE = -1,
        BINARY_TYPE = 0,
        UNSIGNED_DECIMAL_TYPE = 1,
        UNSIGNED_HEXADECIMAL_TYPE = 2,
        SIGNED_DECIMAL_TYPE = 3,
        SIGNED_HEXADECIMAL_TYPE = 4,
        ASCII_STRING_TYPE = 5,
    };
    Q_ENUM(ValueType)

    explicit KivInformation(QObject* parent = nullptr);
    ~KivInformation() override;

    /// Replaces the whole table by the entries of `text` ("key,type=value" joined by ':').
    KivInformation& load(const QByteArray& text);
    bool isValid() const;
    QString errorString() const;
    /// Every entry text of the last load, well formed or not, in order.
    QList<QByteArray> records() const;
    QByteArray rawText() const;

    Q_INVOKABLE QList<QByteArray> keys() const;
    Q_INVOKABLE int size() const;
    Q_INVOKABLE bool has(const QByteArray& key) const;
    Q_INVOKABLE int indexOf(const QByteArray& key) const;
    Q_INVOKABLE InformationItem at(int index) const;
    Q_INVOKABLE QByteArray keyAt(int index) const;
    Q_INVOKABLE ValueType typeAt(int index) const;
    Q_INVOKABLE QByteArray valueAt(int index) const;
    /// The value decoded by its declared type; an invalid variant for an unknown type number.
    Q_INVOKABLE QVariant typedValueAt(int index) const;
    Q_INVOKABLE QByteArray value(const QByteArray& key,
                                 const QByteArray& defaultValue = QByteArray()) const;
    Q_INVOKABLE QByteArray getValue(const QByteArray& key,
                                    const QByteArray& defaultValue = QByteArray()) const;
    Q_INVOKABLE ValueType type(const QByteArray& key, ValueType defaultType = UNKNOWN_TYPE) const;
    Q_INVOKABLE QVariant typedValue(const QByteArray& key,
                                    const QVariant& defaultValue = QVariant()) const;

    Q_INVOKABLE int frontStep() const;
    Q_INVOKABLE int totalSteps() const;
    Q_INVOKABLE int firstStep() const;
    Q_INVOKABLE int lastStep() const;
    Q_INVOKABLE int stepsCount() const;
    Q_INVOKABLE int fieldOfView() const;
    Q_INVOKABLE QByteArray productName() const;
    Q_INVOKABLE QByteArray serialNumber() const;
    Q_INVOKABLE QByteArray firmwareVersion() const;
    /// Millimetres.
    Q_INVOKABLE long maxRange() const;
    Q_INVOKABLE long minRange() const;
    /// Millimetres; the maximum range when the sensor gives none.
    Q_INVOKABLE long areaMaxRange() const;
    Q_INVOKABLE int maxAreas() const;
    Q_INVOKABLE int maxRegions() const;
    /// Millimetres per count of the sensor's range fields.
    Q_INVOKABLE int rangeResolution() const;
    Q_INVOKABLE int motorSpeed() const;
    Q_INVOKABLE bool supportsDetached() const;
    Q_INVOKABLE bool supportsVariableResolution() const;
    Q_INVOKABLE bool supportsVariableArea() const;
    Q_INVOKABLE int areaFrontStep() const;
    Q_INVOKABLE int areaTotalSteps() const;
    Q_INVOKABLE int areaFirstStep() const;
    Q_INVOKABLE int areaLastStep() const;
    Q_INVOKABLE int areaStepsCount() const;
    Q_INVOKABLE QByteArray sensorState() const;
    Q_INVOKABLE QByteArray sensorStatus() const;
    Q_INVOKABLE QByteArray sdCardState() const;
    Q_INVOKABLE QByteArray sdCardStatus() const;
    Q_INVOKABLE bool supportsMasterSlave() const;
    Q_INVOKABLE bool supportsMultipleSections() const;
    Q_INVOKABLE bool supportAreaInputMap() const;
    Q_INVOKABLE bool supportsRetroMode() const;
    Q_INVOKABLE bool supportsRegionMinWidth() const;
    Q_INVOKABLE bool supportsAreaCommit() const;
    Q_INVOKABLE bool supportsExcluded() const;
    Q_INVOKABLE int maximumSlaveCount() const;
    Q_INVOKABLE QByteArray maximumSections() const;
    /// Names separated by ';'; they are the top bits of each output word of a scan.
    Q_INVOKABLE QByteArray auxiliaryOutputs() const;
    /// How many names `auxiliaryOutputs` lists.
    int auxiliaryOutputCount() const;
    Q_INVOKABLE QVector<int> outputDemoArea() const;
    Q_INVOKABLE int inputCount() const;
    int hasClock() const;

signals:
    void updated();

private:
    struct Content;
    QSharedPointer<const Content> content() const;

    mutable QMutex m_contentMutex;
    QMutex m_loadMutex;
    QSharedPointer<const Content> m_content;
    // Asked by the measurement worker for every scan: kept with each table loaded, so that
    // the answer needs neither the lock nor a look-up.
    std::atomic<bool> m_variableArea{false};
    // Also asked for every scan, to decode it; read from the table once, as it is loaded.
    std::atomic<int> m_rangeResolution{1};
    std::atomic<int> m_auxiliaryOutputCount{0};
    const char m_entrySeparator = ':';
    const char m_valueSeparator = '=';
    const char m_typeSeparator = ',';
};

/// Enough inputs to select any of `areas` areas by a binary number: log2 of the count rounded
/// (halves up); none for no areas, where the logarithm has no value.
int inputCountForAreas(int areas);

/// `text` with the first letter of every word in upper case; words are separated by '.' when
/// `byDots`, else by blanks, and empty words stay empty.
QString capitalizeWords(const QString& text, bool byDots);

#endif
