#ifndef SETTINGSCONTENT_H
#define SETTINGSCONTENT_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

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

/// The lines that split into a key and a value, grouped by the key's Latin-1 bytes (as a page
/// compares them with its names), each group in the order of the text. A page then takes a text
/// of any length with one look-up a setting, and the grouping itself needs no page: it may run
/// on another thread.
using SettingsContentGroups = QHash<QByteArray, QVector<SettingsContentLine>>;
SettingsContentGroups groupSettingsContentLines(const QStringList& lines);

#endif
