// Values kept exactly from the sensor to the window, the project file and back, against the
// emulator: a setting its editor cannot show, a polygon the sensor sent as a range profile, an
// XML export and import that say what the format leaves out; and the edition dock's plot tools
// and boxes, which change nothing the user did not mean to. One window and one emulator serve
// every case; each case checks what the emulator holds afterwards.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QtMath>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/mainwindow.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionobject.h"
#include "connectingfixture.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "editor/areateachingform.h"
#include "editor/controlstable.h"
#include "editor/regionview.h"
#include "framework/parameterrecord.h"
#include "framework/settingfield.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingsdialog.h"
#include "framework/widgetmanager.h"
#include "plot/graphicsview.h"
#include "plot/plotareaform.h"
#include "plot/qgraphicsresizableitem.h"
#include "tests/support/screenshot.h"

namespace {

// Areas 1 and 2 of the emulated sensor are output-demo areas: the first area a user edits.
constexpr int kEditedArea = 3;

/// The window's parts these cases reach, found as a user finds them.
struct Parts
{
    explicit Parts(MainWindow& window)
        : window(window)
        , page(window.findChild<SettingsDialog*>())
        , areas(window.findChild<AreaTableModel*>())
        , list(window.findChild<AreaTableView*>(QStringLiteral("areaSelector")))
        , menu(window.findChild<AreaActionMemu*>())
        , edition(window.findChild<QDockWidget*>(QStringLiteral("editionDock")))
    {}

    bool complete() const { return page && areas && list && menu && edition; }
    QAction* action(const char* name) const
    {
        return window.findChild<QAction*>(QLatin1String(name));
    }
    QToolButton* pageButton(const char* name) const
    {
        return page->findChild<QToolButton*>(QLatin1String(name));
    }
    ParameterRecord* record(const QByteArray& name) const
    {
        return page->page()->find([&name](ParameterRecord* r) { return r->name() == name; });
    }
    void selectArea(int row) const
    {
        const QRect cell =
            list->visualRect(areas->index(row, AbstractAreaTableModel::PreviewColumn));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    /// The region view of the edition dock's current region tab.
    RegionView* regionView() const
    {
        for (RegionView* view : edition->findChildren<RegionView*>()) {
            if (view->isVisible()) {
                return view;
            }
        }
        return nullptr;
    }
    /// Selects the area of `row` and gives the region view the edition dock opens for it.
    RegionView* openArea(int row) const
    {
        selectArea(row);
        return regionView();
    }
    GraphicsView* plotView() const { return window.findChild<GraphicsView*>(); }

    MainWindow& window;
    SettingsDialog* page;
    AreaTableModel* areas;
    AreaTableView* list;
    AreaActionMemu* menu;
    QDockWidget* edition;
};

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The lines of one section of a project file.
QStringList sectionLines(const QString& project, const QString& section)
{
    const QStringList lines = project.split(QLatin1Char('\n'));
    const int start = lines.indexOf(QStringLiteral("[%1]").arg(section));
    QStringList found;
    for (int i = start + 1; start >= 0 && i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1Char('['))) {
            break;
        }
        found.append(lines.at(i));
    }
    return found;
}

/// The distances of a region packet's range profile, step by step, as the sensor stores them.
QByteArrayList profileSteps(const QByteArray& packet)
{
    const int colon = packet.indexOf(':');
    QByteArrayList steps;
    if (colon < 0 || colon + 1 >= packet.size()) {
        return steps;
    }
    const int width = packet.at(colon + 1) == 'Y' ? 8 : 4;
    for (int i = colon + 2; i + width <= packet.size(); i += width) {
        steps.append(packet.mid(i, width));
    }
    return steps;
}

/// A taught outline: 122 points round the sensor's front, as table lines X,Y (X to the right,
/// Y ahead), none of them on the sensor.
QString taughtOutline()
{
    QStringList lines;
    constexpr int kPoints = 122;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = qDegreesToRadians(-100.0 + 200.0 * i / (kPoints - 1));
        const double radius = 2500 + 900 * std::sin(7 * angle) + 310 * std::cos(13 * angle);
        const double ahead = radius * std::cos(angle);
        const double left = radius * std::sin(angle);
        lines.append(QStringLiteral("%1,%2").arg(qRound(-left)).arg(qRound(ahead)));
    }
    return lines.join(QLatin1Char('\n'));
}

void sendWheel(QWidget* widget, int delta)
{
    const QPoint at = widget->rect().center();
    QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

/// A drag on the plot from `from` to `to` (viewport pixels), in steps as a hand moves.
void drag(QWidget* viewport, const QPoint& from, const QPoint& to)
{
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 10; ++i) {
        sendMouse(viewport, QEvent::MouseMove, from + (to - from) * i / 10, Qt::LeftButton);
    }
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

}  // namespace

class TestMainWindowValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void settingBeyondItsEditor_data();
    void settingBeyondItsEditor();
    void profileReadBackIsWrittenAsRead();
    void xmlRoundTripSaysWhatItLeavesOut_data();
    void xmlRoundTripSaysWhatItLeavesOut();
    void perRegionProjectKeepsItsRegionsOnMaskingSensor();
    void readKeepsTheSensorsRegionParameters_data();
    void readKeepsTheSensorsRegionParameters();
    void wheelScrollsPastTheDocksBoxes();
    void selectDragDrawsTheTeachingRegion();
    void rulerDragLeavesTheRegion();
    void pictures();

private:
    /// The shared window, connected to the emulator and measuring, with the sensor's values.
    MainWindow* window();
    /// What the sensor holds of every setting the page has.
    QMap<QByteArray, QByteArray> sensorSettings(const Parts& parts);
    QStringList dialogTexts() const;

    ConnectingFixture m_fixture;
    QTemporaryDir m_folder;
    EmulatorProcess m_emulator;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowValues::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_folder.isValid());
    m_fixture.reset();
    QVERIFY(ConnectingFixture::startEmulator(m_emulator, EmulatorProcess::Tcp));
}

void TestMainWindowValues::init()
{
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    if (m_window) {
        m_window->setDialogs(m_fixture.boxes.get());
    }
}

void TestMainWindowValues::cleanupTestCase()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_emulator.stop();
}

MainWindow* TestMainWindowValues::window()
{
    if (!m_window) {
        m_window = m_fixture.makeWindow(true);
        m_window->setDialogs(m_fixture.boxes.get());
        if (!ConnectingFixture::connectEthernet(*m_window, m_emulator)) {
            qWarning() << "not connected:" << m_fixture.texts();
            return nullptr;
        }
        QList<QByteArray> requests;
        if (!ConnectingFixture::waitForScans(m_emulator, &requests)) {
            return nullptr;
        }
    }
    return m_window.get();
}

QMap<QByteArray, QByteArray> TestMainWindowValues::sensorSettings(const Parts& parts)
{
    QMap<QByteArray, QByteArray> held;
    for (const auto& record : parts.page->page()->records()) {
        QByteArray text;
        // The clock runs; every other setting holds still unless written.
        if (record->name() != "system_date_time" && m_emulator.parameter(record->name(), &text)) {
            held.insert(record->name(), text);
        }
    }
    return held;
}

QStringList TestMainWindowValues::dialogTexts() const
{
    QStringList texts;
    for (const auto& request : m_fixture.boxes->requests()) {
        texts.append(request.text);
    }
    return texts;
}

void TestMainWindowValues::settingBeyondItsEditor_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("usual");

    // A value beyond the slider's -100 to 100 was saved as 150 in the settings and as 0100 in
    // the command script; opened on a sensor holding 0, the slider stood at 100 and the page's
    // Write sent 0100.
    QTest::newRow("slider") << QByteArray("area_offset") << QByteArray("0150")
                            << QStringLiteral("150") << QByteArray("0000");
    QTest::newRow("spin box") << QByteArray("warning_io_first_step") << QByteArray("600")
                              << QStringLiteral("600") << QByteArray("135");
    // A value of no row was dropped for the row shown.
    QTest::newRow("combo box") << QByteArray("response_time") << QByteArray("045")
                               << QStringLiteral("45") << QByteArray("060");
}

void TestMainWindowValues::settingBeyondItsEditor()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, usual);
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    QVERIFY(parts.complete());
    const auto restore =
        qScopeGuard([&] { m_emulator.control("parameter " + name + ' ' + usual); });

    // The sensor holds a value the editor cannot take; the page reads it.
    QVERIFY(m_emulator.control("parameter " + name + ' ' + field));
    parts.pageButton("readButton")->click();
    ParameterRecord* record = parts.record(name);
    QVERIFY(record && record->parameter() && record->active());
    SettingField* setting = record->parameter();
    QVERIFY(setting->isHeld());
    QVERIFY(!setting->isModified());
    QCOMPARE(setting->localText(), text);
    QCOMPARE(setting->localValue().toString(), text);
    QVERIFY(setting->manager()->widget()->toolTip().contains(text));

    // Write everything: the sensor's value is not written over, and no other changes.
    const QMap<QByteArray, QByteArray> before = sensorSettings(parts);
    QCOMPARE(before.value(name), field);
    QList<QByteArray> requests;
    QVERIFY(m_emulator.requests(&requests));
    m_fixture.boxes->answer(QMessageBox::Yes);  // "No settings have been modified..."
    parts.pageButton("writeButton")->click();
    QVERIFY2(
        dialogTexts().contains(QStringLiteral("The user's parameters are saved successfully.")),
        qPrintable(dialogTexts().join(QStringLiteral(" / "))));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(m_emulator.requests(&requests));
    QVERIFY(!hasRequest(requests, "CW" + name + '='));
    QVERIFY(hasRequest(requests, "CW"));
    const QMap<QByteArray, QByteArray> after = sensorSettings(parts);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QCOMPARE(after.value(it.key()), it.value());
    }

    // The project keeps the value as read, in its settings and in its command script alike.
    const QString path = m_folder.filePath(QString::fromLatin1(name) + QStringLiteral(".arax"));
    m_fixture.boxes->answerFileName(path);
    w->saveAsTriggered();
    const QString project = readFile(path);
    QVERIFY(sectionLines(project, QStringLiteral("Settings"))
                .contains(QString::fromLatin1(name) + '=' + text));
    const QStringList script = sectionLines(project, QStringLiteral("Command"));
    QVERIFY(!script.isEmpty());
    QCOMPARE(script.filter(QStringLiteral("#CW%1=").arg(QString::fromLatin1(name))).size(), 1);
    QVERIFY(script.filter(QStringLiteral("#CW%1=").arg(QString::fromLatin1(name)))
                .constFirst()
                .startsWith(QStringLiteral("#CW%1=%2")
                                .arg(QString::fromLatin1(name), QString::fromLatin1(field))));

    // On a sensor that holds its usual value, the project's value is the user's: shown as it
    // is, marked, and written as itself.
    QVERIFY(m_emulator.control("parameter " + name + ' ' + usual));
    parts.pageButton("readButton")->click();
    QVERIFY(!setting->isHeld());
    m_fixture.boxes->answerFileName(path);
    w->openTriggered();
    QCOMPARE(setting->localText(), text);
    QCOMPARE(setting->localValue().toString(), text);
    QVERIFY(setting->isModified());
    QVERIFY(setting->manager()->widget()->isEnabled());
    const QMap<QByteArray, QByteArray> beforeWrite = sensorSettings(parts);
    QVERIFY(m_emulator.requests(&requests));
    parts.pageButton("writeButton")->click();
    QVERIFY(m_emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "CW" + name + '=' + field));
    QVERIFY(!setting->isModified());
    const QMap<QByteArray, QByteArray> afterWrite = sensorSettings(parts);
    for (auto it = beforeWrite.cbegin(); it != beforeWrite.cend(); ++it) {
        QCOMPARE(afterWrite.value(it.key()), it.key() == name ? field : it.value());
    }
}

void TestMainWindowValues::profileReadBackIsWrittenAsRead()
{
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    QVERIFY(parts.complete());
    RegionView* view = parts.openArea(kEditedArea);
    QVERIFY(view);
    auto* table = view->findChild<ControlsTable*>(QStringLiteral("xyTable"));
    QVERIFY(table);

    // A taught outline of more points than a region string holds goes as a range profile.
    QApplication::clipboard()->setText(taughtOutline());
    table->pasteAction()->trigger();
    auto* region = qobject_cast<RegionObject*>(parts.areas->localArea(kEditedArea)->at(0).data());
    QVERIFY(region);
    QCOMPARE(region->vertexCount(), 123);
    m_fixture.boxes->answer(QMessageBox::Yes);
    parts.action("actionWrite")->trigger();
    QByteArray written;
    QVERIFY(m_emulator.regionPacket(kEditedArea, 0, &written));
    const QByteArrayList writtenSteps = profileSteps(written);
    QVERIFY(writtenSteps.size() > 100);
    QVERIFY(written.contains(":X"));

    // Read back, the area is in sync, and written unchanged it gives the sensor every step of
    // its profile as the sensor held it. It used to come back as fewer points whose outline
    // missed the profile at a fifth of the steps, and in sync all the same.
    parts.action("actionRead")->trigger();
    QVERIFY(!parts.areas->hasChangedAreas());
    QVERIFY(!parts.areas->isAreaChanged(kEditedArea));
    parts.selectArea(kEditedArea);
    QList<QByteArray> requests;
    QVERIFY(m_emulator.requests(&requests));
    parts.menu->action(AreaActionMemu::WriteAction)->trigger();
    QVERIFY(m_emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "AW03"));
    QByteArray again;
    QVERIFY(m_emulator.regionPacket(kEditedArea, 0, &again));
    const QByteArrayList againSteps = profileSteps(again);
    QCOMPARE(againSteps.size(), writtenSteps.size());
    for (int step = 0; step < writtenSteps.size(); ++step) {
        QVERIFY2(againSteps.at(step) == writtenSteps.at(step),
                 qPrintable(QStringLiteral("step %1: %2 written, %3 after the write back")
                                .arg(step)
                                .arg(QString::fromLatin1(writtenSteps.at(step)),
                                     QString::fromLatin1(againSteps.at(step)))));
    }
    QCOMPARE(again, written);

    // A project saved now carries that profile, in its command script as in its areas.
    const QString path = m_folder.filePath(QStringLiteral("profile.arax"));
    m_fixture.boxes->answerFileName(path);
    w->saveAsTriggered();
    const QString project = readFile(path);
    const QStringList script = sectionLines(project, QStringLiteral("Command"));
    QVERIFY(!script.filter(QString::fromLatin1("AW" + written.left(3))).isEmpty());
    QVERIFY(script.filter(QString::fromLatin1("AW" + written.left(3)))
                .constFirst()
                .contains(QString::fromLatin1(written.mid(written.indexOf(':')))));

    // Once the user edits the area it is the outline's again.
    const QString shape = region->content();
    region->moveVertex(0, QPointF(region->vertexAt(0).x() + 100, region->vertexAt(0).y()));
    QVERIFY(region->content() != shape);
    QVERIFY(region->readProfile().isEmpty());
    parts.menu->action(AreaActionMemu::WriteAction)->trigger();
    QByteArray edited;
    QVERIFY(m_emulator.regionPacket(kEditedArea, 0, &edited));
    QVERIFY(profileSteps(edited) != writtenSteps);
}

void TestMainWindowValues::xmlRoundTripSaysWhatItLeavesOut_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("exported");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("off");
    QTest::addColumn<QString>("on");

    QTest::newRow("English") << QStringLiteral("en")
                             << QStringLiteral("Project is exported successfully.")
                             << QStringLiteral("Project is imported.")
                             << QStringLiteral("Ignore black objects") << QStringLiteral("Off")
                             << QStringLiteral("On");
    QTest::newRow("Japanese") << QStringLiteral("ja")
                              << QStringLiteral("プロジェクトをエクスポートしました。")
                              << QStringLiteral("プロジェクトをインポートしました。")
                              << QStringLiteral("黒色物体を無視") << QStringLiteral("オフ")
                              << QStringLiteral("オン");
}

void TestMainWindowValues::xmlRoundTripSaysWhatItLeavesOut()
{
    QFETCH(QString, language);
    QFETCH(QString, exported);
    QFETCH(QString, imported);
    QFETCH(QString, parameter);
    QFETCH(QString, off);
    QFETCH(QString, on);
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    QVERIFY(parts.complete());
    const auto english = qScopeGuard([&] { parts.action("actionEnglish")->trigger(); });
    parts.action(language == QLatin1String("ja") ? "actionJapanese" : "actionEnglish")->trigger();
    // The widgets take the new language from the events it sends them.
    settleLayouts();

    // The user turns one area's parameter off, in the area's own settings.
    parts.selectArea(kEditedArea);
    QComboBox* choice = nullptr;
    for (SettingField* field : parts.edition->findChildren<SettingField*>()) {
        if (field->isVisible() && field->title() == parameter) {
            choice = qobject_cast<QComboBox*>(field->manager()->widget());
        }
    }
    QVERIFY(choice);
    choice->setCurrentIndex(choice->findText(off));
    const QString areaLine = QStringLiteral("NoBlackDetectionMode=%1");
    QVERIFY(parts.areas->localContent(kEditedArea).section('\n', 0, 0).contains(areaLine.arg(0)));

    // The export says what the file leaves out, by the names the user knows.
    const QString path = m_folder.filePath(QStringLiteral("project-%1.xml").arg(language));
    m_fixture.boxes->answerFileName(path);
    w->exportTriggered();
    QVERIFY(!m_fixture.boxes->requests().isEmpty());
    const auto exportBox = m_fixture.boxes->requests().constLast();
    QCOMPARE(exportBox.text, exported);
    QVERIFY2(exportBox.informativeText.contains(parameter), qPrintable(exportBox.informativeText));
    const QString file = readFile(path);
    QVERIFY(file.contains(QStringLiteral("<Areas>")));
    QVERIFY(!file.contains(QStringLiteral("NoBlackDetectionMode")));

    // A new project of the same sensor, then the file: the import says what the areas hold in
    // place of what the file did not carry. It changed them without a word.
    const auto discardIfAsked = [&parts, this] {
        // The window asks before it drops edits, and only then.
        if (parts.areas->hasChangedAreas() || parts.page->isModified()) {
            m_fixture.boxes->answer(QMessageBox::Ok);
        }
    };
    discardIfAsked();
    auto* newMenu = w->findChild<QMenu*>(QStringLiteral("menu_New"));
    QVERIFY(newMenu && newMenu->defaultAction());
    QVERIFY2(newMenu->menuAction()->isEnabled() && newMenu->defaultAction()->isEnabled(),
             qPrintable(newMenu->defaultAction()->text()));
    // The connected sensor's model, the one the New menu offers while connected.
    newMenu->defaultAction()->trigger();
    QVERIFY(parts.areas->localContent(kEditedArea).section('\n', 0, 0).contains(areaLine.arg(1)));
    discardIfAsked();
    m_fixture.boxes->answerFileName(path);
    w->importTriggered();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const auto importBox = m_fixture.boxes->requests().constLast();
    QCOMPARE(importBox.text, imported);
    const QStringList note = importBox.informativeText.split(QLatin1Char('\n'));
    // What the note says the parameter holds is what every area holds now.
    const QStringList line = note.filter(parameter);
    QCOMPARE(line.size(), 1);
    QVERIFY2(line.constFirst().contains(on) && !line.constFirst().contains(off),
             qPrintable(line.constFirst()));
    for (int row = 1; row < parts.areas->rowCount(); ++row) {
        QVERIFY(parts.areas->localContent(row).section('\n', 0, 0).contains(areaLine.arg(1)));
    }
    // The user takes the sensor's areas back.
    discardIfAsked();
    parts.action("actionRead")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
}

namespace {

// An XML project of the emulated sensor whose edited area holds two regions with different
// parameters, kept per region.
bool writePerRegionProject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Skarnel><Information>"
                              "<Info><Key>Sensor_model</Key><Value>ZX-EMU-40</Value></Info>"
                              "<Info><Key>Settings_per_area</Key><Value>false</Value></Info>"
                              "</Information><Areas><Area Id=\"%1\"><Region Id=\"0\"><Type>3</Type>"
                              "<OnDelay>10</OnDelay><Points><Point><X>-800</X><Y>1200</Y></Point>"
                              "<Point><X>800</X><Y>1200</Y></Point></Points></Region>"
                              "<Region Id=\"1\"><Type>67</Type><OnDelay>0</OnDelay></Region>"
                              "</Area></Areas></Skarnel>\n")
                   .arg(kEditedArea)
                   .toUtf8());
    return true;
}

}  // namespace

// A per-region project on a sensor with masking regions went per area each time the sensor's
// tables came again (a mode switch, a connect), which gave the regions of an area the first
// region's parameters without a word.
void TestMainWindowValues::perRegionProjectKeepsItsRegionsOnMaskingSensor()
{
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    QVERIFY(parts.complete());
    // The emulated sensor has masking regions: its areas' parameters go per area.
    QVERIFY(parts.areas->localParameterGlobal());

    const QString path = m_folder.filePath(QStringLiteral("per-region.xml"));
    QVERIFY(writePerRegionProject(path));

    if (parts.areas->hasChangedAreas() || parts.page->isModified()) {
        m_fixture.boxes->answer(QMessageBox::Ok);
    }
    m_fixture.boxes->answerFileName(path);
    w->importTriggered();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QString imported = parts.areas->localContent(kEditedArea);
    QVERIFY2(imported.contains(QStringLiteral("Type=3:Id=0:OnDelay=10:")) &&
                 imported.contains(QStringLiteral("Type=67:Id=1:OnDelay=0:")),
             qPrintable(imported));

    // The sensor's tables come again with a mode switch: the project stays as imported.
    parts.action("actionMonitoring")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(parts.action("actionMonitoring")->isChecked(),
                             ConnectingFixture::kGiveUpMs);
    parts.action("actionEdition")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(parts.action("actionEdition")->isChecked(),
                             ConnectingFixture::kGiveUpMs);
    QCOMPARE(parts.areas->localContent(kEditedArea), imported);
    QVERIFY(!parts.areas->localParameterGlobal());

    // Written, the sensor holds the area as the window shows it: read back, nothing differs.
    parts.selectArea(kEditedArea);
    QList<QByteArray> requests;
    QVERIFY(m_emulator.requests(&requests));
    parts.menu->action(AreaActionMemu::WriteAction)->trigger();
    QVERIFY(m_emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "AW03"));
    parts.menu->action(AreaActionMemu::ReadAction)->trigger();
    QCOMPARE(parts.areas->remoteContent(kEditedArea), imported);
    QCOMPARE(parts.areas->localContent(kEditedArea), imported);
    QVERIFY(!parts.areas->isAreaChanged(kEditedArea));

    // The user takes the sensor's areas back.
    if (parts.areas->hasChangedAreas() || parts.page->isModified()) {
        m_fixture.boxes->answer(QMessageBox::Ok);
    }
    parts.action("actionRead")->trigger();
}

void TestMainWindowValues::readKeepsTheSensorsRegionParameters_data()
{
    QTest::addColumn<QString>("read");
    QTest::newRow("Read All") << QStringLiteral("all");
    QTest::newRow("the area's Read") << QStringLiteral("area");
}

// Read per area, a sensor's area whose regions differ in their parameters was given the first
// region's in the window: the window showed another area than the one it said it read, and
// the next write would have put that on the sensor.
void TestMainWindowValues::readKeepsTheSensorsRegionParameters()
{
    QFETCH(QString, read);
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    QVERIFY(parts.complete());
    // The window asks before it drops what the project holds; the user agrees.
    const auto discarding = [this](const std::function<void()>& trigger) {
        const int before = m_fixture.boxes->requests().size();
        trigger();
        const auto requests = m_fixture.boxes->requests();
        if (requests.size() > before &&
            requests.at(before).text.startsWith(QLatin1String("The current project has"))) {
            m_fixture.boxes->answer(QMessageBox::Ok);
            trigger();
        }
    };

    // The sensor is given an area whose two regions differ.
    const QString path = m_folder.filePath(QStringLiteral("regions-%1.xml").arg(read));
    QVERIFY(writePerRegionProject(path));
    m_fixture.boxes->answerFileName(path);
    discarding([w] { w->importTriggered(); });
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(!parts.areas->localParameterGlobal());
    parts.selectArea(kEditedArea);
    parts.menu->action(AreaActionMemu::WriteAction)->trigger();
    const QString held = parts.areas->localContent(kEditedArea);
    QVERIFY2(
        held.contains(QStringLiteral("OnDelay=10")) && held.contains(QStringLiteral("OnDelay=0")),
        qPrintable(held));

    // A new project, and the sensor's tables again: the window edits per area.
    auto* newMenu = w->findChild<QMenu*>(QStringLiteral("menu_New"));
    QVERIFY(newMenu && newMenu->defaultAction());
    discarding([newMenu] { newMenu->defaultAction()->trigger(); });
    parts.action("actionMonitoring")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(parts.action("actionMonitoring")->isChecked(),
                             ConnectingFixture::kGiveUpMs);
    parts.action("actionEdition")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(parts.action("actionEdition")->isChecked(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(parts.areas->localParameterGlobal());

    // The read gives the window the area as the sensor holds it.
    if (read == QLatin1String("all")) {
        discarding([&parts] { parts.action("actionRead")->trigger(); });
    } else {
        parts.selectArea(kEditedArea);
        parts.menu->action(AreaActionMemu::ReadAction)->trigger();
    }
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(parts.areas->remoteContent(kEditedArea), held);
    QCOMPARE(parts.areas->localContent(kEditedArea), held);
    QVERIFY(!parts.areas->isAreaChanged(kEditedArea));
    QVERIFY(!parts.areas->localParameterGlobal());

    // The user takes the sensor's areas back.
    discarding([&parts] { parts.action("actionRead")->trigger(); });
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
}

void TestMainWindowValues::wheelScrollsPastTheDocksBoxes()
{
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    QVERIFY(parts.complete());
    RegionView* view = parts.openArea(kEditedArea);
    QVERIFY(view);
    auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("extraTab"));
    QVERIFY(tabs);
    tabs->setCurrentIndex(tabs->count() - 1);
    auto* teaching = view->findChild<AreaTeachingForm*>();
    QVERIFY(teaching && teaching->isVisible());
    QApplication::setActiveWindow(w);

    // The teaching Method and Merge boxes turned with the wheel that scrolled the dock.
    for (QComboBox* box : teaching->findChildren<QComboBox*>()) {
        if (!box->isVisible() || box->count() < 2) {
            continue;
        }
        box->setCurrentIndex(0);
        w->setFocus();
        QVERIFY(!box->hasFocus());
        sendWheel(box, -120);
        QCOMPARE(box->currentIndex(), 0);
        // With the focus on it, the wheel is the user's choice.
        box->setFocus();
        QVERIFY(box->hasFocus());
        sendWheel(box, -120);
        QCOMPARE(box->currentIndex(), 1);
        box->setCurrentIndex(0);
    }
    // A spin box of a method's settings likewise.
    for (QSpinBox* box : teaching->findChildren<QSpinBox*>()) {
        if (!box->isVisible() || !box->isEnabled()) {
            continue;
        }
        const int value = box->value();
        w->setFocus();
        sendWheel(box, 120);
        QCOMPARE(box->value(), value);
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    }
}

void TestMainWindowValues::selectDragDrawsTheTeachingRegion()
{
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    RegionView* view = parts.openArea(kEditedArea);
    QVERIFY(view);
    auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("extraTab"));
    tabs->setCurrentIndex(tabs->count() - 1);
    auto* teaching = view->findChild<AreaTeachingForm*>();
    QVERIFY(teaching);
    auto* select = teaching->findChild<QToolButton*>(QStringLiteral("selectionButton"));
    QVERIFY(select);
    select->click();
    QVERIFY(select->isChecked());
    const auto release = qScopeGuard([select] {
        if (select->isChecked()) {
            select->click();
        }
    });
    GraphicsView* plot = parts.plotView();
    QVERIFY(plot);
    QGraphicsResizableItem* item = nullptr;
    for (QGraphicsItem* candidate : plot->scene()->items()) {
        if (auto* resizable = dynamic_cast<QGraphicsResizableItem*>(candidate)) {
            if (resizable->isVisible()) {
                item = resizable;
            }
        }
    }
    QVERIFY(item);

    // A drag over the plot marks the teaching region, from corner to corner; it used to pan
    // the plot instead.
    const QPoint centre = plot->viewport()->rect().center();
    const QPoint from = centre + QPoint(-60, -90);
    const QPoint to = centre + QPoint(70, -20);
    const QPointF sceneCentre = plot->mapToScene(centre);
    drag(plot->viewport(), from, to);
    QCOMPARE(plot->mapToScene(centre), sceneCentre);
    const QPointF a = item->mapFromScene(plot->mapToScene(from));
    const QPointF b = item->mapFromScene(plot->mapToScene(to));
    const QRectF drawn = QRectF(a, b).normalized();
    const QRectF marked = item->polygon().boundingRect();
    QVERIFY2(qAbs(marked.left() - drawn.left()) < 1 && qAbs(marked.right() - drawn.right()) < 1 &&
                 qAbs(marked.top() - drawn.top()) < 1 && qAbs(marked.bottom() - drawn.bottom()) < 1,
             qPrintable(QStringLiteral("marked %1,%2 %3x%4, drawn %5,%6 %7x%8")
                            .arg(marked.x())
                            .arg(marked.y())
                            .arg(marked.width())
                            .arg(marked.height())
                            .arg(drawn.x())
                            .arg(drawn.y())
                            .arg(drawn.width())
                            .arg(drawn.height())));
    // The teaching table shows the marked corners as the rulers count them: X to the right,
    // Y ahead.
    auto* table = teaching->findChild<QAbstractItemView*>(QStringLiteral("pointsTable"));
    QVERIFY(table);
    const QAbstractItemModel* corners = table->model();
    double highestY = -1e9;
    for (int row = 0; row < corners->rowCount(); ++row) {
        highestY = qMax(highestY, corners->data(corners->index(row, 1)).toDouble());
    }
    QVERIFY(qAbs(highestY - marked.right()) <= 1);
}

void TestMainWindowValues::rulerDragLeavesTheRegion()
{
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    RegionView* view = parts.openArea(kEditedArea);
    QVERIFY(view);
    auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("extraTab"));
    tabs->setCurrentIndex(0);
    auto* plotForm = w->findChild<PlotAreaForm*>();
    QVERIFY(plotForm);
    auto* ruler = plotForm->findChild<QToolButton*>(QStringLiteral("rulerButton"));
    auto* hand = plotForm->findChild<QToolButton*>(QStringLiteral("handButton"));
    QVERIFY(ruler && hand);
    const auto back = qScopeGuard([hand] { hand->click(); });
    ruler->click();
    QVERIFY(ruler->isChecked());

    // A measurement started on the sensor, where a polygon's handle for new points sits, used
    // to drag that handle and add a point.
    const QString before = parts.areas->localContent(kEditedArea);
    GraphicsView* plot = parts.plotView();
    // The sensor stands at the scene's origin, however the plot is turned.
    const QPoint sensor = plot->mapFromScene(QPointF(0, 0));
    QVERIFY(plot->viewport()->rect().contains(sensor));
    drag(plot->viewport(), sensor, sensor + QPoint(80, -60));
    QCOMPARE(parts.areas->localContent(kEditedArea), before);
}

void TestMainWindowValues::pictures()
{
    MainWindow* w = window();
    QVERIFY(w);
    Parts parts(*w);
    const QList<QPair<QByteArray, QPair<QByteArray, QByteArray>>> values{
        {"area_offset", {"0150", "0000"}},
        {"warning_io_first_step", {"600", "135"}},
        {"response_time", {"045", "060"}}};
    const auto usual = qScopeGuard([&] {
        for (const auto& value : values) {
            m_emulator.control("parameter " + value.first + ' ' + value.second.second);
        }
    });
    // The settings page with a slider, a spin box and a combo box each holding a value beyond
    // it, read from the sensor.
    for (const auto& value : values) {
        QVERIFY(m_emulator.control("parameter " + value.first + ' ' + value.second.first));
    }
    parts.pageButton("readButton")->click();
    auto* dock = w->findChild<QDockWidget*>(QStringLiteral("settingsDock"));
    QVERIFY(dock);
    dock->show();
    dock->raise();
    // The whole page, as its panel scrolls over it.
    auto* scroll = parts.page->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QVERIFY(scroll && scroll->widget());
    QWidget* whole = scroll->widget();
    QVERIFY(!saveScreenshots(whole, QStringLiteral("settings_held_values")).contains(QString()));
    // The same values as a project's on a sensor that holds others: the user's, marked.
    const QString content = parts.page->content();
    for (const auto& value : values) {
        QVERIFY(m_emulator.control("parameter " + value.first + ' ' + value.second.second));
    }
    parts.pageButton("readButton")->click();
    parts.page->setContent(content);
    QVERIFY(!saveScreenshots(whole, QStringLiteral("settings_kept_values")).contains(QString()));
    parts.page->resetAll();
}

QTEST_MAIN(TestMainWindowValues)
#include "tst_mainwindowvalues.moc"
