#include "panels/masterslaveioitem.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "panels/inputoutputwidget.h"

namespace {

const int kRoleMinimumWidth = 70;

}  // namespace

MasterSlaveIOItem::MasterSlaveIOItem(QWidget* parent)
    : QWidget(parent)
{
    m_io = new InputOutputWidget(this);
    m_io->setObjectName(QStringLiteral("io_widget"));
    m_ipLabel = new QLabel(this);
    m_ipLabel->setObjectName(QStringLiteral("ip_address"));
    m_roleLabel = new QLabel(this);
    m_roleLabel->setObjectName(QStringLiteral("role"));
    m_roleLabel->setMinimumWidth(kRoleMinimumWidth);
    m_roleLabel->setAlignment(Qt::AlignCenter);
    m_ipGroup = new QGroupBox(this);
    m_ipGroup->setObjectName(QStringLiteral("ip_address_group"));
    m_ipGroup->setFlat(true);
    m_ipGroup->setAlignment(Qt::AlignHCenter);
    m_ipGroup->setTitle(tr("IP address"));

    auto* ipLayout = new QHBoxLayout(m_ipGroup);
    ipLayout->setContentsMargins(0, 0, 0, 0);
    ipLayout->setSpacing(0);
    ipLayout->addWidget(m_ipLabel);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_roleLabel);
    frameLayout->addWidget(m_io);
    frameLayout->addWidget(m_ipGroup);
    frameLayout->addStretch();

    auto* rowLayout = new QHBoxLayout(this);
    rowLayout->setContentsMargins(5, 5, 5, 5);
    rowLayout->addWidget(frame);
}

InputOutputWidget* MasterSlaveIOItem::monitor() const
{
    return m_io;
}

QString MasterSlaveIOItem::ipAddress() const
{
    return m_ipLabel->text();
}

QString MasterSlaveIOItem::role() const
{
    return m_roleLabel->text();
}

void MasterSlaveIOItem::setSensorStatus(const QString& status)
{
    // Every scan sets the status again: an unchanged one is neither a new tool tip nor a
    // repaint.
    if (status == toolTip()) {
        return;
    }
    if (status.isEmpty()) {
        setBackgroundColor(Qt::transparent);
        setToolTip(QString());
    } else {
        setBackgroundColor(m_dirtyColor);
        setToolTip(status);
    }
}

void MasterSlaveIOItem::setAreaNumberVisible(bool visible)
{
    m_io->setAreaNumberVisible(visible);
}

void MasterSlaveIOItem::setAreaNumber(int area)
{
    m_io->setAreaNumber(area);
}

void MasterSlaveIOItem::setInputNumber(int input)
{
    m_io->setInputNumber(input);
}

void MasterSlaveIOItem::setDetectionResult(int detection)
{
    m_io->setDetectionNumber(detection);
}

void MasterSlaveIOItem::setInputCount(int count)
{
    m_io->setInputCount(count);
}

void MasterSlaveIOItem::setOutputCount(int count)
{
    m_io->setOutputCount(count);
}

void MasterSlaveIOItem::setIPAddress(const QString& address)
{
    m_ipLabel->setText(address);
}

void MasterSlaveIOItem::setRole(const QString& role)
{
    m_roleLabel->setText(role);
}

void MasterSlaveIOItem::setDirtyColor(const QColor& color)
{
    m_dirtyColor = color;
}

void MasterSlaveIOItem::setInvertedInput(bool inverted)
{
    m_io->setInvertedInput(inverted);
}

void MasterSlaveIOItem::setInvertedOutput(bool inverted)
{
    m_io->setInvertedOutput(inverted);
}

void MasterSlaveIOItem::setOutputColorModel(const QJsonArray& model)
{
    m_io->setOutputColorModel(model);
}

void MasterSlaveIOItem::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ipGroup->setTitle(tr("IP address"));
    }
    QWidget::changeEvent(event);
}

// Painted rather than put into the palette: the monitor's boxes and displays would inherit its
// window colour, from which the style draws their frames, and a row without a status would show
// them without any.
void MasterSlaveIOItem::setBackgroundColor(const QColor& color)
{
    // Every scan sets the status again: an unchanged colour must not repaint the row.
    if (m_background == color) {
        return;
    }
    m_background = color;
    update();
}

void MasterSlaveIOItem::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_background.alpha() > 0) {
        QPainter(this).fillRect(rect(), m_background);
    }
}
