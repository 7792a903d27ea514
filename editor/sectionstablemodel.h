#ifndef SECTIONSTABLEMODEL_H
#define SECTIONSTABLEMODEL_H

#include "editor/controlstablemodel.h"

/// The section boundaries of one region as a coordinate table, farthest first. Writing a
/// boundary sorts them again; row 0, the region's far edge, makes a new boundary when it is
/// moved inward while the region has room for another section.
class SectionsTableModel : public ControlsTableModel
{
    Q_OBJECT

public:
    explicit SectionsTableModel(QObject* parent = nullptr);

    void removeControl(int row) override;
    /// As many boundaries as the region may have sections.
    int rowLimit() const override;
    Replacement replaceControls(const QVector<QPointF>& rows) override;

public slots:
    void setContent(const QString& text) override;

protected:
    int controlCount() const override;
    QPointF controlAt(int row) const override;
    void moveControl(int row, const QPointF& point) override;
    /// A boundary typed is written as it is.
    void typeControl(int row, int column, const QPointF& point) override;
    void resetControls() override;
    QVariant labelAt(int row) const override;
    /// The far edge while the region has room for another boundary.
    int extraRow() const override;
    /// A boundary of its own: moving the far edge again would move the one it added before.
    void addControl(int extraRow, const QPointF& point) override;
    bool fillControls(const QVector<QPointF>& points, Replacement* result) override;
    /// Nothing: the boundaries are what this table replaces.
    void keepSections(const QVector<QPoint>& sections) override;
    /// Whether a section lies where `point` would be placed.
    bool isSection(const QPointF& point) const;

private:
    bool m_sortDeferred = false;
};

#endif
