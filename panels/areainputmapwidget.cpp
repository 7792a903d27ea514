#include "panels/areainputmapwidget.h"

#include <QIcon>

namespace {

const QString kEntrySeparator = QStringLiteral(":");
const QString kValueSeparator = QStringLiteral("|");
const QString kMapKey = QStringLiteral("Map");

}  // namespace

AreaInputMapWidget::AreaInputMapWidget(QWidget* parent)
    : SkarnelPlugin(parent)
{}

QString AreaInputMapWidget::title() const
{
    return tr("Area Input Mapping");
}

QIcon AreaInputMapWidget::icon() const
{
    return QIcon(QStringLiteral(":/AreaInputMapWidget/area_input_map"));
}

void AreaInputMapWidget::setAreaModel(AreaTableModel* model)
{
    if (m_areaModel == model) {
        return;
    }
    if (m_areaModel) {
        disconnect(m_areaModel, nullptr, this, nullptr);
    }
    m_areaModel = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &AreaInputMapWidget::resizeToAreas);
        connect(model, &QAbstractItemModel::rowsInserted, this, &AreaInputMapWidget::resizeToAreas);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &AreaInputMapWidget::resizeToAreas);
    }
    resizeToAreas();
}

void AreaInputMapWidget::resizeToAreas()
{
    const int areas = m_areaModel ? m_areaModel->rowCount() : 0;
    if (areas == count()) {
        return;
    }
    m_local = defaultMap(areas);
    m_remote = m_local;
    emit areaInputMapChanged();
}

QVector<int> AreaInputMapWidget::defaultMap(int count)
{
    QVector<int> map(count);
    for (int i = 0; i < count; ++i) {
        map[i] = i;
    }
    return map;
}

QString AreaInputMapWidget::content() const
{
    QStringList areas;
    for (int area : m_local) {
        areas.append(QStringLiteral("%1").arg(area, 2, 10, QLatin1Char('0')));
    }
    return kMapKey + QLatin1Char('=') + areas.join(kValueSeparator);
}

QVector<int> AreaInputMapWidget::parsed(const QString& content, const QStringList& exceptions,
                                        const QVector<int>& current) const
{
    QVector<int> map = current;
    for (const QString& entry : content.split(kEntrySeparator, Qt::SkipEmptyParts)) {
        const QStringList pair = entry.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pair.size() != 2) {
            continue;
        }
        const QString key = pair.at(0).trimmed();
        if (exceptions.contains(key) || key != kMapKey) {
            continue;
        }
        QVector<int> areas;
        for (const QString& piece :
             pair.at(1).trimmed().split(kValueSeparator, Qt::SkipEmptyParts)) {
            bool ok = false;
            const int area = piece.trimmed().toInt(&ok);
            if (ok) {
                areas.append(area);
            }
        }
        // A map of another size belongs to another sensor; it must not half-apply.
        if (areas.size() == map.size()) {
            map = areas;
        }
    }
    return map;
}

void AreaInputMapWidget::setContent(const QString& content, const QStringList& exceptions)
{
    m_local = parsed(content, exceptions, m_local);
    emit areaInputMapChanged();
}

void AreaInputMapWidget::setRemoteContent(const QString& content)
{
    m_remote = parsed(content, QStringList(), m_remote);
    emit areaInputMapChanged();
}

void AreaInputMapWidget::cleanSettings()
{
    m_remote = m_local;
    emit areaInputMapChanged();
}

int AreaInputMapWidget::localArea(int input) const
{
    return m_local.value(input, 0);
}

int AreaInputMapWidget::remoteArea(int input) const
{
    return m_remote.value(input, 0);
}

bool AreaInputMapWidget::isDefault() const
{
    return m_local == defaultMap(count());
}

bool AreaInputMapWidget::readSettings(bool)
{
    return false;
}

bool AreaInputMapWidget::writeSettings()
{
    return false;
}

bool AreaInputMapWidget::writeModifiedSettings()
{
    return false;
}

void AreaInputMapWidget::resetSettings()
{
    m_local = m_remote;
    emit areaInputMapChanged();
}

void AreaInputMapWidget::defaultSettings()
{
    m_local = defaultMap(count());
    emit areaInputMapChanged();
}

void AreaInputMapWidget::initSettings()
{
    m_local = defaultMap(count());
    m_remote = m_local;
    emit areaInputMapChanged();
}
