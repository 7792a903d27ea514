#include "storage/projectfilecodec.h"

#include <QHash>
#include <QStringList>
#include <QTextCodec>

#include "sensor/qzellaprotocol.h"

namespace {

const QString kChecksumHeader = QStringLiteral("[Checksum]");

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The checksum is taken over the Latin-1 form on both sides, so that it does not depend on
// the 8-bit encoding the file was stored in; characters outside Latin-1 count as "?".
QByteArray checksumForm(const QString& text)
{
    return text.toLatin1();
}

}  // namespace

QString ProjectFileCodec::compose(const ProjectFileContent& content)
{
    // A content text gets a line feed of its own, so that one empty line ends its section.
    QStringList lines{QStringLiteral("[Information]"),
                      QStringLiteral("Sensor_model=%1").arg(content.productName),
                      QStringLiteral("App_version=%1").arg(content.applicationVersion),
                      QStringLiteral("App_revision=%1").arg(content.applicationRevision),
                      QStringLiteral("Settings_per_area=%1").arg(flag(content.settingsPerArea)),
                      QStringLiteral("Supports_detached=%1").arg(flag(content.supportsDetached)),
                      QString(),
                      QStringLiteral("[Settings]"),
                      content.settings + QLatin1Char('\n'),
                      QStringLiteral("[AreaInputMapSettings]"),
                      content.areaInputMap + QLatin1Char('\n'),
                      QStringLiteral("[Areas]"),
                      content.areas + QLatin1Char('\n')};
    if (!content.command.isNull()) {
        // The script's last frame ends in its own line feed.
        lines << QStringLiteral("[Command]") << content.command;
    }
    lines << kChecksumHeader;

    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return text + QString::fromLatin1(QZelLAProtocol::checksum(checksumForm(text)));
}

bool ProjectFileCodec::parse(const QString& text, ProjectSections* sections)
{
    const QString trimmed = text.trimmed();
    if (!QZelLAProtocol::isChecksumValid(checksumForm(trimmed))) {
        return false;
    }

    QHash<QString, QStringList> collected;
    QString current;
    const QStringList lines = trimmed.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            QString name = line;
            name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            current = name.trimmed();
            // A repeated header starts its section afresh.
            collected.insert(current, QStringList());
        } else {
            collected[current].append(line);
        }
    }

    sections->information += collected.value(QStringLiteral("Information"));
    sections->settings += collected.value(QStringLiteral("Settings"));
    sections->areaInputMapSettings += collected.value(QStringLiteral("AreaInputMapSettings"));
    sections->masterSlaveSettings += collected.value(QStringLiteral("MasterSlaveSettings"));
    sections->areas += collected.value(QStringLiteral("Areas"));
    sections->command += collected.value(QStringLiteral("Command"));
    return true;
}

QByteArray ProjectFileCodec::encode(const QString& text)
{
    return text.toUtf8();
}

QString ProjectFileCodec::decode(const QByteArray& bytes)
{
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0) {
        // Files written on a desktop with a Western 8-bit encoding: Latin-1 gives back the
        // characters their checksum was taken over.
        return QString::fromLatin1(bytes);
    }
    return text;
}
