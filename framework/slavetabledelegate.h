#ifndef SLAVETABLEDELEGATE_H
#define SLAVETABLEDELEGATE_H

#include <QString>
#include <QStyledItemDelegate>

/// Edits a slave address with the four-field address editor and paints the erase icon;
/// a release of the mouse on that icon erases the address.
class SlaveTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString defaultAddress READ defaultAddress WRITE setDefaultAddress)

public:
    explicit SlaveTableDelegate(QObject* parent = nullptr);

    /// The 12-digit address a new entry's editor starts with.
    QString defaultAddress() const { return m_defaultAddress; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

public slots:
    void setDefaultAddress(QString address);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    /// Hands the address an open editor shows to the list at once, the editor left open.
    void commitShown(QWidget* editor, const QPersistentModelIndex& index);
    /// Gives the edited row back what it held when its editor opened.
    void revert(QWidget* editor);

    QString m_defaultAddress;
    /// While an open editor's address goes to the list: the refresh that follows leaves the
    /// editor alone.
    bool m_committingShown = false;
};

#endif
