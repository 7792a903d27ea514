#include "framework/userdialogs.h"

#include <QFileInfo>
#include <QRegularExpression>

QMessageBox::StandardButton UserDialogs::ask(QWidget* parent, const QString& title,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    return message(Question, parent, title, text, QString(), buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::inform(QWidget* parent, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return message(Information, parent, title, text, QString(), buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::warn(QWidget* parent, const QString& title,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return message(Warning, parent, title, text, QString(), buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::critical(QWidget* parent, const QString& title,
                                                  const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    return message(Critical, parent, title, text, QString(), buttons, defaultButton);
}

QString UserDialogs::openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                  const QString& filter, QString* selectedFilter)
{
    return fileName(OpenFile, parent, caption, directory, filter, selectedFilter, ExactName);
}

QString UserDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                  const QString& filter, QString* selectedFilter, SaveNameRule rule)
{
    // Always asked for, so that the rule knows the filter even when the caller does not.
    QString chosenFilter = selectedFilter ? *selectedFilter : QString();
    const QString name =
        fileName(SaveFile, parent, caption, directory, filter, &chosenFilter, rule);
    if (selectedFilter) {
        *selectedFilter = chosenFilter;
    }
    if (name.isEmpty() || rule == ExactName) {
        return name;
    }
    return withFilterSuffix(name, filter, chosenFilter);
}

QColor UserDialogs::color(QWidget*, const QColor&, const QString&, bool)
{
    return QColor();
}

QString UserDialogs::filterSuffix(const QString& filterEntry)
{
    // "Text (*.a *.b)" lists its patterns in the last parentheses; a bare entry is the list.
    static const QRegularExpression described(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = described.match(filterEntry);
    const QString patterns = match.hasMatch() ? match.captured(1) : filterEntry;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString first = patterns.split(blanks, Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QLatin1String("*."))) {
        return QString();
    }
    const QString suffix = first.mid(2);
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[\\]]"));
    return suffix.contains(wildcard) ? QString() : suffix;
}

QString UserDialogs::withFilterSuffix(const QString& name, const QString& filters,
                                      const QString& selectedFilter)
{
    // The dialog selects the first filter unless told otherwise.
    const QString filter =
        selectedFilter.isEmpty() ? filters.split(QStringLiteral(";;")).value(0) : selectedFilter;
    const QString suffix = filterSuffix(filter);
    const QString file = QFileInfo(name).fileName();
    if (suffix.isEmpty() || file.isEmpty() || !QFileInfo(file).suffix().isEmpty()) {
        return name;
    }
    // "shot." means "shot" with the suffix to come, not a file with an empty suffix.
    if (file.endsWith(QLatin1Char('.'))) {
        return name + suffix;
    }
    return name + QLatin1Char('.') + suffix;
}
