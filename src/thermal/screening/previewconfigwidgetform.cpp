/*
 * Creates the strategy dialog's widgets and layouts and wires their signals, leaving labels,
 * buttons and combo box entries without text. Small helpers give each control its object name and
 * hang translation keys on captions and combo boxes as dynamic properties, so the texts can be set
 * again in any language. buildForm then fills the display tab, the speech tab and the bottom
 * buttons, storing each control that is needed later in a member. Those members mostly have no
 * initial value in the class, so buildForm must run, once, before any method that touches them.
 * Creation order matters, because Qt's default Tab order follows it, and the slots found by object
 * name are connected last, when the controls exist.
 */
#include "thermal/screening/previewconfigwidget.h"

#include "common/named.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "common/zntreeviewsimplify.h"
#include "message/ailivemessages.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/screenpictruewidget.h"
#include "thermal/screening/textconfigwidget.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/filechooser.h"
#include "message/filemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include "thermal/thermallogkinds.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// The screening strategy dialog's form, built in code: the display tab's
// settings, the speech tab, and each control's style kind.

namespace {

// One choice of a combo box: the translation key of its text and the number kept as the item's
// data. The two are independent of the entry's position, so entries may be listed in any order.
struct Entry
{
    const char *key;
    int value;
};

// Makes a combo box whose items have empty text and carry their number as item data. The choice
// must be read with currentData and looked up by data, since an index says nothing about the
// value.
QComboBox *combo(QWidget *parent, const char *name, std::initializer_list<Entry> entries)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const Entry &e : entries)
        box->addItem(QString(), e.value);
    // The lambda runs at once, so its reference to the entries is used only while they exist; the
    // property holds its own string copies. Key i belongs to item i, so an item added or removed
    // later must have its key moved with it.
    box->setProperty("keys", [&] {
        QStringList keys;
        for (const Entry &e : entries)
            keys << QLatin1String(e.key);
        return keys;
    }());
    return box;
}


QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // The limit holds for text set from code as well as typed text: QLineEdit cuts anything beyond
    // 40 characters.
    e->setMaxLength(40);
    return e;
}

// A caption of the form: its text's key goes with it, for retranslateUi.
QLabel *captionLabel(QWidget *parent, QList<QLabel *> &captions, const char *name, const char *textKey)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // The key is stored as a string property and the label goes into the caller's list, so a
    // language change can walk that list without knowing the single labels.
    l->setProperty("textKey", QLatin1String(textKey));
    captions << l;
    return l;
}

// The display settings' list: a control reached with Tab is brought into
// view only as far as it needs (with the rows' spacing), and one already in
// view leaves the list where it is. The scroll area's own margin of 50
// pixels moved the list for a control one pixel out of view and half hid
// its first row.
class SettingsScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override
    {
        // Calls QWidget's version directly, stepping over QScrollArea's, which would scroll with
        // its default margins. False means that no widget took the focus, and then nothing is
        // scrolled.
        if (!QWidget::focusNextPrevChild(next))
            return false;
        // No horizontal margin, and one row spacing above and below. A control already inside the
        // view with that margin causes no scrolling.
        if (QWidget *focused = focusWidget())
            ensureWidgetVisible(focused, 0, kRowSpacing);
        return true;
    }

public:
    // Also used as the display grid's vertical spacing, so the scroll margin and the gap between
    // rows change together.
    static constexpr int kRowSpacing = 10;
};


// A row's caption in the first column of a tab's grid.
QLabel *caption(QWidget *parent, QGridLayout *grid, QList<QLabel *> &captions, const char *name,
                const char *textKey, int row)
{
    QLabel *l = captionLabel(parent, captions, name, textKey);
    grid->addWidget(l, row, 0);
    return l;
}

} // namespace

// Must be called only once for a dialog: a second call would build a second set of controls,
// overwrite the members and connect the named slots again.
void PreviewConfigWidget::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("labelIcon"));
    icon->setFixedSize(16, 16);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/set_16.png")));
    titleRow->addWidget(icon);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setFixedSize(30, 30);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/close_13.png")));
    m_close->setFlat(true);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    outer->addLayout(titleRow);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    outer->addWidget(m_tabs, 1);

    // ---- display tab ----
    auto *scroll = new SettingsScrollArea(m_tabs);
    scroll->setObjectName(QStringLiteral("tabPreviewConfig"));
    // Lets the page follow the width of the view; without it the page would stay at its own size
    // when the dialog is resized.
    scroll->setWidgetResizable(true);
    auto *display = new QWidget(scroll);
    auto *grid = new QGridLayout(display);
    grid->setVerticalSpacing(SettingsScrollArea::kRowSpacing);
    grid->setContentsMargins(40, 10, 40, 10);
    // The fields first, in the order Tab visits them; the rows below put
    // them beside their captions.
    auto *modes = new QHBoxLayout;
    // The row layouts such as this one's have no parent yet. They are owned by nobody until the
    // grid or an outer layout adopts them, so each one made here must also be added.
    m_defaultMode = new QPushButton(display);
    m_defaultMode->setObjectName(QStringLiteral("pushButtonDefaultMode"));
    m_privateMode = new QPushButton(display);
    m_privateMode->setObjectName(QStringLiteral("pushButtonPrivateMode"));
    auto *group = new QButtonGroup(this);
    for (QPushButton *b : {m_defaultMode, m_privateMode}) {
        b->setCheckable(true);
        group->addButton(b);
        modes->addWidget(b);
    }
    group->setExclusive(true);
    // buttonClicked comes from a click, not from setChecked. Code that loads a mode into the
    // buttons therefore has to bring the dependent controls into line itself.
    connect(group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &PreviewConfigWidget::slot_imageDispalayMode);
    modes->addStretch();
    m_snapHandle = combo(display, "comboBoxSnapHandle", {{"TK_DefalutImage", 1}, {"TK_MosaicHandle", 2}, {"TK_NoHandle", 3}});
    m_showContent = combo(display, "comboBoxShowContent", {{"TK_ShowCustomContent", 1}, {"TK_ShowPreview", 2}});
    auto *content = new QHBoxLayout;
    m_contentSet = new QPushButton(display);
    m_contentSet->setObjectName(QStringLiteral("pushButtonContentSet"));
    content->addWidget(m_showContent, 1);
    content->addWidget(m_contentSet);
    m_autoFull = namedChild<ZNSwitchControl>(display, "widgetAutoFull");
    m_screenLayout = combo(display, "comboBoxScreenLayout", {{"TK_FullSrceenCard", 1}, {"TK_FullSrceenListCard", 2}});
    // The order shown differs from the numbers: a fresh box stands on index 0, which is value 2,
    // while value 1 is at index 2. Using the index as the value would store the wrong size.
    m_cardSize = combo(display, "comboBoxCardSize", {{"TK_Mid", 2}, {"TK_Small", 3}, {"TK_Big", 1}});
    m_tempRecord = combo(display, "comboBoxTempRecord", {{"TK_AllTemperature", 1}, {"TK_OverTempSpeech", 2}});
    m_tempResult = combo(display, "comboBoxTempResult",
                         {{"TK_ShowBodyTemperature", 1}, {"TK_NoShowBodyTemperature", 2}, {"TK_TemperatureResult", 3}});
    m_stranger = namedChild<ZNSwitchControl>(display, "widgetStranger");
    m_strangerName = edit(display, "lineEditStrangerName");
    auto *registry = new QHBoxLayout;
    m_registryName = combo(display, "comboBoxRegistryName", {{"TK_Name", 1}, {"TK_ShowNoting", 2}, {"TK_Custom", 3}});
    m_registryNameText = edit(display, "lineEditRegistryName");
    registry->addWidget(m_registryName);
    registry->addWidget(m_registryNameText);
    // The shown name is typed only for the custom choice; its text stays.
    connect(m_registryName, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        // Index 2 carries value 3 and enables the field; index 0 carries 1 and disables it. The
        // activated signal is sent only for a user's choice, so code that sets the choice must set
        // the enabled state too.
        m_registryNameText->setEnabled(m_registryName->currentData().toInt() == 3);
    });
    // One validator serves both clear-time fields; the dialog owns it, since setValidator takes no
    // ownership. It restricts typing only: an empty field is still possible, and text set from
    // code is not checked.
    auto *seconds = new QIntValidator(0, 10000000, this);
    m_normalClear = edit(display, "lineEditNormalTempClearTime");
    m_normalClear->setValidator(seconds);
    m_overClear = edit(display, "lineEditOverTempClearTime");
    m_overClear->setValidator(seconds);
    m_totalNoMask = namedChild<ZNSwitchControl>(display, "widgetShowTotalNoMask");
    m_manualClear = new QPushButton(display);
    m_manualClear->setObjectName(QStringLiteral("pushButtonManualClear"));
    m_showPicture = namedChild<ZNSwitchControl>(display, "widgetShowPicture");
    auto *pictureRow = new QHBoxLayout;
    m_picture = new ScreenPictrueWidget(display);
    m_picture->setObjectName(QStringLiteral("widgetPicture"));
    m_picture->setFixedSize(160, 100);
    m_selectPicture = new QPushButton(display);
    m_selectPicture->setObjectName(QStringLiteral("pushButtonSelectPicture"));
    m_deletePicture = new QPushButton(display);
    m_deletePicture->setObjectName(QStringLiteral("pushButtonDeletePicture"));
    pictureRow->addWidget(m_picture);
    pictureRow->addWidget(m_selectPicture, 0, Qt::AlignBottom);
    pictureRow->addWidget(m_deletePicture, 0, Qt::AlignBottom);
    pictureRow->addStretch();

    // Each row of the grid: its caption (object name, text) and its field,
    // or the layout of its fields; the rows left out hold the rules below.
    struct Row
    {
        const char *caption;
        const char *textKey;
        int row;
        // Exactly one of field and fields is set in each row. The loop takes the layout when field
        // is null, so a row with neither would pass a null layout to the grid.
        QWidget *field;
        QLayout *fields = nullptr;
        // Empty alignment lets a field fill its cell; the switches and the clear button use
        // AlignLeft to keep their own width.
        Qt::Alignment align = {};
    };
    // The third value is the grid row, not the position in this table. A new setting needs a
    // number used neither here nor by the separator lines, or two items would lie over each other
    // in one cell. Rows 2, 5 and 22 receive nothing.
    const Row rows[] = {
        {"labelDisplayMode", "TK_ImageDisplayMode", 0, nullptr, modes},
        {"labelSnap", "TK_SnapHandle", 1, m_snapHandle},
        {"labelDisplayContent", "TK_DisplayContent", 3, nullptr, content},
        {"labelAutoFull", "TK_AutoFullScreen", 6, m_autoFull, nullptr, Qt::AlignLeft},
        {"labelScreenLayout", "TK_ScreenLayout", 7, m_screenLayout},
        {"labelCardSize", "TK_CardSize", 8, m_cardSize},
        {"labelTempRecord", "TK_TempRecord", 10, m_tempRecord},
        {"labelTempResult", "TK_TempResult", 11, m_tempResult},
        {"labelStranger", "TK_Stranger", 12, m_stranger, nullptr, Qt::AlignLeft},
        {"labelStrangerName", "TK_StrangerShowName", 13, m_strangerName},
        {"labelRegistryName", "TK_RegistryShowName", 14, nullptr, registry},
        {"labelNormalTempClear", "TK_NormalTempAutoClear", 16, m_normalClear},
        {"labelOverTempClear", "TK_OverTempAutoClear", 17, m_overClear},
        {"labelShowTotalNoMask", "TK_ShowTotalNoMask", 19, m_totalNoMask, nullptr, Qt::AlignLeft},
        {"labelSnapClear", "TK_SnapClear", 20, m_manualClear, nullptr, Qt::AlignLeft},
        {"labelShowCustomPicture", "TK_ShowCustomPicture", 23, m_showPicture, nullptr, Qt::AlignLeft},
        {"labelSelectPicture", "TK_ScreenPicture", 24, nullptr, pictureRow},
    };
    for (const Row &r : rows) {
        caption(display, grid, m_displayLabels, r.caption, r.textKey, r.row);
        // For example, labelSnap has a field and goes through addWidget at row 1, while
        // labelDisplayMode has a null field and puts its layout of two buttons at row 0.
        if (r.field)
            grid->addWidget(r.field, r.row, 1, r.align);
        else
            grid->addLayout(r.fields, r.row, 1);
    }
    // Row 25 is below the last setting, row 24, and takes all spare height, so the settings stay
    // packed at the top.
    grid->setRowStretch(25, 1);
    // Rules between the groups of settings.
    for (const int row : {4, 9, 15, 18, 21}) {
        auto *line = new QFrame(display);
        line->setObjectName(QStringLiteral("line_%1").arg(row));
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(1);
        AppStyleHelper::updateWidgetStyle(line, AppStyleHelper::StyleLineSeparator);
        // Spans one row and both columns, so the line runs under captions and fields alike.
        grid->addWidget(line, row, 0, 1, 2);
    }
    connect(m_showPicture, &ZNSwitchControl::toggled, this, [this](bool on) {
        // The caption has no member of its own and is found by its object name on each toggle. If
        // that name changes in the table above, the lookup gives null and the caption silently
        // stops following the switch.
        for (QWidget *w : std::initializer_list<QWidget *>{m_picture, m_selectPicture, m_deletePicture,
                                                           findChild<QLabel *>(QStringLiteral("labelSelectPicture"))})
            if (w)
                w->setVisible(on);
    });
    // Done after the page has its layout, as QScrollArea requires for the page to be shown
    // properly. The scroll area becomes the page's owner.
    scroll->setWidget(display);
    m_tabs->addTab(scroll, QString());

    // ---- speech tab ----
    auto *speech = new QWidget(m_tabs);
    speech->setObjectName(QStringLiteral("tabVioceConfig"));
    auto *speechRow = new QHBoxLayout(speech);
    auto *listColumn = new QVBoxLayout;
    auto *listButtons = new QHBoxLayout;
    m_add = new QPushButton(speech);
    m_add->setObjectName(QStringLiteral("addPushButton"));
    m_add->setFixedSize(80, 30);
    m_add->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    m_delete = new QPushButton(speech);
    m_delete->setObjectName(QStringLiteral("deletePushButton"));
    m_delete->setFixedSize(80, 30);
    m_delete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_delete);
    listColumn->addLayout(listButtons);
    m_list = new QListWidget(speech);
    m_list->setObjectName(QStringLiteral("listWidget"));
    listColumn->addWidget(m_list);
    speechRow->addLayout(listColumn, 1);
    auto *form = new QGridLayout;
    // Captures the page and its grid by reference, so it is usable only inside this function. Its
    // captions go into the speech list, separate from the display tab's.
    const auto speechLabel = [&](const char *name, const char *textKey, int row) {
        return caption(speech, form, m_speechLabels, name, textKey, row);
    };
    speechLabel("labelPersonGroup", "TK_FaceLib", 0);
    auto *libraries = new QVBoxLayout;
    m_lowerLevels = namedChild<QCheckBox>(speech, "faceLibCheckBox");
    m_personCount = new QLabel(speech);
    m_personCount->setObjectName(QStringLiteral("personNumLabel"));
    m_tree = new ZNTreeViewSimplify(speech);
    m_tree->setObjectName(QStringLiteral("treeView"));
    m_tree->setMinimumHeight(160);
    auto *lowerRow = new QHBoxLayout;
    lowerRow->addWidget(m_lowerLevels);
    lowerRow->addWidget(m_personCount, 1);
    libraries->addLayout(lowerRow);
    libraries->addWidget(m_tree);
    // Spans columns 1 and 2, giving the library tree the width that the rows below divide between
    // a check box and its text.
    form->addLayout(libraries, 0, 1, 1, 2);
    speechLabel("labelContent", "TK_BroadcastContent", 1);
    // A row's switch or caption in column 1, its text or choice in column 2.
    const auto row = [&](QWidget *first, QWidget *second, int at) {
        // Only the first widget may be null, which leaves column 1 empty, as for the mask text in
        // row 8. The second is added without a check.
        if (first)
            form->addWidget(first, at, 1);
        form->addWidget(second, at, 2);
    };
    m_name = namedChild<QCheckBox>(speech, "checkBoxName");
    m_nameText = edit(speech, "lineEditName");
    row(m_name, m_nameText, 1);
    m_time = namedChild<QCheckBox>(speech, "checkBoxVoiceTime");
    // Placed directly because the time has no second control, and the row helper needs one.
    form->addWidget(m_time, 2, 1);
    m_temp = namedChild<QCheckBox>(speech, "checkBoxTemp");
    m_tempType = combo(speech, "comboBoxTemp", {{"TK_AllTempSpeech", 1}, {"TK_OverTempSpeech", 2}, {"TK_AbnormalTemp", 3}});
    row(m_temp, m_tempType, 3);
    m_normal = namedChild<QCheckBox>(speech, "checkBoxNormal");
    m_normalText = edit(speech, "lineEditNormal");
    row(m_normal, m_normalText, 4);
    // Made with captionLabel, which only creates and registers the label. It belongs in column 1
    // under the check boxes, whereas caption would put it in column 0.
    QLabel *overLabel = captionLabel(speech, m_speechLabels, "labelOverTemp", "TK_OverTemperature");
    m_overText = edit(speech, "lineEditOverTemp");
    row(overLabel, m_overText, 5);
    QLabel *abnormalLabel = captionLabel(speech, m_speechLabels, "labelAbnormal", "TK_AbnormalTempSpeech");
    m_abnormalText = edit(speech, "lineEditAbnormal");
    row(abnormalLabel, m_abnormalText, 6);
    m_mask = namedChild<QCheckBox>(speech, "checkBoxMask");
    // Offers value 2 alone, so looking up any other stored number finds no item. Code that reads
    // this box back must not take its selection for such a number.
    m_maskType = combo(speech, "comboBoxMask", {{"TK_NoMask", 2}});
    row(m_mask, m_maskType, 7);
    m_maskText = edit(speech, "lineEditMaskCotent");
    row(nullptr, m_maskText, 8);
    m_custom = namedChild<QCheckBox>(speech, "checkBoxCustom");
    m_customText = edit(speech, "lineEditCustom");
    row(m_custom, m_customText, 9);
    speechLabel("labelTime", "TK_BroadcastTime", 10);
    m_timeSet = new QPushButton(speech);
    m_timeSet->setObjectName(QStringLiteral("pushButtonTimeSet"));
    m_timeSet->setMinimumSize(80, 30);
    form->addWidget(m_timeSet, 10, 1, Qt::AlignLeft);
    form->setRowStretch(11, 1);
    // The list column has stretch 1 and the form 3, so spare width is shared one to three.
    speechRow->addLayout(form, 3);
    m_tabs->addTab(speech, QString());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // The bottom buttons are children of the dialog, not of a tab, so they stay visible on both
    // tabs; being created last, they also come last in the default Tab order.
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOK"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_apply = new QPushButton(this);
    m_apply->setObjectName(QStringLiteral("pushButtonApply"));
    for (QPushButton *b : {m_ok, m_cancel, m_apply}) {
        b->setMinimumSize(80, 30);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    AppStyleHelper::updateWidgetStyle(m_title, AppStyleHelper::StyleLabelTitle);
    for (QPushButton *b : {m_defaultMode, m_privateMode})
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonMode);
    for (QWidget *w : std::initializer_list<QWidget *>{m_autoFull, m_stranger, m_totalNoMask, m_showPicture})
        AppStyleHelper::updateWidgetStyle(w, AppStyleHelper::StyleSwitch);
    for (QPushButton *b : {m_add, m_delete})
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonTool);
    for (QPushButton *b : {m_ok, m_cancel, m_apply, m_contentSet, m_timeSet, m_manualClear})
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonNormal);

    // Wired by hand because the class has no slot named after pushButtonClose; it goes through the
    // widget's close, not through the Cancel slot.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // toggled is sent for changes made by code as well as by the user, so the tree's linkage
    // follows the check box whenever its state changes.
    connect(m_lowerLevels, &QCheckBox::toggled, m_tree, &ZNTreeViewSimplify::setLinkageCheck);
    // Sent also when code changes the current row, and with -1 when no row is current. Code that
    // clears or refills the list runs this handler too unless it blocks the list's signals.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // The order is essential: m_current still names the old row while the form is collected.
        // Going from row 0 to row 2, the edits are stored in strategy 0, then m_current becomes 2
        // and strategy 2 is shown. Setting m_current first would write strategy 0's form over
        // strategy 2.
        collectCurrent();
        m_current = row;
        loadCurrent();
    });
    // Connects slots named on_object_signal to the children with those object names, such as
    // addPushButton to on_addPushButton_clicked. It must follow the creation and naming of the
    // controls. Renaming only one side still compiles, but the button then does nothing and Qt
    // merely prints a warning at run time.
    QMetaObject::connectSlotsByName(this);
}

