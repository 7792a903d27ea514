#include "reportfixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QPainterPath>

namespace {

const char kAreaParameters[] = R"([
    {"name": "Sensitivity", "widget_type": "spinbox", "title": {"en": "Detection mode", "ja": "検出モード"},
     "default_value": 0, "values": [{"min": 0}, {"max": 3}]},
    {"name": "Delay", "widget_type": "spinbox", "title": {"en": "Output delay", "ja": "出力遅延"},
     "default_value": 0, "values": [{"min": 0}, {"max": 5000}]}
])";

const char kRegionParameters[] = R"([
    {"name": "OnDelay", "widget_type": "spinbox", "title": {"en": "On delay", "ja": "オン遅延"},
     "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "Hysteresis", "widget_type": "spinbox",
     "title": {"en": "Hysteresis", "ja": "ヒステリシス"},
     "default_value": 0, "values": [{"min": 0}, {"max": 300}]}
])";

QJsonArray profilePage()
{
    QFile file(QStringLiteral(SKARNEL_PROFILES_DIR "/zx-emu-40.settings.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array()
                                          : QJsonArray();
}

QString areaText(int id, int onDelay, int far)
{
    return QStringLiteral(
               "Area=%1|Sensitivity=1|Delay=%2\n"
               "Type=2:Id=0:OnDelay=%3:Hysteresis=20:Points=500,%4|500,1000|-500,1000|"
               "-500,%4\n"
               "Type=3:Id=1:OnDelay=%5:Hysteresis=40:Points=-500,1000|-1500,1000|-1000,%4")
        .arg(id)
        .arg(id * 10)
        .arg(onDelay)
        .arg(far)
        .arg(onDelay + 1);
}

}  // namespace

ReportProject::ReportProject()
{
    settings.setDialogs(&dialogs);
    settings.page()->setDialogs(&dialogs);
    settings.page()->setLanguage(QStringLiteral("en"));
    settings.setModel(profilePage());

    QPainterPath field;
    field.addEllipse(QPointF(), 10000, 10000);
    areas.setRegionFactory(&factory);
    areas.setFieldOfView(field);
    areas.setMaxRange(10000);
    areas.setParametersModel(areaParameters());
    areas.setRegionParametersModel(regionParameters());
    areas.setRegionCount(2);
}

ReportProject::~ReportProject() = default;

QJsonArray ReportProject::areaParameters()
{
    return QJsonDocument::fromJson(kAreaParameters).array();
}

QJsonArray ReportProject::regionParameters()
{
    return QJsonDocument::fromJson(kRegionParameters).array();
}

bool ReportProject::connect()
{
    emulator = std::make_unique<EmulatorDevice>();
    if (!emulator->start(EmulatorProcess::Tcp, QStringLiteral("full"))) {
        qWarning() << emulator->errorString();
        return false;
    }
    KivDevice& sensor = emulator->device();
    if (!sensor.getInformation(true) || !sensor.getParameters(true)) {
        return false;
    }
    settings.setSensor(&sensor);
    settings.setModel(profilePage());
    settings.readAndResetValues();
    return settings.settingCount() > 0;
}

void ReportProject::fillAreas(int rows)
{
    areas.setItemCount(rows);
    for (int row = 0; row < rows; ++row) {
        areas.setRemoteContent(row, areaText(row, 100, 2000));
        areas.setLocalContent(row, areaText(row, 300, 2500));
    }
}

ReportSources sourcesOf(ReportProject& project)
{
    ReportSources sources;
    sources.sensor = &project.device();
    sources.areas = &project.areas;
    sources.settings = &project.settings;
    sources.areaInputMap = &project.map;
    sources.sensorImage = [](const QString&) {
        return QStringLiteral(":/OperationProgress/unknown");
    };
    sources.supportAreaInputMap = true;
    sources.applicationRevision = QStringLiteral("3335");
    return sources;
}
