/*
 * Builds the widget tree of the sensor page: a top row with the mode and scheme selectors, and
 * below it a list beside a scroll area that holds eleven titled sections. setupUi makes the
 * sections one after another; section() hands back an empty grid, and the row lambdas fill
 * whichever grid and parent the locals g and s name at that moment. The pointers are kept in
 * Ui_SensorParamSetWin, where the page reaches them through ui(). Ranges, list entries and
 * captions are not set here, apart from the colons between hours and minutes. Once the tree is
 * complete, setupUi runs retranslateUi and then connects slots by name.
 */
#include "devconfig/sensor/sensorparamsetwinform.h"

#include "common/named.h"
#include "clientlib/widgets/znswitchcontrol.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

// A control's object name: its row's stem, then its kind.
QByteArray stemmed(const char *stem, const char *kind)
{
    // With stem "Gain" and kind "Slider" this gives "GainSlider". Callers pass constData() of the
    // temporary straight into a call; that pointer dies at the end of the full expression, so it
    // must not be kept in a variable.
    return QByteArray(stem).append(kind);
}

// No range is set here, so until one is given the slider runs over Qt's default 0 to 99.
QSlider *slider(QWidget *parent, const char *name)
{
    auto *s = namedChild<QSlider>(parent, name);
    // A QSlider given no orientation is vertical, so this has to be set. The Expanding policy
    // below lets the slider take the width its grid columns offer.
    s->setOrientation(Qt::Horizontal);
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return s;
}

QLineEdit *valueEdit(QWidget *parent, const char *name)
{
    auto *e = namedChild<QLineEdit>(parent, name);
    // One fixed width keeps the value boxes of a section equally wide, whatever number they hold.
    e->setFixedWidth(40);
    return e;
}

// Only pushes the row's controls to the left: no height of its own, so a row
// whose controls are all hidden takes no room.
void endRow(QGridLayout *grid, int row, int column)
{
    // The grid takes ownership of the spacer. The column must lie to the right of the row's last
    // control, and rows of one section share it so that their controls line up.
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), row, column);
}

// A section: the title with a rule beside it, then the grid, indented 20.
QGridLayout *section(QVBoxLayout *stack, QWidget *contents, QWidget *&w, const char *name, QLabel *&title,
                     const char *titleName, QFrame *&line, const char *lineName, QVBoxLayout **column = nullptr)
{
    w = namedChild<QWidget>(contents, name);
    // Constructed on w, this becomes its layout, so title, rule and rows all live inside w and
    // hiding w removes the whole section.
    auto *box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    title = namedChild<QLabel>(w, titleName);
    line = namedChild<QFrame>(w, lineName);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    head->addWidget(title);
    // Stretch 1 against the title's 0 gives the rule whatever width the title leaves.
    head->addWidget(line, 1);
    box->addLayout(head);
    auto *body = new QVBoxLayout;
    // Only the left margin is 20. The title row sits in the outer box and is therefore not
    // indented.
    body->setContentsMargins(20, 0, 0, 0);
    box->addLayout(body);
    auto *grid = new QGridLayout;
    body->addLayout(grid);
    // Handed out only on request. A caller that passes nothing leaves its own variable as it was,
    // still pointing at an earlier section, so a section that adds something above or below its
    // grid must pass &column.
    if (column)
        *column = body;
    // Sections appear from top to bottom in the order of these calls.
    stack->addWidget(w);
    return grid;
}

} // namespace

// The page must not have a layout yet, because Qt refuses a second one on the same widget. The
// member pointers can be used only after this has run.
void Ui_SensorParamSetWin::setupUi(QWidget *page)
{
    // A name the host has already given the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("SensorParamSetWin"));
    auto *root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);

    widget = namedChild<QWidget>(page, "widget");
    auto *top = new QHBoxLayout(widget);
    SensorModeCombox = namedChild<QComboBox>(widget, "SensorModeCombox");
    SchemeComboBox = namedChild<QComboBox>(widget, "SchemeComboBox");
    SchemeSwitch = namedChild<QPushButton>(widget, "SchemeSwitch");
    // A maximum of 0 gives the button no width even while it is shown. It keeps its place in the
    // row and appears once the maximum is raised.
    SchemeSwitch->setMaximumWidth(0);
    top->addWidget(SensorModeCombox, 1);
    top->addWidget(SchemeComboBox, 1);
    top->addWidget(SchemeSwitch, 0);
    // With stretches 1, 1, 0 and 2 the selectors get about a quarter of the row each and the right
    // half stays empty.
    top->addStretch(2);
    root->addWidget(widget);

    widgetSensorParam = namedChild<QWidget>(page, "widgetSensorParam");
    auto *area = new QHBoxLayout(widgetSensorParam);
    area->setContentsMargins(2, 2, 2, 2);
    listWidget = namedChild<QListWidget>(widgetSensorParam, "listWidget");
    scrollArea = namedChild<QScrollArea>(widgetSensorParam, "scrollArea");
    // The contents follow the size of the viewport. Without this they would keep their own size
    // and the expanding sliders would not grow with the page.
    scrollArea->setWidgetResizable(true);
    // Has no parent until setWidget near the end hands it to the scroll area. Until then a search
    // through the children of page does not find the sections or their controls.
    scrollAreaWidgetContents = namedChild<QWidget>(nullptr, "scrollAreaWidgetContents");
    // The list and the scroll area share the width 1 to 3, so 800 pixels split into about 200 and
    // 600.
    area->addWidget(listWidget, 1);
    area->addWidget(scrollArea, 3);
    root->addWidget(widgetSensorParam, 1);
    QWidget *c = scrollAreaWidgetContents;
    auto *stack = new QVBoxLayout(c);
    stack->setContentsMargins(0, 15, 0, 0);

    // The index is the section number, used for lines[] as well. The first name has no suffix and
    // the others count from 2, so section 4 has "line_5".
    static const char *const lineNames[] = {"line", "line_2", "line_3", "line_4", "line_5", "line_6",
                                            "line_7", "line_8", "line_9", "line_10", "line_11"};
    QGridLayout *g = nullptr;
    QVBoxLayout *column = nullptr;

    // 0 time segment
    g = section(stack, c, TimeSwitchWidget, "TimeSwitchWidget", TimeSwitchText, "TimeSwitchText", lines[0], lineNames[0],
                &column);
    // The parent for the controls of the section being built. It is set again after each section()
    // call, together with g.
    QWidget *s = TimeSwitchWidget;
    TimeUse = namedChild<QCheckBox>(s, "TimeUse");
    // The grid is already the first item of the column, so inserting at 0 puts the check box above
    // the time rows.
    column->insertWidget(0, TimeUse);
    StartTimeText = namedChild<QLabel>(s, "StartTimeText");
    StartHour = namedChild<QComboBox>(s, "StartHour");
    label = namedChild<QLabel>(s, "label");
    StartMinute = namedChild<QComboBox>(s, "StartMinute");
    EndTimeText = namedChild<QLabel>(s, "EndTimeText");
    EndHour = namedChild<QComboBox>(s, "EndHour");
    label_2 = namedChild<QLabel>(s, "label_2");
    EndMinute = namedChild<QComboBox>(s, "EndMinute");
    g->addWidget(StartTimeText, 0, 0);
    g->addWidget(StartHour, 0, 1);
    g->addWidget(label, 0, 2);
    g->addWidget(StartMinute, 0, 3);
    endRow(g, 0, 4);
    g->addWidget(EndTimeText, 1, 0);
    g->addWidget(EndHour, 1, 1);
    g->addWidget(label_2, 1, 2);
    g->addWidget(EndMinute, 1, 3);
    endRow(g, 1, 4);

    // A slider row named by its stem: after the row's name "<stem>Slider"
    // and "<stem>Value".
    auto sliderRow = [](QGridLayout *grid, QWidget *parent, int row, QWidget *name, const char *stem, QSlider *&sl,
                        QLineEdit *&v, int span = 1) {
        // The name goes in column 0, the slider starts in column 1 and covers span columns, then
        // come the value box and the spacer. Span 1 uses columns 0, 1, 2 and 3; span 3 puts the
        // slider in 1 to 3, the value in 4 and the spacer in 5. The name may be any widget, which
        // lets a check box stand where other rows have a label.
        sl = slider(parent, stemmed(stem, "Slider").constData());
        v = valueEdit(parent, stemmed(stem, "Value").constData());
        grid->addWidget(name, row, 0);
        grid->addWidget(sl, row, 1, 1, span);
        grid->addWidget(v, row, 1 + span);
        endRow(grid, row, 2 + span);
    };
    // The same named by the label "<stem>Text" made for it, in the section
    // being built.
    auto textSliderRow = [&](int row, QLabel *&text, const char *stem, QSlider *&sl, QLineEdit *&v, int span = 1) {
        // g and s are captured by reference, so the row lands in the section they name when the
        // lambda is called, not when it was defined. Stem "Gain" makes "GainText", "GainSlider"
        // and "GainValue".
        text = namedChild<QLabel>(s, stemmed(stem, "Text").constData());
        sliderRow(g, s, row, text, stem, sl, v, span);
    };

    // 1 image
    g = section(stack, c, ImageWidget, "ImageWidget", ImageTitle, "ImageTitle", lines[1], lineNames[1]);
    s = ImageWidget;
    textSliderRow(0, BrightnessText, "Brightness", BrightnessSlider, BrightnessValue);
    textSliderRow(1, SharpnessText, "Sharpness", SharpnessSlider, SharpnessValue);
    textSliderRow(2, SaturationText, "Saturation", SaturationSlider, SaturationValue);
    textSliderRow(3, ContrastText, "Contrast", ContrastSlider, ContrastValue);

    // 2 scene
    g = section(stack, c, SceneWidget, "SceneWidget", SceneTitle, "SceneTitle", lines[2], lineNames[2], &column);
    s = SceneWidget;
    SceneText = namedChild<QLabel>(s, "SceneText");
    SceneComboBox = namedChild<QComboBox>(s, "SceneComboBox");
    MirrorText = namedChild<QLabel>(s, "MirrorText");
    MirrorComboBox = namedChild<QComboBox>(s, "MirrorComboBox");
    AisleModeEnable = namedChild<QCheckBox>(s, "AisleModeEnable");
    g->addWidget(SceneText, 0, 0);
    g->addWidget(SceneComboBox, 0, 1);
    endRow(g, 0, 2);
    g->addWidget(MirrorText, 1, 0);
    g->addWidget(MirrorComboBox, 1, 1);
    endRow(g, 1, 2);
    g->addWidget(AisleModeEnable, 2, 0);
    endRow(g, 2, 2);
    // Of the spare width the selectors get three parts and the spacer column two.
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 2);
    CorridorInfo = namedChild<QLabel>(s, "CorridorInfo");
    CorridorInfo->setWordWrap(true);
    CorridorInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Placed below the grid and not in a cell, so the wrapped text can use the full width of the
    // section without widening a grid column.
    column->addWidget(CorridorInfo);

    // 3 pseudo colour
    g = section(stack, c, PseudoColorWidget, "PseudoColorWidget", PseudoColorText, "PseudoColorText", lines[3],
                lineNames[3], &column);
    s = PseudoColorWidget;
    PseudoColorModeText = namedChild<QLabel>(s, "PseudoColorModeText");
    PseudoColorModeComboBox = namedChild<QComboBox>(s, "PseudoColorModeComboBox");
    TempShowText = namedChild<QLabel>(s, "TempShowText");
    TempShowSwitch = namedChild<ZNSwitchControl>(s, "TempShowSwitch");
    TempShowSwitch->setMaximumWidth(40);
    g->addWidget(PseudoColorModeText, 0, 0);
    g->addWidget(PseudoColorModeComboBox, 0, 1);
    endRow(g, 0, 2);
    g->addWidget(TempShowText, 1, 0);
    g->addWidget(TempShowSwitch, 1, 1);
    endRow(g, 1, 2);
    CorridorInfo_2 = namedChild<QLabel>(s, "CorridorInfo_2");
    CorridorInfo_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(CorridorInfo_2);

    // 4 flat-field correction
    g = section(stack, c, FFCWidget, "FFCWidget", FFCTitle, "FFCTitle", lines[4], lineNames[4]);
    s = FFCWidget;
    ControlText = namedChild<QLabel>(s, "ControlText");
    ControlComboBox = namedChild<QComboBox>(s, "ControlComboBox");
    g->addWidget(ControlText, 0, 0);
    // Covers columns 1 and 2, so the selector ends level with the value boxes of the slider rows
    // below it.
    g->addWidget(ControlComboBox, 0, 1, 1, 2);
    endRow(g, 0, 3);
    textSliderRow(1, FFCIntervalTimeText, "FFCIntervalTime", FFCIntervalTimeSlider, FFCIntervalTimeValue);
    textSliderRow(2, FFCIntervalTempText, "FFCIntervalTemp", FFCIntervalTempSlider, FFCIntervalTempValue);
    CorrectionText = namedChild<QLabel>(s, "CorrectionText");
    CorrectionShutterPushButton = namedChild<QPushButton>(s, "CorrectionShutterPushButton");
    CorrectionBackgroundPushButton = namedChild<QPushButton>(s, "CorrectionBackgroundPushButton");
    for (QPushButton *b : {CorrectionShutterPushButton, CorrectionBackgroundPushButton})
        b->setMaximumSize(100, 30);
    // The two buttons share one cell, the slider column, through a layout of their own. Two
    // separate cells would push the second button into the narrow value column.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CorrectionShutterPushButton);
    buttons->addWidget(CorrectionBackgroundPushButton);
    g->addWidget(CorrectionText, 3, 0);
    g->addLayout(buttons, 3, 1);

    // 5 exposure
    g = section(stack, c, ExposureWidget, "ExposureWidget", ExposureTitle, "ExposureTitle", lines[5], lineNames[5]);
    s = ExposureWidget;
    auto comboRow = [](QGridLayout *grid, int row, QWidget *name, QComboBox *combo, int span, int last) {
        // last is the spacer's column and has to be 1 + span: the calls use 2 with 3, and 4 with
        // 5. A smaller value would put the spacer in a cell the selector covers.
        grid->addWidget(name, row, 0);
        grid->addWidget(combo, row, 1, 1, span);
        endRow(grid, row, last);
    };
    // The same with "<stem>Text" and "<stem>ComboBox" made for it.
    auto textComboRow = [&](int row, QLabel *&text, const char *stem, QComboBox *&combo, int span, int last) {
        // Like textSliderRow, it works on the current g and s. Stem "Iris" makes "IrisText" and
        // "IrisComboBox".
        text = namedChild<QLabel>(s, stemmed(stem, "Text").constData());
        combo = namedChild<QComboBox>(s, stemmed(stem, "ComboBox").constData());
        comboRow(g, row, text, combo, span, last);
    };
    textComboRow(0, ExposureText, "Exposure", ExposureComboBox, 2, 3);
    textComboRow(1, MererText, "Merer", MererComboBox, 2, 3);
    textComboRow(2, ShutterText, "Shutter", ShutterComboBox, 2, 3);
    textSliderRow(3, GainText, "Gain", GainSlider, GainValue);
    textComboRow(4, IrisText, "Iris", IrisComboBox, 2, 3);
    textSliderRow(5, IrisSpeedText, "IrisSpeed", IrisSpeedSlider, IrisSpeedValue);

    // 6 white balance
    g = section(stack, c, WhiteBalanceWidget, "WhiteBalanceWidget", WhiteBalanceTitle, "WhiteBalanceTitle", lines[6],
                lineNames[6]);
    s = WhiteBalanceWidget;
    textComboRow(0, WBModeText, "WBMode", WBModeComboBox, 2, 3);
    textSliderRow(1, RedGainText, "RedGain", RedGainSlider, RedGainValue);
    textSliderRow(2, BlueGainText, "BlueGain", BlueGainSlider, BlueGainValue);

    // 7 day/night
    g = section(stack, c, DayNightWidget, "DayNightWidget", DayNightTitle, "DayNightTitle", lines[7], lineNames[7]);
    s = DayNightWidget;
    // This section is laid out on six columns, because its time rows need hour, colon and minute
    // side by side. Selectors therefore span 4, up to the value column, and sliders span 3.
    textComboRow(0, DNSetText, "DNSet", DNSetComboBox, 4, 5);
    textSliderRow(1, TransiDNText, "TransiDN", TransiDNSlider, TransiDNValue, 3);
    textSliderRow(2, TransiNDText, "TransiND", TransiNDSlider, TransiNDValue, 3);
    textSliderRow(3, DelayText, "Delay", DelaySlider, DelayValue, 3);
    auto timeRow = [&](int row, QLabel *&text, const char *tn, QComboBox *&hour, const char *hn, QLabel *&punct,
                       const char *pn, QComboBox *&minute, const char *mn) {
        // Names are passed in full because the colon label does not share the row's stem:
        // "DNTimeHour" goes with "DNPunctuation". Hour, colon and minute take columns 1 to 3, the
        // width of a slider above; column 4 stays empty and the spacer is in 5 as in the other
        // rows.
        text = namedChild<QLabel>(s, tn);
        hour = namedChild<QComboBox>(s, hn);
        punct = namedChild<QLabel>(s, pn);
        punct->setMaximumWidth(10);
        minute = namedChild<QComboBox>(s, mn);
        g->addWidget(text, row, 0);
        g->addWidget(hour, row, 1);
        g->addWidget(punct, row, 2);
        g->addWidget(minute, row, 3);
        endRow(g, row, 5);
    };
    timeRow(4, DNTimeText, "DNTimeText", DNTimeHour, "DNTimeHour", DNPunctuation, "DNPunctuation", DNTimeMinute,
            "DNTimeMinute");
    timeRow(5, NDTimeText, "NDTimeText", NDTimeHour, "NDTimeHour", NDPunctuation, "NDPunctuation", NDTimeMinute,
            "NDTimeMinute");
    IRLedCheckBox = namedChild<QCheckBox>(s, "IRLedCheckBox");
    IRLEDComboBox = namedChild<QComboBox>(s, "IRLEDComboBox");
    // The check box takes the label's place, so comboRow is called directly. Note the different
    // case in "IRLedCheckBox" and "IRLEDComboBox": object names are compared case-sensitively.
    comboRow(g, 6, IRLedCheckBox, IRLEDComboBox, 4, 5);
    textSliderRow(7, StrengthText, "Strength", StrengthSlider, StrengthValue, 3);

    // 8 noise reduction
    g = section(stack, c, NoiseReductionWidget, "NoiseReductionWidget", NoiseReductionTitle, "NoiseReductionTitle",
                lines[8], lineNames[8]);
    s = NoiseReductionWidget;
    TwoDCheckBox = namedChild<QCheckBox>(s, "TwoDCheckBox");
    TwoDComboBox = namedChild<QComboBox>(s, "TwoDComboBox");
    // Check box and selector head the two strength rows that follow; rows 3 to 5 repeat the
    // pattern for the ThreeD controls.
    comboRow(g, 0, TwoDCheckBox, TwoDComboBox, 2, 3);
    textSliderRow(1, TwoDMaxStrengthText, "TwoDMaxStrength", TwoDMaxStrengthSlider, TwoDMaxStrengthValue);
    textSliderRow(2, TwoDManStrengthText, "TwoDManStrength", TwoDManStrengthSlider, TwoDManStrengthValue);
    ThreeDCheckBox = namedChild<QCheckBox>(s, "ThreeDCheckBox");
    ThreeDComboBox = namedChild<QComboBox>(s, "ThreeDComboBox");
    comboRow(g, 3, ThreeDCheckBox, ThreeDComboBox, 2, 3);
    textSliderRow(4, ThreeDMaxStrengthText, "ThreeDMaxStrength", ThreeDMaxStrengthSlider, ThreeDMaxStrengthValue);
    textSliderRow(5, ThreeDManStrengthText, "ThreeDManStrength", ThreeDManStrengthSlider, ThreeDManStrengthValue);

    // 9 image enhancement
    g = section(stack, c, ImageEnhanceWidget, "ImageEnhanceWidget", ImageEnhanceTitle, "ImageEnhanceTitle", lines[9],
                lineNames[9]);
    s = ImageEnhanceWidget;
    WDRCheckBox = namedChild<QCheckBox>(s, "WDRCheckBox");
    // sliderRow is used directly because the name column holds a check box that exists already and
    // not a new "<stem>Text" label.
    sliderRow(g, s, 0, WDRCheckBox, "WDR", WDRSlider, WDRValue);
    HLCCheckBox = namedChild<QCheckBox>(s, "HLCCheckBox");
    sliderRow(g, s, 1, HLCCheckBox, "HLC", HLCSlider, HLCValue);
    BLCCheckBox = namedChild<QCheckBox>(s, "BLCCheckBox");
    BLCSlider = slider(s, "BLCSlider");
    BLCValue = valueEdit(s, "BLCValue");
    // Laid out by hand because sliderRow places controls in a single row. This one covers rows 2
    // and 3, so the next free row is 4.
    g->addWidget(BLCCheckBox, 2, 0, 2, 1);
    g->addWidget(BLCSlider, 2, 1, 2, 1);
    g->addWidget(BLCValue, 2, 2, 2, 1);
    endRow(g, 2, 3);
    DeFogCheckBox = namedChild<QCheckBox>(s, "DeFogCheckBox");
    sliderRow(g, s, 4, DeFogCheckBox, "DeFog", DeFogSlider, DeFogValue);
    AntiCheckBox = namedChild<QCheckBox>(s, "AntiCheckBox");
    g->addWidget(AntiCheckBox, 5, 0);
    endRow(g, 5, 3);

    // 10 zoom and focus (no list row)
    g = section(stack, c, ZoomFocusingWidget, "ZoomFocusingWidget", ZoomFocusingTitle, "ZoomFocusingTitle", lines[10],
                lineNames[10]);
    s = ZoomFocusingWidget;
    DNAutoFpcusEnable = namedChild<QCheckBox>(s, "DNAutoFpcusEnable");
    g->addWidget(DNAutoFpcusEnable, 0, 0, 1, 2);
    endRow(g, 0, 4);
    // Counts the button columns 0 to 3, which puts the spacer in column 4. AutoFocusOne and Init
    // in the row below each span two of these columns.
    int column4 = 0;
    for (auto [button, name] : {std::pair<QPushButton **, const char *>{&ZoomOut, "ZoomOut"}, {&ZoomIn, "ZoomIn"},
                                {&NearFocus, "NearFocus"}, {&FarFocus, "FarFocus"}}) {
        *button = namedChild<QPushButton>(s, name);
        (*button)->setMaximumWidth(30);
        g->addWidget(*button, 1, column4++);
    }
    endRow(g, 1, 4);
    AutoFocusOne = namedChild<QPushButton>(s, "AutoFocusOne");
    Init = namedChild<QPushButton>(s, "Init");
    g->addWidget(AutoFocusOne, 2, 0, 1, 2);
    g->addWidget(Init, 2, 2, 1, 2);
    endRow(g, 2, 4);

    // Takes up spare height, so that the sections stay together at the top when some are hidden or
    // the page is tall.
    stack->addStretch(1);
    // Must come after the sections are filled and before the two calls below. Both walk the
    // children of page, and only from here on do the sections belong to it.
    scrollArea->setWidget(scrollAreaWidgetContents);
    retranslateUi(page);
    // Matches slots of page named on_<object name>_<signal> with its children, so changing an
    // object name can silently drop such a connection.
    QMetaObject::connectSlotsByName(page);
}

// Blanks the text of the labels and buttons anywhere under page, check boxes included, also those
// other code has put there. Captions set earlier are lost, so they have to be set again after each
// call.
void Ui_SensorParamSetWin::retranslateUi(QWidget *page)
{
    for (QLabel *l : page->findChildren<QLabel *>())
        l->setText(QString());
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        b->setText(QString());
    // Runs after the clearing loops, which would otherwise erase the colons too. The four pointers
    // come from setupUi, so it must have created them before this is called.
    for (QLabel *l : {label, label_2, DNPunctuation, NDPunctuation})
        l->setText(QCoreApplication::translate("SensorParamSetWin", ":"));
}
