#ifndef SLAVETABLEVIEW_H
#define SLAVETABLEVIEW_H

#include <QTableView>

/// The table that shows the slave address list.
class SlaveTableView : public QTableView
{
    Q_OBJECT

public:
    explicit SlaveTableView(QWidget* parent = nullptr);

    /// The table is as tall as this many rows with its header, whatever their height in the
    /// language and font shown; 0 leaves its height to the layout.
    void setShownRows(int rows);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    int heightForRows() const;
    /// As wide as an address and its erase icon are shown, in its editor too.
    int widthForAddress() const;
    /// The address editor's width in the font shown; measured when first asked for.
    mutable int m_editorWidth = -1;

    int m_shownRows = 0;
};

#endif
