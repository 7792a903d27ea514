#include "areas/areaobject.h"
#include "framework/parametersmodel.h"

namespace {

const QString kAreaKey = QStringLiteral("Area");
// An empty line separates the areas of an area list, so a region that has no text of its own
// is written as this line, which a region reads back as having no kind.
const QString kNoKindLine = QStringLiteral("Type=-1");

}  // namespace

QString AreaObject::content() const
{
    if (!m_contentDirty) {
        return m_contentText;
    }
    QStringList head{QStringLiteral("Area=%1").arg(m_id)};
    head.append(m_parametersManager->content());
    QStringList lines{head.join(m_paramSeparator)};
    for (const QSharedPointer<AbstractRegionObject>& region : *this) {
        const QString text = region->content();
        lines.append(text.isEmpty() ? kNoKindLine : text);
    }
    m_contentText = lines.join(m_fieldSeparator);
    m_contentDirty = false;
    return m_contentText;
}

QString AreaObject::takeContent()
{
    // The history leaves the number out, as applying a snapshot does. A renumbered row (moved,
    // or rows inserted or removed above it) otherwise recorded a snapshot that differed from
    // the one before in the number alone, and the first Undo after it changed nothing visible.
    const QString text = content();
    const QString numbered = QStringLiteral("%1=%2").arg(kAreaKey).arg(m_id);
    return text.startsWith(numbered) ? kAreaKey + text.mid(numbered.size()) : text;
}

void AreaObject::setContent(const QString& content)
{
    setContent(content, QStringList());
}

void AreaObject::setContent(const QString& content, const QStringList& exceptions)
{
    beginUpdate();
    QStringList lines;
    for (const QString& line : content.split(m_fieldSeparator, Qt::SkipEmptyParts)) {
        // A line of white space only (a file saved with "\r\n") is as blank as an empty one.
        if (!line.trimmed().isEmpty()) {
            lines.append(line);
        }
    }
    if (!lines.isEmpty()) {
        const QStringList items = lines.takeFirst().split(m_paramSeparator, Qt::SkipEmptyParts);
        m_parametersManager->setContent(items);
        for (const QString& item : items) {
            const QStringList parts = item.split(QLatin1Char('='), Qt::SkipEmptyParts);
            if (parts.size() != 2) {
                continue;
            }
            const QString key = parts.at(0).trimmed();
            if (key == kAreaKey && !exceptions.contains(key)) {
                setId(parts.at(1).trimmed().toInt());
            }
        }
    }
    if (!lines.isEmpty()) {
        setRegionCount(lines.size());
        // The ids stay those of the linking: the position in the area is the region's id.
        const QStringList regionExceptions{QStringLiteral("Id")};
        const int count = std::min(lines.size(), size());
        for (int i = 0; i < count; ++i) {
            at(i)->setContent(lines.at(i), regionExceptions);
        }
    }
    markStale();
    endUpdate();
}
