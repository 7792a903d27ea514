#ifndef FAKEPLATFORM_H
#define FAKEPLATFORM_H

#include <QIcon>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

#include "app/platformservices.h"
#include "framework/taskbarprogress.h"
#include "platform/connectchord.h"
#include "platform/documentopener.h"
#include "platform/fileassociation.h"
#include "platform/hostprobe.h"
#include "platform/portwatcher.h"
#include "sensor/serialportsource.h"

// Stand-ins for the platform services, each with the knobs a test turns and the record of
// what it was asked. Tiny on purpose: they hold no behaviour worth a file of its own.

/// A port list of the test's own, such as the emulator's pseudo-terminal link.
class FakeSerialPorts : public SerialPortSource
{
public:
    std::vector<SerialPortEntry> ports() const override { return list; }
    /// Adds a port; `manufacturer` "tavrin" marks one of the maker's sensors.
    void add(const QByteArray& port, const QString& description = QString(),
             const QString& manufacturer = QString())
    {
        list.push_back({port, description, manufacturer});
    }

    std::vector<SerialPortEntry> list;
};

/// Tells of changed ports when the test says so.
class FakePortWatcher : public PortWatcher
{
public:
    void announce() { emit portsChanged(); }
};

class FakeHostProbe : public HostProbe
{
public:
    bool answers(const QString& host) override
    {
        asked.append(host);
        return answer;
    }

    bool answer = true;
    QStringList asked;
};

class FakeConnectChord : public ConnectChord
{
public:
    bool isHeld() const override { return held; }

    bool held = false;
};

/// Keeps what a window showed on its taskbar button; `click` presses a thumbnail button.
class RecordingTaskbar : public TaskbarProgress
{
public:
    void attach(QWidget*) override { ++attachCount; }
    void setRange(int minimum, int maximum) override { range = {minimum, maximum}; }
    void setValue(int newValue) override { value = newValue; }
    void resume() override {}
    void setOverlayIcon(const QIcon& icon, const QString& description) override
    {
        overlayIcon = icon;
        overlayDescription = description;
    }
    void setBusy() override
    {
        range = {0, 0};
        visible = true;
    }
    void setProgressVisible(bool newVisible) override { visible = newVisible; }
    void setThumbnailButtonEnabled(ThumbnailButton button, bool enabled) override
    {
        buttonsEnabled[button] = enabled;
    }
    void click(ThumbnailButton button) { emit thumbnailButtonClicked(button); }

    int attachCount = 0;
    QPair<int, int> range{0, 100};
    int value = 0;
    bool visible = false;
    QIcon overlayIcon;
    QString overlayDescription;
    QMap<ThumbnailButton, bool> buttonsEnabled;
};

class RecordingFileAssociation : public FileAssociation
{
public:
    void registerExtensions(const QStringList& extensions) override { registered = extensions; }

    QStringList registered;
};

/// Keeps the documents it was asked to open; answers as `answer` says.
class RecordingDocumentOpener : public DocumentOpener
{
public:
    Outcome open(const QUrl& url) override
    {
        opened.append(url);
        return answer;
    }

    Outcome answer = Opened;
    QList<QUrl> opened;
};

/// One fake of each service, and the services struct that hands them out.
struct FakePlatform
{
    std::shared_ptr<FakeSerialPorts> serialPorts = std::make_shared<FakeSerialPorts>();
    std::shared_ptr<FakePortWatcher> portWatcher = std::make_shared<FakePortWatcher>();
    std::shared_ptr<FakeHostProbe> hostProbe = std::make_shared<FakeHostProbe>();
    std::shared_ptr<FakeConnectChord> connectChord = std::make_shared<FakeConnectChord>();
    std::shared_ptr<RecordingTaskbar> taskbar = std::make_shared<RecordingTaskbar>();
    std::shared_ptr<RecordingFileAssociation> fileAssociation =
        std::make_shared<RecordingFileAssociation>();
    std::shared_ptr<RecordingDocumentOpener> documentOpener =
        std::make_shared<RecordingDocumentOpener>();

    PlatformServices services() const
    {
        return {serialPorts, portWatcher,     hostProbe,     connectChord,
                taskbar,     fileAssociation, documentOpener};
    }
};

#endif
