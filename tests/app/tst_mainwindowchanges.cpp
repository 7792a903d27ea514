// What counts as a change of the project, as a user meets it: a fresh program connected to a
// sensor, then to a sensor of another model, asks nothing and takes the sensor's values; once the
// user has drawn an area, connecting asks before the sensor's values replace it, Read All before
// discarding it and closing before losing it, each question as it always was. A fresh program
// connected to each emulated model marks nothing and asks nothing, and the area actions (Delete,
// Cut, Paste, Rotate) are undone and redone to exactly the area they started from. A section
// written to the sensor and then taken back to what was read at connecting differs from the
// sensor again, and the questions say so. A number typed into an area's row or a point's cell
// and not yet left goes along when the area is written or saved. An area the sensor refused to
// take or give stays marked until it is read or written fine.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "app/sensorprofilemodel.h"
#include "areas/regionobject.h"
#include "connectingfixture.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "editor/areaview.h"
#include "editor/controlstable.h"
#include "editor/controlstablemodel.h"
#include "framework/parametersmodel.h"
#include "framework/settingfield.h"
#include "framework/settingsdialog.h"
#include "framework/widgetmanager.h"
#include "panels/areainputmaptablemodel.h"
#include "panels/areainputmaptableview.h"
#include "panels/areainputmapwidget.h"
#include "sensor/kivparameter.h"
#include "sensor/measurementlocker.h"
#include "storage/fileareamanager.h"
#include "support/screenshot.h"
#include "tests/areas/areatablefixture.h"
#include "ui_mainwindow.h"

namespace {

/// Every field of an area: each area parameter, and each region's text and parameters.
QStringList areaFields(const AreaObject& area)
{
    QStringList fields;
    const QSharedPointer<ParametersModel> parameters = area.parametersManager();
    for (const QString& key : parameters->keys()) {
        fields << QStringLiteral("area %1=%2").arg(key, parameters->value(key).toString());
    }
    for (int i = 0; i < area.size(); ++i) {
        fields << QStringLiteral("region %1: %2").arg(i).arg(area.at(i)->content());
        const auto region = area.at(i).dynamicCast<RegionObject>();
        if (!region || !region->parametersManager()) {
            continue;
        }
        const QSharedPointer<ParametersModel> own = region->parametersManager();
        for (const QString& key : own->keys()) {
            fields << QStringLiteral("region %1 %2=%3").arg(i).arg(key, own->value(key).toString());
        }
    }
    return fields;
}

/// Whether an area has a region with an extent of its own: a region the sensor never had
/// written reads as a polygon of three points at the sensor, which turning leaves as it is.
bool hasShape(const AreaObject& area)
{
    for (const QSharedPointer<AbstractRegionObject>& each : area) {
        const auto region = each.dynamicCast<RegionObject>();
        const QVector<QPoint> points = region ? region->points() : QVector<QPoint>();
        if (std::any_of(points.begin(), points.end(),
                        [&points](const QPoint& point) { return point != points.first(); })) {
            return true;
        }
    }
    return false;
}

/// The setting rows a user sees in a widget.
QList<SettingField*> shownFields(const QWidget* widget)
{
    QList<SettingField*> shown;
    for (SettingField* field : widget->findChildren<SettingField*>()) {
        if (field->isValid() && field->isVisibleTo(widget->window())) {
            shown << field;
        }
    }
    return shown;
}

/// What the area editor shows: each parameter row's title and text.
QStringList shownTexts(const QWidget* editor)
{
    QStringList texts;
    for (SettingField* field : shownFields(editor)) {
        texts << field->title() + QStringLiteral(": ") + field->localText();
    }
    return texts;
}

/// Rows whose colour or tool tip tell of a change their values do not make: a row is coloured
/// exactly while it differs from the sensor, and where it shows marks at all.
QStringList falselyMarked(const QWidget* root)
{
    QStringList marked;
    for (SettingField* field : root->findChildren<SettingField*>()) {
        if (!field->isValid()) {
            continue;
        }
        const bool modified = field->isModified() && field->dirtyColor().alpha() > 0;
        const QColor expected = modified ? field->dirtyColor() : QColor(Qt::transparent);
        const QString tip = field->manager()->widget()->toolTip();
        const bool tells = tip.startsWith(QLatin1String("The sensor holds")) && !field->isHeld();
        if (field->backgroundColor() != expected || tells != modified) {
            marked << field->title() + QStringLiteral(" (") + tip + QLatin1Char(')');
        }
    }
    return marked;
}

/// Sets every shown parameter row away from its default, as a user picks and types values.
void editAwayFromDefaults(const QWidget* editor)
{
    for (SettingField* field : shownFields(editor)) {
        QWidget* widget = field->manager()->widget();
        if (!widget->isEnabled()) {
            continue;
        }
        const QVariant standard = field->manager()->defaultValue();
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int row = 0; row < box->count(); ++row) {
                if (box->itemData(row, Qt::UserRole) != standard && row != box->currentIndex()) {
                    box->setCurrentIndex(row);
                    break;
                }
            }
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            const int value = spin->value() == spin->maximum() ? spin->minimum() : spin->maximum();
            spin->selectAll();
            QTest::keyClicks(spin, QString::number(value));
            QTest::keyClick(spin, Qt::Key_Return);
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            check->click();
        }
    }
}

/// The text box of the page's field shown with `title`; null if there is none.
QLineEdit* lineEditTitled(const QWidget* page, const QString& title)
{
    QLineEdit* found = nullptr;
    for (SettingField* field : shownFields(page)) {
        if (field->title() == title) {
            found = qobject_cast<QLineEdit*>(field->manager()->widget());
        }
    }
    return found;
}

/// The first area from 1 below `below` that can be edited and holds a shape; -1 if none.
int firstEditableArea(const AreaTableModel& areas, int below)
{
    for (int each = 1; each < below; ++each) {
        if (areas.isAreaEditable(each) && !areas.isAreaUnset(each)) {
            return each;
        }
    }
    return -1;
}

/// Types into the editor's first enabled number the other end of its range, then Return, as a
/// user does; false if the editor shows no such number.
bool typeOtherEndOfFirstNumber(const QWidget* editor)
{
    QSpinBox* spin = nullptr;
    for (SettingField* field : shownFields(editor)) {
        auto* box = qobject_cast<QSpinBox*>(field->manager()->widget());
        if (!spin && box && box->isEnabled()) {
            spin = box;
        }
    }
    if (!spin) {
        return false;
    }
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(spin->value() == spin->maximum() ? spin->minimum()
                                                                            : spin->maximum()));
    QTest::keyClick(spin, Qt::Key_Return);
    return true;
}

}  // namespace

class TestMainWindowChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void cleanupTestCase()
    {
        // Closed while the test framework still logs: a window left to the test object's end
        // tells of the link its emulator took with it after the framework's logger is gone.
        m_window.reset();
        setApplicationDirectory(QString());
    }
    void onlyTheUsersChangesAsk();
    void freshConnectionMarksNothing_data();
    void freshConnectionMarksNothing();
    void editedBackAfterAWrite_data();
    void editedBackAfterAWrite();
    void typedNumberTakenAlong_data();
    void typedNumberTakenAlong();
    void areaMarksAfterAFailedTransfer_data();
    void areaMarksAfterAFailedTransfer();
    void leavingRuleWarnsOnLeaving_data();
    void leavingRuleWarnsOnLeaving();
    void mapCommandTakesTheRowsEditor_data();
    void mapCommandTakesTheRowsEditor();
    void anotherModelAsksFirst_data();
    void anotherModelAsksFirst();
    void anotherModelReplacedTellsNothingOfTheOldProject_data();
    void anotherModelReplacedTellsNothingOfTheOldProject();

private:
    /// The boxes shown since `from`.
    QStringList boxesSince(int from) const;
    /// Every area as the sensor holds it.
    bool inStepWithSensor() const;
    bool reconnect(EmulatorProcess& emulator);
    /// A new window, as a first start makes it, connected to a new emulator of `model` and in
    /// edition mode.
    bool freshWindowInEdition(EmulatorProcess& emulator, const QString& model);
    /// The user's edits of a project both models can hold: the sensor name, and a parameter of
    /// the first editable area below 16; that area's row, -1 where an edit was not taken.
    int editNameAndArea();
    /// Presses keys on the window, as its shortcuts take them.
    void press(const QString& keys);
    /// Puts the focus in `widget` as the user's click does, once the window holds the
    /// activation; whether it is there.
    bool focusOn(QWidget* widget);
    /// The area actions undone and redone on the current area and the next editable one.
    void undoRestoresEverything(int row, int other);
    /// What the user sees of the project: each area's content and mark, the area and region
    /// counts, the settings, the map, the title and the changed sections.
    QStringList projectAsShown() const;
    /// The area being edited as the user sees it: the area list's current row and the area the
    /// plot shows for editing (its row, -1 for none).
    QString editedAreaShown() const;

    ConnectingFixture m_fixture;
    std::unique_ptr<MainWindow> m_window;
};

QStringList TestMainWindowChanges::boxesSince(int from) const
{
    QStringList texts;
    for (const ScriptedUserDialogs::Request& box : m_fixture.boxes->requests().mid(from)) {
        texts << box.text;
    }
    return texts;
}

bool TestMainWindowChanges::inStepWithSensor() const
{
    const AreaTableModel& areas = *m_window->areaTableModel;
    for (int row = 0; row < areas.rowCount(); ++row) {
        if (areas.localContent(row) != areas.remoteContent(row)) {
            return false;
        }
    }
    return areas.rowCount() > 0;
}

bool TestMainWindowChanges::reconnect(EmulatorProcess& emulator)
{
    if (m_window->device.isConnected()) {
        m_window->disconnectFromSensor();
        if (!QTest::qWaitFor([this] { return !m_window->device.isConnected(); }, 10000)) {
            return false;
        }
    }
    return ConnectingFixture::connectEthernet(*m_window, emulator);
}

// The first connection of a fresh program asked whether the sensor's values should replace
// changes nobody had made, and another model brought three boxes in a row.
bool TestMainWindowChanges::freshWindowInEdition(EmulatorProcess& emulator, const QString& model)
{
    m_window.reset();
    m_fixture.reset();
    if (!ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {}, model)) {
        return false;
    }
    m_window = m_fixture.makeWindow();
    if (!QTest::qWaitFor([this] { return m_window->welcomeDialog.isVisible(); },
                         ConnectingFixture::kGiveUpMs)) {
        return false;
    }
    QTest::keyClick(&m_window->welcomeDialog, Qt::Key_Escape);
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowActive(m_window.get(), ConnectingFixture::kGiveUpMs) ||
        !reconnect(emulator)) {
        return false;
    }
    press(QStringLiteral("Ctrl+Alt+E"));
    return m_window->ui->actionEdition->isChecked();
}

void TestMainWindowChanges::onlyTheUsersChangesAsk()
{
    m_fixture.reset();
    EmulatorProcess full;
    QVERIFY(ConnectingFixture::startEmulator(full, EmulatorProcess::Tcp));
    EmulatorProcess other;
    QVERIFY(
        ConnectingFixture::startEmulator(other, EmulatorProcess::Tcp, {}, QStringLiteral("plain")));
    m_window = m_fixture.makeWindow();
    m_window->welcomeDialog.hide();

    // Fresh, in monitoring mode: the sensor's values are taken without a word.
    QVERIFY(reconnect(full));
    QCOMPARE(boxesSince(0), QStringList());
    QVERIFY(inStepWithSensor());

    // Nothing edited, in edition mode, a sensor of another model: the same.
    m_window->ui->actionEdition->trigger();
    QVERIFY(m_window->ui->actionEdition->isChecked());
    QVERIFY(reconnect(other));
    QCOMPARE(boxesSince(0), QStringList());
    QVERIFY(inStepWithSensor());
    QCOMPARE(m_window->areaTableModel->rowCount(), 16);
    m_window->ui->actionRead->trigger();
    QCOMPARE(boxesSince(0), QStringList());

    // An area the user drew is a change: the count box and the question come, and No keeps it.
    m_window->areaTableModel->setLocalContent(1, AreaTableFixture::squareArea(1));
    // The square's corners, whatever parameters another model's areas give it.
    const QString drawn = QStringLiteral("Points=500,2000|500,1000|-500,1000|-500,2000");
    int shown = m_fixture.boxes->requests().size();
    const bool fullConnected = reconnect(full);
    QVERIFY2(fullConnected, qPrintable(boxesSince(shown).join("|")));
    QCOMPARE(boxesSince(shown),
             (QStringList{QStringLiteral("The connected sensor and the current project have "
                                         "different area count.\nThe current area count will be "
                                         "adjusted."),
                          QStringLiteral("Your current project has changes.\nThe following "
                                         "sections are changed:\n\n- Area Settings")}));
    QCOMPARE(m_fixture.boxes->requests().constLast().informativeText,
             QStringLiteral("Do you want to load all settings from the sensor anyway?"));
    QVERIFY(m_window->areaTableModel->localContent(1).contains(drawn));
    QVERIFY(!m_window->areaTableModel->remoteContent(1).contains(drawn));

    // Read All asks before it discards the drawing; Cancel keeps it.
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    m_window->ui->actionRead->trigger();
    QCOMPARE(boxesSince(shown),
             QStringList{QStringLiteral("The current project has been modified.\nThe following "
                                        "sections are changed:\n\n- Area Settings")});
    QVERIFY(m_window->areaTableModel->localContent(1).contains(drawn));

    // Closing asks too; Cancel keeps the window.
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    QCloseEvent close;
    QCoreApplication::sendEvent(m_window.get(), &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(boxesSince(shown),
             QStringList{QStringLiteral("The application is quitting.\nThe following sections "
                                        "are changed:\n\n- Area Settings")});

    // Once the sensor's values are read again, nothing is left to ask about.
    m_fixture.boxes->answer(QMessageBox::Ok);
    m_window->ui->actionRead->trigger();
    QVERIFY(inStepWithSensor());
    shown = m_fixture.boxes->requests().size();
    QCloseEvent again;
    QCoreApplication::sendEvent(m_window.get(), &again);
    // The window goes once the connected sensor is back at rest.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), ConnectingFixture::kGiveUpMs);
    QCOMPARE(boxesSince(shown), QStringList());
    m_window.reset();
}

void TestMainWindowChanges::press(const QString& keys)
{
    // The progress overlays of the sensor's exchanges take the activation while they show, and
    // the window takes no key while one is up, as the user sees.
    static_cast<void>(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 30000));
    QApplication::setActiveWindow(m_window.get());
    QTest::keySequence(m_window.get(), QKeySequence(keys));
}

int TestMainWindowChanges::editNameAndArea()
{
    m_window->ui->actionSettings->trigger();
    QLineEdit* name = lineEditTitled(m_window->settingsWidget, QStringLiteral("Sensor name"));
    if (!name || !name->isEnabled()) {
        return -1;
    }
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("DOCK7"));
    // An area that both models have.
    const AreaTableModel& areas = *m_window->areaTableModel;
    const int row = firstEditableArea(areas, 16);
    if (row <= 0) {
        return -1;
    }
    m_window->areaSelector->setCurrentSelectedIndex(row);
    if (!typeOtherEndOfFirstNumber(m_window->areaView) || !areas.isAreaChanged(row)) {
        return -1;
    }
    return row;
}

bool TestMainWindowChanges::focusOn(QWidget* widget)
{
    // A progress overlay of the last exchange gives the activation back in its own time on a
    // loaded machine, and a widget's focus counts only in the active window.
    // A key typed while an exchange's progress window is up goes nowhere, as for the user.
    if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 30000)) {
        return false;
    }
    return QTest::qWaitFor(
        [this, widget] {
            if (!m_window->isActiveWindow()) {
                QApplication::setActiveWindow(m_window.get());
            }
            if (QApplication::focusWidget() != widget) {
                widget->setFocus();
            }
            return m_window->isActiveWindow() && QApplication::focusWidget() == widget;
        },
        10000);
}

void TestMainWindowChanges::freshConnectionMarksNothing_data()
{
    QTest::addColumn<QString>("model");
    QStringList products;
    const QVector<QJsonObject> profiles =
        SensorProfileModel::loadProfiles(QStringLiteral(SKARNEL_SHIPPED_DIR "/plugins"));
    for (const QJsonObject& profile : profiles) {
        if (profile.value(QStringLiteral("supported")).toBool()) {
            products << profile.value(QStringLiteral("product")).toString();
        }
    }
    // Every emulated model of a sensor the program supports; the others are refused at once.
    const QStringList models =
        QDir(QStringLiteral(SKARNEL_EMULATOR_MODELS)).entryList({QStringLiteral("*.json")});
    for (const QString& file : models) {
        QFile json(QStringLiteral(SKARNEL_EMULATOR_MODELS "/") + file);
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonArray information =
            QJsonDocument::fromJson(json.readAll()).object().value("information").toArray();
        for (const QJsonValue& entry : information) {
            if (entry.toObject().value("key") == QLatin1String("product_name") &&
                products.contains(entry.toObject().value("value").toString())) {
                const QString model = QFileInfo(file).completeBaseName();
                QTest::newRow(qPrintable(model)) << model;
            }
        }
    }
    QVERIFY(products.size() >= 4);
}

// Right after connecting, an area parameter showed the colour of a change in every area while
// Write All found nothing to write; the first connection to one model warned about the settings
// of a project nobody had made; Undo after Delete left a parameter at its default.
void TestMainWindowChanges::freshConnectionMarksNothing()
{
    QFETCH(QString, model);
    m_window.reset();
    m_fixture.reset();
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {}, model));
    m_window = m_fixture.makeWindow();
    // The welcome dialog comes up over the fresh window; the user closes it.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->welcomeDialog.isVisible(), ConnectingFixture::kGiveUpMs);
    QTest::keyClick(&m_window->welcomeDialog, Qt::Key_Escape);
    QVERIFY(!m_window->welcomeDialog.isVisible());
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    QVERIFY(reconnect(emulator));
    QCOMPARE(boxesSince(0), QStringList());
    QVERIFY(inStepWithSensor());
    QVERIFY(!m_window->settingsWidget->isModified());
    QVERIFY(!m_window->areaInputMapWidget->isDirty());
    QCOMPARE(falselyMarked(m_window.get()), QStringList());

    // The area editor of every area, in edition mode, marks nothing either.
    press(QStringLiteral("Ctrl+Alt+E"));
    QVERIFY(m_window->ui->actionEdition->isChecked());
    QCOMPARE(boxesSince(0), QStringList());
    // The editor's rows are built on the way into edition mode: a combo box's row showed its
    // first entry against the profile's default before the area's value came, and kept the
    // colour of that change once told to show none.
    QCOMPARE(falselyMarked(m_window->areaView), QStringList());
    AreaTableModel& areas = *m_window->areaTableModel;
    int row = -1;
    int other = -1;
    for (int each = 0; each < areas.rowCount(); ++each) {
        m_window->areaSelector->setCurrentSelectedIndex(each);
        QVERIFY2(falselyMarked(m_window->areaView).isEmpty(),
                 qPrintable(QStringLiteral("area %1: %2")
                                .arg(each)
                                .arg(falselyMarked(m_window->areaView).join(", "))));
        // The area with a shape of its own, else the first one set, and another to paste into.
        if (each > 0 && areas.isAreaEditable(each) && !areas.isAreaUnset(each)) {
            if (row < 0 || (hasShape(*areas.localArea(each)) && !hasShape(*areas.localArea(row)))) {
                other = other < 0 ? row : other;
                row = each;
            } else if (other < 0) {
                other = each;
            }
        }
    }
    for (int each = 1; other < 0 && each < areas.rowCount(); ++each) {
        if (each != row && areas.isAreaEditable(each)) {
            other = each;
        }
    }
    QVERIFY(inStepWithSensor());
    QVERIFY2(row > 0 && other > 0, qPrintable(QStringLiteral("%1 %2").arg(row).arg(other)));
    if (model == QLatin1String("full")) {
        // The model whose area parameters showed a change nobody had made, as the user sees it.
        m_window->areaSelector->setCurrentSelectedIndex(row);
        QCOMPARE(saveScreenshots(m_window.get(), QStringLiteral("mainwindow_fresh_connection"))
                     .count(QString()),
                 0);
        QCOMPARE(falselyMarked(m_window.get()), QStringList());
    }
    undoRestoresEverything(row, other);
    QCOMPARE(boxesSince(0).filter(QStringLiteral("incompatible")), QStringList());
    m_window.reset();
}

void TestMainWindowChanges::undoRestoresEverything(int row, int other)
{
    AreaTableModel& areas = *m_window->areaTableModel;
    AreaView& editor = *m_window->areaView;
    m_window->areaSelector->setCurrentSelectedIndex(row);
    editAwayFromDefaults(&editor);
    const QStringList edited = areaFields(*areas.localArea(row));
    const QStringList editedShown = shownTexts(&editor);
    QVERIFY(areas.isAreaChanged(row));

    struct Step
    {
        QString keys;
        int target;
    };
    // Delete, Cut, and a Paste of the edited area over another: each undone and redone.
    const QList<Step> steps{{QStringLiteral("Ctrl+D"), row},
                            {QStringLiteral("Ctrl+X"), row},
                            {QStringLiteral("Ctrl+V"), other}};
    for (const Step& step : steps) {
        m_window->areaSelector->setCurrentSelectedIndex(step.target);
        const QStringList before = areaFields(*areas.localArea(step.target));
        const QStringList beforeShown = shownTexts(&editor);
        press(step.keys);
        const QStringList after = areaFields(*areas.localArea(step.target));
        const QStringList afterShown = shownTexts(&editor);
        QVERIFY2(after != before, qPrintable(step.keys));
        press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(areaFields(*areas.localArea(step.target)), before);
        QCOMPARE(shownTexts(&editor), beforeShown);
        press(QStringLiteral("Ctrl+Shift+Z"));
        QCOMPARE(areaFields(*areas.localArea(step.target)), after);
        QCOMPARE(shownTexts(&editor), afterShown);
        press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(areaFields(*areas.localArea(step.target)), before);
        QCOMPARE(shownTexts(&editor), beforeShown);
        if (step.keys == QLatin1String("Ctrl+D")) {
            // The copy for the cut and the paste: the edited area.
            QCOMPARE(before, edited);
            QCOMPARE(beforeShown, editedShown);
        }
    }
    m_window->areaSelector->setCurrentSelectedIndex(row);

    // Rotate All turns every area; Undo gives each of them back.
    QPushButton* button = nullptr;
    for (QPushButton* each : m_window->findChildren<QPushButton*>()) {
        if (each->text() == QLatin1String("Rotate All")) {
            button = each;
        }
    }
    QVERIFY(button && button->isVisible());
    auto* rotate = button->parentWidget()->findChild<QDoubleSpinBox*>();
    QVERIFY(rotate);
    if (!hasShape(*areas.localArea(row))) {
        return;
    }
    const QStringList before = areaFields(*areas.localArea(row));
    const QStringList beforeShown = shownTexts(&editor);
    rotate->setValue(90);
    const int shown = m_fixture.boxes->requests().size();
    button->click();
    const bool refused =
        m_fixture.boxes->requests().mid(shown).value(0).text.startsWith(QLatin1String("Cannot"));
    if (refused) {
        QCOMPARE(areaFields(*areas.localArea(row)), before);
        return;
    }
    QVERIFY2(areaFields(*areas.localArea(row)) != before,
             qPrintable(before.join('\n') + '\n' +
                        m_fixture.boxes->requests().mid(shown).value(0).text));
    press(QStringLiteral("Ctrl+Z"));
    QCOMPARE(areaFields(*areas.localArea(row)), before);
    QCOMPARE(shownTexts(&editor), beforeShown);
}

void TestMainWindowChanges::editedBackAfterAWrite_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("line");
    QTest::newRow("sensor name typed back")
        << int(MainWindow::SettingsSection) << QStringLiteral("- Sensor Settings");
    QTest::newRow("area parameter undone")
        << int(MainWindow::AreaSection) << QStringLiteral("- Area Settings");
    QTest::newRow("map of the project opened again")
        << int(MainWindow::MapSection) << QStringLiteral("- Area Input Mapping Settings");
}

// Written to the sensor, then taken back to the values the window had at connecting: the rows
// showed the change and Read All or closing discarded it without a word, as if nothing differed.
void TestMainWindowChanges::editedBackAfterAWrite()
{
    QFETCH(int, section);
    QFETCH(QString, line);
    EmulatorProcess emulator;
    QVERIFY(freshWindowInEdition(emulator, QStringLiteral("full")));
    AreaTableModel& areas = *m_window->areaTableModel;
    AreaInputMapWidget& map = *m_window->areaInputMapWidget;
    const QString readMap = map.content();

    // The user's edit of the section.
    QLineEdit* name = nullptr;
    int row = -1;
    QSpinBox* spin = nullptr;
    int readValue = 0;
    if (section == MainWindow::SettingsSection) {
        m_window->ui->actionSettings->trigger();
        name = lineEditTitled(m_window->settingsWidget, QStringLiteral("Sensor name"));
        QVERIFY(name && name->isEnabled());
        QCOMPARE(name->text(), QStringLiteral("EMULATED"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("DOCK7"));
    } else if (section == MainWindow::AreaSection) {
        for (int each = 1; row < 0 && each < areas.rowCount(); ++each) {
            if (areas.isAreaEditable(each) && !areas.isAreaUnset(each)) {
                row = each;
            }
        }
        QVERIFY(row > 0);
        m_window->areaSelector->setCurrentSelectedIndex(row);
        for (SettingField* field : shownFields(m_window->areaView)) {
            auto* box = qobject_cast<QSpinBox*>(field->manager()->widget());
            if (!spin && box && box->isEnabled()) {
                spin = box;
            }
        }
        QVERIFY(spin);
        readValue = spin->value();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(readValue == spin->maximum() ? spin->minimum()
                                                                            : spin->maximum()));
        QTest::keyClick(spin, Qt::Key_Return);
        QVERIFY(areas.isAreaChanged(row));
    } else {
        QVERIFY(!readMap.isEmpty());
        map.setContent(editedMap(readMap));
    }
    QCOMPARE(m_window->modifiedSectionLines(false, true), QStringList{line});

    // Written: the sensor holds the edit, and nothing differs from it.
    m_fixture.boxes->answer(QMessageBox::Yes);
    m_window->ui->actionWrite->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(m_window->modifiedSectionLines(false), QStringList());
    {
        MeasurementLocker locker(m_window->device.measurementWorker());
        if (section == MainWindow::SettingsSection) {
            QCOMPARE(m_window->device.getParameterValue("sensor_name", "-",
                                                        KivParameter::USER_ACCESS_LEVEL),
                     QByteArray("DOCK7"));
        }
    }

    // Taken back to what was read at connecting: the sensor holds something else now.
    if (section == MainWindow::SettingsSection) {
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("EMULATED"));
        QVERIFY(m_window->settingsWidget->isModified());
    } else if (section == MainWindow::AreaSection) {
        press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(spin->value(), readValue);
        QVERIFY(areas.isAreaChanged(row));
    } else {
        map.setContent(readMap);
        QVERIFY(map.isDirty());
    }
    QCOMPARE(falselyMarked(m_window.get()), QStringList());
    QCOMPARE(m_window->modifiedSectionLines(false, true), QStringList{line});

    // Read All asks before it discards the change, and so does closing.
    int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    m_window->ui->actionRead->trigger();
    QCOMPARE(boxesSince(shown),
             QStringList{QStringLiteral("The current project has been modified.\nThe following "
                                        "sections are changed:\n\n") +
                         line});
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    QCloseEvent close;
    QCoreApplication::sendEvent(m_window.get(), &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(boxesSince(shown), QStringList{QStringLiteral("The application is quitting.\nThe "
                                                           "following sections are changed:\n\n") +
                                            line});
    m_window.reset();
}

void TestMainWindowChanges::typedNumberTakenAlong_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("coordinate");
    QTest::addColumn<QString>("model");
    QTest::newRow("the area written from its menu")
        << QStringLiteral("write area") << false << QStringLiteral("full");
    QTest::newRow("Write All from the tool bar")
        << QStringLiteral("write all") << false << QStringLiteral("full");
    QTest::newRow("the named project saved with its key")
        << QStringLiteral("save") << false << QStringLiteral("full");
    QTest::newRow("a coordinate, the named project saved with its key")
        << QStringLiteral("save") << true << QStringLiteral("plain");
    QTest::newRow("the window closed")
        << QStringLiteral("close") << false << QStringLiteral("full");
    QTest::newRow("a coordinate, the window closed")
        << QStringLiteral("close") << true << QStringLiteral("plain");
    QTest::newRow("a coordinate, Write All")
        << QStringLiteral("write all") << true << QStringLiteral("plain");
    QTest::newRow("a coordinate, the area written")
        << QStringLiteral("write area") << true << QStringLiteral("plain");
}

// A number typed into an area's row or a point's cell and not yet left: the area went to the
// sensor or the file with the value the box showed before, while the box showed the typed one,
// and closing did not ask before it was lost.
void TestMainWindowChanges::typedNumberTakenAlong()
{
    QFETCH(QString, operation);
    QFETCH(bool, coordinate);
    QFETCH(QString, model);
    EmulatorProcess emulator;
    QVERIFY(freshWindowInEdition(emulator, model));
    AreaTableModel& areas = *m_window->areaTableModel;
    int row = -1;
    for (int each = 1; row < 0 && each < areas.rowCount(); ++each) {
        if (areas.isAreaEditable(each) && !areas.isAreaUnset(each)) {
            row = each;
        }
    }
    QVERIFY(row > 0);
    m_window->areaSelector->setCurrentSelectedIndex(row);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("typed.arax"));
    if (operation == QLatin1String("save")) {
        // Named once: the next Save asks nothing, and no box takes the focus from the row.
        m_fixture.boxes->answerFileName(project);
        press(QStringLiteral("Ctrl+S"));
        QVERIFY(QFile::exists(project));
    }

    QAbstractSpinBox* box = nullptr;
    QString typed;
    if (coordinate) {
        // A point's distance, typed into its cell as the table opens it.
        ControlsTable* table = nullptr;
        for (ControlsTable* each : m_window->areaView->findChildren<ControlsTable*>()) {
            if (each->isVisibleTo(m_window->areaView) && each->model()->rowCount() > 1) {
                table = each;
            }
        }
        QVERIFY(table);
        const QModelIndex cell = table->model()->index(0, ControlsTableModel::FirstColumn);
        QVERIFY(cell.flags() & Qt::ItemIsEditable);
        table->setCurrentIndex(cell);
        table->edit(cell);
        QWidget* editor = table->indexWidget(cell);
        QVERIFY(editor);
        box = qobject_cast<QDoubleSpinBox*>(editor);
        if (!box) {
            box = editor->findChild<QDoubleSpinBox*>();
        }
        QVERIFY(box);
        typed = cell.data().toString() == QLatin1String("1234") ? QStringLiteral("1236")
                                                                : QStringLiteral("1234");
    } else {
        QSpinBox* spin = nullptr;
        for (SettingField* field : shownFields(m_window->areaView)) {
            auto* each = qobject_cast<QSpinBox*>(field->manager()->widget());
            if (!spin && each && each->isEnabled()) {
                spin = each;
            }
        }
        QVERIFY(spin);
        typed =
            QString::number(spin->value() == spin->maximum() ? spin->minimum() : spin->maximum());
        box = spin;
    }
    QVERIFY(focusOn(box));
    box->selectAll();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);

    if (operation == QLatin1String("write area")) {
        m_window->areaActionMenu->action(AreaActionMemu::WriteAction)->trigger();
    } else if (operation == QLatin1String("write all")) {
        m_fixture.boxes->answer(QMessageBox::Yes);
        QToolButton* button = qobject_cast<QToolButton*>(
            m_window->ui->connectionToolBar->widgetForAction(m_window->ui->actionWrite));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (operation == QLatin1String("close")) {
        // The typed number is the only change: closing asks before it is lost.
        const int shown = m_fixture.boxes->requests().size();
        m_fixture.boxes->answer(QMessageBox::Cancel);
        QCloseEvent close;
        QCoreApplication::sendEvent(m_window.get(), &close);
        QVERIFY(!close.isAccepted());
        QCOMPARE(boxesSince(shown),
                 QStringList{QStringLiteral("The application is quitting.\nThe following sections "
                                            "are changed:\n\n- Area Settings")});
        QVERIFY(areas.localContent(row).contains(typed));
        m_window->hide();
        m_window.reset();
        return;
    } else {
        press(QStringLiteral("Ctrl+S"));
        QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    }

    // The user goes on elsewhere: the area is what the sensor or the file got.
    m_window->areaSelector->setFocus();
    QCoreApplication::sendPostedEvents();
    const QString shown = areas.localContent(row);
    QVERIFY2(shown.contains(typed), qPrintable(shown));
    if (operation == QLatin1String("save")) {
        m_fixture.boxes->answer(QMessageBox::Ok);
        areas.setLocalContent(row, areas.remoteContent(row));
        m_fixture.boxes->answerFileName(project);
        m_window->openTriggered();
        QCOMPARE(areas.localContent(row), shown);
    } else {
        QVERIFY(!areas.isAreaChanged(row));
        // Read back from the sensor.
        m_window->areaActionMenu->action(AreaActionMemu::ReadAction)->trigger();
        QCOMPARE(areas.remoteContent(row), shown);
        QCOMPARE(areas.localContent(row), shown);
    }
    m_window->hide();
    m_window.reset();
}

void TestMainWindowChanges::areaMarksAfterAFailedTransfer_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("marked");
    for (const QString& fault : {QStringLiteral("write"), QStringLiteral("read")}) {
        const auto row = [&fault](const char* name) -> QTestData& {
            return QTest::addRow("%s refused, %s", qPrintable(fault), name) << fault;
        };
        row("written again") << QStringLiteral("write") << false;
        row("read all") << QStringLiteral("read") << false;
        row("mode switch") << QStringLiteral("mode") << true;
        row("another model") << QStringLiteral("other") << false;
        row("same sensor again") << QStringLiteral("again") << false;
        row("the area read") << QStringLiteral("area read") << false;
        row("the area written") << QStringLiteral("area write") << false;
    }
}

// An area the sensor refused to take or to give is marked until the sensor is known to hold what
// its row shows: read or written fine, or taken in again at a connect. Read alone from its menu,
// with the sensor's copy the same as the row's, it kept the mark of the failed read.
void TestMainWindowChanges::areaMarksAfterAFailedTransfer()
{
    QFETCH(QString, fault);
    QFETCH(QString, then);
    QFETCH(bool, marked);
    EmulatorProcess emulator;
    QVERIFY(freshWindowInEdition(emulator, QStringLiteral("full")));
    AreaTableModel& areas = *m_window->areaTableModel;
    const int row = firstEditableArea(areas, areas.rowCount());
    m_window->areaSelector->setCurrentSelectedIndex(row);
    if (fault == QLatin1String("write")) {
        QVERIFY(typeOtherEndOfFirstNumber(m_window->areaView));
        QVERIFY(areas.isAreaChanged(row));
        // The commit refuses the area's first region.
        QVERIFY(emulator.control(QByteArray("reject ") + QByteArray::number(row) + " 1"));
        m_fixture.boxes->answer(QMessageBox::Yes);
        m_window->ui->actionWrite->trigger();
        QVERIFY(emulator.control("reject off"));
    } else {
        QVERIFY(emulator.control("status AR 54"));
        QVERIFY(emulator.control("status sAR 54"));
        m_window->areaActionMenu->action(AreaActionMemu::ReadAction)->trigger();
        QVERIFY(emulator.control("clear"));
    }
    QVERIFY(areas.hasAreaError(row));
    EmulatorProcess other;
    if (then == QLatin1String("write")) {
        m_fixture.boxes->answer(QMessageBox::Yes);
        m_fixture.boxes->answer(QMessageBox::Yes);
        m_window->ui->actionWrite->trigger();
    } else if (then == QLatin1String("read")) {
        m_fixture.boxes->answer(QMessageBox::Ok);
        m_window->ui->actionRead->trigger();
    } else if (then == QLatin1String("mode")) {
        m_window->ui->actionMonitoring->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->ui->actionMonitoring->isChecked(),
                                 ConnectingFixture::kGiveUpMs);
        m_window->ui->actionEdition->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->ui->actionEdition->isChecked(),
                                 ConnectingFixture::kGiveUpMs);
    } else if (then == QLatin1String("other")) {
        QVERIFY(ConnectingFixture::startEmulator(other, EmulatorProcess::Tcp, {},
                                                 QStringLiteral("plain")));
        if (fault == QLatin1String("write")) {
            // The user's edit meets another model: one question, before the project changes.
            m_fixture.boxes->answer(QMessageBox::Yes);
        } else {
            m_fixture.boxes->answer(QMessageBox::Ok);
            m_fixture.boxes->answer(QMessageBox::Yes);
        }
        QVERIFY(reconnect(other));
    } else if (then == QLatin1String("again")) {
        m_fixture.boxes->answer(QMessageBox::Yes);
        QVERIFY(reconnect(emulator));
    } else if (then == QLatin1String("area read")) {
        m_window->areaActionMenu->action(AreaActionMemu::ReadAction)->trigger();
    } else {
        m_fixture.boxes->answer(QMessageBox::Yes);
        m_window->areaActionMenu->action(AreaActionMemu::WriteAction)->trigger();
    }
    QCOMPARE(areas.hasAreaError(row), marked);
    if (!marked) {
        // What the row holds is what the sensor gave or took.
        QCOMPARE(areas.localContent(row), areas.remoteContent(row));
    }
    m_window->hide();
    m_window.reset();
}

void TestMainWindowChanges::leavingRuleWarnsOnLeaving_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("warnings");
    QTest::newRow("the field's context menu") << QStringLiteral("menu") << 0;
    QTest::newRow("another window, and back") << QStringLiteral("window") << 0;
    QTest::newRow("Tab to the next field") << QStringLiteral("tab") << 1;
    QTest::newRow("Write All") << QStringLiteral("write") << 1;
    QTest::newRow("the page's own Write") << QStringLiteral("page write") << 1;
    QTest::newRow("closing, saved") << QStringLiteral("close") << 1;
    // An exchange's progress window may still hold the activation as the close comes: the field
    // lost only the activation, and the typed name went unwarned into the file.
    QTest::newRow("closing, saved, another window active")
        << QStringLiteral("close elsewhere") << 1;
}

// A setting whose rule warns as the user leaves its field (the sensor name left empty) warned
// as well when the field's own context menu opened, when another window took the activation,
// and again when Write All or a closing's Save showed its progress over the window after the
// question had taken the typed value: twice for one write.
void TestMainWindowChanges::leavingRuleWarnsOnLeaving()
{
    QFETCH(QString, operation);
    QFETCH(int, warnings);
    EmulatorProcess emulator;
    QVERIFY(freshWindowInEdition(emulator, QStringLiteral("full")));
    m_window->ui->actionSettings->trigger();
    QLineEdit* name = lineEditTitled(m_window->settingsWidget, QStringLiteral("Sensor name"));
    QVERIFY(name && name->isEnabled());
    QVERIFY(focusOn(name));
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QCOMPARE(name->text(), QString());
    // Still in the field of the active window as they go on: a progress window of an earlier
    // exchange may have taken the activation meanwhile on a loaded machine, and a key or a
    // click then reached a window that is not active, as no user's does.
    if (operation != QLatin1String("close elsewhere")) {
        QVERIFY(focusOn(name));
    }

    const int shown = m_fixture.boxes->requests().size();
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("named.arax"));
    if (operation == QLatin1String("menu")) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                name->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(name, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())),
                                 ConnectingFixture::kGiveUpMs);
        menu->close();
    } else if (operation == QLatin1String("window")) {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    } else if (operation == QLatin1String("tab")) {
        QTest::keyClick(name, Qt::Key_Tab);
    } else if (operation == QLatin1String("write")) {
        // The warning as the question takes the typed name, then the question.
        m_fixture.boxes->answer(QMessageBox::Ok);
        m_fixture.boxes->answer(QMessageBox::Yes);
        m_window->ui->actionWrite->trigger();
        // The sensor took the name as typed, warned or not.
        MeasurementLocker locker(m_window->device.measurementWorker());
        QCOMPARE(
            m_window->device.getParameterValue("sensor_name", "-", KivParameter::USER_ACCESS_LEVEL),
            QByteArray());
    } else if (operation == QLatin1String("page write")) {
        auto* write =
            m_window->settingsWidget->findChild<QToolButton*>(QStringLiteral("writeButton"));
        QVERIFY(write && write->isEnabled());
        QTest::mouseClick(write, Qt::LeftButton);
        MeasurementLocker locker(m_window->device.measurementWorker());
        QCOMPARE(
            m_window->device.getParameterValue("sensor_name", "-", KivParameter::USER_ACCESS_LEVEL),
            QByteArray());
    } else {
        QWidget other;
        if (operation == QLatin1String("close elsewhere")) {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        m_fixture.boxes->answer(QMessageBox::Ok);
        m_fixture.boxes->answer(QMessageBox::Save);
        m_fixture.boxes->answerFileName(project);
        QCloseEvent close;
        QCoreApplication::sendEvent(m_window.get(), &close);
        // The close writes the project to the sensor before the file, and waits for a running
        // exchange first: seconds on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(project), 60000);
    }
    QCOMPARE(m_fixture.boxes->unofferedAnswers(), 0);
    // The page's write and the close take the field's leaving from the event loop: on a loaded
    // machine its warning comes after the click or the close has returned.
    QTRY_COMPARE_WITH_TIMEOUT(
        boxesSince(shown).filter(QStringLiteral("sensor name is empty")).size(), warnings, 20000);
    m_window->hide();
    m_window.reset();
}

void TestMainWindowChanges::mapCommandTakesTheRowsEditor_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Write") << QStringLiteral("writeButton");
    QTest::newRow("Reset") << QStringLiteral("resetButton");
    QTest::newRow("Default") << QStringLiteral("defaultButton");
}

// A command of the map clicked while a row's area list had been opened and closed again without
// a pick: the row kept its editor and the keyboard, and the next arrow key changed the map the
// command had just written or reset.
void TestMainWindowChanges::mapCommandTakesTheRowsEditor()
{
    QFETCH(QString, command);
    EmulatorProcess emulator;
    QVERIFY(freshWindowInEdition(emulator, QStringLiteral("full")));
    m_window->ui->actionAreaInputMap->trigger();
    QTRY_VERIFY(m_window->ui->areaInputMapDock->isVisible());
    AreaInputMapWidget& map = *m_window->areaInputMapWidget;
    AreaInputMapTableView* view = map.view();
    QTRY_VERIFY(view->model()->rowCount() > 2);
    const auto openList = [&](int row) -> QComboBox* {
        const QModelIndex cell =
            view->model()->index(row, AreaInputMapTableModel::AreaNumberColumn);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        auto* combo = view->viewport()->findChild<QComboBox*>();
        return combo && QTest::qWaitFor([combo] { return combo->view()->isVisible(); }) ? combo
                                                                                        : nullptr;
    };
    const auto sensorArea = [&emulator](int input) {
        QList<QByteArray> entries;
        if (!emulator.dump(&entries)) {
            return -1;
        }
        for (const QByteArray& entry : qAsConst(entries)) {
            if (entry.startsWith("map ")) {
                return entry.mid(4 + 2 * input, 2).toInt();
            }
        }
        return -1;
    };
    const int held = sensorArea(1);
    QCOMPARE(map.remoteArea(1), held);

    // Input 1 takes another area from its list, which stores it at once.
    QComboBox* combo = openList(1);
    QVERIFY(combo);
    const int picked = (held + 1) % combo->count();
    QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {},
                      combo->view()->visualRect(combo->view()->model()->index(picked, 0)).center());
    QTRY_COMPARE(map.localArea(1), picked);
    QVERIFY(map.isDirty());
    QTRY_VERIFY(!view->viewport()->findChild<QComboBox*>());

    // Input 2's list looked at and closed without a pick: the row stays in edit.
    combo = openList(2);
    QVERIFY(combo);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());
    QVERIFY(focusOn(combo));

    auto* button = map.findChild<QToolButton*>(command);
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!map.isDirty() || map.isDefault(), ConnectingFixture::kGiveUpMs);
    QCOMPARE(sensorArea(1), command == QLatin1String("writeButton") ? picked : held);
    QTRY_VERIFY(!view->viewport()->findChild<QComboBox*>());

    // A key pressed afterwards leaves the map as the command left it.
    const QString left = map.content();
    QVERIFY(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 30000));
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : m_window.get(), Qt::Key_Down);
    QCOMPARE(map.content(), left);
    m_window->hide();
    m_window.reset();
}

QStringList TestMainWindowChanges::projectAsShown() const
{
    const AreaTableModel& areas = *m_window->areaTableModel;
    QStringList shown;
    shown << QStringLiteral("rows %1 regions %2").arg(areas.rowCount()).arg(areas.regionCount());
    for (int row = 0; row < areas.rowCount(); ++row) {
        shown << QStringLiteral("area %1 %2 %3")
                     .arg(row)
                     .arg(areas.isAreaChanged(row) ? QStringLiteral("marked")
                                                   : QStringLiteral("unmarked"),
                          areas.localContent(row));
    }
    shown << QStringLiteral("settings ") + m_window->settingsWidget->content()
          << QStringLiteral("settings changed %1").arg(m_window->settingsWidget->isModified())
          << QStringLiteral("map ") + m_window->areaInputMapWidget->content()
          << QStringLiteral("map changed %1").arg(m_window->areaInputMapWidget->isDirty())
          << QStringLiteral("title ") + m_window->windowTitle()
          << QStringLiteral("modified %1").arg(m_window->isWindowModified())
          << m_window->modifiedSectionLines(false, true) << m_window->modifiedSectionLines(false);
    return shown;
}

QString TestMainWindowChanges::editedAreaShown() const
{
    const AreaTableModel& areas = *m_window->areaTableModel;
    int shown = -1;
    for (int row = 0; row < areas.rowCount() && m_window->areaView->area(); ++row) {
        shown = areas.localArea(row) == m_window->areaView->area() ? row : shown;
    }
    return QStringLiteral("list %1 plot %2")
        .arg(m_window->areaSelector->currentSelectedIndex())
        .arg(shown);
}

void TestMainWindowChanges::anotherModelAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("load from the sensor") << int(QMessageBox::Yes);
    QTest::newRow("keep the project") << int(QMessageBox::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
}

// A project edited for one model meets a sensor of another: before anything of it changes, one
// question names what the other model has no room for. Yes takes the sensor's values, No keeps
// the project in the sensor's form, Cancel lets the sensor go and leaves the project as it was,
// with the area the user was editing still the one in the list and on the plot (it went back to
// the first area at the disconnect); the sensor is written nothing in any case.
void TestMainWindowChanges::anotherModelAsksFirst()
{
    QFETCH(int, answer);
    EmulatorProcess full;
    QVERIFY(freshWindowInEdition(full, QStringLiteral("full")));
    EmulatorProcess other;
    QVERIFY(
        ConnectingFixture::startEmulator(other, EmulatorProcess::Tcp, {}, QStringLiteral("plain")));
    AreaTableModel& areas = *m_window->areaTableModel;
    QCOMPARE(areas.rowCount(), 32);

    // The user's edits: the sensor name, a parameter of area 1, a row of the map.
    const int row = editNameAndArea();
    QVERIFY(row > 0);
    AreaInputMapWidget& map = *m_window->areaInputMapWidget;
    map.setContent(editedMap(map.content()));
    QCOMPARE(m_window->modifiedSectionLines(false, true),
             (QStringList{QStringLiteral("- Area Settings"), QStringLiteral("- Sensor Settings"),
                          QStringLiteral("- Area Input Mapping Settings")}));
    // Saved: the file keeps the project of the model it was made for, whatever the answer.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("dock.arax"));
    m_fixture.boxes->answerFileName(path);
    press(QStringLiteral("Ctrl+S"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), ConnectingFixture::kGiveUpMs);
    QVERIFY(m_window->fileAreaManager->hasFilename());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    // The first sensor let go: what the project is without a sensor.
    m_window->disconnectFromSensor();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->device.isConnected(), ConnectingFixture::kGiveUpMs);
    const QStringList before = projectAsShown();
    // The area the user was editing stays the one edited, in the list and on the plot.
    const QString edited = QStringLiteral("list %1 plot %1").arg(row);
    QCOMPARE(editedAreaShown(), edited);

    QList<QByteArray> held;
    QVERIFY(other.dump(&held));
    QList<QByteArray> sent;
    QVERIFY(other.requests(&sent));
    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    QStringList behindTheQuestion;
    m_fixture.boxes->whileShown = [this, &behindTheQuestion](const ScriptedUserDialogs::Request&) {
        if (behindTheQuestion.isEmpty()) {
            behindTheQuestion = projectAsShown() << editedAreaShown();
        }
    };
    const bool connected = reconnect(other);
    m_fixture.boxes->whileShown = nullptr;
    QCOMPARE(connected, answer != QMessageBox::Cancel);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    // Nothing of the project had changed when the question came, nor which area was edited.
    QCOMPARE(behindTheQuestion, QStringList(before) << edited);

    // One box, asked while the project still had its 32 areas of 3 regions and its map.
    const QStringList boxes = boxesSince(shown);
    QCOMPARE(boxes.size(), 1);
    const QString question = boxes.first();
    QVERIFY2(question.startsWith(QStringLiteral("The connected sensor is a ZX-EMU-10; the current "
                                                "project is for ZX-EMU-40.\n")),
             qPrintable(question));
    for (const QString& line :
         {QStringLiteral("- Areas 16 to 31 (the connected sensor has 16 areas)"),
          QStringLiteral("- Regions 2 to 3 of every area (the connected sensor has 1 per area)"),
          QStringLiteral("- The area input map (the ZX-EMU-10 has none)"),
          QStringLiteral("- The sensor settings that the ZX-EMU-10 does not have: ")}) {
        QVERIFY2(question.contains(line), qPrintable(question));
    }
    // Settings and parameters by the titles their pages show, not the keys the sensor knows.
    for (const QString& title :
         {QStringLiteral("Area offset"), QStringLiteral("Ignore black objects")}) {
        QVERIFY2(question.contains(title), qPrintable(question));
    }
    for (const QString& key : {QStringLiteral("area_offset"), QStringLiteral("ethernet_settings"),
                               QStringLiteral("NoBlackDetectionMode")}) {
        QVERIFY2(!question.contains(key), qPrintable(question));
    }
    QCOMPARE(m_fixture.boxes->requests().constLast().buttons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY(m_fixture.boxes->requests().constLast().informativeText.contains(
        QStringLiteral("Its file is left as it is.")));

    if (answer == QMessageBox::Cancel) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->device.isConnected(), ConnectingFixture::kGiveUpMs);
        QCOMPARE(projectAsShown(), before);
        QCOMPARE(editedAreaShown(), edited);
    } else {
        QVERIFY(m_window->device.isConnected());
        QCOMPARE(areas.rowCount(), 16);
        if (answer == QMessageBox::Yes) {
            QVERIFY(inStepWithSensor());
            QCOMPARE(m_window->modifiedSectionLines(false), QStringList());
        } else {
            // The user's area stays the user's, in the sensor's form; nothing is asked again.
            QVERIFY(areas.isAreaChanged(row));
            QVERIFY(areas.localContent(row) != areas.remoteContent(row));
            QVERIFY(
                m_window->modifiedSectionLines(false).contains(QStringLiteral("- Area Settings")));
        }
        // The reshaped project is no longer the file's: Save asks for a name.
        QVERIFY(!m_window->fileAreaManager->hasFilename());
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);

    // Where the project keeps the user's areas, another one chosen and edited, then Quit,
    // answered Cancel: the window stays with that area in the list and on the plot, behind the
    // question as after it. (The sensor's areas of the other model show no number to type.)
    if (answer != QMessageBox::Yes) {
        // The first area after the one edited whose editor shows a number to change.
        int next = -1;
        for (int each = row + 1; each < areas.rowCount() && next < 0; ++each) {
            if (areas.isAreaEditable(each) && !areas.isAreaUnset(each)) {
                m_window->areaSelector->setCurrentSelectedIndex(each);
                next = typeOtherEndOfFirstNumber(m_window->areaView) ? each : -1;
            }
        }
        QVERIFY(next > 0);
        const QString editing = editedAreaShown();
        QCOMPARE(editing, QStringLiteral("list %1 plot %1").arg(next));
        const int quitAt = m_fixture.boxes->requests().size();
        QString behindQuit;
        m_fixture.boxes->whileShown = [this, &behindQuit](const ScriptedUserDialogs::Request&) {
            behindQuit = editedAreaShown();
        };
        m_fixture.boxes->answer(QMessageBox::Cancel);
        m_window->ui->action_Quit->trigger();
        m_fixture.boxes->whileShown = nullptr;
        const QStringList quitBoxes = boxesSince(quitAt);
        QCOMPARE(quitBoxes.size(), 1);
        QVERIFY2(quitBoxes.constFirst().startsWith(QStringLiteral("The application is quitting.")),
                 qPrintable(quitBoxes.constFirst()));
        QVERIFY(m_window->isVisible());
        QCOMPARE(behindQuit, editing);
        QCOMPARE(editedAreaShown(), editing);
    }

    // The sensor was asked, never written.
    QVERIFY(other.requests(&sent));
    for (const QByteArray& request : sent) {
        for (const char* write : {"AW", "sAW", "AC", "CW", "MW", "MC", "SM"}) {
            QVERIFY2(!request.startsWith(write), request.constData());
        }
    }
    // What it keeps is as it was; only its protection follows the edition mode of a connect.
    const auto kept = [](QList<QByteArray> entries) {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(),
                           [](const QByteArray& entry) { return entry.startsWith("state "); }),
            entries.end());
        return entries;
    };
    QList<QByteArray> after;
    QVERIFY(other.dump(&after));
    QCOMPARE(kept(after), kept(held));
    m_window.reset();
}

void TestMainWindowChanges::anotherModelReplacedTellsNothingOfTheOldProject_data()
{
    QTest::addColumn<QString>("projectModel");
    QTest::addColumn<QString>("sensorModel");
    QTest::addColumn<int>("answer");
    // The boxes after the question, by their first lines.
    QTest::addColumn<QStringList>("after");
    const QString shorter = QStringLiteral("The current project is for ZX-EMU-50.");
    QTest::newRow("longer range, load") << QStringLiteral("variable") << QStringLiteral("full")
                                        << int(QMessageBox::Yes) << QStringList();
    QTest::newRow("longer range, keep") << QStringLiteral("variable") << QStringLiteral("full")
                                        << int(QMessageBox::No) << QStringList{shorter};
    QTest::newRow("regions apart, load") << QStringLiteral("full") << QStringLiteral("variable")
                                         << int(QMessageBox::Yes) << QStringList();
    // A project the user did not make is the sensor's to replace, with no question: no box
    // about it follows either.
    QTest::newRow("longer range, not the user's")
        << QStringLiteral("variable") << QStringLiteral("full") << 0 << QStringList();
}

// Yes to the other model's question replaces the project by the sensor's: a box that followed it
// about the project's range or its per-area settings spoke of a project already gone, while the
// window still showed it.
void TestMainWindowChanges::anotherModelReplacedTellsNothingOfTheOldProject()
{
    QFETCH(QString, projectModel);
    QFETCH(QString, sensorModel);
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    EmulatorProcess first;
    QVERIFY(freshWindowInEdition(first, projectModel));
    EmulatorProcess other;
    QVERIFY(ConnectingFixture::startEmulator(other, EmulatorProcess::Tcp, {}, sensorModel));
    // No answer: the project is left as the first sensor gave it.
    const bool edited = answer != 0;
    if (edited) {
        QVERIFY(editNameAndArea() > 0);
    }
    m_window->disconnectFromSensor();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->device.isConnected(), ConnectingFixture::kGiveUpMs);

    QList<QByteArray> held;
    QVERIFY(other.dump(&held));
    const int shown = m_fixture.boxes->requests().size();
    if (edited) {
        m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    }
    QVERIFY(reconnect(other));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QStringList boxes = boxesSince(shown);
    if (edited) {
        QVERIFY(!boxes.isEmpty());
        QVERIFY2(boxes.takeFirst().startsWith(QStringLiteral("The connected sensor is a ")),
                 qPrintable(boxes.join('|')));
    }
    for (QString& box : boxes) {
        box = box.section(QLatin1Char('\n'), 0, 0);
    }
    QCOMPARE(boxes, after);
    QCOMPARE(inStepWithSensor(), answer != QMessageBox::No);

    // The sensor was read, never written.
    QList<QByteArray> sent;
    QVERIFY(other.requests(&sent));
    for (const QByteArray& request : sent) {
        for (const char* write : {"AW", "sAW", "AC", "CW", "MW", "MC"}) {
            QVERIFY2(!request.startsWith(write), request.constData());
        }
    }
    QList<QByteArray> now;
    QVERIFY(other.dump(&now));
    const auto kept = [](QList<QByteArray> entries) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const QByteArray& entry) {
                                         return entry.startsWith("state ") ||
                                                entry.startsWith("parameter system_date_time=");
                                     }),
                      entries.end());
        return entries;
    };
    QCOMPARE(kept(now), kept(held));
    m_window.reset();
}

QTEST_MAIN(TestMainWindowChanges)
#include "tst_mainwindowchanges.moc"
