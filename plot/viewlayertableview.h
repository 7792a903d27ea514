#ifndef VIEWLAYERTABLEVIEW_H
#define VIEWLAYERTABLEVIEW_H

#include <QMetaObject>
#include <QTableView>

/// The table of the view layer panel: one row per layer, sized from the model's size hints,
/// with the current row as the active layer. A click on empty space leaves no row current.
class ViewLayerTableView : public QTableView
{
    Q_OBJECT

public:
    explicit ViewLayerTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

public slots:
    /// Rows as high as the model's size hint of their picture cell, columns as wide as the
    /// size hints of the first row's cells.
    void recalculateSizes();

protected slots:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

signals:
    void currentSelectionChanged(const QModelIndex& current);

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QMetaObject::Connection m_resetConnection;
    QMetaObject::Connection m_insertConnection;
    // False until the first show; until then the view does not wear its style sheet.
    bool m_shownOnce = false;
};

#endif
