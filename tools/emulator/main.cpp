// The sensor emulator: a stand-in sensor on TCP or a pseudo-terminal. See README.md.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include "emulatedsensor.h"
#include "emulatormodel.h"
#include "emulatorserver.h"
#include "faultplan.h"
#include "openrefusal.h"

namespace {

volatile int g_stop = 0;

void requestStop(int)
{
    g_stop = 1;
}

void say(const QByteArray& line)
{
    const QByteArray text = line + '\n';
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) < 0) {
        g_stop = 1;
    }
}

int fail(const QString& message)
{
    fprintf(stderr, "skarnel-emulator: %s\n", qPrintable(message));
    return 2;
}

/// A model built into the emulator, and whether Skarnel ships a profile for its product: the
/// program refuses a sensor it has no profile for, so the others serve the tests alone.
struct BuiltInModel
{
    const char* name;
    bool program;
    const char* description;
};

constexpr BuiltInModel kModels[] = {
    {"full", true, "every capability the program knows, 541 steps (ZX-EMU-40)"},
    {"plain", true, "none of the optional capabilities, 541 steps (ZX-EMU-10)"},
    {"hysteresis", true, "extended hysteresis, separate input and output counts (ZX-EMU-20)"},
    {"variable", true, "variable area, switches its areas by itself (ZX-EMU-50)"},
    {"wide", false, "270 degrees in 1081 steps to 30 m, for the longest logs (ZX-EMU-30W)"},
    {"round", false, "the whole turn in 1440 steps to 30 m, for the longest logs (ZX-EMU-30R)"},
};

QString modelPath(const QString& name)
{
    for (const BuiltInModel& model : kModels) {
        if (name == QLatin1String(model.name)) {
            return QStringLiteral(":/models/%1.json").arg(name);
        }
    }
    return name;
}

QByteArray modelList()
{
    QByteArray text;
    for (const BuiltInModel& model : kModels) {
        text += QByteArray(model.name).leftJustified(12, ' ') +
                (model.program ? "program  " : "tests    ") + model.description + '\n';
    }
    return text;
}

QString modelHelp()
{
    QStringList program;
    QStringList tests;
    for (const BuiltInModel& model : kModels) {
        (model.program ? program : tests) << QString::fromLatin1(model.name);
    }
    return QStringLiteral(
               "Sensor model: %1 (the program connects to these), %2 (for tests only: "
               "the program does not support them), a JSON file, or list to list "
               "them.")
        .arg(program.join(QStringLiteral(", ")), tests.join(QStringLiteral(", ")));
}

// A plug-and-play variant is the same sensor reporting its product name followed by "P".
void reportPlugAndPlayProduct(EmulatorModel* model)
{
    for (InformationEntry& entry : model->information) {
        if (entry.key == "product_name") {
            entry.value += 'P';
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skarnel-emulator"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A stand-in area sensor for tests and demonstrations."));
    parser.addHelpOption();
    parser.addOptions({
        {"model", modelHelp(), "model", "full"},
        {"pnp", "Report the product name followed by P, as a plug-and-play variant does."},
        {"address", "TCP address to listen on.", "address", "127.0.0.1"},
        {"port", "TCP port to listen on; 0 picks a free one.", "port", "10940"},
        {"pty", "Serve on a pseudo-terminal instead of TCP."},
        {"link", "Make a symbolic link to the pseudo-terminal at this path.", "path"},
        {"baud", "Pace both directions like a serial line of this rate.", "bits/s", "0"},
        {"fault", "A fault line as on the control channel; may be repeated.", "fault"},
        {"scan-period",
         "Scan period in milliseconds, in place of the model's; fractions down to 0.01 let "
         "benchmarks stream faster than any sensor.",
         "ms"},
        {"refuse", "Refuse the first N opens of the pseudo-terminal.", "N"},
    });
    parser.process(app);
    if (parser.value("model") == QLatin1String("list")) {
        say(modelList().chopped(1));
        return 0;
    }

    EmulatorModel model;
    QString error;
    if (!loadEmulatorModel(modelPath(parser.value("model")), &model, &error)) {
        return fail(error);
    }
    if (parser.isSet("pnp")) {
        reportPlugAndPlayProduct(&model);
    }
    if (parser.isSet("scan-period")) {
        bool periodOk = false;
        const double periodMs = parser.value("scan-period").toDouble(&periodOk);
        if (!periodOk || !(periodMs >= 0.01) || periodMs > 3600000) {
            return fail(QStringLiteral("--scan-period needs a number of milliseconds from 0.01"));
        }
        model.scanPeriodMicros = qint64(periodMs * 1000 + 0.5);
    }
    EmulatedSensor sensor(model);
    FaultPlan faults;
    EmulatorServer server(&sensor, &faults);
    for (const QString& line : parser.values("fault")) {
        const QByteArray answer = server.control(line.toLatin1());
        if (!answer.startsWith("ok")) {
            return fail(QString::fromLatin1(answer));
        }
    }
    bool baudOk = false;
    const int baud = parser.value("baud").toInt(&baudOk);
    if (!baudOk || baud < 0) {
        return fail(QStringLiteral("--baud needs a rate in bits per second"));
    }
    server.setBaud(baud);

    signal(SIGPIPE, SIG_IGN);
    signal(SIGINT, requestStop);
    signal(SIGTERM, requestStop);

    OpenRefusal refusal;
    if (parser.isSet("refuse") && !parser.isSet("pty")) {
        // The kernel completes a TCP connect before the emulator could see it to refuse it.
        return fail(QStringLiteral("--refuse works on a pseudo-terminal only"));
    }
    if (parser.isSet("pty")) {
        if (!server.openPty(parser.value("link").toLocal8Bit(), &error)) {
            return fail(error);
        }
        if (parser.isSet("refuse")) {
            bool refuseOk = false;
            const int refused = parser.value("refuse").toInt(&refuseOk);
            if (!refuseOk || refused < 0) {
                return fail(QStringLiteral("--refuse needs a count"));
            }
            if (!refusal.start(server.ptyPath(), refused, &error)) {
                return fail(error);
            }
        }
        say("pty " + server.ptyPath());
        if (parser.isSet("link")) {
            say("link " + QFileInfo(parser.value("link")).absoluteFilePath().toLocal8Bit());
        }
    } else {
        bool portOk = false;
        const uint port = parser.value("port").toUInt(&portOk);
        if (!portOk || port > 65535) {
            return fail(QStringLiteral("--port needs a number from 0 to 65535"));
        }
        const QByteArray address = parser.value("address").toLatin1();
        if (!server.listenTcp(address, quint16(port), &error)) {
            return fail(error);
        }
        say("tcp " + address + ' ' + QByteArray::number(server.tcpPort()));
    }
    say("ready");
    server.run(&g_stop);
    return 0;
}
