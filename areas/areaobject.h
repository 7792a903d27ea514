#ifndef AREAOBJECT_H
#define AREAOBJECT_H

#include <QJsonArray>
#include <QObject>
#include <QPainterPath>
#include <QSharedPointer>
#include <QVector>
#include <functional>

#include "areas/abstractregionobject.h"
#include "framework/batchupdatesupport.h"
#include "framework/contentsupport.h"
#include "framework/undoredosupport.h"

class AbstractRegionFactory;
class ParametersModel;

/// One detection area: the ordered list of its regions with the area's own settings and
/// parameters. Settings that concern the regions are passed on to every region.
class AreaObject : public QObject,
                   public ContentSupport,
                   public UndoRedoSupport,
                   public BatchUpdateSupport,
                   public QVector<QSharedPointer<AbstractRegionObject>>
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(double minRange READ minRange WRITE setMinRange NOTIFY minRangeChanged)
    Q_PROPERTY(double maxRange READ maxRange WRITE setMaxRange NOTIFY maxRangeChanged)
    Q_PROPERTY(bool supportsDetached READ supportsDetached WRITE setSupportsDetached NOTIFY
                   supportsDetachedChanged)
    Q_PROPERTY(
        QPainterPath fieldOfView READ fieldOfView WRITE setFieldOfView NOTIFY fieldOfViewChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool globalParams READ globalParams WRITE setGlobalParams NOTIFY globalParamsChanged)
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QJsonArray regionColorModel READ regionColorModel WRITE setRegionColorModel NOTIFY
                   regionColorModelChanged)
    Q_PROPERTY(QJsonArray areaParametersModel READ areaParametersModel WRITE setParametersModel
                   NOTIFY parametersModelChanged)
    Q_PROPERTY(QJsonArray regionParametersModel READ regionParametersModel WRITE
                   setRegionParametersModel NOTIFY regionParametersModelChanged)
    Q_PROPERTY(bool empty READ isEmpty)
    Q_PROPERTY(QString maxSections READ maxSections WRITE setMaxSections NOTIFY maxSectionsChanged)
    Q_PROPERTY(double rangeResolution READ rangeResolution WRITE setRangeResolution NOTIFY
                   rangeResolutionChanged)

public:
    using RegionList = QVector<QSharedPointer<AbstractRegionObject>>;

    explicit AreaObject(QObject* parent = nullptr, AbstractRegionFactory* factory = nullptr);
    ~AreaObject() override;
    AreaObject& operator=(const AreaObject& other);
    UndoRedoSupport& operator=(const UndoRedoSupport& other) override;
    BatchUpdateSupport& operator=(const BatchUpdateSupport& other) override;

    QString content() const override;
    void setContent(const QString& content, const QStringList& exceptions) override;
    void setContent(const QString& content);

    int id() const { return m_id; }
    QString label() const;
    bool isEnabled() const { return m_enabled; }
    double minRange() const { return m_minRange; }
    double maxRange() const { return m_maxRange; }
    bool supportsDetached() const { return m_supportsDetached; }
    QPainterPath fieldOfView() const { return m_fieldOfView; }
    bool globalParams() const { return m_globalParams; }
    QJsonArray regionColorModel() const { return m_regionColorModel; }
    /// The colours a new area gives its regions.
    static QJsonArray defaultColorModel();
    QJsonArray areaParametersModel() const { return m_areaParametersModel; }
    QJsonArray regionParametersModel() const { return m_regionParametersModel; }
    QString maxSections() const { return m_maxSections; }
    double rangeResolution() const { return m_rangeResolution; }
    QVector<int> outputDemo() const { return m_outputDemo; }
    AbstractRegionFactory* regionFactory() const { return m_regionFactory; }
    QSharedPointer<ParametersModel> parametersManager() const { return m_parametersManager; }
    QString fieldSeparator() const { return m_fieldSeparator; }
    QString paramSeparator() const { return m_paramSeparator; }
    QString sectionSeparator() const { return m_sectionSeparator; }

    /// Every region is empty; also true without regions. The region count is size().
    bool isEmpty() const;
    bool isUnset() const;
    bool isMultiSectionType() const;
    /// Every region after the first depends on its master; true below two regions.
    bool isDependencyType() const;
    bool isLaserOff() const { return m_id == 0; }
    bool isOutputDemo() const { return m_outputDemo.contains(m_id); }
    bool isLaserOffOrOutputDemo() const { return isLaserOff() || isOutputDemo(); }
    /// Every region carries the same parameter lines as the first.
    bool isRegionParametersGlobalCompatible() const;
    void forEachRegion(const std::function<void(AbstractRegionObject*)>& function) const;
    bool canRotate(double degrees) const;
    /// The colour of the region at `index` from a colour model; the last entry serves beyond it.
    QColor colorFromModel(const QJsonArray& model, int index) const;

public slots:
    void setFieldSeparator(const QString& separator) { m_fieldSeparator = separator; }
    void setParamSeparator(const QString& separator) { m_paramSeparator = separator; }
    void setSectionSeparator(const QString& separator) { m_sectionSeparator = separator; }
    void setId(int id);
    /// The laser-off and output-demo areas can never be enabled.
    void setEnabled(bool state, bool force);
    void setEnabled(bool state);
    void setRegionColor(int index, const QColor& color);
    void setFieldOfView(const QPainterPath& field);
    void setMaxRange(double range);
    void setMinRange(double range);
    void setSupportsDetached(bool state);
    void setRangeResolution(double rangeResolution);
    void setLabel(const QString& labelFormat);
    void reset();
    void updateTranslation();
    void setRegionCount(int count);
    void removeRegion(int id);
    void setParametersModel(const QJsonArray& model);
    void setParametersContent(const QStringList& lines);
    void setRegionParametersModel(const QJsonArray& model);
    void setGlobalParams(bool state);
    void setRegionColorModel(const QJsonArray& model);
    void setRegionFactory(AbstractRegionFactory* factory) { m_regionFactory = factory; }
    void setSectionsMode(int sectionsMode);
    /// Hexadecimal counts per region position, joined by the section separator.
    void setMaxSections(const QString& maxSections);
    void setOutputDemo(const QVector<int>& outputDemo);
    void setSectionsSupport(bool state);
    void setExcludedSupport(bool state);
    void setRegionLabel(const QString& text);
    /// Turns every region, or none when one of them may not turn (false).
    bool rotate(double degrees);

signals:
    void areachanged();
    void labelChanged(const QString& arg);
    void undoStackChanged();
    void minRangeChanged(double range);
    void maxRangeChanged(double range);
    void supportsDetachedChanged(bool state);
    void fieldOfViewChanged(const QPainterPath& field);
    void enabledChanged(bool state);
    void globalParamsChanged(bool state);
    void idChanged(int id);
    void regionColorModelChanged(const QJsonArray& model);
    void parametersModelChanged(const QJsonArray& model);
    void regionParametersModelChanged(const QJsonArray& model);
    void maxSectionsChanged(const QString& maxSections);
    void rangeResolutionChanged(double rangeResolution);

protected:
    bool event(QEvent* event) override;
    void updateStarted() override {}
    void updateFinished() override { emit areachanged(); }
    QString takeContent() override;
    // A snapshot taken before the area was renumbered still names the old number; the number is
    // the area's place in the table, which stepping through its history must not change.
    void applyContent(const QString& snapshot) override
    {
        setContent(snapshot, QStringList{QStringLiteral("Area")});
    }
    bool isUndoRedoEnabled() const override { return !isLaserOffOrOutputDemo(); }
    void undoStateChanged() override { emit undoStackChanged(); }

private:
    QSharedPointer<AbstractRegionObject> appendRegion(int position);
    void forEachInBatch(const std::function<void(AbstractRegionObject*)>& function);
    void onRegionChanged();
    void onRegionParamsChanged();
    void onAreaChanged();
    void onParametersChanged();
    void markStale() { m_contentDirty = true; }

    int m_id = 0;
    QString m_fieldSeparator = QStringLiteral("\n");
    QString m_paramSeparator = QStringLiteral("|");
    QString m_sectionSeparator = QStringLiteral(";");
    bool m_enabled = false;
    int m_defaultAlpha = 180;
    QPainterPath m_fieldOfView;
    double m_maxRange = 0;
    double m_minRange = 0;
    bool m_supportsDetached = false;
    QString m_labelFormat = QStringLiteral("%1");
    QJsonArray m_areaParametersModel;
    QJsonArray m_regionParametersModel;
    bool m_globalParams = false;
    QJsonArray m_regionColorModel;
    AbstractRegionFactory* m_regionFactory = nullptr;
    mutable bool m_contentDirty = true;
    mutable QString m_contentText;
    QString m_maxSections;
    // Kept for the regions made later, when a text or a count grows the area: without them a
    // masking region read from a file lost its masking bit on a sensor that has masking regions.
    bool m_sectionsSupport = false;
    bool m_excludedSupport = false;
    QVector<int> m_outputDemo;
    QSharedPointer<ParametersModel> m_parametersManager;
    double m_rangeResolution = 1.0;
};

#endif
