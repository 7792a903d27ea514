#include "storage/zarprojectmanager.h"

#include "storage/zarfileconverter.h"

ZarProjectManager::ZarProjectManager(QWidget* parent)
    : AreaTextProjectManager(&ZarFileConverter::convert,
                             "Areas file without an empty line:", parent)
{}

QString ZarProjectManager::description() const
{
    return tr("Dov Configurator Areas File");
}

QStringList ZarProjectManager::extensions() const
{
    return {QStringLiteral("zar")};
}

QString ZarProjectManager::convertBlock(const QStringList& lines)
{
    return ZarFileConverter::convertBlock(lines);
}
