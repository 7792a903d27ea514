#include "framework/slavesettingmanager.h"

#include <QHBoxLayout>
#include <QHeaderView>

#include "framework/ipaddressfromsetting.h"

namespace {

// Blanks around an entry are dropped one by one, not only around the whole text: the settings
// text of a page trims only its line ends, so an entry kept with a blank would read back
// changed once it became the last one on its line.
QStringList addressEntries(const QVariant& value, const QString& separator)
{
    QStringList entries;
    const QStringList parts = value.toString().split(separator, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString entry = part.trimmed();
        if (!entry.isEmpty()) {
            entries.append(entry);
        }
    }
    return entries;
}

// The most rows the table is made tall enough to show at once.
constexpr int kMaximumShownRows = 16;
// The fewest rows it has room for.
constexpr int kLeastShownRows = 3;

// Room for every address and the "+" row that adds one, and never less than a few rows: a table
// of one or two rows' room reads as cut. A list longer than a few rows scrolls; a height for
// millions of rows would overflow.
int shownRows(int maximumCount)
{
    return qBound(kLeastShownRows, qMin(maximumCount, kMaximumShownRows) + 1, kMaximumShownRows);
}

}  // namespace

SlaveSettingManager::SlaveSettingManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_container(new QWidget(parent))
    , m_label(new QLabel(m_container))
    , m_model(new SlaveTableModel(this))
    , m_delegate(new SlaveTableDelegate(this))
    , m_view(new SlaveTableView(m_container))
    , m_separator(QStringLiteral(";"))
{
    m_view->setModel(m_model.data());
    m_view->setShownRows(shownRows(m_model->maximumCount()));
    m_view->setItemDelegate(m_delegate.data());
    m_view->horizontalHeader()->setSectionResizeMode(SlaveTableModel::IPAddressColumn,
                                                     QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(SlaveTableModel::DeleteColumn,
                                                     QHeaderView::ResizeToContents);
    auto* layout = new QHBoxLayout(m_container);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_label);
    layout->addWidget(m_view);

    connect(m_model.data(), &SlaveTableModel::stateChanged, this,
            [this] { emit localValueChanged(localValue()); });
    // "+" edits a new address, a number edits that address.
    connect(m_view->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        m_view->edit(m_model->index(row, SlaveTableModel::IPAddressColumn));
    });
}

SlaveSettingManager::~SlaveSettingManager()
{
    if (m_container) {
        m_container->deleteLater();
    }
}

QWidget* SlaveSettingManager::widget() const
{
    return m_container.data();
}

void SlaveSettingManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (values.contains(QStringLiteral("maxCount"))) {
        m_model->setMaximumCount(values.value(QStringLiteral("maxCount")).toInt());
        m_view->setShownRows(shownRows(m_model->maximumCount()));
    }
    if (values.contains(QStringLiteral("defaultAddress"))) {
        m_delegate->setDefaultAddress(values.value(QStringLiteral("defaultAddress")).toString());
    }
    setLocalValue(defaultValue);
    emit localValueChanged(localValue());
}

void SlaveSettingManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    setLocalValue(defaultValue);
    emit localValueChanged(localValue());
}

QVariant SlaveSettingManager::localValue() const
{
    const QString text = m_model->localIps().join(m_separator);
    if (text.isEmpty()) {
        return defaultValue();
    }
    return text;
}

QString SlaveSettingManager::addressLines(const QVariant& value) const
{
    const QStringList entries = addressEntries(value, m_separator);
    QStringList lines;
    for (const QString& entry : entries) {
        lines.append(ipAddressFromSetting(entry));
    }
    return lines.join(QStringLiteral("<br />"));
}

QString SlaveSettingManager::localText() const
{
    return addressLines(localValue());
}

QString SlaveSettingManager::remoteText() const
{
    return addressLines(remoteValue());
}

void SlaveSettingManager::setLocalValue(const QVariant& value)
{
    const QVariant before = localValue();
    if (value == before) {
        return;
    }
    m_model->setLocalIps(addressEntries(value, m_separator));
    // The same addresses written differently (blanks, doubled separators) are no change.
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}
