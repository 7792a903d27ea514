#include "framework/fieldrowlayout.h"

#include <QWidget>

FieldRowLayout::FieldRowLayout(QWidget* parent)
    : QLayout(parent)
{}

FieldRowLayout::~FieldRowLayout()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FieldRowLayout::setTitle(QWidget* title)
{
    delete m_title;
    addChildWidget(title);
    m_title = new QWidgetItem(title);
    invalidate();
}

void FieldRowLayout::setBody(QLayout* body)
{
    delete m_body;
    addChildLayout(body);
    m_body = body;
    invalidate();
}

void FieldRowLayout::addItem(QLayoutItem* item)
{
    // A row holds a title and a body only: a widget added first is the title, the next item
    // the body. A third has no place and is dropped (its widget stays, unmanaged).
    if (!m_title && !m_body && item->widget()) {
        m_title = item;
    } else if (!m_body) {
        m_body = item;
    } else {
        qWarning("A settings row holds a title and a body only");
        delete item;
        return;
    }
    invalidate();
}

int FieldRowLayout::count() const
{
    return (m_title ? 1 : 0) + (m_body ? 1 : 0);
}

QLayoutItem* FieldRowLayout::itemAt(int index) const
{
    if (index == 0) {
        return m_title ? m_title : m_body;
    }
    if (index == 1 && m_title) {
        return m_body;
    }
    return nullptr;
}

QLayoutItem* FieldRowLayout::takeAt(int index)
{
    QLayoutItem* item = itemAt(index);
    if (item == m_title) {
        m_title = nullptr;
    } else if (item == m_body) {
        m_body = nullptr;
    }
    if (item) {
        invalidate();
    }
    return item;
}

Qt::Orientations FieldRowLayout::expandingDirections() const
{
    return m_body ? m_body->expandingDirections() : Qt::Orientations();
}

bool FieldRowLayout::hasTitle() const
{
    return m_title && !m_title->isEmpty();
}

int FieldRowLayout::gap() const
{
    return qMax(0, spacing());
}

int FieldRowLayout::horizontalMargins() const
{
    const QMargins margins = contentsMargins();
    return margins.left() + margins.right();
}

int FieldRowLayout::verticalMargins() const
{
    const QMargins margins = contentsMargins();
    return margins.top() + margins.bottom();
}

int FieldRowLayout::besideWidth() const
{
    // The body halfway between its least and its preferred width: squeezed to its minimum
    // beside a title, a slider shrank to its handle; at its preferred width, even a short
    // title left a text box's row.
    const int body = m_body ? (m_body->minimumSize().width() + m_body->sizeHint().width()) / 2 : 0;
    if (!hasTitle()) {
        return body;
    }
    return m_title->sizeHint().width() + (m_body ? gap() + body : 0);
}

int FieldRowLayout::bodyHeight(int width) const
{
    if (!m_body || m_body->isEmpty()) {
        return 0;
    }
    return m_body->hasHeightForWidth() ? m_body->heightForWidth(width)
                                       : m_body->sizeHint().height();
}

int FieldRowLayout::stackedIndent(int width) const
{
    // Set in under its title where there is room, so that a group of several editors with
    // titles of their own (an address group) still reads as one setting.
    const int body = m_body ? m_body->minimumSize().width() : 0;
    return qBound(0, width - body, 2 * gap());
}

int FieldRowLayout::contentHeight(int width) const
{
    if (!hasTitle()) {
        return bodyHeight(width);
    }
    const int title = m_title->sizeHint().height();
    if (width >= besideWidth()) {
        return qMax(title, bodyHeight(width - m_title->sizeHint().width() - gap()));
    }
    return title +
           (m_body && !m_body->isEmpty() ? gap() + bodyHeight(width - stackedIndent(width)) : 0);
}

QSize FieldRowLayout::sizeHint() const
{
    int width = m_body ? m_body->sizeHint().width() : 0;
    if (hasTitle()) {
        width += m_title->sizeHint().width() + (m_body ? gap() : 0);
    }
    return QSize(width + horizontalMargins(), contentHeight(width) + verticalMargins());
}

QSize FieldRowLayout::minimumSize() const
{
    // As narrow as the body alone: the title then moves above it and, on a panel narrower
    // still, is cut by its own label.
    int width = m_body ? m_body->minimumSize().width() : 0;
    int height = m_body ? m_body->minimumSize().height() : 0;
    if (hasTitle()) {
        width = qMax(width, m_title->minimumSize().width());
        height = qMax(height, m_title->minimumSize().height());
    }
    return QSize(width + horizontalMargins(), height + verticalMargins());
}

int FieldRowLayout::heightForWidth(int width) const
{
    return contentHeight(width - horizontalMargins()) + verticalMargins();
}

void FieldRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    if (!hasTitle()) {
        m_stacked = false;
        if (m_body) {
            m_body->setGeometry(area);
        }
        return;
    }
    m_stacked = area.width() < besideWidth();
    if (!m_stacked) {
        const int titleWidth = m_title->sizeHint().width();
        m_title->setGeometry(QRect(area.x(), area.y(), titleWidth, area.height()));
        if (m_body) {
            const int left = area.x() + titleWidth + gap();
            m_body->setGeometry(QRect(left, area.y(), area.right() - left + 1, area.height()));
        }
        return;
    }
    const int titleHeight = m_title->sizeHint().height();
    m_title->setGeometry(QRect(area.x(), area.y(), area.width(), titleHeight));
    if (m_body) {
        const int indent = stackedIndent(area.width());
        const int top = area.y() + titleHeight + gap();
        m_body->setGeometry(
            QRect(area.x() + indent, top, area.width() - indent, area.bottom() - top + 1));
    }
}
