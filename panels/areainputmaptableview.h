#ifndef AREAINPUTMAPTABLEVIEW_H
#define AREAINPUTMAPTABLEVIEW_H

#include <QPointer>
#include <QTableView>

class AreaInputMapActionMenu;

/// The area input map table: one row per input, rows as high as the area previews, a click on
/// an area number opens its combo box at once, and the context menu acts on the current row.
class AreaInputMapTableView : public QTableView
{
    Q_OBJECT

public:
    explicit AreaInputMapTableView(QWidget* parent = nullptr);

    AreaInputMapActionMenu* actionMenu() const { return m_actionMenu; }
    void setActionMenu(AreaInputMapActionMenu* menu);
    void setModel(QAbstractItemModel* model) override;
    /// As narrow as its columns side by side with the bar that scrolls its rows: squeezed below
    /// that, the table scrolled sideways and hid the areas' pictures.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

protected slots:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private slots:
    void recalculateSizes();

private:
    void showActionMenu(const QPoint& position);

    QPointer<AreaInputMapActionMenu> m_actionMenu;
    // False until the first show; until then the view does not wear its style sheet.
    bool m_shownOnce = false;
};

#endif
