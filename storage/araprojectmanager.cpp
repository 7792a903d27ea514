#include "storage/araprojectmanager.h"

#include "storage/arafileconverter.h"

AraProjectManager::AraProjectManager(QWidget* parent)
    : AreaTextProjectManager(&AraFileConverter::convert,
                             "Old project file without an area section:", parent)
{}

QString AraProjectManager::description() const
{
    return tr("Old Project File");
}

QStringList AraProjectManager::extensions() const
{
    return {QStringLiteral("ara")};
}

QString AraProjectManager::convertArea(const QStringList& lines)
{
    return AraFileConverter::convertArea(lines);
}
