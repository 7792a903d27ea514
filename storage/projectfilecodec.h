#ifndef PROJECTFILECODEC_H
#define PROJECTFILECODEC_H

#include <QByteArray>
#include <QString>

#include "storage/projectsections.h"

/// What a project file holds, as the writer gathers it from its sources.
struct ProjectFileContent
{
    QString productName;
    QString applicationVersion;
    QString applicationRevision;
    bool settingsPerArea = false;
    bool supportsDetached = false;
    QString settings;
    QString areaInputMap;
    QString areas;
    /// The sensor command script; a null text leaves the section out.
    QString command;
};

/// The sectioned project text with its closing checksum line, without any file or model.
class ProjectFileCodec
{
public:
    /// The whole file text: sections, "[Checksum]" and the four digits, no final line feed.
    static QString compose(const ProjectFileContent& content);
    /// Appends the sections of a checksummed text; false, appending nothing, when the checksum
    /// is missing or wrong. White space around the text does not count.
    static bool parse(const QString& text, ProjectSections* sections);

    /// The bytes stored on disk for a text.
    static QByteArray encode(const QString& text);
    /// The text of stored bytes: UTF-8, or Latin-1 for bytes that are not valid UTF-8.
    static QString decode(const QByteArray& bytes);
};

#endif
