#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

#include <QDialog>
#include <QHash>
#include <QJsonObject>
#include <QString>

class QAbstractItemModel;

namespace Ui {
class AboutDialog;
}

/// Who made the program, which version, revision and build date it is, the credits, and the
/// release notes of the interface language.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    /// The sensor profile table; its panel stays hidden.
    void setPluginsModel(QAbstractItemModel* model);
    void setRevision(const QString& revision);
    /// Shown from the next refresh on (a revision, release notes or language change).
    void setDate(const QString& date);
    /// Language code to notes text; a member that is not a string gives empty notes.
    void setReleaseNotes(const QJsonObject& notes);
    void updateText();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void keepRoomForNotes();
    void growToShowAll();

    Ui::AboutDialog* m_ui;
    QHash<QString, QString> m_releaseNotes;
    QString m_language = QStringLiteral("en");
    QString m_revision;
    QString m_date;
};

#endif
