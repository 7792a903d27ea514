#include "knownfaults.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

QString KnownFaults::filedAs(const QString& failure)
{
    // Every fault the sequences have found so far is mended. A fault found and filed but not
    // yet mended is listed here, as a pattern of its failure line and the name it was filed
    // under, so that long runs go on past it and report it apart.
    static const std::vector<std::pair<const char*, const char*>> known;
    for (const auto& [pattern, filed] : known) {
        if (QRegularExpression(QString::fromLatin1(pattern)).match(failure).hasMatch()) {
            return QString::fromLatin1(filed);
        }
    }
    return QString();
}
