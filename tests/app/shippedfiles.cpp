#include "shippedfiles.h"

#include <QDir>
#include <QFileInfo>

#include "app/configfile.h"

QString shippedDirectory()
{
    return QStringLiteral(SKARNEL_SHIPPED_DIR);
}

QStringList shippedSources()
{
    const QDir root(QStringLiteral(SKARNEL_PROFILES_SOURCE_DIR));
    QStringList sources;
    for (const QString& file : root.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        sources.append(file);
    }
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        for (const QString& file :
             QDir(root.filePath(folder)).entryList({"*.json"}, QDir::Files, QDir::Name)) {
            sources.append(folder + '/' + file);
        }
    }
    return sources;
}

QString sourcePath(const QString& relative)
{
    return QStringLiteral(SKARNEL_PROFILES_SOURCE_DIR "/") + relative;
}

QString shippedPath(const QString& relative)
{
    if (relative == QLatin1String("config.json")) {
        return shippedDirectory() + QStringLiteral("/config.") + kConfigFileSuffix;
    }
    QString name = relative;
    name.chop(int(qstrlen(".json")));
    return QStringLiteral("%1/plugins/%2.%3").arg(shippedDirectory(), name, kConfigFileSuffix);
}

QStringList profileSources()
{
    QStringList profiles;
    for (const QString& source : shippedSources()) {
        if (!source.contains('/') && source != QLatin1String("config.json")) {
            profiles.append(source);
        }
    }
    return profiles;
}

QJsonObject shippedProfile(const QString& relative)
{
    return loadJsonFile(shippedPath(relative));
}
