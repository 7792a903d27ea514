#include "logs/logplayerform.h"

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/lazyiconengine.h"
#include "logs/logrecordstable.h"
#include "logs/logsresources.h"
#include "panels/ledlabelwidget.h"
#include "panels/panelsresources.h"

namespace {

template <typename Layout>
Layout* boxOf(QWidget* widget, int spacing, int margin)
{
    auto* layout = new Layout(widget);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

QToolButton* toolButton(QWidget* parent, const char* name, const char* icon, bool autoRaise)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(LazyIconEngine::icon(QLatin1String(icon)));
    button->setIconSize(QSize(20, 20));
    button->setMinimumSize(32, 32);
    button->setAutoRaise(autoRaise);
    return button;
}

}  // namespace

LogPlayerForm::LogPlayerForm(QWidget* owner)
    : panel(owner)
{
    initLogsResources();
    initPanelsResources();
    panel->resize(342, 447);
    auto* outer = boxOf<QVBoxLayout>(panel, 5, 0);

    groupBox = new QGroupBox(panel);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* fileBox = boxOf<QHBoxLayout>(groupBox, 5, 5);
    filenameLine = new QLineEdit(groupBox);
    filenameLine->setObjectName(QStringLiteral("filenameLine"));
    filenameLine->setReadOnly(true);
    openButton = toolButton(groupBox, "openButton", ":/LogPlayerWidget/img/folder.png", true);
    fileBox->addWidget(filenameLine);
    fileBox->addWidget(openButton);
    outer->addWidget(groupBox);

    groupBox_2 = new QGroupBox(panel);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto* progressBox = boxOf<QVBoxLayout>(groupBox_2, 5, 5);
    loadingWidget = new QWidget(groupBox_2);
    loadingWidget->setObjectName(QStringLiteral("loadingWidget"));
    auto* loadingBox = boxOf<QVBoxLayout>(loadingWidget, 5, 0);
    loadingProgress = new QProgressBar(loadingWidget);
    loadingProgress->setObjectName(QStringLiteral("loadingProgress"));
    loadingBox->addWidget(loadingProgress);
    loadingWidget->hide();
    progressWidget = new QWidget(groupBox_2);
    progressWidget->setObjectName(QStringLiteral("progressWidget"));
    auto* positionBoxLayout = boxOf<QVBoxLayout>(progressWidget, 5, 0);
    logTime = new QLabel(progressWidget);
    logTime->setObjectName(QStringLiteral("logTime"));
    logTime->setAlignment(Qt::AlignCenter);
    logTime->setAutoFillBackground(false);
    progressControlWidget = new QWidget(progressWidget);
    progressControlWidget->setObjectName(QStringLiteral("progressControlWidget"));
    auto* controlBox = boxOf<QHBoxLayout>(progressControlWidget, 5, 0);
    progressSlider = new QSlider(Qt::Horizontal, progressControlWidget);
    progressSlider->setObjectName(QStringLiteral("progressSlider"));
    progressSlider->setTickPosition(QSlider::NoTicks);
    positionBox = new QDoubleSpinBox(progressControlWidget);
    positionBox->setObjectName(QStringLiteral("positionBox"));
    positionBox->setDecimals(0);
    positionBox->setMaximum(100000000);
    errorLED = new LEDLabelWidget(progressControlWidget);
    errorLED->setObjectName(QStringLiteral("errorLED"));
    errorLED->setColor(LEDIconManager::Red);
    errorLED->setNumberVisible(false);
    errorLED->setActivated(false);
    errorLED->hide();
    controlBox->addWidget(progressSlider);
    controlBox->addWidget(positionBox);
    controlBox->addWidget(errorLED);
    positionBoxLayout->addWidget(logTime);
    positionBoxLayout->addWidget(progressControlWidget);
    progressBox->addWidget(loadingWidget);
    progressBox->addWidget(progressWidget);
    outer->addWidget(groupBox_2);

    groupBox_3 = new QGroupBox(panel);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto* buttons = boxOf<QHBoxLayout>(groupBox_3, 5, 5);
    startButton = toolButton(groupBox_3, "startButton", ":/LogPlayerWidget/img/start.png", false);
    previousButton =
        toolButton(groupBox_3, "previousButton", ":/LogPlayerWidget/img/rewind.png", false);
    playButton = toolButton(groupBox_3, "playButton", ":/LogPlayerWidget/img/play.png", false);
    stopButton = toolButton(groupBox_3, "stopButton", ":/LogPlayerWidget/img/pause.png", false);
    nextButton = toolButton(groupBox_3, "nextButton", ":/LogPlayerWidget/img/replay.png", false);
    endButton = toolButton(groupBox_3, "endButton", ":/LogPlayerWidget/img/end.png", false);
    for (QToolButton* button :
         {startButton, previousButton, playButton, stopButton, nextButton, endButton}) {
        buttons->addWidget(button);
    }
    outer->addWidget(groupBox_3);

    recordsTableView = new LogRecordsTable(panel);
    recordsTableView->setObjectName(QStringLiteral("recordsTableView"));

    markGroup = new QGroupBox(panel);
    markGroup->setObjectName(QStringLiteral("markGroup"));
    auto* markBox = boxOf<QHBoxLayout>(markGroup, 3, 5);
    markAction = new QAction(LazyIconEngine::icon(QStringLiteral(":/LogPlayerWidget/mark.png")),
                             QString(), panel);
    markAction->setObjectName(QStringLiteral("markAction"));
    markAction->setCheckable(true);
    markAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The key marks the scan shown wherever the user looks while the log plays: most often the
    // plot, or the player floated beside the window. No other command of the program has it.
    markAction->setShortcutContext(Qt::ApplicationShortcut);
    panel->addAction(markAction);
    markButton = toolButton(markGroup, "markButton", ":/LogPlayerWidget/mark.png", true);
    markButton->setDefaultAction(markAction);
    markButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    markBox->addWidget(markButton);
    markBox->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    filterMarkButton =
        toolButton(markGroup, "filterMarkButton", ":/LogPlayerWidget/filter.png", true);
    filterMarkButton->setCheckable(true);
    saveMarkButton = toolButton(markGroup, "saveMarkButton", ":/ParametersDialog/save.png", true);
    openMarkButton =
        toolButton(markGroup, "openMarkButton", ":/LogPlayerWidget/img/folder.png", true);
    markBox->addWidget(filterMarkButton);
    markBox->addWidget(saveMarkButton);
    markBox->addWidget(openMarkButton);
    outer->addWidget(markGroup);
    // The marks' buttons go above the table: where the dock is short the table gives way,
    // while a row of buttons below it would fall out of sight.
    outer->addWidget(recordsTableView, 1);

    retranslate();
}

void LogPlayerForm::retranslate()
{
    panel->setWindowTitle(QCoreApplication::translate("LogPlayerWidget", "Form"));
    groupBox->setTitle(QCoreApplication::translate("LogPlayerWidget", "File"));
    openButton->setToolTip(QCoreApplication::translate("LogPlayerWidget", "Open"));
    openButton->setText(QString());
    groupBox_2->setTitle(QCoreApplication::translate("LogPlayerWidget", "Progress"));
    errorLED->setToolTip(QCoreApplication::translate("LogPlayerWidget", "Error state"));
    groupBox_3->setTitle(QCoreApplication::translate("LogPlayerWidget", "Controls"));
    startButton->setToolTip(QCoreApplication::translate("LogPlayerWidget", "Skip to Start"));
    startButton->setText(QStringLiteral("..."));
    previousButton->setToolTip(
        QCoreApplication::translate("LogPlayerWidget", "Jump to previous Output change"));
    previousButton->setText(QStringLiteral("..."));
    playButton->setToolTip(QCoreApplication::translate("LogPlayerWidget", "Play"));
    stopButton->setToolTip(QCoreApplication::translate("LogPlayerWidget", "Pause"));
    nextButton->setToolTip(QCoreApplication::translate("LogPlayerWidget", "Jump to Output change"));
    nextButton->setText(QStringLiteral("..."));
    endButton->setToolTip(QCoreApplication::translate("LogPlayerWidget", "Skip to Last"));
    markGroup->setTitle(QCoreApplication::translate("LogPlayerWidget", "Mark"));
    markAction->setText(QCoreApplication::translate("LogPlayerWidget", "Mark"));
    markAction->setToolTip(
        QCoreApplication::translate("LogPlayerWidget", "Mark or unmark the scan shown (%1)")
            .arg(markAction->shortcut().toString(QKeySequence::NativeText)));
    const QString filter =
        QCoreApplication::translate("LogPlayerWidget", "Show only the marked scans");
    filterMarkButton->setText(filter);
    filterMarkButton->setToolTip(filter);
    saveMarkButton->setText(QCoreApplication::translate("LogPlayerWidget", "Save mark to file"));
    saveMarkButton->setToolTip(saveMarkButton->text());
    openMarkButton->setToolTip(QCoreApplication::translate("LogPlayerWidget", "Open"));
    openMarkButton->setText(QCoreApplication::translate("LogPlayerWidget", "Open mark file"));
}
