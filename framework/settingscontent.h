#ifndef SETTINGSCONTENT_H
#define SETTINGSCONTENT_H

#include <QString>
#include <QStringList>
#include <QVariant>

/// One "name=value" line of the settings text of a page (project files, scan logs).
struct SettingsContentLine
{
    QString key;
    QString text;
};

/// Splits a line at its first ":" or "=": the key before it, the value after it, both
/// trimmed. The value keeps any further separators and may be empty, so that an empty text box
/// or a text with "=" in it comes back as written. False for a line without a separator.
bool splitSettingsContentLine(const QString& line, SettingsContentLine* parsed);

/// A value text as stored: a base-10 integer ("-5", "+7") becomes that integer, anything else
/// ("0x1F", "1.5", "true", "") stays text.
QVariant settingsContentValue(const QString& text);

/// A value text read for a setting whose value looks like `sample`: for a text, the text
/// itself; for a list (a min-max pair), as many ","-separated elements as the sample has, each
/// read as above and a number wherever the sample holds one, or an invalid value when the text
/// does not give that. Any other sample reads the text as above.
QVariant settingsContentValue(const QString& text, const QVariant& sample);

/// A value as stored in the settings text: a list as its elements joined by ",", anything else
/// as its own text. `settingsContentValue` with the value as sample reads it back.
QString settingsContentText(const QVariant& value);

/// The lines of a settings text, empty lines dropped.
QStringList settingsContentLines(const QString& content);

#endif
