#include "framework/sensorimage.h"

namespace {

const QString kUnknownSensorImage = QStringLiteral(":/OperationProgress/unknown");

}  // namespace

QString sensorImage(const QHash<QString, QString>& images, const QString& product)
{
    const auto exact = images.constFind(product);
    if (exact != images.constEnd()) {
        return exact.value();
    }
    // The longest prefix names the most specific picture ("KIV-64" before "KIV"); the hash's
    // own order would pick one at random between runs. Two prefixes of equal length are equal.
    int bestLength = 0;
    QString path = kUnknownSensorImage;
    for (auto it = images.constBegin(); it != images.constEnd(); ++it) {
        if (it.key().size() > bestLength && product.startsWith(it.key())) {
            bestLength = it.key().size();
            path = it.value();
        }
    }
    return path;
}
