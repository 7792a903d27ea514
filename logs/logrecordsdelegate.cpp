#include "logs/logrecordsdelegate.h"

#include <QApplication>
#include <QJsonObject>
#include <QPainter>

#include "logs/logrecordsmodel.h"
#include "panels/outputledcolor.h"

LogRecordsDelegate::LogRecordsDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_outputColors(defaultOutputColorModel())
{}

void LogRecordsDelegate::setOutputColorModel(const QJsonArray& model)
{
    if (model != m_outputColors) {
        m_outputColors = model;
    }
}

QSize LogRecordsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (index.isValid() && index.column() == LogRecordsModel::DetectionColumn) {
        return QSize((m_ledSize + 2) * m_outputCount, m_ledSize);
    }
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    if (index.isValid() && index.column() == LogRecordsModel::TimestampColumn) {
        // A marked record shows its mark before its time: the column keeps room for both on
        // every row, so that marking a row (which measures nothing again) cuts no time.
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int time = option.fontMetrics.horizontalAdvance(index.data().toString());
        hint.setWidth(qMax(hint.width(), time + option.decorationSize.width() + 4 * margin));
    }
    return hint;
}

QColor LogRecordsDelegate::outputColor(int index) const
{
    if (m_outputColors.isEmpty()) {
        return QColor();
    }
    if (index < 0 || index >= m_outputColors.size()) {
        index = m_outputColors.size() - 1;
    }
    const QJsonObject entry = m_outputColors.at(index).toObject();
    return QColor(entry.value(QStringLiteral("r")).toInt(),
                  entry.value(QStringLiteral("g")).toInt(),
                  entry.value(QStringLiteral("b")).toInt());
}

void LogRecordsDelegate::paintLed(QPainter* painter, const QRect& cell, int position, int diameter,
                                  const QColor& color) const
{
    painter->setBrush(color);
    painter->setPen(color.darker(200));
    const QPoint centre(cell.left() + diameter / 2 + position * (diameter + 2),
                        cell.top() + cell.height() / 2);
    painter->drawEllipse(centre, diameter / 2, diameter / 2);
}

void LogRecordsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const int column = index.column();
    const bool outputs = column == LogRecordsModel::DetectionColumn;
    const bool auxiliaries = column == LogRecordsModel::AuxiliaryColumn && m_auxiliaryCount > 0;
    if (!outputs && !auxiliaries) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    if (option.state & QStyle::State_Selected) {
        QPalette::ColorGroup group = QPalette::Active;
        if (!(option.state & QStyle::State_Enabled)) {
            group = QPalette::Disabled;
        } else if (!(option.state & QStyle::State_Active)) {
            group = QPalette::Inactive;
        }
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    }
    painter->setRenderHint(QPainter::Antialiasing);
    // The lamps keep to their cell: as many as a log names (sixteen already) covered the columns
    // beside it, and lamps past the cell were drawn for nothing.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    const int value = index.data(Qt::DisplayRole).toInt();
    if (outputs) {
        for (int i = 0; i < m_outputCount; ++i) {
            const int bit = m_outputCount - 1 - i;
            const bool on = bit < 31 && (value & (1 << bit));
            paintLed(painter, option.rect, i, m_ledSize, on ? outputColor(bit) : QColor(Qt::gray));
        }
    } else {
        const int pitch = m_auxiliaryLedSize + 2;
        for (int i = 0; i < m_auxiliaryCount && i * pitch <= option.rect.width(); ++i) {
            const bool on = i < 16 && (value & (0x8000 >> i));
            paintLed(painter, option.rect, i, m_auxiliaryLedSize,
                     on ? QColor(Qt::blue) : QColor(Qt::gray));
        }
    }
    painter->restore();
}
