#ifndef METHODCHOOSERWIDGET_H
#define METHODCHOOSERWIDGET_H

#include <QJsonObject>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include "editor/methodstrategy.h"

class QComboBox;
class QStackedWidget;

/// A combo box of strategies over a stack of their settings pages; the start-up configuration
/// may narrow it to some of them.
class MethodChooserWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MethodChooserWidget(QWidget* parent = nullptr);

    /// With a "methods" array, keeps only the strategies whose keys it lists, in their own
    /// order, and selects the first of them; without it, changes nothing.
    void setSettings(const QJsonObject& settings);
    int count() const { return m_strategies.size(); }
    QComboBox* comboBox() const;
    QStackedWidget* stack() const;

signals:
    void languageChanged();

protected:
    /// Called by the subclasses' constructors, in the order the chooser offers them.
    void addStrategy(MethodStrategy* strategy);
    /// Fills the combo box from the strategies and selects the first.
    void fillChooser();
    /// The selected strategy; null when settings left none.
    MethodStrategy* currentStrategy() const;
    const QVector<MethodStrategy*>& strategies() const { return m_strategies; }
    void changeEvent(QEvent* event) override;

private:
    QVector<MethodStrategy*> m_strategies;
    QPointer<QComboBox> m_chooser;
    QPointer<QStackedWidget> m_pages;
};

#endif
