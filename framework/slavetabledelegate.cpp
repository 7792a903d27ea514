#include "framework/slavetabledelegate.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include "framework/frameworkresources.h"
#include "framework/ipaddresswidget.h"
#include "framework/slavetablemodel.h"

namespace {

const QString kEraseImage = QStringLiteral(":/SlaveSettingWidget/erase.png");
constexpr int kEraseImageWidth = 18;

}  // namespace

SlaveTableDelegate::SlaveTableDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    initFrameworkResources();
}

void SlaveTableDelegate::setDefaultAddress(QString address)
{
    m_defaultAddress = address;
}

void SlaveTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != SlaveTableModel::DeleteColumn ||
        index.data(Qt::DisplayRole).toString().isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QImage image =
        QImage(kEraseImage).scaledToWidth(kEraseImageWidth, Qt::FastTransformation);
    QRect target = image.rect();
    target.moveCenter(option.rect.center());
    painter->save();
    painter->drawImage(target, image);
    painter->restore();
}

QWidget* SlaveTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != SlaveTableModel::IPAddressColumn) {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    auto* editor = new IpAddressWidget(parent);
    editor->setAddress(m_defaultAddress);
    // The focus sits in one of the editor's fields, which the view's watch over the editor does
    // not see leave: the edit ends here when the user moves on in the same window, as it does
    // for a one-piece editor. Another window taking the focus (a message box) leaves the edit
    // open for the user's return; an editor the view has closed already is left alone.
    auto* self = const_cast<SlaveTableDelegate*>(this);
    connect(qApp, &QApplication::focusChanged, editor, [self, editor](QWidget* old, QWidget* now) {
        if (!now || now->window() != editor->window() || !editor->isVisible() ||
            !editor->isAncestorOf(old) || editor->isAncestorOf(now)) {
            return;
        }
        emit self->commitData(editor);
        emit self->closeEditor(editor, NoHint);
    });
    return editor;
}

void SlaveTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!index.isValid()) {
        return;
    }
    if (auto* address = qobject_cast<IpAddressWidget*>(editor)) {
        address->setAutoFillBackground(true);
        // The add row has no address of its own: its editor keeps the default.
        address->setAddress(index.data(Qt::EditRole).toString());
    }
    // The view refreshes an open editor when the edited cell's data changes, a commit
    // included; the edit is over then, so the editor is closed. While the view is still
    // opening the editor it does not act on this request.
    emit const_cast<SlaveTableDelegate*>(this)->closeEditor(editor, NoHint);
}

void SlaveTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    const auto* address = qobject_cast<IpAddressWidget*>(editor);
    model->setData(index, address ? QVariant(address->address()) : QVariant(), Qt::EditRole);
}

void SlaveTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    Q_UNUSED(index)
    editor->setGeometry(option.rect);
}

bool SlaveTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        index.column() == SlaveTableModel::DeleteColumn) {
        model->setData(index, QString(), Qt::EditRole);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
