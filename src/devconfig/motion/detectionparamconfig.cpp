#include "devconfig/motion/detectionparamconfig.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "message/deviceparammessages.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

template<class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QFrame *separator(QWidget *parent, const char *name)
{
    auto *line = named(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    line->setMaximumHeight(1);
    return line;
}

} // namespace

DetectionParamConfig::DetectionParamConfig(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("DetectionParamConfig"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(388, 480);
    auto *layout = new QVBoxLayout(this);
    auto *useRow = new QHBoxLayout;
    m_using = named(new QCheckBox(this), "UsingCheckBox");
    useRow->addWidget(m_using);
    useRow->addStretch(1);
    layout->addLayout(useRow, 1);
    m_lines[0] = separator(this, "line");
    layout->addWidget(m_lines[0], 1);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(20, 0, 0, 0);
    m_intervalLabel = named(new QLabel(this), "AlmIntervalLabel");
    m_interval = named(new QLineEdit(this), "AlmIntervalValue");
    m_unit = named(new QLabel(this), "unitLabel");
    m_unit->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_intervalLabel, 0, 0);
    grid->addWidget(m_interval, 0, 1);
    grid->addWidget(m_unit, 0, 2);
    m_sensitivityLabel = named(new QLabel(this), "SensitivityLabel");
    m_slider = named(new QSlider(Qt::Horizontal, this), "SensitivitySlider");
    m_sensitivity = named(new QLineEdit(this), "SensitivityValue");
    // Wide enough for "10" in the current font (a fixed 30 pixels showed
    // only its last digit with larger fonts): the digits, the text margins
    // and the frame.
    m_sensitivity->setFixedWidth(m_sensitivity->fontMetrics().horizontalAdvance(QStringLiteral("100")) + 16);
    grid->addWidget(m_sensitivityLabel, 2, 0);
    grid->addWidget(m_slider, 2, 1);
    grid->addWidget(m_sensitivity, 2, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid, 2);
    m_lines[1] = separator(this, "line_2");
    layout->addWidget(m_lines[1]);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 0, 0);
    m_clear = named(new QPushButton(this), "ClearAreaButton");
    m_schedule_button = named(new QPushButton(this), "BFTimeButton");
    for (QPushButton *b : {m_clear, m_schedule_button}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons, 1);
    layout->addStretch(10);
    initForm();
}

DetectionParamConfig::~DetectionParamConfig()
{
    delete m_popup;
}

void DetectionParamConfig::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_schedule_button, 1);
    AppStyleHelper::updateWidgetStyle(m_clear, 1);
    for (QFrame *line : m_lines)
        AppStyleHelper::updateWidgetStyle(line, 14);
    retranslateUi();
    m_slider->setRange(1, 10);
    connect(m_schedule_button, &QPushButton::clicked, this, &DetectionParamConfig::scheduleTimeSlot);
    connect(m_clear, &QPushButton::clicked, this, &DetectionParamConfig::signal_ClearArea);
    connect(m_slider, &QSlider::valueChanged, this, &DetectionParamConfig::sensitivitySliderChangeSlot);
    connect(m_sensitivity, &QLineEdit::editingFinished, this, &DetectionParamConfig::slot_SensitivityTextEdit);
}

void DetectionParamConfig::retranslateUi()
{
    m_using->setText(AppLanguageTr::translate("TK_Use"));
    m_intervalLabel->setText(AppLanguageTr::translate("TK_AlarmInterval"));
    m_unit->setText(AppLanguageTr::translate("TK_Second"));
    m_sensitivityLabel->setText(AppLanguageTr::translate("TK_Sensitivity"));
    m_clear->setText(AppLanguageTr::translate("TK_ClearArea"));
    m_schedule_button->setText(AppLanguageTr::translate("TK_DefenceTime"));
}

void DetectionParamConfig::showMotionParam(const TelvarGetVideoMotionResponseMessage &param)
{
    m_interval->setText(QString::number(param.get_alarmInterval()));
    m_slider->setValue(param.get_sensitivity());
    m_sensitivity->setText(QString::number(param.get_sensitivity()));
    m_using->setChecked(param.get_enable());
}

void DetectionParamConfig::setMotionSchedule(const ScheduleTimeParam &schedule)
{
    m_schedule = schedule;
    if (m_popup)
        m_popup->setScheduleTime(schedule);
}

void DetectionParamConfig::getMotionSchedule(ScheduleTimeParam &schedule) const
{
    if (m_popup)
        m_popup->getScheduleTime(schedule);
    else
        schedule = m_schedule;
}

bool DetectionParamConfig::isMotionEnabled() const
{
    return m_using->isChecked();
}

int DetectionParamConfig::currentAlarmInterval() const
{
    return m_interval->text().toInt();
}

int DetectionParamConfig::currentSensitivity() const
{
    return m_sensitivity->text().toInt();
}

// Each press starts from the last saved schedule.
void DetectionParamConfig::scheduleTimeSlot(bool)
{
    if (m_popup) {
        disconnect(m_popup, nullptr, nullptr, nullptr);
        delete m_popup;
        m_popup = nullptr;
    }
    m_popup = new ScheduleTimeWidget(this);
    connect(m_popup, &ScheduleTimeWidget::signal_SaveTime, this, &DetectionParamConfig::slot_SaveTime);
    m_popup->setScheduleTime(m_schedule);
    m_popup->showZNDialog();
}

void DetectionParamConfig::slot_SaveTime(ScheduleTimeParam param)
{
    m_schedule = param;
}

void DetectionParamConfig::sensitivitySliderChangeSlot(int value)
{
    m_sensitivity->setText(QString::number(value));
}

void DetectionParamConfig::slot_SensitivityTextEdit()
{
    const int value = m_sensitivity->text().toInt();
    if (value >= 1 && value <= 10)
        m_slider->setValue(value);
    else
        m_sensitivity->setText(QString::number(m_slider->value()));
}
