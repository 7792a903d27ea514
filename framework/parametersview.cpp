#include "framework/parametersview.h"

#include <QCoreApplication>

#include "framework/settingfield.h"

namespace {
constexpr int kRowSpacing = 2;
}  // namespace

ParametersView::ParametersView(QWidget* parent)
    : QWidget(parent)
    , m_inner(new QWidget(this))
    , m_innerLayout(new QVBoxLayout(m_inner.data()))
    , m_container(new SettingsContainerWidget(nullptr))
{
    m_innerLayout->setContentsMargins(0, 0, 0, 0);
    // The rows keep margins of their own: beside the region's page, which shares the dock's
    // height with them, a wider gap between them took the room of the coordinate table's rows.
    m_innerLayout->setSpacing(kRowSpacing);
    m_container->setObjectName(QStringLiteral("setting_container"));
    m_container->setTargetLayout(m_innerLayout.data());
    connect(m_container.data(), &SettingsContainerWidget::settingFieldAdded, this,
            [](ParameterRecord* record) {
                if (SettingField* field = record->parameter()) {
                    field->setDirtyColor(Qt::transparent);
                    field->setResetButtonVisible(false);
                    field->setDefaultButtonVisible(false);
                }
            });
    connect(m_container.data(), &SettingsContainerWidget::settingFieldChanged, this,
            [this](ParameterRecord* record) {
                if (m_model) {
                    m_model->setValue(QString::fromLatin1(record->name()), record->localValue());
                }
            });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_inner.data());
}

ParametersView::~ParametersView()
{
    // The container has no parent: the page's rows live in this view's layout, the container
    // only keeps their records.
    delete m_container.data();
}

void ParametersView::setModel(const QSharedPointer<ParametersModel>& model)
{
    if (model == m_model) {
        return;
    }
    if (m_model) {
        disconnect(m_model.data(), nullptr, this, nullptr);
        disconnect(m_model.data(), nullptr, m_container.data(), nullptr);
        m_model.reset();
    }
    if (model) {
        m_container->setSettings(model->model());
    }
    m_model = model;
    if (m_model) {
        connect(m_model.data(), &ParametersModel::modelChanged, m_container.data(),
                &SettingsContainerWidget::setSettings);
        connect(m_model.data(), &ParametersModel::parametersChanged, this,
                &ParametersView::copyValues);
    }
    copyValues();
}

void ParametersView::copyValues()
{
    if (!m_model) {
        return;
    }
    const QStringList keys = m_model->keys();
    for (const QString& key : keys) {
        const QVariant value = m_model->value(key);
        ParameterRecord* record = m_container->find([&key](ParameterRecord* candidate) {
            return QString::fromLatin1(candidate->name()) == key;
        });
        if (record) {
            record->setLocalValue(value);
        }
    }
}

void ParametersView::setLanguage(const QString& language)
{
    m_container->setLanguage(language);
}

int ParametersView::parameterCount() const
{
    return m_container->records().size();
}

SettingsContainerWidget::Record ParametersView::recordAt(int i) const
{
    const SettingsContainerWidget::Records records = m_container->records();
    if (i < 0 || i >= records.size()) {
        return SettingsContainerWidget::Record();
    }
    return records.at(i);
}

QString ParametersView::parameterTitle(int i) const
{
    const SettingsContainerWidget::Record record = recordAt(i);
    if (!record || !record->parameter()) {
        return QString();
    }
    const QString title = record->parameter()->title();
    if (!record->group()) {
        return title;
    }
    // A top-level setting's group is the page itself, whose title is empty, so its label starts
    // with the blank of "%1 %2". The reports print labels as HTML, where that blank vanishes.
    return QCoreApplication::translate("ParametersView", "%1 %2").arg(record->groupTitle(), title);
}

QString ParametersView::parameterText(int i) const
{
    const SettingsContainerWidget::Record record = recordAt(i);
    if (!record || !record->parameter()) {
        return QString();
    }
    return record->parameter()->localText();
}

bool ParametersView::isParameterActive(int i) const
{
    const SettingsContainerWidget::Record record = recordAt(i);
    return record && record->active();
}

void ParametersView::parameterChanged(QString key, QVariant value)
{
    ParameterRecord* record = m_container->find([&key](ParameterRecord* candidate) {
        return QString::fromLatin1(candidate->name()) == key;
    });
    if (record) {
        record->setLocalValue(value);
    }
}
