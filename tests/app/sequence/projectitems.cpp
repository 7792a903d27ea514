#include "projectitems.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "storage/projectfilecodec.h"

QString ProjectItems::areaKey(int row)
{
    return QStringLiteral("area %1").arg(row, 2, 10, QLatin1Char('0'));
}

QString ProjectItems::settingKey(const QString& name)
{
    return QStringLiteral("setting ") + name;
}

ProjectItems::Section ProjectItems::sectionOf(const QString& key)
{
    if (key.startsWith(QLatin1String("area "))) {
        return AreaSection;
    }
    if (key.startsWith(QLatin1String("setting "))) {
        return SettingsSection;
    }
    if (key == mapKey()) {
        return MapSection;
    }
    return OtherSection;
}

int ProjectItems::areaRow(const QString& key)
{
    if (sectionOf(key) != AreaSection) {
        return -1;
    }
    bool ok = false;
    const int row = key.mid(5).toInt(&ok);
    return ok ? row : -1;
}

QString ProjectItems::sectionLine(Section section)
{
    switch (section) {
        case AreaSection:
            return QStringLiteral("- Area Settings");
        case SettingsSection:
            return QStringLiteral("- Sensor Settings");
        case MapSection:
            return QStringLiteral("- Area Input Mapping Settings");
        case OtherSection:
            break;
    }
    return QString();
}

void ProjectItems::addAreaList(const QString& text, Items* items)
{
    static const QRegularExpression head(QStringLiteral("^Area=(\\d+)"));
    QString key;
    QStringList lines;
    const auto flush = [&] {
        if (!key.isEmpty()) {
            items->insert(key, lines.join(QLatin1Char('\n')).trimmed());
        }
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = head.match(line.trimmed());
        if (match.hasMatch()) {
            flush();
            key = areaKey(match.captured(1).toInt());
            lines.clear();
        }
        if (!key.isEmpty()) {
            lines << line.trimmed();
        }
    }
    flush();
}

void ProjectItems::addSettings(const QString& text, Items* items)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            items->insert(settingKey(line.left(equals).trimmed()), line.mid(equals + 1).trimmed());
        }
    }
}

Items ProjectItems::fromDump(const QList<QByteArray>& entries)
{
    Items items;
    for (const QByteArray& entry : entries) {
        const int space = entry.indexOf(' ');
        const QByteArray kind = entry.left(space);
        const QString rest = QString::fromLatin1(entry.mid(space + 1));
        if (kind == "region") {
            // "AAR PACKET": the three regions of an area make one item, in region order.
            const QString key = areaKey(rest.left(2).toInt());
            const QString packet = rest.mid(4);
            items[key] = items.value(key).isEmpty() ? packet : items.value(key) + '|' + packet;
        } else if (kind == "parameter") {
            const int equals = rest.indexOf(QLatin1Char('='));
            items.insert(settingKey(rest.left(equals)), rest.mid(equals + 1));
        } else if (kind == "map") {
            items.insert(mapKey(), rest);
        } else {
            items.insert(QString::fromLatin1(kind), rest);
        }
    }
    return items;
}

bool ProjectItems::fromProjectFile(const QString& path, Items* items, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    ProjectSections sections;
    if (!ProjectFileCodec::parse(ProjectFileCodec::decode(file.readAll()), &sections)) {
        *error = QStringLiteral("%1 has no valid checksum").arg(path);
        return false;
    }
    items->clear();
    addAreaList(sections.areas.join(QLatin1Char('\n')), items);
    addSettings(sections.settings.join(QLatin1Char('\n')), items);
    const QString map = sections.areaInputMapSettings.join(QLatin1Char('\n')).trimmed();
    if (!map.isEmpty()) {
        items->insert(mapKey(), map);
    }
    return true;
}

QString ProjectItems::withFirstRegionParameters(const QString& area)
{
    QStringList lines = area.split(QLatin1Char('\n'));
    const auto parameters = [](const QString& line, int* first, int* last) {
        const QStringList fields = line.split(QLatin1Char(':'));
        *first = -1;
        *last = -1;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).startsWith(QLatin1String("Id="))) {
                *first = i + 1;
            } else if (fields.at(i).startsWith(QLatin1String("Shift="))) {
                *last = i;
            }
        }
        return fields;
    };
    if (lines.size() < 3) {
        return area;
    }
    int from = 0;
    int to = 0;
    const QStringList head = parameters(lines.at(1), &from, &to);
    if (from < 0 || to < from) {
        return area;
    }
    const QStringList shared = head.mid(from, to - from);
    for (int line = 2; line < lines.size(); ++line) {
        int begin = 0;
        int end = 0;
        QStringList fields = parameters(lines.at(line), &begin, &end);
        if (begin < 0 || end < begin) {
            continue;
        }
        fields = fields.mid(0, begin) + shared + fields.mid(end);
        lines[line] = fields.join(QLatin1Char(':'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString ProjectItems::shorten(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    return line.size() > 160 ? line.left(160) + QStringLiteral("...") : line;
}

QString ProjectItems::difference(const QString& is, const QString& was)
{
    const QStringList a = is.split(QLatin1Char('\n'));
    const QStringList b = was.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i)) {
            return QStringLiteral("line %1 \"%2\" where \"%3\" was expected")
                .arg(i + 1)
                .arg(shorten(a.value(i)), shorten(b.value(i)));
        }
    }
    return QStringLiteral("the same text");
}

QStringList ProjectItems::changedKeys(const Items& a, const Items& b)
{
    QSet<QString> keys;
    for (auto it = a.begin(); it != a.end(); ++it) {
        keys.insert(it.key());
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
        keys.insert(it.key());
    }
    QStringList changed;
    for (const QString& key : keys) {
        if (!a.contains(key) || !b.contains(key) || a.value(key) != b.value(key)) {
            changed << key;
        }
    }
    changed.sort();
    return changed;
}
