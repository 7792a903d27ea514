#ifndef XMLPROJECTCONTENT_H
#define XMLPROJECTCONTENT_H

#include <QPair>
#include <QString>
#include <QVector>

/// One region as the XML project file takes it: its id and its region text.
struct XmlProjectRegion
{
    int id = 0;
    QString content;
    QString fieldSeparator = QStringLiteral(":");
};

/// One local area: its id and its regions in order.
struct XmlProjectArea
{
    int id = 0;
    QVector<XmlProjectRegion> regions;
};

/// Everything an XML project file holds, gathered from the sensor and the models.
struct XmlProjectContent
{
    using Item = QPair<QString, QString>;

    QVector<Item> information;
    /// The settings element is left out without a settings page.
    bool hasSettings = false;
    QVector<Item> settings;
    QVector<XmlProjectArea> areas;
};

#endif
