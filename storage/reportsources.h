#ifndef REPORTSOURCES_H
#define REPORTSOURCES_H

#include <QDateTime>
#include <QString>
#include <functional>

class AreaInputMapTable;
class AreaTableModel;
class KivDevice;
class SettingsDialog;

/// Everything a settings report is built from, as its owner holds it at the time of the report.
struct ReportSources
{
    KivDevice* sensor = nullptr;
    AreaTableModel* areas = nullptr;
    SettingsDialog* settings = nullptr;
    /// May be null although the panel is there: the report then has no map rows.
    AreaInputMapTable* areaInputMap = nullptr;
    /// The path of the picture of a product.
    std::function<QString(const QString& product)> sensorImage;
    bool supportAreaInputMap = false;
    QString applicationRevision;
    /// When the sensor's values were read from it for this report; invalid when they were not.
    QDateTime readTime;
};

#endif
