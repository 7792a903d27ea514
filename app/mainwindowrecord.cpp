// The project record's wiring: where it reads the copies of each section, and the transfers and
// file operations that tell it whose each copy is. The questions and icons that read it are in
// mainwindowquestions.cpp and mainwindowoperations.cpp.
#include <QScopeGuard>

#include "app/mainwindow.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "panels/areainputmapwidget.h"
#include "sensor/exchangegate.h"
#include "storage/areareadwriter.h"
#include "storage/sensorareamanager.h"

using Kind = ProjectRecord::Kind;

const ProjectRecord& MainWindow::projectRecord() const
{
    return m_record;
}

QString MainWindow::windowSection(ProjectRecord::Kind kind, int row) const
{
    switch (kind) {
        case ProjectRecord::AreaKind:
            return areaTableModel ? areaTableModel->localContent(row) : QString();
        case ProjectRecord::SettingsKind:
            return settingsWidget ? settingsWidget->content() : QString();
        case ProjectRecord::MapKind:
            return areaInputMapWidget ? areaInputMapWidget->content() : QString();
    }
    return QString();
}

QString MainWindow::referenceSection(ProjectRecord::Kind kind, int row) const
{
    switch (kind) {
        case ProjectRecord::AreaKind:
            return areaTableModel ? areaTableModel->remoteContent(row) : QString();
        case ProjectRecord::SettingsKind:
            return settingsWidget ? settingsWidget->remoteContent() : QString();
        case ProjectRecord::MapKind:
            return areaInputMapWidget ? areaInputMapWidget->remoteContent() : QString();
    }
    return QString();
}

void MainWindow::initProjectRecord()
{
    m_record.setSources([this](Kind kind, int row) { return windowSection(kind, row); },
                        [this](Kind kind, int row) { return referenceSection(kind, row); });
    // What the window holds in an area the sensor does not take stays in the project (a file
    // keeps it, another sensor may take it); taking it back to the sensor's copy to clear the
    // mark threw the user's content away.
    m_record.setPassedOver([this](int row) {
        const QSharedPointer<AreaObject> area = areaTableModel->localArea(row);
        return area && area->isLaserOffOrOutputDemo();
    });
    // The sections' own signals ask for the icons as their content changes; what the record
    // learns without one (whose an opened or imported file's content is, a read or write cut
    // short) asks again, once the operation is over.
    m_record.setChangeListener([this] {
        updateEditionIcon();
        updateSettingsIcon();
        updateAreaInputMapIcon();
    });
    {
        const ProjectRecord::ProgramChange start(m_record);
        m_record.setAreaRows(areaTableModel->rowCount());
    }
    AreaTableModel* areas = areaTableModel;
    // An area's mark of a transfer cut short goes with the doubt it stands for: the user's edit
    // of the area or its Reset take it away, as does a disconnect; the user then goes by what the
    // window shows.
    connect(areas, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                m_record.areasChanged(topLeft.row(), bottomRight.row());
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                    if (!areaTableModel->hasAreaError(row)) {
                        m_record.doubtCleared(ProjectRecord::AreaKind, row);
                    }
                }
            });
    // Rows come and go with the sensor's model (inside a program change), or by the user's
    // drag of areas.
    const auto rowsChanged = [this] {
        m_record.setAreaRows(areaTableModel->rowCount());
        m_record.areasChanged(0, areaTableModel->rowCount() - 1);
    };
    connect(areas, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(areas, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(areas, &QAbstractItemModel::rowsMoved, this, rowsChanged);
    connect(areas, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(areas, &QAbstractItemModel::layoutChanged, this, rowsChanged);

    connect(sensorAreaManager, &SensorAreaManager::areaReadFromSensor, this, [this](int row) {
        m_record.sensorRead(ProjectRecord::AreaKind, row);
        // A sensor that gives back something else than what it took without a commit holds it
        // no more (another program wrote the area, the sensor dropped it): the row goes by what
        // the read gave. Compared as packets, region by region, as they went and as they came:
        // the window's copy of a read holds a shape in the window's form (a rectangle's corners
        // in the sensor's order, an arc's ends rounded to points), not as it was sent, and a
        // write cut inside the area leaves the sensor some of its regions only. Where it
        // answered none, the one whose answer did not come tells whether it took it.
        const auto held = m_sentWithoutCommit.value(m_connectedIdentity);
        if (held.contains(row)) {
            const AreaReadWriter::Packets& came = sensorAreaManager->readWriter()->lastReplies();
            const AreaReadWriter::Sent& sent = held.value(row);
            const AreaReadWriter::Packets& went =
                sent.taken.isEmpty() ? sent.unanswered : sent.taken;
            bool holds = !went.isEmpty();
            for (auto region = went.cbegin(); region != went.cend() && holds; ++region) {
                holds = came.value(region.key()) == region.value();
            }
            if (!holds) {
                forgetSentWithoutCommit(row);
            }
        }
    });
    connect(sensorAreaManager, &SensorAreaManager::areaWrittenToSensor, this, [this](int row) {
        m_record.sensorWritten(ProjectRecord::AreaKind, row);
        forgetSentWithoutCommit(row);
    });
    // The sensor the write went to may be gone by now: what it was left with is its own, kept
    // for the next time it is connected.
    connect(sensorAreaManager, &SensorAreaManager::areaNotCommitted, this, [this](int row) {
        m_sentWithoutCommit[m_lastIdentity].insert(row, sensorAreaManager->sentPackets(row));
        m_record.setAwaitingCommit(ProjectRecord::AreaKind, row, true);
        areaTableModel->setUncommitted(row, true);
    });
    connect(sensorAreaManager, &SensorAreaManager::areaInDoubt, this, [this](int row) {
        m_record.sensorInDoubt(ProjectRecord::AreaKind, row, isWriteUnderWay());
    });
    // A read cut short does not make a copy the sensor was known to hold unknown: after New and
    // such a read, the sensor's own area counted as unknown, the window's new one was not
    // written, and Write All called the project in sync with a sensor that held another area.
    connect(sensorAreaManager, &SensorAreaManager::areaNotRead, this,
            [this](int row) { m_record.sensorNotRead(ProjectRecord::AreaKind, row); });
    // Write All writes what the record finds the sensor may not hold, and asks about writing
    // anyway when that is nothing, naming the areas whose sensor copy it does not know.
    sensorAreaManager->setChangeTest(
        [this](int row) { return m_record.differsFromSensor(ProjectRecord::AreaKind, row); });
    sensorAreaManager->setUnknownTest(
        [this](int row) { return !m_record.isSensorKnown(ProjectRecord::AreaKind, row); });

    if (settingsWidget) {
        connect(settingsWidget, &SettingsDialog::sensorValuesRead, this, [this](bool taken) {
            m_record.sensorRead(ProjectRecord::SettingsKind);
            if (taken) {
                m_record.takenFromSensor(ProjectRecord::SettingsKind);
            }
        });
        connect(settingsWidget, &SettingsDialog::sensorValuesWritten, this,
                [this] { m_record.sensorWritten(ProjectRecord::SettingsKind); });
        connect(settingsWidget, &SettingsDialog::sensorValuesInDoubt, this, [this] {
            m_record.sensorInDoubt(ProjectRecord::SettingsKind, -1, isWriteUnderWay());
        });
    }
    if (areaInputMapWidget) {
        connect(areaInputMapWidget, &AreaInputMapWidget::sensorMapRead, this, [this](bool taken) {
            m_record.sensorRead(ProjectRecord::MapKind);
            if (taken) {
                m_record.takenFromSensor(ProjectRecord::MapKind);
            }
        });
        connect(areaInputMapWidget, &AreaInputMapWidget::sensorMapWritten, this,
                [this] { m_record.sensorWritten(ProjectRecord::MapKind); });
        connect(areaInputMapWidget, &AreaInputMapWidget::sensorMapInDoubt, this,
                [this] { m_record.sensorInDoubt(ProjectRecord::MapKind, -1, isWriteUnderWay()); });
    }
}

void MainWindow::takeAreasFromSensor(const std::optional<QList<int>>& read)
{
    const int rows = areaTableModel->rowCount();
    QList<int> known;
    for (int row = 0; row < rows; ++row) {
        // A row a read did not reach keeps the window's copy, whatever was known of the
        // sensor's: the read's message names it as not read.
        if (read ? read->contains(row) : m_record.isSensorKnown(ProjectRecord::AreaKind, row)) {
            known.append(row);
        }
    }
    if (known.size() == rows) {
        areaTableModel->resetAreas();
    } else {
        for (int row : known) {
            areaTableModel->resetArea(row);
        }
    }
    for (int row : known) {
        m_record.takenFromSensor(ProjectRecord::AreaKind, row);
    }
}

// What the program puts into an area is no step of the user's: a sensor's model taken in sets
// the area parameters to their defaults and back, and each change was recorded, so that Undo
// after a cancelled connect brought back a text the user never made. A full connect and a read
// start the history over where they take the sensor's area; an area left as it was keeps the
// user's steps.
std::function<void()> MainWindow::keepAreaHistories() const
{
    QStringList texts;
    QVector<UndoRedoSupport::History> histories;
    for (int row = 0; row < areaTableModel->rowCount(); ++row) {
        const QSharedPointer<AreaObject> area = areaTableModel->localArea(row);
        texts << (area ? area->content() : QString());
        histories << (area ? area->history() : UndoRedoSupport::History());
    }
    return [this, texts, histories] {
        for (int row = 0; row < areaTableModel->rowCount(); ++row) {
            const QSharedPointer<AreaObject> area = areaTableModel->localArea(row);
            if (!area) {
                continue;
            }
            if (row < texts.size() && area->content() == texts.at(row)) {
                const UndoRedoSupport::History now = area->history();
                const UndoRedoSupport::History& kept = histories.at(row);
                if (now.currentIndex != kept.currentIndex || now.snapshots != kept.snapshots) {
                    area->restoreHistory(kept);
                }
            } else {
                area->resetUndoOperation();
            }
        }
    };
}

void MainWindow::readOneArea(int row)
{
    // The area the sensor gave is the sensor's, not an edit of the user's.
    const ProjectRecord::ProgramChange change(m_record);
    bool read = false;
    const QMetaObject::Connection taken =
        connect(sensorAreaManager, &SensorAreaManager::areaReadFromSensor, this,
                [&read, row](int each) { read = read || each == row; });
    emit m_areaActionRequests->readAreaTriggered(row);
    disconnect(taken);
    if (read) {
        // Taken per area, the regions got the first region's parameters: the area is taken
        // again once the editing goes per region.
        if (followSensorRegionParameters()) {
            areaTableModel->resetArea(row);
        }
        m_record.takenFromSensor(ProjectRecord::AreaKind, row);
    }
}

bool MainWindow::followSensorRegionParameters()
{
    if (!applicationSettingsDialog.isSettingsPerArea() ||
        areaTableModel->isRemoteRegionParametersGlobalCompatible()) {
        return false;
    }
    applicationSettingsDialog.setSettingsPerArea(false);
    return true;
}

bool MainWindow::openProjectFile(const QString& path)
{
    const ProjectRecord::ProgramChange change(m_record);
    // Without a sensor the opened project starts every history over. With one, an area the file
    // changes starts its history with the file's content, so that Undo does not give back the
    // project it replaced; an area the file leaves as it was keeps the user's steps.
    const std::function<void()> keepHistories =
        device.isConnected() ? keepAreaHistories() : std::function<void()>();
    const auto histories = qScopeGuard([&keepHistories] {
        if (keepHistories) {
            keepHistories();
        }
    });
    const bool opened = fileAreaManager->openProject(path);
    if (opened) {
        m_record.opened(fileAreaManager->openedAreaTexts(), fileAreaManager->openedSettings(),
                        fileAreaManager->openedMap());
    }
    return opened;
}

bool MainWindow::importProjectFile(const QString& path,
                                   FileAreaManager::DiscardedSections discarded)
{
    // What the import changed came from its file; the project's own file holds none of it.
    const ProjectRecord::ProgramChange change(m_record, ProjectRecord::Origin::File);
    const bool imported = fileAreaManager->importProject(path, discarded);
    // A section whose changes were given up holds what the sensor holds, where that is known:
    // the sensor's, not the file's, which did not hold it.
    const std::pair<FileAreaManager::DiscardedSection, ProjectRecord::Kind> sections[] = {
        {FileAreaManager::SettingsDiscarded, ProjectRecord::SettingsKind},
        {FileAreaManager::MapDiscarded, ProjectRecord::MapKind}};
    for (const auto& [section, kind] : sections) {
        if (imported && discarded.testFlag(section) && m_record.isSensorKnown(kind) &&
            !m_record.differsFromSensor(kind)) {
            m_record.takenFromSensor(kind);
        }
    }
    return imported;
}

FileAreaManager::DiscardedSections MainWindow::discardedSections() const
{
    FileAreaManager::DiscardedSections sections;
    if (settingsWidget && m_record.holdsUnsavedWork(ProjectRecord::SettingsKind)) {
        sections |= FileAreaManager::SettingsDiscarded;
    }
    if (areaInputMapWidget && m_record.holdsUnsavedWork(ProjectRecord::MapKind)) {
        sections |= FileAreaManager::MapDiscarded;
    }
    return sections;
}

bool MainWindow::saveProjectAs(const QString& path)
{
    const bool saved = fileAreaManager->saveProject(path);
    if (saved) {
        m_record.saved();
    }
    return saved;
}

void MainWindow::showSentWithoutCommit()
{
    const auto held = m_sentWithoutCommit.value(m_connectedIdentity);
    for (int row = 0; row < areaTableModel->rowCount(); ++row) {
        m_record.setAwaitingCommit(ProjectRecord::AreaKind, row, held.contains(row));
        areaTableModel->setUncommitted(row, held.contains(row));
    }
}

void MainWindow::forgetSentWithoutCommit(int row)
{
    const auto held = m_sentWithoutCommit.find(m_lastIdentity);
    if (held != m_sentWithoutCommit.end()) {
        held->remove(row);
        if (held->isEmpty()) {
            m_sentWithoutCommit.erase(held);
        }
    }
    m_record.setAwaitingCommit(ProjectRecord::AreaKind, row, false);
    areaTableModel->setUncommitted(row, false);
}

bool MainWindow::isWriteUnderWay()
{
    return device.exchangeGate().isSequenceRunning() && device.exchangeGate().sequenceWrites();
}
