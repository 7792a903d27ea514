#ifndef MASTERSLAVEIOWIDGET_H
#define MASTERSLAVEIOWIDGET_H

#include <QByteArrayList>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <memory>

#include "framework/skarnelplugin.h"

class MasterSlaveIOItem;
class QLabel;
class QVBoxLayout;

namespace Ui {
class MasterSlaveIOWidget;
}

/// One row per member of a master/slave group: its role, inputs, detection outputs and IP
/// address, coloured with the profile's text while the member reports a status. A sensor that
/// works alone shows a line saying so.
class MasterSlaveIOWidget : public SkarnelPlugin
{
    Q_OBJECT
    Q_PROPERTY(int inputCount READ inputCount WRITE setInputCount)
    Q_PROPERTY(int outputCount READ outputCount WRITE setOutputCount)
    Q_PROPERTY(bool areaNumVisible READ areaNumVisible WRITE setAreaNumVisible)
    Q_PROPERTY(bool invertedInput READ invertedInput WRITE setInvertedInput)
    Q_PROPERTY(bool invertedOutput READ invertedOutput WRITE setInvertedOutput)

public:
    explicit MasterSlaveIOWidget(QWidget* parent = nullptr);
    ~MasterSlaveIOWidget() override;

    QString title() const override;
    QIcon icon() const override;

    int inputCount() const { return m_inputCount; }
    int outputCount() const { return m_outputCount; }
    bool areaNumVisible() const { return m_areaNumVisible; }
    bool invertedInput() const { return m_invertedInput; }
    bool invertedOutput() const { return m_invertedOutput; }
    /// The rows, top to bottom.
    QVector<MasterSlaveIOItem*> items() const;
    /// The status text of a code; empty when the profile gives none.
    QString statusText(int code) const { return m_statusTexts.value(code); }

public slots:
    /// Element 0 is the connected sensor itself (not shown), element i + 1 row i; so for the
    /// other vectors below.
    void setSensorStatus(const QVector<int>& status);
    void setAreaNumVisible(bool visible);
    void setAreaNumber(const QVector<int>& areas);
    void setInputNumber(const QVector<int>& inputs);
    void setDetectionResult(const QVector<int>& detections);
    void setInputCount(int count);
    void setOutputCount(int count);
    /// Role 2 is a master with its slaves, 1 and 3 a slave, anything else a sensor on its own;
    /// addresses in the sensor's 12-digit form.
    void setIPAddresses(int role, const QByteArrayList& addresses);
    void clear();
    /// The profile's status texts: per language, a hexadecimal code or range "a-b" to a text.
    void setParameters(const QJsonObject& parameters);
    void setInvertedInput(bool inverted);
    void setInvertedOutput(bool inverted);
    void setOutputColorModel(const QJsonArray& model);
    /// The rows' numbers change at most once this many milliseconds (0: at once).
    void setRefreshInterval(int milliseconds);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateStatusTexts(const QString& language);
    void updateRoleTexts();
    MasterSlaveIOItem* addItem(const QString& role, const QString& address);

    std::unique_ptr<Ui::MasterSlaveIOWidget> m_form;
    QVector<QPointer<MasterSlaveIOItem>> m_items;
    QPointer<QVBoxLayout> m_layout;
    QPointer<QLabel> m_independentLabel;
    int m_inputCount = 0;
    int m_outputCount = 0;
    int m_role = 0;
    bool m_areaNumVisible = false;
    bool m_invertedInput = false;
    bool m_invertedOutput = false;
    QJsonObject m_parameters;
    QString m_language = QStringLiteral("en");
    QHash<int, QString> m_statusTexts;
    QJsonArray m_outputColorModel;
    int m_refreshInterval = 0;
};

#endif
