#include "framework/slavetabledelegate.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPersistentModelIndex>

#include "framework/frameworkresources.h"
#include "framework/ipaddresswidget.h"
#include "framework/slavetablemodel.h"

namespace {

const QString kEraseImage = QStringLiteral(":/SlaveSettingWidget/erase.png");
constexpr int kEraseImageWidth = 18;
// Properties of an open editor: the cell it edits, and what that cell held when it opened.
const char* const kEditedIndex = "slaveEditedIndex";
const char* const kHeldBefore = "slaveHeldBefore";
// Set on an editor whose address the user took with Enter.
const char* const kTaken = "slaveTaken";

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
    auto* self = const_cast<SlaveTableDelegate*>(this);
    const QPersistentModelIndex edited(index);
    editor->setProperty(kEditedIndex, QVariant::fromValue(edited));
    editor->setProperty(kHeldBefore, index.data(Qt::EditRole).toString());
    // What the editor shows is what the list holds, byte by byte as it is typed: a Write, a
    // project saved or a comparison with the sensor that comes while the editor is open (from
    // the tool bar, a shortcut, after a message box) reads the address the user sees.
    connect(editor, &IpAddressWidget::addressChanged, self,
            [self, editor, edited] { self->commitShown(editor, edited); });
    // The focus sits in one of the editor's fields, which the view's watch over the editor does
    // not see leave: the edit ends wherever the focus goes, another window (a message box)
    // included, the address being in the list already. Left open behind a box, the editor no
    // longer had the focus when the user came back, and a click on its row's number opened
    // none: the keys typed then went to the table and changed another slave. An editor the view
    // has closed already is left alone.
    connect(qApp, &QApplication::focusChanged, editor, [self, editor](QWidget* old, QWidget* now) {
        if (editor->isHidden() || !editor->isAncestorOf(old) ||
            (now && editor->isAncestorOf(now))) {
            return;
        }
        emit self->commitData(editor);
        emit self->closeEditor(editor, NoHint);
    });
    return editor;
}

void SlaveTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!index.isValid() || m_committingShown) {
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
    const QString held = index.data(Qt::EditRole).toString();
    // Typed bytes are in the list already. A new row left as it opened adds its default address
    // only when the user takes it with Enter: left by a click elsewhere, it added a copy of the
    // slave the default names.
    if (address && (held == address->address() ||
                    (held.isEmpty() && !m_committingShown && !editor->property(kTaken).toBool()))) {
        return;
    }
    model->setData(index, address ? QVariant(address->address()) : QVariant(), Qt::EditRole);
}

void SlaveTableDelegate::commitShown(QWidget* editor, const QPersistentModelIndex& index)
{
    const auto* address = qobject_cast<IpAddressWidget*>(editor);
    if (m_committingShown || !address || !index.isValid() || editor->isHidden() ||
        index.data(Qt::EditRole).toString() == address->address()) {
        return;
    }
    m_committingShown = true;
    emit commitData(editor);
    m_committingShown = false;
}

void SlaveTableDelegate::revert(QWidget* editor)
{
    const auto edited = editor->property(kEditedIndex).value<QPersistentModelIndex>();
    if (!edited.isValid()) {
        return;
    }
    const QString before = editor->property(kHeldBefore).toString();
    if (edited.data(Qt::EditRole).toString() == before) {
        return;
    }
    // An address added from the add row goes again (the empty text removes it).
    m_committingShown = true;
    const_cast<QAbstractItemModel*>(edited.model())->setData(edited, before, Qt::EditRole);
    m_committingShown = false;
}

bool SlaveTableDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<IpAddressWidget*>(object)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Escape gives up the edit: the bytes typed went to the list as they were typed.
        if (key == Qt::Key_Escape) {
            revert(static_cast<QWidget*>(object));
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            object->setProperty(kTaken, true);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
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
