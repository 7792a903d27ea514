#include "plot/colorsettingswidget.h"

#include <QSignalBlocker>

#include "ui_colorsettingswidget.h"

namespace {

constexpr int kInitialWidth = 143;
constexpr int kInitialHeight = 100;

}  // namespace

ColorSettingsWidget::ColorSettingsWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::ColorSettingsWidget)
{
    m_form->setupUi(this);

    const struct
    {
        ColorButton* button;
        void (ColorSettingsWidget::*signal)(QColor);
    } buttons[] = {
        {m_form->rangeLineColor, &ColorSettingsWidget::rangeLineColorChanged},
        {m_form->rangeFillColor, &ColorSettingsWidget::rangeFillColorChanged},
        {m_form->levelLineColor, &ColorSettingsWidget::levelLineColorChanged},
        {m_form->levelFillColor, &ColorSettingsWidget::levelFillColorChanged},
    };
    for (const auto& entry : buttons) {
        // The colour dialog closes the popup; it comes back once a colour has been chosen.
        connect(entry.button, &ColorButton::changed, this, &QWidget::show);
        connect(entry.button, &ColorButton::colorChanged, this, entry.signal);
    }
    connect(m_form->lineStyle, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { emit plotPolygonSelected(index == 0); });
    connect(m_form->errorStyle, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { emit plotErrorAsZero(index == 0); });
    connect(m_form->opacitySpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &ColorSettingsWidget::areaOpacityChanged);

    m_form->styleGroup->hide();
    // The layout's minimum size prevails over this.
    resize(kInitialWidth, kInitialHeight);
}

ColorSettingsWidget::~ColorSettingsWidget()
{
    delete m_form;
}

QColor ColorSettingsWidget::rangeLineColor() const
{
    return m_form->rangeLineColor->color();
}

QColor ColorSettingsWidget::rangeFillColor() const
{
    return m_form->rangeFillColor->color();
}

QColor ColorSettingsWidget::levelLineColor() const
{
    return m_form->levelLineColor->color();
}

QColor ColorSettingsWidget::levelFillColor() const
{
    return m_form->levelFillColor->color();
}

int ColorSettingsWidget::areaOpacity() const
{
    return m_form->opacitySpinBox->value();
}

void ColorSettingsWidget::setDialogs(UserDialogs* dialogs)
{
    for (ColorButton* button : {m_form->rangeLineColor, m_form->rangeFillColor,
                                m_form->levelLineColor, m_form->levelFillColor}) {
        button->setDialogs(dialogs);
    }
}

void ColorSettingsWidget::setRangeLineColor(QColor color)
{
    m_form->rangeLineColor->setColor(color);
}

void ColorSettingsWidget::setRangeFillColor(QColor color)
{
    m_form->rangeFillColor->setColor(color);
}

void ColorSettingsWidget::setLevelLineColor(QColor color)
{
    m_form->levelLineColor->setColor(color);
}

void ColorSettingsWidget::setLevelFillColor(QColor color)
{
    m_form->levelFillColor->setColor(color);
}

void ColorSettingsWidget::setAreaOpacity(int value)
{
    m_form->opacitySpinBox->setValue(value);
}

void ColorSettingsWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_form) {
        retranslate();
    }
}

void ColorSettingsWidget::retranslate()
{
    const QSignalBlocker lineBlocker(m_form->lineStyle);
    const QSignalBlocker errorBlocker(m_form->errorStyle);
    // Refilled rather than renamed: both show their first entry again afterwards.
    for (QComboBox* combo : {m_form->lineStyle, m_form->errorStyle}) {
        combo->clear();
        combo->addItem(QString());
        combo->addItem(QString());
    }
    m_form->retranslateUi(this);
}
