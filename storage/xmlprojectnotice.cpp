#include "storage/xmlprojectnotice.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "framework/parameterrecord.h"
#include "framework/parametersview.h"
#include "framework/settingfield.h"

namespace {

// The values of one parameter over the areas, in the order the areas first show them.
struct ParameterValues
{
    QByteArray name;
    QString title;
    QStringList texts;
    QList<QList<int>> areas;
};

QVector<ParameterValues> collect(const AreaTableModel* areas, const QString& language)
{
    QVector<ParameterValues> parameters;
    if (!areas) {
        return parameters;
    }
    ParametersView view;
    view.setLanguage(language);
    for (int row = 0; row < areas->rowCount(); ++row) {
        const QSharedPointer<AreaObject> area = areas->localArea(row);
        if (!area || !area->parametersManager()) {
            continue;
        }
        view.setModel(area->parametersManager());
        const SettingsContainerWidget::Records records = view.container()->records();
        for (const SettingsContainerWidget::Record& record : records) {
            const SettingField* field = record ? record->parameter() : nullptr;
            if (!field || !record->active()) {
                continue;
            }
            auto found = std::find_if(
                parameters.begin(), parameters.end(),
                [&record](const ParameterValues& values) { return values.name == record->name(); });
            if (found == parameters.end()) {
                parameters.append(ParameterValues{record->name(), field->title(), {}, {}});
                found = parameters.end() - 1;
            }
            ParameterValues& values = *found;
            const QString text = field->localText();
            int at = values.texts.indexOf(text);
            if (at < 0) {
                values.texts.append(text);
                values.areas.append(QList<int>());
                at = values.texts.size() - 1;
            }
            values.areas[at].append(area->id());
        }
    }
    return parameters;
}

}  // namespace

QString XmlProjectNotice::numberRanges(const QList<int>& numbers)
{
    QStringList ranges;
    int i = 0;
    while (i < numbers.size()) {
        int j = i;
        while (j + 1 < numbers.size() && numbers.at(j + 1) == numbers.at(j) + 1) {
            ++j;
        }
        ranges.append(j == i ? QString::number(numbers.at(i))
                             : QStringLiteral("%1-%2").arg(numbers.at(i)).arg(numbers.at(j)));
        i = j + 1;
    }
    return ranges.join(QStringLiteral(", "));
}

QStringList XmlProjectNotice::parameterTitles(const AreaTableModel* areas, const QString& language)
{
    QStringList titles;
    for (const ParameterValues& values : collect(areas, language)) {
        titles.append(values.title);
    }
    return titles;
}

QStringList XmlProjectNotice::parameterValues(const AreaTableModel* areas, const QString& language)
{
    QStringList lines;
    for (const ParameterValues& values : collect(areas, language)) {
        QStringList held;
        for (int i = 0; i < values.texts.size(); ++i) {
            const QList<int>& numbers = values.areas.at(i);
            held.append(tr("%1 in areas %2").arg(values.texts.at(i), numberRanges(numbers)));
        }
        lines.append(tr("%1: %2").arg(values.title, held.join(QStringLiteral("; "))));
    }
    return lines;
}

QString XmlProjectNotice::exportNote(const AreaTableModel* areas, bool areaInputMap)
{
    const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
    const QStringList titles = parameterTitles(areas, language);
    QStringList notes;
    if (!titles.isEmpty()) {
        notes.append(tr("An XML file does not hold the areas' own parameters (%1): this file "
                        "leaves them out, and an import of it leaves the areas' parameters as "
                        "they are.")
                         .arg(titles.join(QStringLiteral(", "))));
    }
    if (areaInputMap) {
        notes.append(
            tr("An XML file does not hold the area input map: this file leaves it out, "
               "and an import of it leaves the map as it is."));
    }
    return notes.join(QStringLiteral("\n\n"));
}

QString XmlProjectNotice::importNote(const AreaTableModel* areas, Absent settings,
                                     Absent areaInputMap, const QString& language)
{
    const QStringList values = parameterValues(areas, language);
    QStringList notes;
    if (!values.isEmpty()) {
        notes.append(tr("The file carried none of the areas' own parameters: the areas keep those "
                        "they held before the import.") +
                     QLatin1Char('\n') + values.join(QLatin1Char('\n')));
    }
    if (settings == Kept) {
        notes.append(tr("The file carried no sensor settings: the settings stay as they were."));
    } else if (settings == Dropped) {
        notes.append(
            tr("The file carried no sensor settings: the changes to them were "
               "discarded, as agreed."));
    }
    if (areaInputMap == Kept) {
        notes.append(tr("The file carried no area input map: the map stays as it was."));
    } else if (areaInputMap == Dropped) {
        notes.append(
            tr("The file carried no area input map: the changes to it were discarded, "
               "as agreed."));
    }
    return notes.join(QStringLiteral("\n\n"));
}
