#include "platform/serialportnames.h"

bool isSerialPortName(const QString& name)
{
    if (name.toUpper().contains(QLatin1String("COM"))) {
        return true;
    }
    const QString lastPart = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    return lastPart.startsWith(QLatin1String("tty"));
}

namespace {

int trailingDigitsStart(const QString& name)
{
    int start = name.size();
    while (start > 0 && name.at(start - 1).isDigit()) {
        --start;
    }
    return start;
}

}  // namespace

int serialPortNumber(const QString& name)
{
    bool ok = false;
    const int number = name.mid(trailingDigitsStart(name)).toInt(&ok);
    return ok ? number : 0;
}

QString serialPortStem(const QString& name)
{
    return name.left(trailingDigitsStart(name));
}

QString portNameOfEntry(const QString& entry)
{
    const int blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

bool serialPortEntryLess(const QString& left, const QString& right)
{
    const bool leftTagged = left.contains(QLatin1Char(' '));
    const bool rightTagged = right.contains(QLatin1Char(' '));
    if (leftTagged != rightTagged) {
        return leftTagged;
    }
    const QString leftName = portNameOfEntry(left);
    const QString rightName = portNameOfEntry(right);
    const int stems =
        serialPortStem(leftName).compare(serialPortStem(rightName), Qt::CaseInsensitive);
    if (stems != 0) {
        return stems < 0;
    }
    return serialPortNumber(leftName) < serialPortNumber(rightName);
}
