#include "knownfaults.h"

#include <QRegularExpression>

QString KnownFaults::issueItem(const QString& failure)
{
    struct Known
    {
        const char* pattern;
        const char* item;
    };
    static const Known known[] = {
        // A project the user loaded, edited or saved replaced on connect without a question,
        // and Write All saying in sync with a sensor that holds another project.
        {"^connect-replaced: ", "issue 87 item 1"},
        {"^in-sync-claim: ", "issue 87 item 1"},
        // A log replayed while a sensor is connected taking the place of the project.
        {"^log-replaced: ", "issue 87 item 2"},
        // A cancelled read naming areas as read that the window did not take.
        {"^read-kept-silently: ", "issue 87 item 3"},
        // Write All writing an area a cut-short read left half read, which the user never
        // edited.
        {"^write-unneeded: ", "issue 87 item 4"},
        // Write All leaving the output-demo areas unwritten without a word.
        {"^write-unwritten: .* area 0[12]\\b", "issue 87 item 5"},
    };
    for (const Known& each : known) {
        if (QRegularExpression(QString::fromLatin1(each.pattern)).match(failure).hasMatch()) {
            return QString::fromLatin1(each.item);
        }
    }
    return QString();
}
