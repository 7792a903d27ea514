#ifndef PROJECTSECTIONS_H
#define PROJECTSECTIONS_H

#include <QString>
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
    /// Why the reader took the file for no project (its CorruptedContentError), in the user's
    /// words; empty where it knows no more than that.
    QString refusal;
};

#endif
