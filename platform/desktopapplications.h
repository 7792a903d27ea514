#ifndef DESKTOPAPPLICATIONS_H
#define DESKTOPAPPLICATIONS_H

#include <QStringList>

class QMimeType;

/// The applications a Linux desktop has for a type of file, as its desktop entries declare them
/// and its mimeapps.list files add or remove them: what the desktop's opener (xdg-open, and the
/// desktops' own openers behind it) chooses from.
class DesktopApplications
{
public:
    /// The folders of the user's desktop, the user's own before the system's.
    DesktopApplications();
    /// `applicationFolders` hold desktop entries (and older mimeapps.list files), in the order of
    /// precedence; `configFolders` hold mimeapps.list files.
    DesktopApplications(const QStringList& applicationFolders, const QStringList& configFolders);

    /// The desktop entries, by their ids ("org.gnome.Evince.desktop"), that open files of
    /// `type` or of one of its aliases.
    QStringList forType(const QMimeType& type) const;

private:
    QStringList m_applicationFolders;
    QStringList m_configFolders;
};

#endif
