#ifndef XMLPROJECTMANAGER_H
#define XMLPROJECTMANAGER_H

#include "storage/projectmanager.h"
#include "storage/xmlprojectcontent.h"

/// Exports the sensor's identity, the settings and the local areas to an XML document and
/// imports them back.
class XmlProjectManager : public ProjectManager
{
    Q_OBJECT

public:
    explicit XmlProjectManager(QWidget* parent = nullptr);

    QString description() const override;
    QStringList extensions() const override;
    /// Appends the information, settings and area lines of a well-formed document; appends
    /// nothing when the document is not well formed.
    OperationError read(const QString& path, ProjectSections& sections) override;
    /// Replaces the file only once the whole document is on disk: any failure leaves an
    /// existing file as it was and answers FileAccessError.
    OperationError write(const QString& path) override;

private:
    XmlProjectContent gatherContent() const;
};

#endif
