#ifndef CONTROLSTABLE_H
#define CONTROLSTABLE_H

#include <QPointer>
#include <QTableView>
#include <functional>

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
    QSize sizeHint() const override;
    ControlsTableModel* controlsModel() const { return m_model; }
    SpinBoxDelegate* spinBoxDelegate() const { return m_delegate; }
    void setRegion(AbstractRegionObject* region);
    void setCoordinateType(ControlsTableModel::CoordinateType coordinateType);
    /// The message boxes and file dialogs to use; the desktop's own when none is set.
    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }
    UserDialogs* dialogs() const { return m_dialogs ? m_dialogs : &m_desktopDialogs; }
    /// The text that Copy and Export write: "X,Y" or "R,Th" per row, as shown.
    QString text() const;
    /// Where a polygon's point limit comes from, asked at every paste and import (the sensor's
    /// scan steps); without one the model's own limit stands.
    void setPointLimitSource(const std::function<int()>& source) { m_pointLimitSource = source; }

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
    /// Replaces the region's rows by those of `text` as one change, or refuses the text with a
    /// message and changes nothing; text without a single row changes nothing. Rows the region
    /// did not take as they were are named in a message after the change.
    void replaceContent(const QString& text);
    void refuse(const QString& message);
    void refuseTooLong();
    void refuseRows(int limit, int rows);
    void reportChanges(const ControlsTableModel::Replacement& done, const QVector<int>& lines);

    SpinBoxDelegate* m_delegate;
    QPointer<ControlsTableModel> m_model;
    QPointer<AbstractRegionObject> m_region;
    QAction* m_copyAction;
    QAction* m_pasteAction;
    QAction* m_importAction;
    QAction* m_exportAction;
    int m_savedRow = -1;
    UserDialogs* m_dialogs = nullptr;
    std::function<int()> m_pointLimitSource;
    mutable WidgetUserDialogs m_desktopDialogs;
};

#endif
