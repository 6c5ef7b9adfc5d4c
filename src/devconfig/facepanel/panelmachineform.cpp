// PanelMachineSetting's form: the terminal's settings and, through
// PanelMachineScenes, the scene sections, laid out once.

#include "devconfig/facepanel/panelmachinesetting.h"

#include "devconfig/facepanel/panelmachinescenes.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

void PanelMachineSetting::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollAreaPanelMachineSetting"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaPanelMachineSettingContents"));
    scroll->setWidget(contents);
    outer->addWidget(scroll);
    auto *column = new QVBoxLayout(contents);
    auto make = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto combo = [&](QWidget *parent, const char *name) {
        auto *c = make(new QComboBox(parent), name);
        c->setMinimumWidth(240);
        return c;
    };
    auto section = [&](const char *name) {
        auto *w = make(new QWidget(contents), name);
        column->addWidget(w);
        return w;
    };

    // 1. Interface.
    QWidget *ui = section("widgetUISettings");
    auto *uiGrid = new QGridLayout(ui);
    uiGrid->setVerticalSpacing(12);
    uiGrid->addWidget(heading(ui, "labelUISettings", "TK_UISettings"), 0, 0, 1, 3);
    m_language = combo(ui, "comboBoxLanguage");
    addRow(uiGrid, 1, "labelLanguage", "TK_Language", m_language);
    m_voice = combo(ui, "comboBoxVoiceGender");
    addRow(uiGrid, 2, "labelVoiceGender", "TK_VoiceGender", m_voice);
    auto *volume = new QWidget(ui);
    auto *volumeRow = new QHBoxLayout(volume);
    volumeRow->setContentsMargins(0, 0, 0, 0);
    m_volumeSlider = make(new QSlider(Qt::Horizontal, volume), "horizontalSliderVolume");
    m_volume = make(new QSpinBox(volume), "spinBoxVolume");
    volumeRow->addWidget(m_volumeSlider, 1);
    volumeRow->addWidget(m_volume);
    addRow(uiGrid, 3, "labelVolume", "TK_Volume", volume);
    m_fillLight = combo(ui, "comboBoxFillLightMode");
    addRow(uiGrid, 4, "labelFillLightMode", "TK_FillLightMode", m_fillLight);
    m_screen = combo(ui, "comboBoxDisplayScreenMode");
    addRow(uiGrid, 5, "labelDisplayScreenMode", "TK_DisplayScreenMode", m_screen);
    m_style = combo(ui, "comboBoxUISytle");
    addRow(uiGrid, 6, "labelUISytle", "TK_UISytle", m_style);
    uiGrid->setColumnStretch(2, 1);

    // 2. What the screen shows.
    QWidget *screen = section("widgetImageUpload");
    auto *screenGrid = new QGridLayout(screen);
    int i = 0;
    for (const char *name : {"checkBoxDisplayIPAddress", "checkBoxDisplayRegPeopleSum", "checkBoxShowFaceBox",
                             "checkBoxIdentifyTheBestAreas", "checkBoxDisplayRecognitionResults",
                             "checkBoxShowBodyTemperature"}) {
        screenGrid->addWidget(make(new QCheckBox(screen), name), i / 3, i % 3);
        ++i;
    }

    // 3. Measurement mode.
    QWidget *mode = section("widgetUnlockingConditions_2");
    auto *modeColumn = new QVBoxLayout(mode);
    modeColumn->addWidget(heading(mode, "labelTemperatureMeasurementMode", "TK_TemperatureMeasurementMode"));
    modeColumn->addWidget(make(new QCheckBox(mode), "checkBoxDisplayInfraredImage"));

    // 4. Temperatures.
    QWidget *temperature = section("widgetUnlockingConditions_3");
    auto *tGrid = new QGridLayout(temperature);
    tGrid->addWidget(heading(temperature, "labelTemperatureMeasurement", "TK_Temperature"), 0, 0, 1, 4);
    m_unit = combo(temperature, "comboBoxUnitTemperature");
    addRow(tGrid, 1, "labelUnitTemperature", "TK_UnitTemperature", m_unit);
    const struct { const char *label, *key, *edit, *unit, *range; QLineEdit **target; } rows[] = {
        {"labelTemperatureMonitoringThresholdLowerLimit", "TK_TemperatureMonitoringThresholdLowerLimit",
         "lineEditTemperatureMonitoringThresholdLowerLimit", "labelFahrenheitDegree1", "labelTemperatureRange1", &m_lower},
        {"labelTemperatureMonitoringThresholdUpperLimit", "TK_TemperatureMonitoringThresholdUpperLimit",
         "lineEditTemperatureMonitoringThresholdUpperLimit", "labelFahrenheitDegree2", "labelTemperatureRange2", &m_upper},
        {"labelBodyTemperatureCalibration", "TK_BodyTemperatureCalibration", "lineEditBodyTemperatureCalibration",
         "labelCentigrade", "labelTemperatureRange3", &m_calibration},
    };
    int row = 2;
    for (const auto &r : rows) {
        *r.target = make(new QLineEdit(temperature), r.edit);
        (*r.target)->setMaximumWidth(160);
        addRow(tGrid, row, r.label, r.key, *r.target);
        tGrid->addWidget(make(new QLabel(temperature), r.unit), row, 2);
        tGrid->addWidget(make(new QLabel(temperature), r.range), row, 3);
        ++row;
    }
    tGrid->setColumnStretch(4, 1);

    // 5. Prompts.
    QWidget *other = section("widgetOther");
    auto *otherColumn = new QVBoxLayout(other);
    auto *title = new QWidget(other);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(heading(title, "labelPanelMachinePromptToneAndImageSettings",
                                "TK_PanelMachinePromptToneAndImageSettings"), 1);
    titleRow->addWidget(make(new QLabel(title), "labelEnsureOnAttributeAnalysis"));
    otherColumn->addWidget(title);
    auto *prompts = make(new QWidget(other), "widget_25");
    auto *promptRow = new QHBoxLayout(prompts);
    for (const char *name : {"checkBoxOpenEarlyWarningOfSinglePersonTime", "checkBoxOpenLivingCertification",
                             "checkBoxOpenPuCompareStrangerAlarm"})
        promptRow->addWidget(make(new QCheckBox(prompts), name));
    promptRow->addStretch(1);
    otherColumn->addWidget(prompts);

    // 6. The scenes.
    PanelMachineScenes::Layout layout;
    layout.heading = [this](QWidget *parent, const char *name, const char *key) { return heading(parent, name, key); };
    layout.addRow = [this](QGridLayout *grid, int row, const char *labelName, const char *key, QWidget *field) {
        return addRow(grid, row, labelName, key, field);
    };
    m_sceneSections = new PanelMachineScenes(this, contents, column, layout);
    column->addStretch(1);
}
