#ifndef PARAMETERSVIEW_H
#define PARAMETERSVIEW_H

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include "framework/parametersmodel.h"
#include "framework/settingscontainerwidget.h"

/// Shows and edits a parameter model as a settings page built from the model's own
/// description; the page follows the model and every edit goes back into it.
class ParametersView : public QWidget
{
    Q_OBJECT

public:
    explicit ParametersView(QWidget* parent = nullptr);
    ~ParametersView() override;

    /// Binds a model (shared) and builds its page; null unbinds and keeps the last page.
    void setModel(const QSharedPointer<ParametersModel>& model);
    QSharedPointer<ParametersModel> model() const { return m_model; }
    void setLanguage(const QString& language);

    int parameterCount() const;
    /// "group title" and "setting title" of the i-th setting; empty outside the page.
    QString parameterTitle(int i) const;
    /// The i-th setting's value as its editor shows it; empty outside the page.
    QString parameterText(int i) const;
    /// False outside the page.
    bool isParameterActive(int i) const;

    SettingsContainerWidget* container() const { return m_container.data(); }

private slots:
    void parameterChanged(QString key, QVariant value);

private:
    void copyValues();
    SettingsContainerWidget::Record recordAt(int i) const;

    QPointer<QWidget> m_inner;
    QSharedPointer<ParametersModel> m_model;
    QPointer<QVBoxLayout> m_innerLayout;
    QPointer<SettingsContainerWidget> m_container;
};

#endif
