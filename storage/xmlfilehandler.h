#ifndef XMLFILEHANDLER_H
#define XMLFILEHANDLER_H

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

#include "storage/projectsections.h"

class QXmlStreamAttributes;

/// Rebuilds the information lines, settings lines and area texts of an XML project from the
/// elements a parser reports, holding no more than the sensor's counts and its own limits.
class XmlFileHandler
{
    Q_DECLARE_TR_FUNCTIONS(XmlFileHandler)

public:
    XmlFileHandler();

    /// Deeper than any project document is nested, with room for a wrapping element.
    static constexpr int kMaxDepth = 16;

    void setMaxRegions(int count) { m_maxRegions = count; }
    void setMaxAreas(int count) { m_maxAreas = count; }

    /// What the document gave: its information, settings and area lines.
    ProjectSections sectionLists() const { return m_sections; }
    /// Why the handler stopped the parse, in the user's words; empty while it takes the
    /// document.
    QString refusal() const { return m_refusal; }

    /// The three return false, and the parse must stop, once the document is refused: nested
    /// too deep, or a text that would not stay in its own field of the line-based texts.
    bool startElement(const QString& name, const QXmlStreamAttributes& attributes);
    bool endElement(const QString& name);
    /// Takes the whole text of the innermost open element.
    bool characters(const QString& text);

private:
    /// Text lines by key, in the order their keys first came, so that a file read back gives
    /// its lines in the order they were written.
    class LineTable
    {
    public:
        int size() const { return m_lines.size(); }
        void set(const QString& key, const QString& line);
        QStringList lines() const { return m_lines; }
        void clear();

    private:
        QHash<QString, int> m_index;
        QStringList m_lines;
    };

    /// The elements of one name that are open, counted as they open and close so that an end
    /// tag does not search the whole element path.
    struct OpenCounts
    {
        int areas = 0;
        int area = 0;
        int region = 0;
        int information = 0;
        int settings = 0;
    };

    void count(const QString& name, int step);
    /// `text` with surrounding blanks removed; empty, refusing the document, when what is left
    /// holds one of `forbidden`.
    QString fieldText(const QString& text, const QString& forbidden, const QString& what);
    bool refuse(const QString& reason);
    void endAreaElement(const QString& name);
    void endRegionElement(const QString& name);
    void endKeyValue(LineTable* table, int limit);
    void finishAreas();
    void finishArea();
    void finishRegion();
    QString text(const QString& name, const QString& missing) const;
    /// The text of an "X" or "Y" element, "0" when there was none.
    QString coordinate(const QString& name);
    QString regionText(int id) const;
    static int elementId(const QXmlStreamAttributes& attributes);
    static QString defaultRegion(int id);

    ProjectSections m_sections;

    QStringList m_elementPath;
    OpenCounts m_open;
    QString m_refusal;
    QHash<QString, QString> m_texts;
    LineTable m_informationTable;
    LineTable m_settingsTable;
    QStringList m_finishedAreas;
    QStringList m_points;
    QHash<QString, QString> m_regionItems;
    LineTable m_regionParameters;
    LineTable m_areaParameters;
    QHash<int, QString> m_regionTexts;
    QHash<int, QString> m_areaTexts;

    int m_pointLimit = 5000;
    int m_maxRegions = 0;
    int m_maxAreas = 0;
    int m_informationLimit = 100;
    int m_settingsLimit = 100;
    int m_areaId = -1;
    int m_regionId = -1;
};

#endif
