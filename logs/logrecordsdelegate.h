#ifndef LOGRECORDSDELEGATE_H
#define LOGRECORDSDELEGATE_H

#include <QColor>
#include <QJsonArray>
#include <QStyledItemDelegate>

/// Draws the detection and auxiliary output columns of the records table as rows of LEDs, the
/// highest output at the left, in the sensor profile's output colours.
class LogRecordsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LogRecordsDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    /// The colour of output `index` (0 for output 1): an index outside the colours takes the
    /// last one; invalid without colours.
    QColor outputColor(int index) const;
    int outputCount() const { return m_outputCount; }
    QJsonArray outputColorModel() const { return m_outputColors; }
    int auxiliaryCount() const { return m_auxiliaryCount; }

public slots:
    void setOutputCount(int outputCount) { m_outputCount = outputCount; }
    void setOutputColorModel(const QJsonArray& model);
    void setAuxiliaryCount(int auxiliaryCount) { m_auxiliaryCount = auxiliaryCount; }

private:
    void paintLed(QPainter* painter, const QRect& cell, int position, int diameter,
                  const QColor& color) const;

    int m_outputCount = 3;
    int m_ledSize = 10;
    QJsonArray m_outputColors;
    int m_auxiliaryCount = 0;
    int m_auxiliaryLedSize = 10;
};

#endif
