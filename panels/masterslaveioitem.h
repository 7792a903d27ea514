#ifndef MASTERSLAVEIOITEM_H
#define MASTERSLAVEIOITEM_H

#include <QColor>
#include <QJsonArray>
#include <QPointer>
#include <QString>
#include <QWidget>

class InputOutputWidget;
class QGroupBox;
class QLabel;

/// One member of a master/slave group: its role, an I/O monitor of its inputs and detection
/// outputs, and its IP address. A member that reports a status is coloured, the status text
/// its tool tip.
class MasterSlaveIOItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor dirtyColor READ dirtyColor WRITE setDirtyColor)

public:
    explicit MasterSlaveIOItem(QWidget* parent = nullptr);

    QColor dirtyColor() const { return m_dirtyColor; }
    /// What is painted behind the row: the dirty colour while a status is shown, else nothing.
    QColor backgroundColor() const { return m_background; }
    InputOutputWidget* monitor() const;
    QString ipAddress() const;
    QString role() const;

public slots:
    /// A text colours the row and becomes its tool tip; an empty text clears both.
    void setSensorStatus(const QString& status);
    void setAreaNumberVisible(bool visible);
    void setAreaNumber(int area);
    void setInputNumber(int input);
    void setDetectionResult(int detection);
    void setInputCount(int count);
    void setOutputCount(int count);
    void setIPAddress(const QString& address);
    void setRole(const QString& role);
    /// Shows from the next status on.
    void setDirtyColor(const QColor& color);
    void setInvertedInput(bool inverted);
    void setInvertedOutput(bool inverted);
    void setOutputColorModel(const QJsonArray& model);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setBackgroundColor(const QColor& color);

    QPointer<InputOutputWidget> m_io;
    QPointer<QLabel> m_ipLabel;
    QPointer<QLabel> m_roleLabel;
    QPointer<QGroupBox> m_ipGroup;
    QColor m_dirtyColor = Qt::yellow;
    QColor m_background = Qt::transparent;
};

#endif
