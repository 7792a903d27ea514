#ifndef AREAINPUTMAPTABLEDELEGATE_H
#define AREAINPUTMAPTABLEDELEGATE_H

#include <QStyledItemDelegate>

class AreaInputMapListModel;

/// Paints the map table's state cell, the area number with its drop-down arrow and the
/// selected area's preview, and edits the area number with a combo box that stores a pick at
/// once.
class AreaInputMapTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_PROPERTY(int areaCount READ areaCount WRITE setAreaCount NOTIFY areaCountChanged)

public:
    explicit AreaInputMapTableDelegate(QObject* parent = nullptr);

    int areaCount() const { return m_areaCount; }
    /// The areas the combo box offers.
    AreaInputMapListModel* listModel() const { return m_listModel; }

    /// An area number cell leaves room for its drop-down arrow.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    /// The corners of the drop-down arrow drawn in an area number cell of `rect`.
    static QPolygon arrowPolygon(const QRect& rect);

public slots:
    void setAreaCount(int areaCount);

signals:
    void areaCountChanged(int areaCount);

private slots:
    void onComboBoxIndexChanged(int index);

private:
    int m_areaCount = 0;
    AreaInputMapListModel* m_listModel;
};

#endif
