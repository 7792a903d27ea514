#ifndef REGIONOBJECT_H
#define REGIONOBJECT_H

#include <QLineF>
#include <QPolygonF>
#include <QSharedPointer>
#include <functional>
#include <memory>

#include "areas/abstractregionobject.h"
#include "areas/kinds/regiontype.h"
#include "areas/rangeprofile.h"
#include "areas/readprofile.h"
#include "framework/undoredosupport.h"

class ParametersModel;
class RegionTypeFactory;

/// One region of an area: integer points, section boundaries and a shift in millimetres, a shape
/// kind that re-fits them after every edit, an optional master region and its own parameters.
class RegionObject : public AbstractRegionObject, public UndoRedoSupport
{
    Q_OBJECT
    Q_PROPERTY(int maxSections READ maxSections WRITE setMaxSections NOTIFY maxSectionsChanged)
    Q_PROPERTY(bool sectionsSupport READ sectionsSupport WRITE setSectionsSupport NOTIFY
                   sectionsSupportChanged)
    Q_PROPERTY(bool excludedSupport READ excludedSupport WRITE setExcludedSupport NOTIFY
                   excludedSupportChanged)

public:
    explicit RegionObject(QObject* parent = nullptr);
    ~RegionObject() override;
    AbstractRegionObject& operator=(const AbstractRegionObject& other) override;
    RegionObject& operator=(const RegionObject& other);

    QString content() const override;
    void setContent(const QString& content, const QStringList& exceptions) override;
    void setContent(const QString& content);

    QPainterPath path() const override;
    /// A bar along the boundary's x between the crossings with the outline.
    QPainterPath sectionPath(int index) const override;
    /// The range profile of the outline as seen along every step, on the shared worker pool.
    RangePoints computeRangePoints(const Converter& converter, const QPointF& origin) const;
    /// Per step, the (near, far) distances in whole millimetres from `origin` to the range
    /// points, held within the region's range limits; (0, 0) where the ray misses the region.
    QVector<QPair<int, int>> clampedRangeProfile(const Converter& converter,
                                                 const QPointF& origin) const;
    /// The kind's outline of the points, without wedges, shadows or clipping.
    QPainterPath outline() const;
    /// Keeps the profile the sensor sent with the region, for the region as it is now; an empty
    /// profile drops it.
    void keepReadProfile(const ReadProfile& profile);
    /// The profile kept, while the region still is the one it came with (the same kind, points,
    /// shift and sections); empty otherwise, when the outline makes the region's profile.
    ReadProfile readProfile() const;

    bool isUnset() const override;
    bool isMultiSectionType() const override;
    void reset() override;
    void updateTranslation() override;
    QStringList parametersContent() const override;
    bool isEmpty() const override;
    int vertexCount() const override { return m_points.size(); }
    int sectionCount() const override { return m_sections.size(); }
    QPointF vertexAt(int index) const override;
    QPointF sectionAt(int index) const override;
    bool isExtraVertex(int index) const override;
    bool isDependencyType() const override;
    bool isExcludedDependent() const override;
    bool addVertex(const QPointF& point) override;
    bool addVertex(const QPoint& point);
    void addPoints(const QVector<QPointF>& points);
    void addSection(const QPointF& section) override;
    void moveVertex(int index, const QPointF& point) override;
    bool moveVertex(int index, const QPoint& point);
    QVector<int> appendVertices(const QVector<QPointF>& points) override;
    void fitSections(const QVector<QPoint>& sections) override;
    void moveSection(int index, const QPointF& section) override;
    bool moveSection(int index, const QPoint& section);
    void removeVertex(int index) override;
    void removeVertexAt(const QPoint& position);
    void removeSection(int index) override;
    void removeSectionAt(const QPoint& position);
    /// Stores a rectangle's four corners in the order given, each on the distance grid: the
    /// corners a user typed, which the kind's drag rule would pull along with each other.
    void setCorners(const QVector<QPoint>& corners);
    void addLine(const QPointF& from, const QPointF& to);
    void removeLine(const QPointF& from, const QPointF& to);
    void addSquare(const QPolygonF& square);
    void removeSquare(const QPolygonF& square);
    void setLabelText(const QString& text) override { m_labelText = text; }
    int maxSections() const override { return m_maxSections; }
    QPoint center() const override { return m_center; }
    /// False, and nothing turns, when `canRotate` refuses the angle.
    bool rotate(double degrees) override;
    bool canRotate(double degrees) const override;

    QVector<QPoint> points() const { return m_points; }
    QVector<QPoint> sections() const { return m_sections; }
    QPoint pointAt(int index) const;
    QString fieldSeparator() const { return m_fieldSeparator; }
    QSharedPointer<RegionType> regionType() const { return m_type; }
    /// The kind's number, or -1 without a kind.
    RegionType::RegionTypeEnum typeValue() const;
    RegionType::RegionTypeEnum defaultType() const { return m_defaultType; }
    QSharedPointer<RegionObject> masterRegion() const { return m_masterRegion; }
    QSharedPointer<ParametersModel> parametersManager() const { return m_parametersManager; }
    RegionTypeFactory* typeFactory() const { return m_typeFactory.get(); }
    RangePoints rangePoints() const { return m_rangePoints; }
    bool sectionsSupport() const { return m_sectionsSupport; }
    bool excludedSupport() const { return m_excludedSupport; }
    bool hasMasterRegion() const { return !m_masterRegion.isNull(); }
    bool isPolygonType() const;
    bool isArcType() const;
    bool isTypeAllowed(RegionType::RegionTypeEnum value) const;
    /// This region or a master up its chain has more than one section.
    bool hasSectionsInChain() const;
    /// The region divides a sectioned master: the section mode, not the sensor's masking
    /// regions, decides its kind (a section line cannot mask, a masking region cannot divide).
    bool dividesSections() const;

public slots:
    void setType(RegionType::RegionTypeEnum value);
    /// Moves the shift; with `force` only the shift moves, otherwise the points move with it.
    void setCenter(const QPoint& newCenter, bool force = false);
    void resetPoints() override;
    void resetSections() override;
    void resetCenter();
    /// Stores the list as given; it is snapped and fitted at the next sanitising.
    void setPoints(const QVector<QPoint>& points);
    void setRangePoints(const RangePoints& rangePoints);
    void flipHorizontally();
    void flipVertically();
    void setFieldSeparator(const QString& fieldSeparator);
    void setMasterRegion(const QSharedPointer<AbstractRegionObject>& masterRegion);
    void setDirty();
    /// Snaps every point and lets the kind fit the points and sections again.
    void sanitizeAllPoints();
    /// Takes ownership of the factory.
    void setTypeFactory(RegionTypeFactory* factory);
    void setParametersContent(const QStringList& lines) override;
    void setParametersManager(const QSharedPointer<ParametersModel>& manager);
    void setSections(const QVector<QPoint>& sections) override;
    void setMaxSections(int maxSections) override;
    void setSectionsSupport(bool sectionsSupport) override;
    void sortSections() override;
    void setExcludedSupport(bool excludedSupport) override;
    /// The kind `reset` restores and `isUnset` compares against; no signal.
    void setDefaultType(RegionType::RegionTypeEnum defaultType) { m_defaultType = defaultType; }

signals:
    void pointAdded();
    void sectionAdded();
    void undoStackChanged();
    void typeFactoryChanged(RegionTypeFactory* factory);
    void parametersManagerChanged(ParametersModel* manager);
    void maxSectionsChanged(int maxSections);
    void sectionsSupportChanged(bool sectionsSupport);
    void typeChanged(RegionType::RegionTypeEnum value);
    void excludedSupportChanged(bool excludedSupport);

protected slots:
    void masterRegionChanged();
    void masterRegionTypeChanged(RegionType::RegionTypeEnum value);

protected:
    void updateStarted() override {}
    void updateFinished() override { emit regionChanged(); }
    QString takeContent() override { return content(); }
    void applyContent(const QString& snapshot) override { setContent(snapshot, QStringList()); }
    bool isUndoRedoEnabled() const override { return true; }
    void undoStateChanged() override { emit undoStackChanged(); }

private:
    void connectOwnSignals();
    void copyFrom(const RegionObject& other);
    QSharedPointer<RegionType> createType(RegionType::RegionTypeEnum value);
    QPoint snapPoint(const QPoint& point) const;
    QPoint fitCenter(const QPoint& requested) const;
    QPainterPath masterPath() const;
    void markStale();
    /// Marks the region stale and says so, unless a quiet change is running.
    void changed();
    /// Runs `change` in one batch that announces itself once, at its outermost end.
    void changeQuietly(const std::function<void()>& change);
    void storePoints(const QVector<QPoint>& points, bool announceGrowth);
    void storeSections(const QVector<QPoint>& sections, bool normalise);
    void storeDrawnPoints(const QVector<QPoint>& points);
    void applyTypeField(const QString& value);
    void applySectionsField(const QString& value);
    void applyPointsField(const QString& value);
    /// The largest magnitude of a coordinate read from text, just beyond the sensor's fields.
    qint64 largestTextCoordinate() const;
    void onSupportsDetachedChanged(bool state);
    /// The region's geometry as a kept profile has to find it.
    bool isKeptProfileShape() const;

    RegionType::RegionTypeEnum m_defaultType = RegionType::PolygonType;
    QSharedPointer<RegionType> m_type;
    std::unique_ptr<RegionTypeFactory> m_typeFactory;
    QVector<QPoint> m_points;
    QSharedPointer<RegionObject> m_masterRegion;
    QSharedPointer<ParametersModel> m_parametersManager;
    QString m_fieldSeparator = QStringLiteral(":");
    QString m_coordinateSeparator = QStringLiteral(",");
    QString m_pointSeparator = QStringLiteral("|");
    QString m_sectionSeparator = QStringLiteral("|");
    RangePoints m_rangePoints;
    QPoint m_center;
    mutable QPainterPath m_cachedPath;
    /// What the cached outline was made of; a region follows a chain of masters, and each
    /// asks its master for the master's outline: without the cache, an edit of the first
    /// region of a chain of n made the chain's outlines n(n+1)/2 times.
    struct OutlineInputs
    {
        const RegionType* kind = nullptr;
        QVector<QPoint> points;
        QPoint centre;
        const RegionObject* master = nullptr;
        quint64 masterStamp = 0;
        const RegionType* masterKind = nullptr;
        QVector<QPoint> masterPoints;
        QPoint masterCentre;
        QVector<QPoint> masterSections;
        double minRange = 0;
        double maxRange = 0;
        int maxSections = 0;

        bool operator==(const OutlineInputs& other) const;
    };
    mutable QPainterPath m_cachedOutline;
    mutable OutlineInputs m_outlineInputs;
    /// Names the cached outline for the regions that follow this one; 0 while there is none.
    mutable quint64 m_outlineStamp = 0;
    mutable bool m_contentDirty = true;
    mutable bool m_pathDirty = true;
    mutable QString m_contentText;
    /// A read profile and the geometry it belongs to: an edit moves the geometry away from it,
    /// and an undo back to the read shape finds it again.
    struct KeptProfile
    {
        ReadProfile profile;
        RegionType::RegionTypeEnum kind = RegionType::NoType;
        QVector<QPoint> points;
        QPoint centre;
        QVector<QPoint> sections;
    };
    KeptProfile m_keptProfile;
    /// The one boundary at the origin a region starts with; a reset and a text that names no
    /// boundary the region may hold come back to it.
    static QVector<QPoint> initialSections() { return {QPoint(0, 0)}; }
    QVector<QPoint> m_sections = initialSections();
    int m_maxSections = 0;
    bool m_sectionsSupport = false;
    bool m_excludedSupport = false;
    QString m_labelText;
    int m_quietDepth = 0;
};

#endif
