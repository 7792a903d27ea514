#include "framework/settingscontent.h"

#include "framework/parameterscontent.h"

bool splitSettingsContentLine(const QString& line, SettingsContentLine* parsed)
{
    // A plain scan, not a regular expression: it runs for each of a file's possibly millions of
    // lines, on any thread.
    int at = 0;
    while (at < line.size() && line.at(at) != QLatin1Char(':') && line.at(at) != QLatin1Char('=')) {
        ++at;
    }
    if (at == line.size()) {
        return false;
    }
    parsed->key = line.left(at).trimmed();
    parsed->text = line.mid(at + 1).trimmed();
    return true;
}

QVariant settingsContentValue(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (ok) {
        return number;
    }
    return text;
}

QVariant settingsContentValue(const QString& text, const QVariant& sample)
{
    // A text setting keeps its text: read as a number, "007" would come back as "7".
    if (sample.type() == QVariant::String) {
        return text;
    }
    if (sample.type() != QVariant::List) {
        return settingsContentValue(text);
    }
    const QVariantList samples = sample.toList();
    const QStringList parts = text.split(QLatin1Char(','));
    if (samples.isEmpty() || parts.size() != samples.size()) {
        return QVariant();
    }
    QVariantList values;
    for (int i = 0; i < parts.size(); ++i) {
        const QVariant element = settingsContentValue(parts.at(i).trimmed());
        // A pair of numbers with one of them unreadable is no pair: taking it as 0 would
        // change the setting behind the user's back.
        const bool numeric =
            samples.at(i).canConvert<double>() && samples.at(i).type() != QVariant::String;
        if (numeric && element.type() != QVariant::Int) {
            return QVariant();
        }
        values.append(element);
    }
    return values;
}

QString settingsContentText(const QVariant& value)
{
    return ParametersContent::valueText(value);
}

QStringList settingsContentLines(const QString& content)
{
    return content.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

SettingsContentGroups groupSettingsContentLines(const QStringList& lines)
{
    SettingsContentGroups groups;
    for (const QString& line : lines) {
        SettingsContentLine entry;
        if (splitSettingsContentLine(line, &entry)) {
            groups[entry.key.toLatin1()].append(entry);
        }
    }
    return groups;
}
