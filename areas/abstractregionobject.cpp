#include "areas/abstractregionobject.h"

AbstractRegionObject::AbstractRegionObject(QObject* parent)
    : QObject(parent)
{}

AbstractRegionObject& AbstractRegionObject::operator=(const AbstractRegionObject& other)
{
    if (&other == this) {
        return *this;
    }
    m_id = other.m_id;
    m_labelFormat = other.m_labelFormat;
    m_color = other.m_color;
    m_maxRange = other.m_maxRange;
    m_minRange = other.m_minRange;
    m_rangeResolution = other.m_rangeResolution;
    m_fieldOfView = other.m_fieldOfView;
    m_supportsDetached = other.m_supportsDetached;
    m_continuousOperation = other.m_continuousOperation;
    m_parametersModel = other.m_parametersModel;
    return *this;
}

QString AbstractRegionObject::label() const
{
    // Not QString::arg: a custom label without "%1" is valid and must not log a warning.
    return QString(m_labelFormat).replace(QLatin1String("%1"), QString::number(m_id + 1));
}

void AbstractRegionObject::setId(int id)
{
    if (m_id != id) {
        m_id = id;
        emit idChanged(id);
    }
}

void AbstractRegionObject::setLabel(const QString& labelFormat)
{
    if (m_labelFormat != labelFormat) {
        m_labelFormat = labelFormat;
        emit labelChanged(labelFormat);
    }
}

void AbstractRegionObject::setColor(const QColor& color)
{
    if (m_color != color) {
        m_color = color;
        emit colorChanged(color);
    }
}

void AbstractRegionObject::setMaxRange(double range)
{
    if (m_maxRange != range) {
        m_maxRange = range;
        emit maxRangeChanged(range);
    }
}

void AbstractRegionObject::setMinRange(double range)
{
    if (m_minRange != range) {
        m_minRange = range;
        emit minRangeChanged(range);
    }
}

void AbstractRegionObject::setFieldOfView(const QPainterPath& field)
{
    if (m_fieldOfView != field) {
        m_fieldOfView = field;
        emit fieldOfViewChanged(field);
    }
}

void AbstractRegionObject::setSupportsDetached(bool state)
{
    if (m_supportsDetached != state) {
        m_supportsDetached = state;
        emit supportsDetachedChanged(state);
    }
}

void AbstractRegionObject::setContinuousOperation(bool continuousOperation)
{
    if (m_continuousOperation != continuousOperation) {
        m_continuousOperation = continuousOperation;
        emit continuousOperationChanged(continuousOperation);
    }
}

void AbstractRegionObject::setRangeResolution(double rangeResolution)
{
    if (rangeResolution > 0 && m_rangeResolution != rangeResolution) {
        m_rangeResolution = rangeResolution;
        emit rangeResolutionChanged(rangeResolution);
    }
}

void AbstractRegionObject::setParametersModel(const QJsonArray& model)
{
    if (m_parametersModel != model) {
        m_parametersModel = model;
        emit parametersModelChanged(model);
    }
}
