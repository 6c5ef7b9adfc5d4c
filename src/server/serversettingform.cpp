// The server parameter tab's form: the four groups of the server's
// parameters with their fields, sliders and buttons, laid out once.

#include "server/serversettingform.h"

#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znswitchcontrol.h"

#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

// Builds one scrolling page with four parameter groups and returns pointers to the fields in it.
// Small lambdas create and style the widgets, give them object names and, where a text key is
// passed, note widget and key for the caller to translate. A group is built in the order section,
// fields, grid, Apply row, and the order of the calls is the order on screen, because they all
// append to one vertical layout. The object names matter as much as the pointers: the tab's
// binding rows, its findChild calls and its slots connected by name look the widgets up by them.
ServerSettingForm buildServerSettingForm(QWidget *page)
{
    ServerSettingForm f;
    page->setObjectName(QStringLiteral("ServerSettingWidget"));
    page->resize(891, 771);
    page->setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    // Makes the contents follow the width of the viewport; the expanding spacers and column
    // stretches below rely on it to have spare width to share out.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The scroll area takes ownership of the contents here. The fields are created as children of
    // contents, so they belong to page in the end and the returned pointers live as long as it
    // does.
    scroll->setWidget(contents);
    outer->addWidget(scroll);
    auto *columns = new QHBoxLayout(contents);
    auto *groups = new QVBoxLayout;
    columns->addLayout(groups);
    columns->addItem(new QSpacerItem(118, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Returns the plain QWidget pointer, which callers cast back to the type they have just
    // created. The key's pointer is stored and not its text, so a key must outlive the form, as a
    // string literal does. A null key keeps the widget out of texts, which leaves its text to
    // other code.
    auto named = [&f](QWidget *w, const char *name, const char *key = nullptr) {
        w->setObjectName(QLatin1String(name));
        if (key)
            f.texts.emplace_back(w, key);
        return w;
    };
    auto label = [&](const char *name, const char *key) {
        return static_cast<QLabel *>(named(new QLabel(contents), name, key));
    };
    // The heading row joins the page at once, but the returned grid has no parent yet. The caller
    // has to pass it to groups->addLayout, and do so before it adds anything that belongs below
    // the grid.
    auto section = [&](const char *labelName, const char *key, const char *lineName) {
        auto *row = new QHBoxLayout;
        QLabel *l = label(labelName, key);
        AppStyleHelper::updateWidgetStyle(l, 8);
        auto *line = new QFrame(contents);
        line->setObjectName(QLatin1String(lineName));
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(1);
        AppStyleHelper::updateWidgetStyle(line, 14);
        row->addWidget(l);
        row->addWidget(line, 1);
        groups->addLayout(row);
        // The section's grid, its labels' column 250 wide.
        auto *grid = new QGridLayout;
        grid->setColumnMinimumWidth(0, 250);
        return grid;
    };
    // The spacer pushes the button to the right edge. The buttons share one text key, so the
    // object name tells them apart: "pushButtonBaseSetting" is what connects a click to the tab's
    // on_pushButtonBaseSetting_clicked, and a renamed button would lose its slot.
    auto apply = [&](const char *name) {
        auto *row = new QHBoxLayout;
        auto *b = static_cast<QPushButton *>(named(new QPushButton(contents), name, "TK_Apply"));
        b->setMinimumWidth(80);
        AppStyleHelper::updateWidgetStyle(b, 1);
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        row->addWidget(b);
        groups->addLayout(row);
        return b;
    };
    // At least 160 px; longer texts of a language widen the box.
    auto combo = [&](const char *name, int maxWidth = 320) {
        auto *c = static_cast<QComboBox *>(named(new QComboBox(contents), name));
        // The box is still empty here. With this policy its size hint follows the entries the tab
        // adds later, within the minimum of 160 and maxWidth.
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMaximumWidth(maxWidth);
        c->setMinimumWidth(160);
        AppStyleHelper::updateWidgetStyle(c, 13);
        return c;
    };
    auto edit = [&](const char *name) {
        auto *e = static_cast<QLineEdit *>(named(new QLineEdit(contents), name));
        AppStyleHelper::updateWidgetStyle(e, 12);
        return e;
    };
    auto switchControl = [&](const char *name) {
        auto *s = static_cast<ZNSwitchControl *>(named(new ZNSwitchControl(contents), name));
        s->setFixedWidth(40);
        AppStyleHelper::updateWidgetStyle(s, 19);
        return s;
    };

    // Base settings.
    auto *base = section("labelSynDevTimeSet", "TK_BaseSetting", "line_4");
    base->setHorizontalSpacing(10);
    f.synDevTime = switchControl("widgetSynDevTime");
    f.ssl = switchControl("widgetSSL");
    f.serverLanguage = combo("comboBoxServerLanguage");
    f.temperatureType = combo("comboBoxTemperatureType");
    f.devRegisterProtocol = combo("comboBoxDevRegisterProtocol");
    base->addWidget(label("labelSynDevTime", "TK_SynDevTime"), 0, 0);
    base->addWidget(f.synDevTime, 0, 1);
    base->addWidget(label("labelSSLSwitch", "TK_SSLSwitch"), 1, 0);
    base->addWidget(f.ssl, 1, 1);
    QLabel *languageLabel = label("labelServerLanguage", "TK_ServerLanguage");
    base->addWidget(languageLabel, 2, 0);
    base->addWidget(f.serverLanguage, 2, 1);
    base->addWidget(label("labelEmailTemp", "TK_MailTemperature"), 3, 0);
    base->addWidget(f.temperatureType, 3, 1);
    base->addWidget(label("labelDevRegisterProtocol", "TK_DevRegisterProtocol"), 4, 0);
    base->addWidget(f.devRegisterProtocol, 4, 1);
    // Column 2 holds no widget. Giving it the stretch keeps the fields of column 1 close to their
    // labels instead of spreading them over the page.
    base->setColumnStretch(2, 1);
    groups->addLayout(base);
    // The language row carries no parameter.
    languageLabel->hide();
    // Hiding both widgets explicitly keeps them hidden when the page is shown. The rows below keep
    // their numbers 3 and 4, and the field's pointer in the form stays valid.
    f.serverLanguage->hide();
    f.baseApply = apply("pushButtonBaseSetting");

    // Save-time settings.
    auto *save = section("labelSavetTimeSetting", "TK_SavetTimeSetting", "line_5");
    save->setHorizontalSpacing(6);
    f.logSaveDay = combo("comboBoxLogSaveDay");
    f.dataSaveDay = edit("lineEditDataSaveDay");
    // Matches the minimum width of the combo boxes in the same column.
    f.dataSaveDay->setMinimumWidth(160);
    f.overTempSaveTime = edit("lineEditOverTempSaveTime");
    f.normalTempSaveTime = edit("lineEditNormalTempSaveTime");
    f.bigPicSaveMode = combo("comboBoxSnapBigPicSaveMode");
    // Tips get no key because the tab builds their texts itself, with a leading "*". Disabling the
    // label gives it the greyed look.
    auto tip = [&](const char *name) {
        QLabel *l = label(name, nullptr);
        l->setEnabled(false);
        l->setStyleSheet(QStringLiteral("font-size:11px;"));
        return l;
    };
    save->addWidget(label("labelLogSaveTime", "TK_LogSaveDay"), 0, 0);
    save->addWidget(f.logSaveDay, 0, 1);
    save->addWidget(label("labelLogDay", "TK_Day"), 0, 2);
    // A kept time: its label, the field, the unit and the tip of its range.
    auto keptRow = [&](int row, const char *labelName, const char *key, QWidget *field, const char *unitName,
                       const char *unitKey, const char *tipName) {
        save->addWidget(label(labelName, key), row, 0);
        save->addWidget(field, row, 1);
        save->addWidget(label(unitName, unitKey), row, 2);
        save->addWidget(tip(tipName), row, 3);
    };
    // Rows 1 to 3 fit between the log row 0 and the picture mode row 4; a number used twice would
    // put two widgets in the same cell. The first field counts days and the next two hours, which
    // the tab compares at 24 hours to a day.
    keptRow(1, "labelDataSaveTime", "TK_DataSaveDay", f.dataSaveDay, "labelDataDay", "TK_Day", "labelDataSaveTip");
    keptRow(2, "labelOverTempSaveTime", "TK_OverTempSaveTime", f.overTempSaveTime, "labelOverTempHour", "TK_Hour",
            "labelOverTempSaveTimeTip");
    keptRow(3, "labelNormalTempSaveTime", "TK_NormalTempSaveTime", f.normalTempSaveTime, "labelNormalTempHour",
            "TK_Hour", "labelNormalTempSaveTimeTip");
    save->addWidget(label("labelSnapBigPicSaveMode", "TK_SnapBigPicSaveMode"), 4, 0);
    save->addWidget(f.bigPicSaveMode, 4, 1);
    save->addWidget(label("label_4", nullptr), 4, 2);
    // The tips take column 3 in this group, so the spare width goes to the empty column 4.
    save->setColumnStretch(4, 1);
    groups->addLayout(save);
    auto *pathRow = new QHBoxLayout;
    QLabel *pathLabel = label("labelSnapPath", "TK_SnapPath");
    // This row is a layout of its own outside the grid. Repeating the 250 of the grid's label
    // column lines its fields up with those above.
    pathLabel->setMinimumWidth(250);
    f.snapMode = combo("comboBoxSnapMode");

    // The custom path and the default path stand next to each other in the row, and the tab shows
    // one of them depending on the mode. Equal widths keep the row from shifting when they swap.
    f.snapDesPath = edit("lineEditSnapDesPath");
    f.snapDesPath->setFixedWidth(230);
    f.snapDefault = edit("lineEditSnapDefault");
    f.snapDefault->setFixedWidth(230);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(f.snapMode);
    pathRow->addWidget(f.snapDesPath);
    pathRow->addWidget(f.snapDefault);
    // An empty label that takes the spare width, so the fields before it stay to the left.
    pathRow->addWidget(label("labelEmpty", nullptr), 1);
    groups->addLayout(pathRow);
    f.saveTimeApply = apply("pushButtonSaveSetting");

    // Capture settings.
    auto *capture = section("labelSnapSetting", "TK_CaptureSetting", "line");
    f.snapRecognition = switchControl("widgetSnapRecognitionSetting");
    f.maskRecognition = switchControl("widgetMaskRecognitionSet");
    f.noMaskAlarm = switchControl("widgetNoMaskAlarmSet");
    // No key is passed, so the translation loop puts no text on these icon buttons; the tab sets
    // their tool tips instead. Just the first button is kept in the form, the other two are found
    // by name.
    auto help = [&](const char *name) {
        auto *b = static_cast<QPushButton *>(named(new QPushButton(contents), name));
        b->setMaximumSize(16, 16);
        b->setStyleSheet(QString());
        b->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/drop_help.png")));
        b->setFlat(true);
        return b;
    };
    f.tipsButton = help("pushButtonTips");
    capture->addWidget(label("labelSnapRecognitionSetting", "TK_SnapRecognitionSetting"), 0, 0);
    capture->addWidget(f.snapRecognition, 0, 1);
    capture->addWidget(f.tipsButton, 0, 2);
    capture->addWidget(label("labelMaskRecognitionSet", "TK_MaskRecognitionSetting"), 1, 0);
    capture->addWidget(f.maskRecognition, 1, 1);
    capture->addWidget(help("pushButtonMaskTips"), 1, 2);
    capture->addWidget(label("labelNoMaskAlarmSet", "TK_WithoutMaskAlarm"), 2, 0);
    capture->addWidget(f.noMaskAlarm, 2, 1);
    capture->addWidget(help("pushButtonNoMaskTips"), 2, 2);
    f.removeRepeat = combo("comboBoxRemoveRepeat");

    f.faceAlgoMode = combo("comboBoxFaceAlgoMode");

    capture->addWidget(label("labelRemoveRepeatTime", "TK_RemoveRepeat"), 3, 0);
    // Spans columns 1 and 2, because this row has no help button to fill column 2 as rows 0 to 2
    // do.
    capture->addWidget(f.removeRepeat, 3, 1, 1, 2);
    capture->addWidget(label("labelFaceAlgoMode", "TK_FaceAlgoMode"), 4, 0);
    capture->addWidget(f.faceAlgoMode, 4, 1, 1, 2);
    capture->setColumnStretch(3, 1);
    groups->addLayout(capture);
    f.captureApply = apply("pushButtonSnapSetting");

    // Filter settings.
    auto *filter = section("labelSnapFilterSetting", "TK_FilterSetting", "line_2");
    filter->setHorizontalSpacing(10);
    filter->setVerticalSpacing(15);
    auto slider = [&](const char *name, int max, int start) {
        auto *s = static_cast<QSlider *>(named(new QSlider(Qt::Horizontal, contents), name));
        // The range has to come before the value. QSlider cuts a value to the range in force,
        // which is 0 to 99 at first, so a start above 99 would be lost in the other order.
        s->setRange(0, max);
        s->setValue(start);
        return s;
    };
    f.vague = slider("horizontalSliderVague", 10, 7);
    // Mirrors the slider, with 0 at the right end and 10 at the left. The value itself is not
    // affected, so conversions need no special case.
    f.vague->setLayoutDirection(Qt::RightToLeft);
    f.zhixindu = slider("horizontalSliderZhixindu", 10, 6);
    f.faceHeight = slider("horizontalSliderFaceHeight", 1920, 80);
    f.faceWidth = slider("horizontalSliderFaceWidth", 1920, 80);
    f.vagueEdit = edit("lineEditVague");
    f.zhixinduEdit = edit("lineEditZhixindu");
    f.faceHeightEdit = edit("lineEditFaceHeight");
    f.faceWidthEdit = edit("lineEditFaceWidth");
    int row = 0;
    // One table row per slider: label, text key, slider, edit and unit label. The casts of nullptr
    // are needed because the entries of the braced list must have one tuple type; a bare nullptr
    // would give its tuple another one. Height and width have no key, since the tab composes their
    // labels from two texts.
    for (auto [labelName, key, s, e, unit] :
         {std::make_tuple("labelVague", "TK_MassFraction", f.vague, f.vagueEdit, (const char *)nullptr),
          std::make_tuple("labelZhixindu", "TK_ConfidenceCoefficient", f.zhixindu, f.zhixinduEdit,
                          (const char *)nullptr),
          std::make_tuple("labelFaceHeight", (const char *)nullptr, f.faceHeight, f.faceHeightEdit, "label_15"),
          std::make_tuple("labelFaceWidth", (const char *)nullptr, f.faceWidth, f.faceWidthEdit, "label_16")}) {
        e->setFixedWidth(50);
        filter->addWidget(label(labelName, key), row, 0);
        filter->addWidget(s, row, 1);
        filter->addWidget(e, row, 2);
        if (unit) {
            // The unit is the same in every language, so it is set here and not noted for
            // translation.
            QLabel *px = label(unit, nullptr);
            px->setText(QStringLiteral("px"));
            filter->addWidget(px, row, 3);
        }
        ++row;
    }
    filter->setColumnStretch(1, 1);
    groups->addLayout(filter);
    QLabel *filterTip = label("labelTip", nullptr);
    filterTip->setEnabled(false);
    filterTip->setStyleSheet(QStringLiteral("font-size:11px;"));
    groups->addWidget(filterTip);
    f.filterApply = apply("pushButtonSnapFilterSetting");
    // Collects spare height at the bottom; without it the groups would drift apart on a tall page.
    groups->addStretch(1);
    return f;
}
