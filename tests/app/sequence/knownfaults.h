#ifndef KNOWNFAULTS_H
#define KNOWNFAULTS_H

#include <QString>

/// The faults the sequences find that are known and filed: a failure that matches one is
/// reported apart, with the issue item it belongs to, when sequences are let go on past them.
class KnownFaults
{
public:
    /// The issue item a failure belongs to ("issue 87 item 1"); empty for a new fault.
    static QString issueItem(const QString& failure);
};

#endif
