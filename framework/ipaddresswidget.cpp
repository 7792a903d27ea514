#include "framework/ipaddresswidget.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include "framework/ipaddressfromsetting.h"
#include "ui_ipaddresswidget.h"

IpAddressWidget::IpAddressWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::IpAddressWidget>())
{
    ui->setupUi(this);
    m_fields = {ui->ip1, ui->ip2, ui->ip3, ui->ip4};
    for (QSpinBox* field : qAsConst(m_fields)) {
        connect(field, qOverload<int>(&QSpinBox::valueChanged), this,
                [this] { emit addressChanged(address()); });
        field->installEventFilter(this);
    }
    setIsMask(false);
    // Focus given to the editor as a whole (a table opening it as a cell editor) lands in a
    // field, so the keys typed change the address instead of passing to what is behind it.
    setFocusProxy(ui->ip1);
}

IpAddressWidget::~IpAddressWidget() = default;

QString IpAddressWidget::address() const
{
    QString text;
    for (const QSpinBox* field : m_fields) {
        text += QStringLiteral("%1").arg(field->value(), PartFieldLen, 10, QLatin1Char('0'));
    }
    return text;
}

void IpAddressWidget::setAddress(QString address)
{
    if (address.size() != TotalFieldLen) {
        return;
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->setValue(ipAddressGroupValue(address.mid(i * PartFieldLen, PartFieldLen)));
    }
    emit addressChanged(address);
}

void IpAddressWidget::setIsMask(bool isMask)
{
    m_isMask = isMask;
    // 0 and 255 in the last byte are the network and broadcast addresses: only a mask may
    // hold them.
    ui->ip4->setMinimum(isMask ? 0 : 1);
    ui->ip4->setMaximum(isMask ? 255 : 254);
    emit isMaskChanged(isMask);
}

bool IpAddressWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel scrolls the page around the editor and never changes a byte.
    if (event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    // An address is typed with its dots: a dot goes on to the next byte. The field took none,
    // and the digits after it ran on into the same byte.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        focusField(1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool IpAddressWidget::focusNextPrevChild(bool next)
{
    return focusField(next ? 1 : -1) || QWidget::focusNextPrevChild(next);
}

bool IpAddressWidget::focusField(int step)
{
    const int at = m_fields.indexOf(qobject_cast<QSpinBox*>(QApplication::focusWidget()));
    if (at < 0 || at + step < 0 || at + step >= m_fields.size()) {
        return false;
    }
    QSpinBox* field = m_fields.at(at + step);
    field->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    field->selectAll();
    return true;
}
