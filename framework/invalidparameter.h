#ifndef INVALIDPARAMETER_H
#define INVALIDPARAMETER_H

#include <QByteArray>

/// The default handed to a parameter read so that a failed read can be told from a value: no
/// sensor ever answers it.
inline const QByteArray kInvalidParameter = QByteArrayLiteral("INVALID_PARAM");

#endif
