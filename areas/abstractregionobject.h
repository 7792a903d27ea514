#ifndef ABSTRACTREGIONOBJECT_H
#define ABSTRACTREGIONOBJECT_H

#include <QColor>
#include <QJsonArray>
#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QVector>

#include "framework/batchupdatesupport.h"
#include "framework/contentsupport.h"

/// What every region of an area has (id, label, colour, ranges, field of view, flags), and the
/// operations the area and the editor ask of a region.
class AbstractRegionObject : public QObject, public BatchUpdateSupport, public ContentSupport
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double minRange READ minRange WRITE setMinRange NOTIFY minRangeChanged)
    Q_PROPERTY(double maxRange READ maxRange WRITE setMaxRange NOTIFY maxRangeChanged)
    Q_PROPERTY(bool supportsDetached READ supportsDetached WRITE setSupportsDetached NOTIFY
                   supportsDetachedChanged)
    Q_PROPERTY(
        QPainterPath fieldOfView READ fieldOfView WRITE setFieldOfView NOTIFY fieldOfViewChanged)
    Q_PROPERTY(bool continuousOperation READ continuousOperation WRITE setContinuousOperation NOTIFY
                   continuousOperationChanged)
    Q_PROPERTY(QJsonArray parametersModel READ parametersModel WRITE setParametersModel NOTIFY
                   parametersModelChanged)
    Q_PROPERTY(bool empty READ isEmpty)
    Q_PROPERTY(double rangeResolution READ rangeResolution WRITE setRangeResolution NOTIFY
                   rangeResolutionChanged)

public:
    explicit AbstractRegionObject(QObject* parent = nullptr);
    /// Copies the common settings without signals.
    virtual AbstractRegionObject& operator=(const AbstractRegionObject& other);

    /// The outline, clipped to the field of view.
    virtual QPainterPath path() const = 0;
    virtual QPainterPath sectionPath(int index) const = 0;
    /// Still the default kind with one point and default parameters.
    virtual bool isUnset() const = 0;
    virtual bool isMultiSectionType() const = 0;
    virtual void reset() = 0;
    virtual void updateTranslation() = 0;
    virtual QStringList parametersContent() const = 0;
    /// Every point is (0, 0).
    virtual bool isEmpty() const = 0;
    virtual int vertexCount() const = 0;
    virtual int sectionCount() const = 0;
    virtual QPointF vertexAt(int index) const = 0;
    virtual QPointF sectionAt(int index) const = 0;
    /// The point at `index` is the polygon's own centre entry.
    virtual bool isExtraVertex(int index) const = 0;
    virtual bool isDependencyType() const = 0;
    virtual bool isExcludedDependent() const = 0;
    virtual bool addVertex(const QPointF& point) = 0;
    virtual void addSection(const QPointF& section) = 0;
    virtual void moveVertex(int index, const QPointF& point) = 0;
    /// Writes each of `points` in turn into the extra vertex (a polygon's centre entry), as one
    /// change and in time linear in their number; the indices of the points that fell on the
    /// centre and so added nothing.
    virtual QVector<int> appendVertices(const QVector<QPointF>& points) = 0;
    /// Takes `sections` as its boundaries, each held within the outline as a point edit holds
    /// them: a boundary that still fits stays where it is.
    virtual void fitSections(const QVector<QPoint>& sections) = 0;
    virtual void moveSection(int index, const QPointF& section) = 0;
    virtual void removeVertex(int index) = 0;
    virtual void removeSection(int index) = 0;
    virtual void resetPoints() = 0;
    virtual void resetSections() = 0;
    virtual void setSectionsSupport(bool sectionsSupport) = 0;
    virtual void setExcludedSupport(bool excludedSupport) = 0;
    /// A label format that replaces the translated default; empty restores the default.
    virtual void setLabelText(const QString& text) = 0;
    virtual int maxSections() const = 0;
    virtual QPoint center() const = 0;
    /// Turns the region about the sensor origin; false, changing nothing, when it may not turn.
    virtual bool rotate(double degrees) = 0;
    virtual bool canRotate(double degrees) const = 0;

    int id() const { return m_id; }
    /// The label format with the 1-based number filled in.
    QString label() const;
    QString labelFormat() const { return m_labelFormat; }
    QColor color() const { return m_color; }
    double maxRange() const { return m_maxRange; }
    double minRange() const { return m_minRange; }
    QPainterPath fieldOfView() const { return m_fieldOfView; }
    bool supportsDetached() const { return m_supportsDetached; }
    bool continuousOperation() const { return m_continuousOperation; }
    QJsonArray parametersModel() const { return m_parametersModel; }
    double rangeResolution() const { return m_rangeResolution; }

public slots:
    virtual void setId(int id);
    virtual void setLabel(const QString& labelFormat);
    virtual void setParametersContent(const QStringList& lines) = 0;
    virtual void setMaxSections(int maxSections) = 0;
    virtual void setSections(const QVector<QPoint>& sections) = 0;
    virtual void sortSections() = 0;

    void setColor(const QColor& color);
    void setMaxRange(double range);
    void setMinRange(double range);
    void setFieldOfView(const QPainterPath& field);
    void setSupportsDetached(bool state);
    void setContinuousOperation(bool continuousOperation);
    /// Values not greater than 0 are ignored.
    void setRangeResolution(double rangeResolution);
    void setParametersModel(const QJsonArray& model);

signals:
    void idChanged(int value);
    void labelChanged(const QString& arg);
    void colorChanged(const QColor& color);
    void regionChanged();
    void minRangeChanged(double range);
    void maxRangeChanged(double range);
    void supportsDetachedChanged(bool state);
    void fieldOfViewChanged(const QPainterPath& field);
    void continuousOperationChanged(bool continuousOperation);
    void parametersModelChanged(const QJsonArray& model);
    void rangeResolutionChanged(double rangeResolution);

private:
    int m_id = -1;
    QString m_labelFormat;
    QColor m_color;
    double m_maxRange = 0;
    double m_minRange = 0;
    QPainterPath m_fieldOfView;
    bool m_supportsDetached = false;
    bool m_continuousOperation = false;
    QJsonArray m_parametersModel;
    double m_rangeResolution = 1.0;
};

#endif
