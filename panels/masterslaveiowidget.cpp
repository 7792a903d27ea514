#include "panels/masterslaveiowidget.h"

#include <QEvent>
#include <QLabel>
#include <QLayoutItem>
#include <QLocale>
#include <QVBoxLayout>

#include "framework/ipaddressfromsetting.h"
#include "framework/lazyiconengine.h"
#include "panels/inputoutputwidget.h"
#include "panels/masterslaveioitem.h"
#include "panels/outputledcolor.h"
#include "panels/panelslogging.h"
#include "panels/panelsresources.h"
#include "ui_masterslaveiowidget.h"

namespace {

// Every range of status codes a sensor reports is far smaller; a key such as 0-7FFFFFFF
// would otherwise fill the table with billions of entries and hang the program.
constexpr qint64 kMaxStatusRange = 65536;

constexpr int kMasterRole = 2;

bool isSlaveRole(int role)
{
    return role == 1 || role == 3;
}

}  // namespace

MasterSlaveIOWidget::MasterSlaveIOWidget(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_form(std::make_unique<Ui::MasterSlaveIOWidget>())
    , m_outputColorModel(defaultOutputColorModel())
{
    initPanelsResources();
    m_form->setupUi(this);
    // The groups do not scroll here: the dock that holds the panel scrolls it as a whole. With a
    // scroll area of their own, the panel asked for the least size of that area, and the dock
    // was narrowed past the groups, which then scrolled sideways beside the dock's own bar.
    m_layout = m_form->verticalLayout_2;
    m_layout->setObjectName(QStringLiteral("layout"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(5);
}

MasterSlaveIOWidget::~MasterSlaveIOWidget() = default;

QString MasterSlaveIOWidget::title() const
{
    return tr("Master Slave I/O");
}

QIcon MasterSlaveIOWidget::icon() const
{
    return LazyIconEngine::icon(QStringLiteral(":/MasterSlaveIOWidget/slaveIO.png"));
}

QVector<MasterSlaveIOItem*> MasterSlaveIOWidget::items() const
{
    QVector<MasterSlaveIOItem*> rows;
    for (const QPointer<MasterSlaveIOItem>& item : m_items) {
        if (item) {
            rows.append(item);
        }
    }
    return rows;
}

void MasterSlaveIOWidget::setSensorStatus(const QVector<int>& status)
{
    for (int i = 0; i < m_items.size() && i + 1 < status.size(); ++i) {
        if (m_items.at(i)) {
            // A code without a text clears the row.
            m_items.at(i)->setSensorStatus(m_statusTexts.value(status.at(i + 1)));
        }
    }
}

void MasterSlaveIOWidget::setAreaNumVisible(bool visible)
{
    m_areaNumVisible = visible;
    for (const QPointer<MasterSlaveIOItem>& item : qAsConst(m_items)) {
        if (item) {
            item->setAreaNumberVisible(visible);
        }
    }
}

void MasterSlaveIOWidget::setAreaNumber(const QVector<int>& areas)
{
    for (int i = 0; i < m_items.size() && i + 1 < areas.size(); ++i) {
        if (m_items.at(i)) {
            m_items.at(i)->setAreaNumber(areas.at(i + 1));
        }
    }
}

void MasterSlaveIOWidget::setInputNumber(const QVector<int>& inputs)
{
    for (int i = 0; i < m_items.size() && i + 1 < inputs.size(); ++i) {
        if (m_items.at(i)) {
            m_items.at(i)->setInputNumber(inputs.at(i + 1));
        }
    }
}

void MasterSlaveIOWidget::setDetectionResult(const QVector<int>& detections)
{
    for (int i = 0; i < m_items.size() && i + 1 < detections.size(); ++i) {
        if (m_items.at(i)) {
            m_items.at(i)->setDetectionResult(detections.at(i + 1));
        }
    }
}

void MasterSlaveIOWidget::setInputCount(int count)
{
    m_inputCount = count;
    for (const QPointer<MasterSlaveIOItem>& item : qAsConst(m_items)) {
        if (item) {
            item->setInputCount(count);
        }
    }
}

void MasterSlaveIOWidget::setOutputCount(int count)
{
    m_outputCount = count;
    for (const QPointer<MasterSlaveIOItem>& item : qAsConst(m_items)) {
        if (item) {
            item->setOutputCount(count);
        }
    }
}

void MasterSlaveIOWidget::clear()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_items.clear();
}

MasterSlaveIOItem* MasterSlaveIOWidget::addItem(const QString& role, const QString& address)
{
    auto* item = new MasterSlaveIOItem(m_form->itemContent);
    m_layout->addWidget(item);
    m_items.append(item);
    item->setRole(role);
    item->setIPAddress(address);
    item->setInputCount(m_inputCount);
    item->setOutputCount(m_outputCount);
    item->setAreaNumberVisible(m_areaNumVisible);
    item->setInvertedInput(m_invertedInput);
    item->setOutputColorModel(m_outputColorModel);
    item->monitor()->setRefreshInterval(m_refreshInterval);
    return item;
}

void MasterSlaveIOWidget::setRefreshInterval(int milliseconds)
{
    m_refreshInterval = milliseconds;
    for (const QPointer<MasterSlaveIOItem>& item : qAsConst(m_items)) {
        if (item) {
            item->monitor()->setRefreshInterval(milliseconds);
        }
    }
}

void MasterSlaveIOWidget::setIPAddresses(int role, const QByteArrayList& addresses)
{
    clear();
    m_role = role;
    if (role == kMasterRole) {
        for (int i = 0; i < addresses.size(); ++i) {
            addItem(i == 0 ? tr("Master") : tr("Slave %1").arg(i),
                    ipAddressFromSetting(QString::fromLatin1(addresses.at(i))));
        }
    } else if (isSlaveRole(role)) {
        addItem(tr("Slave"), addresses.isEmpty()
                                 ? QString()
                                 : ipAddressFromSetting(QString::fromLatin1(addresses.first())));
    } else {
        m_independentLabel = new QLabel(tr("Device role is Independent"), this);
        m_independentLabel->setWordWrap(true);
        m_independentLabel->setAlignment(Qt::AlignCenter);
        m_layout->addWidget(m_independentLabel);
        return;
    }
    m_layout->addStretch();
}

void MasterSlaveIOWidget::setParameters(const QJsonObject& parameters)
{
    m_parameters = parameters;
    updateStatusTexts(m_language);
}

void MasterSlaveIOWidget::setInvertedInput(bool inverted)
{
    m_invertedInput = inverted;
    for (const QPointer<MasterSlaveIOItem>& item : qAsConst(m_items)) {
        if (item) {
            item->setInvertedInput(inverted);
        }
    }
}

void MasterSlaveIOWidget::setInvertedOutput(bool inverted)
{
    m_invertedOutput = inverted;
    for (const QPointer<MasterSlaveIOItem>& item : qAsConst(m_items)) {
        if (item) {
            item->setInvertedOutput(inverted);
        }
    }
}

void MasterSlaveIOWidget::setOutputColorModel(const QJsonArray& model)
{
    m_outputColorModel = model;
    for (const QPointer<MasterSlaveIOItem>& item : qAsConst(m_items)) {
        if (item) {
            item->setOutputColorModel(model);
        }
    }
}

void MasterSlaveIOWidget::updateStatusTexts(const QString& language)
{
    QJsonObject texts;
    if (language == QLatin1String("en") || language == QLatin1String("ja")) {
        texts = m_parameters.value(language).toObject();
    }
    // Entries are added or overwritten, never dropped: a code the other language left out
    // keeps the text it had.
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
        const QString key = it.key();
        const QString text = it.value().toString();
        const QStringList bounds = key.split(QLatin1Char('-'));
        if (bounds.size() == 2) {
            bool firstOk = false;
            bool lastOk = false;
            const int first = bounds.at(0).trimmed().toInt(&firstOk, 16);
            const int last = bounds.at(1).trimmed().toInt(&lastOk, 16);
            if (firstOk && lastOk) {
                if (qint64(last) - qint64(first) + 1 > kMaxStatusRange) {
                    qCWarning(lcPanels).noquote() << "Skipping the master/slave status range" << key
                                                  << "of more than" << kMaxStatusRange << "codes";
                    continue;
                }
                for (qint64 code = first; code <= last; ++code) {
                    m_statusTexts.insert(int(code), text);
                }
                continue;
            }
        }
        bool ok = false;
        const int code = key.toInt(&ok, 16);
        if (ok) {
            m_statusTexts.insert(code, text);
        }
    }
}

void MasterSlaveIOWidget::updateRoleTexts()
{
    if (isSlaveRole(m_role)) {
        if (!m_items.isEmpty() && m_items.first()) {
            m_items.first()->setRole(tr("Slave"));
        }
    } else if (m_role == kMasterRole) {
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items.at(i)) {
                m_items.at(i)->setRole(i == 0 ? tr("Master") : tr("Slave %1").arg(i));
            }
        }
    } else if (m_independentLabel) {
        m_independentLabel->setText(tr("Device role is Independent"));
    }
}

void MasterSlaveIOWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        const QString locale = QLocale().name();
        m_language = locale.left(locale.lastIndexOf(QLatin1Char('_')));
        updateStatusTexts(m_language);
        updateRoleTexts();
    }
    SkarnelPlugin::changeEvent(event);
}
