#include "panels/areainputmaptabledelegate.h"

#include <QComboBox>
#include <QPainter>

#include "areas/abstractareatablemodel.h"
#include "areas/areapreview.h"
#include "panels/areainputmaplistmodel.h"
#include "panels/areainputmaptablemodel.h"

namespace {

constexpr int kArrowRoom = 16;
// Set on an editor until its list has been shown once.
constexpr const char* kListOwed = "listOwed";

}  // namespace

AreaInputMapTableDelegate::AreaInputMapTableDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_listModel(new AreaInputMapListModel(this))
{}

void AreaInputMapTableDelegate::setAreaCount(int areaCount)
{
    if (areaCount == m_areaCount) {
        return;
    }
    m_areaCount = areaCount;
    m_listModel->setAreaCount(areaCount);
    emit areaCountChanged(areaCount);
}

QPolygon AreaInputMapTableDelegate::arrowPolygon(const QRect& rect)
{
    // QRect's right() and bottom() are the inclusive edges; integer division rounds toward zero.
    const int right = rect.right();
    const int middle = (rect.top() + rect.bottom()) / 2;
    return QPolygon(
        {QPoint(right - 8, middle + 3), QPoint(right - 12, middle), QPoint(right - 5, middle)});
}

QSize AreaInputMapTableDelegate::sizeHint(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.isValid() && index.column() == AreaInputMapTableModel::AreaNumberColumn) {
        // The arrow spans from 12 to 5 pixels before the right edge.
        size.rwidth() += kArrowRoom;
    }
    return size;
}

void AreaInputMapTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    if (!index.isValid() || !index.model()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    switch (index.column()) {
        case AreaInputMapTableModel::StateColumn:
            // Input 0 has no state of its own to show: it only changes with the whole map.
            if (index.row() > 0) {
                painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
            }
            return;
        case AreaInputMapTableModel::AreaNumberColumn:
            QStyledItemDelegate::paint(painter, option, index);
            if (index.row() > 0) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(Qt::NoPen);
                painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
                painter->drawPolygon(arrowPolygon(option.rect));
                painter->restore();
            }
            return;
        case AreaInputMapTableModel::AreaImageColumn: {
            if (option.state & QStyle::State_Selected) {
                const QPalette::ColorGroup group =
                    option.state & QStyle::State_Enabled
                        ? (option.state & QStyle::State_Active ? QPalette::Active
                                                               : QPalette::Inactive)
                        : QPalette::Disabled;
                painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
            }
            AreaPreview* preview =
                variantToAreaPreview(index.data(AbstractAreaTableModel::LocalPreviewRole));
            if (preview) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, true);
                const QSize size = option.rect.size();
                painter->drawImage(option.rect, preview->image(size), QRect(QPoint(0, 0), size));
                painter->restore();
            }
            return;
        }
        default:
            QStyledItemDelegate::paint(painter, option, index);
            return;
    }
}

QWidget* AreaInputMapTableDelegate::createEditor(QWidget* parent,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != AreaInputMapTableModel::AreaNumberColumn) {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    auto* combo = new QComboBox(parent);
    combo->setModel(m_listModel);
    combo->setProperty(kListOwed, true);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AreaInputMapTableDelegate::onComboBoxIndexChanged);
    return combo;
}

void AreaInputMapTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!index.isValid() || index.column() != AreaInputMapTableModel::AreaNumberColumn || !combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    {
        // The view is still setting the editor up: taking the current area is no pick.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index.data(Qt::EditRole).toInt());
    }
    // The list opens once, as the user opens the row. The view gives the editor its value
    // again whenever the map changes under it (a read, a reset, the value taken as the row
    // loses the keyboard): a list put up then opened by itself and took the keys meant for
    // the window, whose shortcuts then did nothing.
    if (combo->property(kListOwed).toBool()) {
        combo->setProperty(kListOwed, false);
        combo->showPopup();
    }
}

void AreaInputMapTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                             const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    // A map value beyond the listed areas leaves the combo box without a current entry; losing
    // the focus then must not store -1 in its place.
    const QVariant value = index.column() == AreaInputMapTableModel::AreaNumberColumn && combo &&
                                   combo->currentIndex() >= 0
                               ? QVariant(combo->currentIndex())
                               : QVariant();
    model->setData(index, value, Qt::EditRole);
}

void AreaInputMapTableDelegate::onComboBoxIndexChanged(int)
{
    auto* editor = qobject_cast<QWidget*>(sender());
    if (!editor) {
        return;
    }
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
