#include "editor/spinboxdelegate.h"

#include <QDoubleSpinBox>
#include <QtMath>

namespace {

constexpr double kAngleLimit = 359.9999;
constexpr int kAngleDecimals = 4;

}  // namespace

SpinBoxDelegate::SpinBoxDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

QWidget* SpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const
{
    auto* editor = new QDoubleSpinBox(parent);
    editor->setFrame(false);
    if (m_coordinateType == ControlsTableModel::CartesianCoordinate) {
        editor->setDecimals(0);
        editor->setRange(-m_maximum, m_maximum);
    } else if (index.column() == ControlsTableModel::FirstColumn) {
        // A point in a corner of the square range lies that much farther than the range.
        editor->setDecimals(0);
        editor->setRange(0.0, m_maximum / qCos(qDegreesToRadians(45.0)));
    } else {
        editor->setDecimals(kAngleDecimals);
        editor->setRange(-kAngleLimit, kAngleLimit);
    }
    return editor;
}

void SpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* spinBox = qobject_cast<QDoubleSpinBox*>(editor)) {
        spinBox->setValue(index.data(Qt::EditRole).toDouble());
    }
}

void SpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const
{
    if (auto* spinBox = qobject_cast<QDoubleSpinBox*>(editor)) {
        spinBox->interpretText();
        model->setData(index, spinBox->value(), Qt::EditRole);
    }
}

void SpinBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

QString SpinBoxDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.type() == QVariant::Int) {
        return QString::number(value.toInt());
    }
    if (value.type() == QVariant::Double) {
        // An angle shows the decimals its editor takes; fifteen digits would not fit the dock.
        QString text = QString::number(value.toDouble(), 'f', kAngleDecimals);
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    }
    return QStyledItemDelegate::displayText(value, locale);
}

void SpinBoxDelegate::setMinimum(double minimum)
{
    if (minimum == m_minimum) {
        return;
    }
    m_minimum = minimum;
    emit minimumChanged(minimum);
}

void SpinBoxDelegate::setMaximum(double maximum)
{
    if (maximum == m_maximum) {
        return;
    }
    m_maximum = maximum;
    emit maximumChanged(maximum);
}

void SpinBoxDelegate::setCoordinateType(ControlsTableModel::CoordinateType coordinateType)
{
    if (coordinateType == m_coordinateType) {
        return;
    }
    m_coordinateType = coordinateType;
    emit coordinateTypeChanged(coordinateType);
}
