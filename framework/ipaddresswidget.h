#ifndef IPADDRESSWIDGET_H
#define IPADDRESSWIDGET_H

#include <QList>
#include <QSpinBox>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class IpAddressWidget;
}

/// An editor of one IPv4 address in four numeric fields, reading and writing the sensor's
/// 12-digit form.
class IpAddressWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(bool isMask READ isMask WRITE setIsMask NOTIFY isMaskChanged)

public:
    enum FieldLength
    {
        PartFieldLen = 3,
        TotalFieldLen = 12
    };
    Q_ENUM(FieldLength)

    explicit IpAddressWidget(QWidget* parent = nullptr);
    ~IpAddressWidget() override;

    /// The four fields as 12 digits, three per byte with leading zeros.
    QString address() const;
    /// A mask allows 0 and 255 in its last byte; a host address does not.
    bool isMask() const { return m_isMask; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    /// Tab and Shift+Tab walk the four fields before they leave the editor.
    bool focusNextPrevChild(bool next) override;

signals:
    void addressChanged(QString address);
    void isMaskChanged(bool isMask);

public slots:
    /// Ignores a text that is not 12 characters long; clamps each byte into its field.
    void setAddress(QString address);
    void setIsMask(bool isMask);

private:
    /// Moves the focus `step` fields on from the focused one; false where there is none.
    bool focusField(int step);

    std::unique_ptr<Ui::IpAddressWidget> ui;
    QList<QSpinBox*> m_fields;
    bool m_isMask = false;
};

#endif
