/*
 * Builds a modal dialog whose table edits four daily time segments and reports edits as they
 * happen. The constructor creates the fixed widgets first and then fills the table. A change of a
 * combo or switch enters the slot of its row, and rowChanged() reads the whole row back through
 * getTimeSegment() and emits it. Segments handed in from outside are kept in m_savedSegments as
 * well as shown, and slot_clear() compares the rows with them. Rows count from 0 in here and in
 * the signal, but getTimeSegment() takes 1 to 4.
 */
#include "devconfig/sensor/sensorschemewidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/buttonstateswitch.h"
#include "clientlib/widgets/znswitchcontrol.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Indexed by row, so the order must be that of m_rows.
const char *const kSchemeKeys[] = {"TK_SchemeOne", "TK_SchemeTwo", "TK_SchemeThree", "TK_SchemeFour"};

} // namespace

// setupForm() has to come before initForm(), which translates and connects the widgets it creates.
// Called from a constructor, the virtual initForm() runs as this class's version even if a derived
// class overrides it.
SensorSchemeWidget::SensorSchemeWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog);
    setupForm();
    setWindowModality(Qt::ApplicationModal);
    initForm();
}

SensorSchemeWidget::~SensorSchemeWidget() = default;

void SensorSchemeWidget::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SensorSchemeWidget"));
    resize(474, 281);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    // Created without a parent; addLayout() below hands it to the outer layout, which then owns
    // it.
    auto *head = new QHBoxLayout;
    head->setObjectName(QStringLiteral("horizontalLayout"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("ShemeText"));
    m_title->setMinimumSize(80, 0);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    head->addWidget(m_title);
    head->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    head->addWidget(m_close);
    outer->addLayout(head);
    auto *middle = new QVBoxLayout;
    middle->setObjectName(QStringLiteral("verticalLayout"));
    // Four schemes by four columns: name, start, end and switch. The loops over m_rows count on
    // the same four rows.
    m_table = new QTableWidget(4, 4, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setStyleSheet(QStringLiteral("gridline-color: rgb(63, 65, 71);"));
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("PromptText"));
    middle->addWidget(m_table, 5);
    middle->addWidget(m_prompt, 1);
    outer->addLayout(middle);
    auto *foot = new QHBoxLayout;
    foot->setObjectName(QStringLiteral("horizontalLayout_2"));
    foot->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setMinimumSize(60, 0);
    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("ClearButton"));
    m_clear->setMinimumSize(60, 0);
    foot->addWidget(m_ok);
    foot->addWidget(m_clear);
    outer->addLayout(foot);
}

void SensorSchemeWidget::initForm()
{
    // The rows are still empty at this point, so only the fixed texts are set; initSchemeTable()
    // translates the row names itself.
    retranslateUi();
    initSchemeTable();
    connect(m_close, &QPushButton::clicked, this, &SensorSchemeWidget::slot_close);
    connect(m_ok, &QPushButton::clicked, this, &SensorSchemeWidget::slot_ok);
    connect(m_clear, &QPushButton::clicked, this, &SensorSchemeWidget::slot_clear);
}

void SensorSchemeWidget::retranslateUi()
{
    // m_title is the first widget setupForm() stores, so null here means that none of the others
    // exists yet.
    if (!m_title)
        return;
    m_title->setText(AppLanguageTr::translate("TK_TimeSegment"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_clear->setText(AppLanguageTr::translate("TK_Cancel"));
    m_prompt->setText(AppLanguageTr::translate("TK_SchemePrompt"));
    m_table->setHorizontalHeaderLabels({AppLanguageTr::translate("TK_Sheme"), AppLanguageTr::translate("TK_StartTime"),
                                        AppLanguageTr::translate("TK_EndTime"),
                                        AppLanguageTr::translate("TK_Operation")});
    for (int i = 0; i < 4; ++i) {
        if (m_rows[i].name)
            m_rows[i].name->setText(AppLanguageTr::translate(kSchemeKeys[i]));
    }
}

// Pads to two digits, so 7 gives "07". 24 is accepted, which lets a segment run to the end of the
// day; 25 or -1 gives an empty string.
QString SensorSchemeWidget::hourText(int hour)
{
    return hour >= 0 && hour <= 24 ? QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) : QString();
}

// Only the six steps the combos offer have a text: 30 gives "30", while 35 and 60 give an empty
// string.
QString SensorSchemeWidget::minuteText(int minute)
{
    return minute >= 0 && minute <= 50 && minute % 10 == 0 ? QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'))
                                                            : QString();
}

// Turns a minute into its combo position, 40 into 4. Anything off the ten-minute steps or outside
// 0 to 50 falls back to position 0, and sensortables::minutes() relies on the same rule.
int SensorSchemeWidget::minuteIndex(int minute)
{
    return minute >= 10 && minute <= 50 && minute % 10 == 0 ? minute / 10 : 0;
}

void SensorSchemeWidget::initSchemeTable()
{
    m_table->verticalHeader()->setVisible(false);
    // A disabled header takes no mouse input, so the columns cannot be resized by dragging.
    m_table->horizontalHeader()->setEnabled(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setDefaultSectionSize(110);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < 4; ++i) {
        Row &row = m_rows[i];
        row.name = new QLabel(AppLanguageTr::translate(kSchemeKeys[i]), this);
        row.name->setStyleSheet(QStringLiteral("background-color: rgb(39, 42, 51); color: rgb(118, 121, 124);"));
        row.name->setEnabled(false);
        row.name->setAlignment(Qt::AlignCenter);
        // The table takes ownership of a cell widget and moves it under its own viewport, whatever
        // parent it was created with.
        m_table->setCellWidget(i, 0, row.name);
    }
    disconnectSchemeControls();
    // Builds one hour:minute cell and stores the two combos through its reference arguments, which
    // is how they land in the Row. An hour equals its index and a minute is ten times its index;
    // setSchemeTimeSegment() and getTimeSegment() depend on that.
    auto cell = [this](QComboBox *&hour, QComboBox *&minute) {
        auto *w = new QWidget(this);
        auto *box = new QHBoxLayout(w);
        box->setContentsMargins(3, 1, 3, 1);
        box->setSpacing(1);
        hour = new QComboBox(w);
        for (int h = 0; h <= 24; ++h)
            hour->addItem(hourText(h));
        minute = new QComboBox(w);
        for (int m = 0; m <= 50; m += 10)
            minute->addItem(minuteText(m));
        box->addWidget(hour, 1);
        box->addWidget(new QLabel(QStringLiteral(":"), w), 0);
        box->addWidget(minute, 1);
        return w;
    };
    for (int i = 0; i < 4; ++i) {
        Row &row = m_rows[i];
        if (!row.startCell)
            row.startCell = cell(row.startHour, row.startMinute);
        m_table->setCellWidget(i, 1, row.startCell);
    }
    for (int i = 0; i < 4; ++i) {
        Row &row = m_rows[i];
        if (!row.endCell)
            row.endCell = cell(row.endHour, row.endMinute);
        m_table->setCellWidget(i, 2, row.endCell);
    }
    for (int i = 0; i < 4; ++i) {
        Row &row = m_rows[i];
        row.toggle = new ZNSwitchControl(this);
        row.toggle->setObjectName(QStringLiteral("SchemeSwitch%1").arg(i + 1));
        m_table->setCellWidget(i, 3, row.toggle);
        AppStyleHelper::updateWidgetStyle(row.toggle, 19);
    }
    // Connected only after the combos are filled: the first item added to an empty combo becomes
    // current and emits currentIndexChanged, which would otherwise report a half-built row.
    connectSchemeControls();
    // m_sensorMode starts at 1, so the rows stay disabled until setSensorMode(0) is called.
    updateEditable();
}

// The signals do not say which row they come from, hence one slot per row; both arrays must stay
// in row order. The four combos of a row can share a slot because rowChanged() reads them all
// again. Qt::UniqueConnection keeps a repeated call from doubling the reports.
void SensorSchemeWidget::connectSchemeControls()
{
    using TimeSlot = void (SensorSchemeWidget::*)(int);
    using SwitchSlot = void (SensorSchemeWidget::*)(bool);
    static const TimeSlot times[] = {&SensorSchemeWidget::slot_Scheme1TimeChanged,
                                     &SensorSchemeWidget::slot_Scheme2TimeChanged,
                                     &SensorSchemeWidget::slot_Scheme3TimeChanged,
                                     &SensorSchemeWidget::slot_Scheme4TimeChanged};
    static const SwitchSlot switches[] = {&SensorSchemeWidget::slot_Switch1Changed,
                                          &SensorSchemeWidget::slot_Switch2Changed,
                                          &SensorSchemeWidget::slot_Switch3Changed,
                                          &SensorSchemeWidget::slot_Switch4Changed};
    for (int i = 0; i < 4; ++i) {
        Row &row = m_rows[i];
        for (QComboBox *combo : {row.startHour, row.startMinute, row.endHour, row.endMinute}) {
            if (combo)
                connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, times[i],
                        Qt::UniqueConnection);
        }
        if (row.toggle)
            connect(row.toggle, &ZNSwitchControl::toggled, this, switches[i], Qt::UniqueConnection);
    }
}

// With null for signal and slot, disconnect() drops every connection from the control to this
// dialog and leaves those to other receivers alone.
void SensorSchemeWidget::disconnectSchemeControls()
{
    for (Row &row : m_rows) {
        for (QComboBox *combo : {row.startHour, row.startMinute, row.endHour, row.endMinute}) {
            if (combo)
                disconnect(combo, nullptr, this, nullptr);
        }
        if (row.toggle)
            disconnect(row.toggle, nullptr, this, nullptr);
    }
}

void SensorSchemeWidget::setSensorMode(int mode)
{
    m_sensorMode = mode;
    updateEditable();
}

// Disabling a cell also disables the two combos inside it. Disabled controls can still be set from
// code, so setSchemeTimeSegment() works in either mode.
void SensorSchemeWidget::updateEditable()
{
    const bool editable = m_sensorMode == 0;
    for (Row &row : m_rows) {
        for (QWidget *w : {row.startCell, row.endCell, static_cast<QWidget *>(row.toggle)}) {
            if (w)
                w->setEnabled(editable);
        }
    }
}

// i must be 0 to 3, as the four public setters pass it. A combo whose index really changes reports
// the row at once, so going from 00:00 to 08:30 first reports a start of 08:00 and then 08:30.
void SensorSchemeWidget::setSchemeTimeSegment(int i, const TelvarTimeSegmentParam &segment)
{
    m_savedSegments[i] = segment;
    Row &row = m_rows[i];
    row.startHour->setCurrentIndex(segment.startHour);
    row.startMinute->setCurrentIndex(minuteIndex(segment.startMinute));
    row.endHour->setCurrentIndex(segment.endHour);
    row.endMinute->setCurrentIndex(minuteIndex(segment.endMinute));
    row.toggle->setToggle(segment.enable != 0);
}

// Reads the controls, not m_savedSegments. A control that does not exist leaves its field as the
// caller passed it.
void SensorSchemeWidget::getTimeSegment(TelvarTimeSegmentParam &segment, int scheme) const
{
    if (scheme < 1 || scheme > 4)
        return;
    const Row &row = m_rows[scheme - 1];
    if (row.startHour)
        segment.startHour = row.startHour->currentIndex();
    if (row.startMinute)
        segment.startMinute = row.startMinute->currentIndex() * 10;
    if (row.endHour)
        segment.endHour = row.endHour->currentIndex();
    if (row.endMinute)
        segment.endMinute = row.endMinute->currentIndex() * 10;
    if (row.toggle)
        segment.enable = row.toggle->isToggled() ? 1 : 0;
}

// Sends the row as a whole, whichever control moved. The + 1 turns the row into the scheme number
// getTimeSegment() expects.
void SensorSchemeWidget::rowChanged(int i)
{
    TelvarTimeSegmentParam segment;
    getTimeSegment(segment, i + 1);
    Q_EMIT signal_TimeSegmentChanged(i, segment);
}

void SensorSchemeWidget::slot_close(bool)
{
    close();
}

void SensorSchemeWidget::slot_ok(bool) {}

void SensorSchemeWidget::slot_clear(bool)
{
    // sender() is the clicked button only while its signal is being delivered; in a direct call it
    // is null, and so is the cast.
    ButtonStateSwitch hold(qobject_cast<QAbstractButton *>(sender()));
    for (int i = 0; i < 4; ++i) {
        const Row &row = m_rows[i];
        const TelvarTimeSegmentParam &saved = m_savedSegments[i];
        const bool same = row.toggle->isToggled() == (saved.enable != 0) && row.startHour->currentIndex() == saved.startHour
                && row.startMinute->currentIndex() * 10 == saved.startMinute
                && row.endHour->currentIndex() == saved.endHour && row.endMinute->currentIndex() * 10 == saved.endMinute;
        if (same)
            continue;
        // Showing the saved segment reports each combo it moves; the row's
        // own report follows, as an edit would.
        setSchemeTimeSegment(i, saved);
        rowChanged(i);
    }
}

void SensorSchemeWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(50, 52, 60, 255), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRect r = rect();
    // The outline reaches one pixel past the given width and height, so 1 is taken off: at 474 by
    // 281 the last border pixels are column 473 and row 280.
    painter.drawRect(0, 0, r.width() - 1, r.height() - 1);
}
