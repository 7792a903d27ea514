#ifndef SENSORAREAMANAGER_H
#define SENSORAREAMANAGER_H

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVector>
#include <functional>

#include "framework/skarnelplugin.h"
#include "storage/areareadwriter.h"

class AreaActionRequests;
class AreaTableModel;
class LinkLoss;

/// Moves areas between the area table and the sensor: all areas read into the remote copies,
/// changed areas written, single areas on request, and the sensor's verdict on every write.
class SensorAreaManager : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit SensorAreaManager(QWidget* parent = nullptr);
    ~SensorAreaManager() override;

    QString title() const override;
    void setSensor(AreaSensor* device) override;
    void setAreaModel(AreaTableModel* model);
    /// The requests of the area table's context menu; null drops the current one.
    void setAreaActionMenu(AreaActionRequests* menu);
    void setAreaParameterType(int type);
    AreaReadWriter* readWriter() const;
    /// The packets of the row that went to the sensor in its last write, by region id.
    AreaReadWriter::Sent sentPackets(int row) const { return m_sent.value(row); }
    /// A transfer is running; every slot refuses to start another meanwhile.
    bool isTransferring() const { return m_transferring; }
    /// Whether a row's window copy holds what the sensor may not, which Write All then writes;
    /// without one, a row whose two copies differ.
    void setChangeTest(const std::function<bool(int row)>& test);
    /// Whether what the sensor holds of a row is not known (not read from it, or a transfer of
    /// it cut short): Write All that finds nothing to write names such rows instead of calling
    /// the project in sync.
    void setUnknownTest(const std::function<bool(int row)>& test);

    /// One flag per area row from 1 to `maxAreas` - 1: the sensor refused a region of it. A
    /// string of another length than the sensor's region count says nothing reliable: every
    /// flag is set.
    static QVector<bool> areaErrorFlags(const QByteArray& failures, int maxAreas, int maxRegions);
    /// For a Write All whose link went before it began: the areas it would have written, as a
    /// write cut short names them ("Area 3", "Areas 4 to 6").
    QStringList pendingWriteItems() const;
    /// What the box of a completed write says of the changed areas the sensor does not take;
    /// empty without any.
    QString pendingUnwritableText() const;

public slots:
    /// Reads every area but the laser-off area into the remote copies; false when cancelled or
    /// not possible. The window's copies are the caller's to take: the message of a read cut
    /// short says the window keeps them.
    bool loadRemoteAreas();
    void readAllFromSensor();
    /// Writes the areas that differ from the sensor. Where none does, asks whether to write
    /// them anyway; `askWhenInSync` false (a request that writes other sections that differ)
    /// then writes nothing and asks nothing, unless the sensor's copy of some area is unknown.
    /// False when it could not begin: no sensor is connected (its link just went).
    bool writeAllToSensor(bool askWhenInSync = true);
    void readOneAreaFromSensor(int id);
    void writeOneAreaToSensor(int id);
    void sensorCommunicationReady();

signals:
    /// A read of the row completed: its remote copy is what the sensor holds.
    void areaReadFromSensor(int row);
    /// The sensor took the row's local copy and kept it: the remote copy is that now.
    void areaWrittenToSensor(int row);
    /// A read or write of the row was cut short or refused: what the sensor holds of it is not
    /// known.
    void areaInDoubt(int row);
    /// A read stopped before it had the row: the sensor still holds what it held, and the
    /// remote copy is what it was before the read.
    void areaNotRead(int row);
    /// Regions of the row went to a sensor that puts areas to use only with their commit, and
    /// no commit of them was confirmed: the sensor may keep them unused, and give them back on
    /// a read as if they were in use.
    void areaNotCommitted(int row);

private:
    class TransferScope;

    /// What a write did before the link went: the rows the sensor took whole, the row under
    /// way (any of its regions went out; with how many of them, from the first, the sensor
    /// took, and how many went out), and the rows it never got.
    struct WriteOutcome
    {
        QList<int> written;
        int cutRow = -1;
        int cutRegions = 0;
        int cutSent = 0;
        QList<int> unwritten;
        /// Rows the sensor takes none of (its laser-off and output-demo areas) whose window copy
        /// differs from its own: never written, cut or not.
        QList<int> passedOver;
        /// The sensor puts what it is written to use only with a commit.
        bool commits = false;
    };

    bool canTransfer() const;
    bool isChanged(int row) const;
    /// Marks a row the sensor may hold something else of than either copy says.
    void markInDoubt(int row);
    /// Marks a row a read stopped before it had: not read now, though nothing changed on the
    /// sensor.
    void markNotRead(int row);
    /// Reads the row's remote copy; a read that fails leaves the copy as it was before.
    bool readRemoteArea(int row);
    bool readAreaRow(int row);
    /// Whether a write with `force` sends the row at all.
    bool needsWrite(int row, bool force) const;
    /// `progress` receives how far the row's write got.
    bool writeAreaRow(int row, bool force, AreaReadWriter::WriteProgress* progress = nullptr);
    /// Files a row whose write the link cut short under `outcome`: under way when any of its
    /// regions went out, else never got.
    static void noteCutRow(WriteOutcome& outcome, int row,
                           const AreaReadWriter::WriteProgress& progress);
    /// Commits what was written and marks what the sensor refused; on a link that is gone
    /// nothing is committed, and no verdict is asked of any other. A box that tells of a commit
    /// cut short names `passedOver` too (the rows of WriteOutcome::passedOver): true when one did.
    bool checkAreaErrors(const LinkLoss& loss, const QList<int>& passedOver = {});
    /// Rows written since the last check whose commit the sensor has still to confirm.
    void confirmWritten(int row);
    /// A write stopped before its commit: the rows the sensor took stay changed, and they and
    /// the row under way are told as not committed.
    void dropUncommitted(const WriteOutcome& outcome);
    void reportReadFailures(const QList<int>& rows);
    /// The rows Write All left out because the sensor takes none of them, given back the
    /// sensor's copies so that they stay no pending change.
    void reportUnwritable(const QList<int>& rows);
    /// What the box of the rows above says of them; empty without any.
    QString unwritableText(const QList<int>& rows) const;
    /// The rows a read stopped by a lost link read and did not read; with `areasKept`, that the
    /// window's copies stay as they were, the read rows' as well.
    void reportInterruptedRead(const LinkLoss& loss, const QList<int>& read,
                               const QList<int>& unread, bool areasKept = false);
    /// The regions a write stopped by a lost link left on the sensor, and those it did not.
    void reportInterruptedWrite(const LinkLoss& loss, const WriteOutcome& outcome);
    /// A Cancel that came while the sensor answered the commit of `written`: keeps them when
    /// the sensor confirmed it, and names what the request it belongs to leaves undone.
    /// True when its box named `passedOver`.
    bool reportCancelledCommit(const LinkLoss& loss, const QList<int>& written, bool committed,
                               const QList<int>& passedOver);
    /// The rows as list items: "Area 1", and "Areas 3 to 6" for three and more in a row.
    static QStringList areaItems(const QList<int>& rows);
    /// The rows as one item: "Area 4", "Areas 1-2, 5".
    static QString areaNumbers(const QList<int>& rows);
    /// The labels of regions `from` to `to` (positions in the row's area), as one range.
    QString regionRange(int row, int from, int to) const;
    bool supportsAreaCommit() const;

    QPointer<AreaTableModel> m_areaModel;
    QPointer<AreaActionRequests> m_actionMenu;
    QPointer<AreaReadWriter> m_readWriter;
    QList<int> m_awaitingCommit;
    QHash<int, AreaReadWriter::Sent> m_sent;
    std::function<bool(int row)> m_changeTest;
    std::function<bool(int row)> m_unknownTest;
    bool m_transferring = false;
};

#endif
