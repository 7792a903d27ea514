#include "storage/commandgenerator.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "framework/parameterrecord.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "sensor/qzellaprotocol.h"
#include "sensor/valuefieldcodec.h"
#include "storage/storagelogging.h"

CommandGenerator::CommandGenerator(QObject* parent)
    : QObject(parent)
{}

CommandGenerator::~CommandGenerator() = default;

void CommandGenerator::setSensor(KivDevice* sensor)
{
    if (sensor != m_sensor) {
        m_sensor = sensor;
    }
}

void CommandGenerator::setAreaModel(AreaTableModel* model)
{
    if (model != m_areas) {
        m_areas = model;
    }
}

void CommandGenerator::setSettingModel(SettingsDialog* model)
{
    if (model != m_settings) {
        m_settings = model;
    }
}

QByteArray CommandGenerator::generate()
{
    return headerCommand() + productCommand() + areaCommands() + settingCommands() +
           trailerCommand();
}

QByteArray CommandGenerator::headerCommand() const
{
    return QZelLAProtocol::buildFrame(QByteArrayLiteral("PD"));
}

QByteArray CommandGenerator::productCommand() const
{
    const QByteArray product =
        m_sensor ? m_sensor->getInformation(false)->productName() : QByteArrayLiteral("Not set");
    return QZelLAProtocol::buildFrame(QByteArrayLiteral("AS") + product);
}

QByteArray CommandGenerator::trailerCommand() const
{
    return QZelLAProtocol::buildFrame(QByteArrayLiteral("PE"));
}

QByteArray CommandGenerator::areaCommands() const
{
    if (!m_areas || !m_sensor) {
        return QByteArray();
    }
    KivInformation* information = m_sensor->getInformation(false);
    const int mode = regionReceptionMode();
    const int rows = m_areas->rowCount();
    const Converter converter = m_sensor->getAreaConverter();
    QByteArray script;
    // Area 0 is the laser-off area and is never written.
    for (int row = 1; row < rows; ++row) {
        QCoreApplication::processEvents();
        // The sources may go while events run.
        if (!m_areas || !m_sensor) {
            break;
        }
        const QSharedPointer<AreaObject> area = m_areas->localArea(row);
        if (!area || area->isLaserOffOrOutputDemo()) {
            continue;
        }
        // Built by the code an area write uses, so the script sends what the write would; an
        // area the write would refuse is not sent either.
        QSet<int> cut;
        const QMap<int, QByteArray> packets = m_layout.packets(area, *information, converter, &cut);
        if (AreaPacketLayout::refusedPosition(packets, cut) >= 0) {
            qCWarning(lcStorage).noquote()
                << "area" << area->id()
                << "left out of the command script: its values do not fit the sensor's fields";
            continue;
        }
        for (auto it = packets.constBegin(); it != packets.constEnd(); ++it) {
            QCoreApplication::processEvents();
            script += regionCommand(it.value(), mode);
        }
    }
    return script;
}

QByteArray CommandGenerator::regionCommand(const QByteArray& packet, int mode)
{
    const bool extended =
        mode == AreaSensor::HysteresisExtMode || mode == AreaSensor::VariableAreaMode;
    return QZelLAProtocol::buildFrame(
        (extended ? QByteArrayLiteral("sAW") : QByteArrayLiteral("AW")) + packet);
}

int CommandGenerator::regionReceptionMode() const
{
    return AreaPacketLayout::regionReceptionMode(m_sensor ? m_sensor->getInformation(false)
                                                          : nullptr);
}

AreaParameterFormatter* CommandGenerator::formatterOfType(int type) const
{
    return m_layout.formatter(type);
}

QByteArray CommandGenerator::settingCommands() const
{
    if (!m_sensor || !m_settings) {
        return QByteArray();
    }
    KivParameter* parameters = m_sensor->getParameters(false);
    QByteArray script;
    for (const auto& record : m_settings->recordsInWriteOrder()) {
        const QByteArray name = record->name();
        // The value the project's settings text keeps, so that the script configures a sensor
        // with what the project says.
        const QByteArray field = encodeValueField(
            m_settings->savedValue(record.data()),
            parameters->type(name, KivParameter::UNKNOWN_TYPE), parameters->length(name, 0));
        script += QZelLAProtocol::buildFrame(QByteArrayLiteral("CW") + name + '=' + field);
    }
    return script;
}
