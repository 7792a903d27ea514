#include "logs/logcsv.h"

namespace {

int echoAt(const QVector<EchoSpan>& steps, int step, int echo)
{
    if (step >= steps.size() || echo >= steps.at(step).count) {
        return 0;
    }
    return steps.at(step).values[echo];
}

void appendValues(QByteArray& out, const QVector<int>& values)
{
    for (int value : values) {
        appendDecimal(out, value);
        out += ',';
    }
}

}  // namespace

QByteArray csvHeaderLine(int echoCount, bool withAuxiliary)
{
    QByteArray line = "Timestamp,";
    for (int e = 0; e < echoCount; ++e) {
        line += "Distance,Intensity,Area,Detection,";
    }
    if (withAuxiliary) {
        line += "Auxiliary,";
    }
    line += '\n';
    return line;
}

QByteArray csvRecordLine(int echoCount, quint64 timestamp, const QVector<EchoSpan>& distances,
                         const QVector<EchoSpan>& levels, const QVector<int>& areaNumbers,
                         const QVector<int>& detections, const QVector<int>& auxiliaries)
{
    QByteArray line;
    line.reserve(distances.size() * echoCount * 10 + 64);
    appendUnsigned(line, timestamp);
    line += ',';
    for (int s = 0; s < distances.size(); ++s) {
        for (int e = 0; e < echoCount; ++e) {
            appendDecimal(line, echoAt(distances, s, e));
            line += ',';
            appendDecimal(line, echoAt(levels, s, e));
            line += ',';
        }
    }
    appendValues(line, areaNumbers);
    appendValues(line, detections);
    appendValues(line, auxiliaries);
    line += '\n';
    return line;
}
