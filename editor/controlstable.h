#ifndef CONTROLSTABLE_H
#define CONTROLSTABLE_H

#include <QPointer>
#include <QTableView>

#include "editor/controlstablemodel.h"
#include "framework/widgetuserdialogs.h"

class QAction;
class SpinBoxDelegate;

/// The table of a region's points or section boundaries beside the plot: a spin-box editor held
/// to the region's range, Delete and F2, and Copy, Paste, Import and Export of the table's text
/// form through the clipboard and CSV files.
class ControlsTable : public QTableView
{
    Q_OBJECT

public:
    explicit ControlsTable(QWidget* parent = nullptr);

    /// Takes a ControlsTableModel or a SectionsTableModel; another model is shown but has none
    /// of the table's operations.
    void setModel(QAbstractItemModel* model) override;
    ControlsTableModel* controlsModel() const { return m_model; }
    SpinBoxDelegate* spinBoxDelegate() const { return m_delegate; }
    void setRegion(AbstractRegionObject* region);
    void setCoordinateType(ControlsTableModel::CoordinateType coordinateType);
    /// The message boxes and file dialogs to use; the desktop's own when none is set.
    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }
    UserDialogs* dialogs() const { return m_dialogs ? m_dialogs : &m_desktopDialogs; }
    /// The text that Copy and Export write: "X,Y" or "R,Th" per row, as shown.
    QString text() const;

    QAction* copyAction() const { return m_copyAction; }
    QAction* pasteAction() const { return m_pasteAction; }
    QAction* importAction() const { return m_importAction; }
    QAction* exportAction() const { return m_exportAction; }

public slots:
    void setRotation(double rotation);
    void setFlipped(bool flipped);
    void copy();
    void paste();
    void load();
    void save();

signals:
    void rowsInserted(int first, int last);
    void cellActivated(int row, int column);
    void rawSelected(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

protected slots:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void rowsInserted(const QModelIndex& parent, int first, int last) override;

private slots:
    void showMenu(const QPoint& position);

private:
    void retranslate();
    void saveCurrentRow();
    void restoreCurrentRow();
    void fitColumns();
    /// Resets the region and fills what rows remain from `text`; text without a single line to
    /// fill changes nothing.
    void replaceContent(const QString& text);

    SpinBoxDelegate* m_delegate;
    QPointer<ControlsTableModel> m_model;
    QPointer<AbstractRegionObject> m_region;
    QAction* m_copyAction;
    QAction* m_pasteAction;
    QAction* m_importAction;
    QAction* m_exportAction;
    int m_savedRow = -1;
    UserDialogs* m_dialogs = nullptr;
    mutable WidgetUserDialogs m_desktopDialogs;
};

#endif
