#include <QtTest>
#include <memory>
#include <vector>

#include "storage/fileareamanager.h"
#include "storage/projecthandlertable.h"

namespace {

class StubHandler : public ProjectManager
{
public:
    StubHandler(const QString& description, const QStringList& extensions)
        : m_description(description)
        , m_extensions(extensions)
    {}
    QString description() const override { return m_description; }
    QStringList extensions() const override { return m_extensions; }

private:
    QString m_description;
    QStringList m_extensions;
};

using Op = FileAreaManager::OperationTypes;

// The five formats of the application, in the order the file manager registers them.
struct FiveHandlers
{
    FiveHandlers()
    {
        add("Old Project File", {"ara"}, Op::ImportOperation);
        add("Dov Configurator Areas File", {"zar"}, Op::ImportOperation);
        add("Project File", {"arax", "arx"},
            Op::OpenOperation | Op::SaveOperation | Op::ImportOperation);
        add("PDF file", {"pdf"}, Op::ExportOperation);
        add("XML File", {"xml"}, Op::ImportOperation | Op::ExportOperation);
    }
    void add(const QString& description, const QStringList& extensions, int flags)
    {
        handlers.emplace_back(new StubHandler(description, extensions));
        table.add(handlers.back().get(), flags);
    }
    QString nameOf(ProjectManager* handler) const
    {
        return handler ? handler->description() : QStringLiteral("none");
    }

    std::vector<std::unique_ptr<StubHandler>> handlers;
    ProjectHandlerTable table;
};

}  // namespace

class TestProjectHandlers : public QObject
{
    Q_OBJECT

private slots:
    void handlerChoice_data();
    void handlerChoice();
    void fileDialogFilter_data();
    void fileDialogFilter();
    void fileManagerRegistersProjectFile();
    void destroyedHandlerIsSkipped();
    void sensorImage_data();
    void sensorImage();
};

void TestProjectHandlers::handlerChoice_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("handler");

    QTest::newRow("open upper case") << int(Op::OpenOperation) << "/x/PROJECT.ARAX"
                                     << "Project File";
    QTest::newRow("save mixed case arx") << int(Op::SaveOperation) << "p.ArX"
                                         << "Project File";
    QTest::newRow("import old") << int(Op::ImportOperation) << "old.ARA"
                                << "Old Project File";
    QTest::newRow("import sibling") << int(Op::ImportOperation) << "a.zar"
                                    << "Dov Configurator Areas File";
    QTest::newRow("import xml") << int(Op::ImportOperation) << "a.Xml"
                                << "XML File";
    QTest::newRow("export xml") << int(Op::ExportOperation) << "a.xml"
                                << "XML File";
    QTest::newRow("export pdf") << int(Op::ExportOperation) << "r.PDF"
                                << "PDF file";
    QTest::newRow("last dot counts") << int(Op::OpenOperation) << "p.xml.arax"
                                     << "Project File";
    QTest::newRow("open old is not served") << int(Op::OpenOperation) << "old.ara"
                                            << "none";
    QTest::newRow("save pdf is not served") << int(Op::SaveOperation) << "r.pdf"
                                            << "none";
    QTest::newRow("export project is not served") << int(Op::ExportOperation) << "p.arax"
                                                  << "none";
    QTest::newRow("no suffix") << int(Op::OpenOperation) << "/x/arax"
                               << "none";
    QTest::newRow("dot in folder only") << int(Op::OpenOperation) << "/x.arax/project"
                                        << "none";
    QTest::newRow("unknown suffix") << int(Op::ImportOperation) << "p.txt"
                                    << "none";
}

void TestProjectHandlers::handlerChoice()
{
    QFETCH(int, operation);
    QFETCH(QString, path);
    QFETCH(QString, handler);
    FiveHandlers five;
    QCOMPARE(five.nameOf(five.table.find(operation, path)), handler);
}

void TestProjectHandlers::fileDialogFilter_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("filter");

    QTest::newRow("open") << int(Op::OpenOperation) << false << "Project File (*.arax *.arx)";
    QTest::newRow("save") << int(Op::SaveOperation) << false << "Project File (*.arax *.arx)";
    QTest::newRow("save reversed")
        << int(Op::SaveOperation) << true << "Project File (*.arx *.arax)";
    QTest::newRow("import")
        << int(Op::ImportOperation) << false
        << "All supported types (*.ara *.zar *.arax *.arx *.xml);;Old Project File (*.ara);;"
           "Dov Configurator Areas File (*.zar);;Project File (*.arax *.arx);;XML File (*.xml)";
    QTest::newRow("import reversed")
        << int(Op::ImportOperation) << true
        << "All supported types (*.ara *.zar *.arx *.arax *.xml);;Old Project File (*.ara);;"
           "Dov Configurator Areas File (*.zar);;Project File (*.arx *.arax);;XML File (*.xml)";
    QTest::newRow("export") << int(Op::ExportOperation) << false
                            << "All supported types (*.pdf *.xml);;PDF file (*.pdf);;"
                               "XML File (*.xml)";
    QTest::newRow("every bit of a combined operation")
        << int(Op::ImportOperation | Op::ExportOperation) << false << "XML File (*.xml)";
    QTest::newRow("no operation: handlers without flags only")
        << int(Op::UnknownOperation) << false << "";
}

void TestProjectHandlers::fileDialogFilter()
{
    QFETCH(int, operation);
    QFETCH(bool, reverse);
    QFETCH(QString, filter);
    FiveHandlers five;
    QCOMPARE(five.table.fileDialogFilter(operation, reverse), filter);
}

void TestProjectHandlers::fileManagerRegistersProjectFile()
{
    FileAreaManager manager;
    QCOMPARE(manager.title(), QStringLiteral("File Area Manager"));
    QCOMPARE(manager.fileDialogFilter(Op::OpenOperation, false),
             QStringLiteral("Project File (*.arax *.arx)"));
    QCOMPARE(manager.fileDialogFilter(Op::ImportOperation, true),
             QStringLiteral("All supported types (*.ara *.zar *.arx *.arax *.xml);;"
                            "Old Project File (*.ara);;Dov Configurator Areas File (*.zar);;"
                            "Project File (*.arx *.arax);;XML File (*.xml)"));
    QCOMPARE(
        manager.fileDialogFilter(Op::ExportOperation, false),
        QStringLiteral("All supported types (*.pdf *.xml);;PDF file (*.pdf);;XML File (*.xml)"));
    const QVector<HandlerEntry> handlers = manager.handlers();
    QStringList registered;
    for (const HandlerEntry& entry : handlers) {
        QCOMPARE(entry.handler->parent(), &manager);
        registered << QStringLiteral("%1 %2").arg(entry.handler->description()).arg(entry.flags);
    }
    QCOMPARE(registered, QStringList({"Old Project File 4", "Dov Configurator Areas File 4",
                                      "Project File 7", "PDF file 8", "XML File 12"}));
}

void TestProjectHandlers::destroyedHandlerIsSkipped()
{
    FiveHandlers five;
    five.add("Second XML", {"xml"}, Op::ImportOperation);
    five.handlers.at(4).reset();
    QCOMPARE(five.nameOf(five.table.find(Op::ImportOperation, "a.xml")),
             QStringLiteral("Second XML"));
    QCOMPARE(five.table.fileDialogFilter(Op::ExportOperation, false),
             QStringLiteral("PDF file (*.pdf)"));
}

void TestProjectHandlers::sensorImage_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("image");
    QTest::newRow("exact") << "ZX-EMU-40"
                           << ":/exact";
    QTest::newRow("prefix") << "ZX-EMU-10P"
                            << ":/family";
    // Two names matched and the hash's order chose between them, differently from run to run.
    QTest::newRow("longest of two prefixes") << "ZX-EMU-12B"
                                             << ":/series";
    QTest::newRow("unknown") << "QQ"
                             << ":/OperationProgress/unknown";
}

void TestProjectHandlers::sensorImage()
{
    QFETCH(QString, model);
    QFETCH(QString, image);
    StubHandler handler{QString(), QStringList()};
    handler.setSensorImages({{"ZX-EMU-40", ":/exact"},
                             {"ZX-EMU-1", ":/family"},
                             {"ZX-EMU-12", ":/series"},
                             {"ZX", ":/maker"}});
    QCOMPARE(handler.sensorImage(model), image);
}

QTEST_MAIN(TestProjectHandlers)
#include "tst_projecthandlers.moc"
