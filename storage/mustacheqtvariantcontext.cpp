#include "storage/mustacheqtvariantcontext.h"

#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

namespace Mustache {

namespace {

int functionTypeId()
{
    static const int id =
        qRegisterMetaType<QtVariantContext::fn_t>("Mustache::QtVariantContext::fn_t");
    return id;
}

}  // namespace

QtVariantContext::QtVariantContext(const QVariant& root, PartialSource* partialSource)
    : Context(partialSource)
{
    m_scopes.append(root);
}

QVariant QtVariantContext::valueOf(const QString& key) const
{
    if (key == QLatin1String(".") && !m_scopes.isEmpty()) {
        return m_scopes.last();
    }
    const QStringList path = key.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // A dotted key that breaks off in an inner scope is tried whole again in the outer ones.
    for (int i = m_scopes.size() - 1; i >= 0; --i) {
        const QVariant value = resolve(m_scopes.at(i), path);
        if (!value.isNull()) {
            return value;
        }
    }
    return QVariant();
}

QVariant QtVariantContext::resolve(const QVariant& value, const QStringList& path)
{
    if (path.isEmpty()) {
        return QVariant();
    }
    // A loop, not recursion: a key is template text and may hold any number of dots.
    QVariant current = value;
    for (int i = 0; i < path.size(); ++i) {
        current = member(current, path.at(i));
        if (current.isNull() && i < path.size() - 1) {
            return QVariant();
        }
    }
    return current;
}

QVariant QtVariantContext::member(const QVariant& value, const QString& key)
{
    if (value.userType() == QMetaType::QVariantMap) {
        return value.toMap().value(key);
    }
    return value.toHash().value(key);
}

bool QtVariantContext::isFalsyValue(const QVariant& value)
{
    switch (value.userType()) {
        // Fractions count as true: the variant's own bool conversion rounds 0.3 to false,
        // which would blank a measured value in a report.
        case QMetaType::Double:
            return value.toDouble() == 0.0;
        case QMetaType::Float:
            return value.toFloat() == 0.0f;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QChar:
        case QMetaType::Char:
            return !value.toBool();
        case QMetaType::QVariantMap:
            return value.toMap().isEmpty();
        case QMetaType::QVariantList:
        case QMetaType::QStringList:
            return value.toList().isEmpty();
        case QMetaType::QVariantHash:
            return value.toHash().isEmpty();
        default:
            return value.toString().isEmpty();
    }
}

QString QtVariantContext::valueText(const QString& key) const
{
    const QVariant value = valueOf(key);
    if (value.userType() != QMetaType::Bool && isFalsyValue(value)) {
        return QString();
    }
    return value.toString();
}

bool QtVariantContext::isFalsy(const QString& key) const
{
    return isFalsyValue(valueOf(key));
}

int QtVariantContext::listLength(const QString& key) const
{
    const QVariant value = valueOf(key);
    return value.canConvert<QVariantList>() ? value.toList().size() : 0;
}

void QtVariantContext::pushScope(const QString& key, int index)
{
    const QVariant value = valueOf(key);
    m_scopes.append(index < 0 ? value : value.toList().value(index));
}

void QtVariantContext::popScope()
{
    if (!m_scopes.isEmpty()) {
        m_scopes.removeLast();
    }
}

bool QtVariantContext::isCallable(const QString& key) const
{
    functionTypeId();
    return valueOf(key).canConvert<fn_t>();
}

QString QtVariantContext::callFunction(const QString& key, const QString& sectionText,
                                       TemplateRenderer* renderer)
{
    const QVariant value = valueOf(key);
    if (value.isNull()) {
        return QString();
    }
    functionTypeId();
    const fn_t function = value.value<fn_t>();
    return function ? function(sectionText, renderer, this) : QString();
}

}  // namespace Mustache
