#ifndef REGIONMULTITYPE_H
#define REGIONMULTITYPE_H

#include <memory>

#include "areas/kinds/regiontype.h"

/// A single shape divided into sections by boundaries at growing forward distances. The shape
/// itself is the inner kind's; this class adds the sections and the section text.
class RegionMultiType : public RegionType
{
public:
    ~RegionMultiType() override;

    QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                            bool* fits = nullptr) const override;
    QByteArray encodeSections(const QVector<QPoint>& sections, const QPoint& origin, int step,
                              bool* fits = nullptr) const override;
    QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                 const QPoint& origin, int* consumed, int step) const override;
    QVector<QPoint> decodeSections(const QByteArray& text, const QByteArray& profile,
                                   const QPoint& origin, int step) const override;

    QVector<QPoint> fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                              const QPainterPath& masterOutline) const override;
    QVector<QPoint> insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                const QPoint& point,
                                const QPainterPath& masterOutline) const override;
    QVector<QPoint> movePoint(const QVector<QPoint>& points, const QPoint& centre, int index,
                              const QPoint& point,
                              const QPainterPath& masterOutline) const override;
    QPainterPath outline(const QVector<QPoint>& points, const QPoint& centre,
                         const QPainterPath& masterOutline) const override;

    QVector<QPoint> addSection(const QVector<QPoint>& sections, const QVector<QPoint>& points,
                               const QPoint& centre, const QPoint& section) const override;
    QVector<QPoint> removeSection(const QVector<QPoint>& sections, const QVector<QPoint>& points,
                                  const QPoint& centre, int index) const override;
    QVector<QPoint> removeSectionAt(const QVector<QPoint>& sections, const QVector<QPoint>& points,
                                    const QPoint& centre, const QPoint& section) const override;
    QVector<QPoint> moveSection(const QVector<QPoint>& sections, const QVector<QPoint>& points,
                                const QPoint& centre, int index,
                                const QPoint& position) const override;
    /// Every boundary between the centre and the limit, the farthest exactly at the limit.
    QVector<QPoint> normaliseSections(const QVector<QPoint>& sections,
                                      const QVector<QPoint>& points,
                                      const QPoint& centre) const override;

    /// The forward distance at which the last section ends.
    virtual int sectionLimit(const QVector<QPoint>& points, const QPoint& centre) const;

    RegionType* innerKind() const { return m_innerKind.get(); }

protected:
    /// Takes ownership of the single kind that gives the shape.
    explicit RegionMultiType(RegionType* innerKind);
    /// Hands the scan geometry, the master data and the ranges to the inner kind. Its minimum
    /// range and master sections stay its own, so a sectioned region is not cut at its master's
    /// first boundary.
    void syncInnerKind() const;
    /// The inner kind's text read or written under this kind's own letter.
    QByteArray withLetter(QByteArray text, char from, char to) const;

private:
    std::unique_ptr<RegionType> m_innerKind;
};

#endif
