#ifndef PROJECTSECTIONS_H
#define PROJECTSECTIONS_H

#include <QStringList>

/// The sections a project reader delivers, each as its lines without line ends. Readers append.
struct ProjectSections
{
    QStringList information;
    QStringList settings;
    QStringList areaInputMapSettings;
    QStringList masterSlaveSettings;
    QStringList areas;
    QStringList command;
};

#endif
