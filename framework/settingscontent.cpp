#include "framework/settingscontent.h"

#include <QRegularExpression>

bool splitSettingsContentLine(const QString& line, SettingsContentLine* parsed)
{
    static const QRegularExpression separator(QStringLiteral("[:=]"));
    const int at = line.indexOf(separator);
    if (at < 0) {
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

QStringList settingsContentLines(const QString& content)
{
    return content.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
