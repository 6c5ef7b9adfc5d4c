#include "thermal/screening/previewconfigwidget.h"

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

namespace {

constexpr int kOn = 2;
constexpr int kOff = 1;
constexpr int kUnset = -99999;

struct Entry
{
    const char *key;
    int value;
};

QComboBox *combo(QWidget *parent, const char *name, std::initializer_list<Entry> entries)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const Entry &e : entries)
        box->addItem(QString(), e.value);
    box->setProperty("keys", [&] {
        QStringList keys;
        for (const Entry &e : entries)
            keys << QLatin1String(e.key);
        return keys;
    }());
    return box;
}

void retranslateCombo(QComboBox *box)
{
    const QStringList keys = box->property("keys").toStringList();
    for (int i = 0; i < keys.size() && i < box->count(); ++i)
        box->setItemText(i, AppLanguageTr::translate(keys.at(i)));
}

// A stored value the box does not offer leaves it without a choice, and the
// value is kept when the form is collected.
void showValue(QComboBox *box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

int valueOf(const QComboBox *box, int stored)
{
    return box->currentIndex() < 0 ? stored : box->currentData().toInt();
}

int switchOf(bool on)
{
    return on ? kOn : kOff;
}

QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(40);
    return e;
}

QCheckBox *check(QWidget *parent, const char *name)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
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
        if (!QWidget::focusNextPrevChild(next))
            return false;
        if (QWidget *focused = focusWidget())
            ensureWidgetVisible(focused, 0, kRowSpacing);
        return true;
    }

public:
    static constexpr int kRowSpacing = 10;
};

} // namespace

PreviewConfigWidget::PreviewConfigWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("PreviewConfigWidget"));
    setWindowFlags(Qt::Dialog);
    resize(795, 674);
    buildForm();
    retranslateUi();
}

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
    scroll->setWidgetResizable(true);
    auto *display = new QWidget(scroll);
    auto *grid = new QGridLayout(display);
    grid->setVerticalSpacing(SettingsScrollArea::kRowSpacing);
    grid->setContentsMargins(40, 10, 40, 10);
    const auto label = [&](const char *name, int row) {
        auto *l = new QLabel(display);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row, 0);
        m_displayLabels << l;
        return l;
    };
    label("labelDisplayMode", 0);
    auto *modes = new QHBoxLayout;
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
    connect(group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &PreviewConfigWidget::slot_imageDispalayMode);
    modes->addStretch();
    grid->addLayout(modes, 0, 1);
    label("labelSnap", 1);
    m_snapHandle = combo(display, "comboBoxSnapHandle", {{"TK_DefalutImage", 1}, {"TK_MosaicHandle", 2}, {"TK_NoHandle", 3}});
    grid->addWidget(m_snapHandle, 1, 1);
    label("labelDisplayContent", 3);
    m_showContent = combo(display, "comboBoxShowContent", {{"TK_ShowCustomContent", 1}, {"TK_ShowPreview", 2}});
    auto *content = new QHBoxLayout;
    m_contentSet = new QPushButton(display);
    m_contentSet->setObjectName(QStringLiteral("pushButtonContentSet"));
    content->addWidget(m_showContent, 1);
    content->addWidget(m_contentSet);
    grid->addLayout(content, 3, 1);
    label("labelAutoFull", 6);
    m_autoFull = new ZNSwitchControl(display);
    m_autoFull->setObjectName(QStringLiteral("widgetAutoFull"));
    grid->addWidget(m_autoFull, 6, 1, Qt::AlignLeft);
    label("labelScreenLayout", 7);
    m_screenLayout = combo(display, "comboBoxScreenLayout", {{"TK_FullSrceenCard", 1}, {"TK_FullSrceenListCard", 2}});
    grid->addWidget(m_screenLayout, 7, 1);
    label("labelCardSize", 8);
    m_cardSize = combo(display, "comboBoxCardSize", {{"TK_Mid", 2}, {"TK_Small", 3}, {"TK_Big", 1}});
    grid->addWidget(m_cardSize, 8, 1);
    label("labelTempRecord", 10);
    m_tempRecord = combo(display, "comboBoxTempRecord", {{"TK_AllTemperature", 1}, {"TK_OverTempSpeech", 2}});
    grid->addWidget(m_tempRecord, 10, 1);
    label("labelTempResult", 11);
    m_tempResult = combo(display, "comboBoxTempResult",
                         {{"TK_ShowBodyTemperature", 1}, {"TK_NoShowBodyTemperature", 2}, {"TK_TemperatureResult", 3}});
    grid->addWidget(m_tempResult, 11, 1);
    label("labelStranger", 12);
    m_stranger = new ZNSwitchControl(display);
    m_stranger->setObjectName(QStringLiteral("widgetStranger"));
    grid->addWidget(m_stranger, 12, 1, Qt::AlignLeft);
    label("labelStrangerName", 13);
    m_strangerName = edit(display, "lineEditStrangerName");
    grid->addWidget(m_strangerName, 13, 1);
    label("labelRegistryName", 14);
    auto *registry = new QHBoxLayout;
    m_registryName = combo(display, "comboBoxRegistryName", {{"TK_Name", 1}, {"TK_ShowNoting", 2}, {"TK_Custom", 3}});
    m_registryNameText = edit(display, "lineEditRegistryName");
    registry->addWidget(m_registryName);
    registry->addWidget(m_registryNameText);
    grid->addLayout(registry, 14, 1);
    // The shown name is typed only for the custom choice; its text stays.
    connect(m_registryName, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        m_registryNameText->setEnabled(m_registryName->currentData().toInt() == 3);
    });
    auto *seconds = new QIntValidator(0, 10000000, this);
    label("labelNormalTempClear", 16);
    m_normalClear = edit(display, "lineEditNormalTempClearTime");
    m_normalClear->setValidator(seconds);
    grid->addWidget(m_normalClear, 16, 1);
    label("labelOverTempClear", 17);
    m_overClear = edit(display, "lineEditOverTempClearTime");
    m_overClear->setValidator(seconds);
    grid->addWidget(m_overClear, 17, 1);
    label("labelShowTotalNoMask", 19);
    m_totalNoMask = new ZNSwitchControl(display);
    m_totalNoMask->setObjectName(QStringLiteral("widgetShowTotalNoMask"));
    grid->addWidget(m_totalNoMask, 19, 1, Qt::AlignLeft);
    label("labelSnapClear", 20);
    m_manualClear = new QPushButton(display);
    m_manualClear->setObjectName(QStringLiteral("pushButtonManualClear"));
    grid->addWidget(m_manualClear, 20, 1, Qt::AlignLeft);
    label("labelShowCustomPicture", 23);
    m_showPicture = new ZNSwitchControl(display);
    m_showPicture->setObjectName(QStringLiteral("widgetShowPicture"));
    grid->addWidget(m_showPicture, 23, 1, Qt::AlignLeft);
    label("labelSelectPicture", 24);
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
    grid->addLayout(pictureRow, 24, 1);
    grid->setRowStretch(25, 1);
    // Rules between the groups of settings.
    for (const int row : {4, 9, 15, 18, 21}) {
        auto *line = new QFrame(display);
        line->setObjectName(QStringLiteral("line_%1").arg(row));
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(1);
        AppStyleHelper::updateWidgetStyle(line, AppStyleHelper::StyleLineSeparator);
        grid->addWidget(line, row, 0, 1, 2);
    }
    connect(m_showPicture, &ZNSwitchControl::toggled, this, [this](bool on) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_picture, m_selectPicture, m_deletePicture,
                                                           findChild<QLabel *>(QStringLiteral("labelSelectPicture"))})
            if (w)
                w->setVisible(on);
    });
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
    const auto speechLabel = [&](const char *name, int row) {
        auto *l = new QLabel(speech);
        l->setObjectName(QLatin1String(name));
        form->addWidget(l, row, 0);
        m_speechLabels << l;
        return l;
    };
    speechLabel("labelPersonGroup", 0);
    auto *libraries = new QVBoxLayout;
    m_lowerLevels = check(speech, "faceLibCheckBox");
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
    form->addLayout(libraries, 0, 1, 1, 2);
    speechLabel("labelContent", 1);
    m_name = check(speech, "checkBoxName");
    m_nameText = edit(speech, "lineEditName");
    form->addWidget(m_name, 1, 1);
    form->addWidget(m_nameText, 1, 2);
    m_time = check(speech, "checkBoxVoiceTime");
    form->addWidget(m_time, 2, 1);
    m_temp = check(speech, "checkBoxTemp");
    m_tempType = combo(speech, "comboBoxTemp", {{"TK_AllTempSpeech", 1}, {"TK_OverTempSpeech", 2}, {"TK_AbnormalTemp", 3}});
    form->addWidget(m_temp, 3, 1);
    form->addWidget(m_tempType, 3, 2);
    m_normal = check(speech, "checkBoxNormal");
    m_normalText = edit(speech, "lineEditNormal");
    form->addWidget(m_normal, 4, 1);
    form->addWidget(m_normalText, 4, 2);
    auto *overLabel = new QLabel(speech);
    overLabel->setObjectName(QStringLiteral("labelOverTemp"));
    m_speechLabels << overLabel;
    m_overText = edit(speech, "lineEditOverTemp");
    form->addWidget(overLabel, 5, 1);
    form->addWidget(m_overText, 5, 2);
    auto *abnormalLabel = new QLabel(speech);
    abnormalLabel->setObjectName(QStringLiteral("labelAbnormal"));
    m_speechLabels << abnormalLabel;
    m_abnormalText = edit(speech, "lineEditAbnormal");
    form->addWidget(abnormalLabel, 6, 1);
    form->addWidget(m_abnormalText, 6, 2);
    m_mask = check(speech, "checkBoxMask");
    m_maskType = combo(speech, "comboBoxMask", {{"TK_NoMask", 2}});
    form->addWidget(m_mask, 7, 1);
    form->addWidget(m_maskType, 7, 2);
    m_maskText = edit(speech, "lineEditMaskCotent");
    form->addWidget(m_maskText, 8, 2);
    m_custom = check(speech, "checkBoxCustom");
    m_customText = edit(speech, "lineEditCustom");
    form->addWidget(m_custom, 9, 1);
    form->addWidget(m_customText, 9, 2);
    speechLabel("labelTime", 10);
    m_timeSet = new QPushButton(speech);
    m_timeSet->setObjectName(QStringLiteral("pushButtonTimeSet"));
    m_timeSet->setMinimumSize(80, 30);
    form->addWidget(m_timeSet, 10, 1, Qt::AlignLeft);
    form->setRowStretch(11, 1);
    speechRow->addLayout(form, 3);
    m_tabs->addTab(speech, QString());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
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

    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_lowerLevels, &QCheckBox::toggled, m_tree, &ZNTreeViewSimplify::setLinkageCheck);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        collectCurrent();
        m_current = row;
        loadCurrent();
    });
    QMetaObject::connectSlotsByName(this);
}

void PreviewConfigWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_Set"));
    m_tabs->setTabText(0, AppLanguageTr::translate("TK_DisplaySet"));
    m_tabs->setTabText(1, AppLanguageTr::translate("TK_Speech"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_apply->setText(AppLanguageTr::translate("TK_Apply"));
    m_defaultMode->setText(AppLanguageTr::translate("TK_DefaultMode"));
    m_privateMode->setText(AppLanguageTr::translate("TK_PrivateMode"));
    // Wide enough for the text and the style's padding.
    for (QPushButton *b : {m_defaultMode, m_privateMode})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 34);
    static const std::pair<const char *, const char *> labels[] = {
            {"labelDisplayMode", "TK_ImageDisplayMode"}, {"labelSnap", "TK_SnapHandle"},
            {"labelDisplayContent", "TK_DisplayContent"}, {"labelAutoFull", "TK_AutoFullScreen"},
            {"labelScreenLayout", "TK_ScreenLayout"}, {"labelCardSize", "TK_CardSize"},
            {"labelTempRecord", "TK_TempRecord"}, {"labelTempResult", "TK_TempResult"},
            {"labelStranger", "TK_Stranger"}, {"labelStrangerName", "TK_StrangerShowName"},
            {"labelRegistryName", "TK_RegistryShowName"}, {"labelNormalTempClear", "TK_NormalTempAutoClear"},
            {"labelOverTempClear", "TK_OverTempAutoClear"}, {"labelShowTotalNoMask", "TK_ShowTotalNoMask"},
            {"labelSnapClear", "TK_SnapClear"}, {"labelShowCustomPicture", "TK_ShowCustomPicture"},
            {"labelSelectPicture", "TK_ScreenPicture"},
            {"labelPersonGroup", "TK_FaceLib"}, {"labelContent", "TK_BroadcastContent"},
            {"labelOverTemp", "TK_OverTemperature"}, {"labelAbnormal", "TK_AbnormalTempSpeech"},
            {"labelTime", "TK_BroadcastTime"}};
    for (QLabel *l : m_displayLabels + m_speechLabels)
        for (const auto &[name, key] : labels)
            if (l->objectName() == QLatin1String(name))
                l->setText(AppLanguageTr::translate(key));
    m_manualClear->setText(AppLanguageTr::translate("TK_AreaManualClearZero"));
    m_contentSet->setText(AppLanguageTr::translate("TK_WordSet"));
    m_timeSet->setText(AppLanguageTr::translate("TK_TimeSet"));
    m_selectPicture->setText(AppLanguageTr::translate("TK_SelectPicture"));
    m_deletePicture->setText(AppLanguageTr::translate("TK_Delete"));
    m_strangerName->setPlaceholderText(AppLanguageTr::translate("TK_Default"));
    for (QLineEdit *e : {m_nameText, m_maskText, m_customText})
        e->setPlaceholderText(AppLanguageTr::translate("TK_Default"));
    m_add->setText(AppLanguageTr::translate("TK_Add"));
    m_delete->setText(AppLanguageTr::translate("TK_Delete"));
    m_lowerLevels->setText(AppLanguageTr::translate("TK_SelectLowerLevel"));
    m_time->setText(AppLanguageTr::translate("TK_Time"));
    m_temp->setText(AppLanguageTr::translate("TK_BodyTemperature"));
    m_normal->setText(AppLanguageTr::translate("TK_NormalTemperature"));
    m_mask->setText(AppLanguageTr::translate("TK_Mask"));
    m_custom->setText(AppLanguageTr::translate("TK_Custom"));
    for (QComboBox *box : {m_snapHandle, m_showContent, m_screenLayout, m_cardSize, m_tempRecord, m_tempResult,
                           m_registryName, m_tempType, m_maskType})
        retranslateCombo(box);
    if (m_current >= 0 && m_current < int(m_strategies.size()))
        m_name->setText(AppLanguageTr::translate(
                m_strategies[size_t(m_current)].get_recognition_type() == 2 ? "TK_Stranger" : "TK_Name"));
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setText(itemText(row));
}

void PreviewConfigWidget::setStrategies(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies)
{
    m_strategies = strategies;
    m_current = -1;
    // The window's picture as stored, shown from the server.
    m_localPicture.clear();
    m_serverPicture = m_strategies.empty() ? QString()
                                           : QString::fromStdString(m_strategies.front().get_screen_image_url());
    m_picture->label()->clear();
    m_picture->setPicture(m_serverPicture);
    fillList();
}

void PreviewConfigWidget::setLibraries(const std::vector<NODE> &libraries)
{
    m_libraries.clear();
    for (NODE n : libraries) {
        // The dialog keeps its own copies: the records behind them may go.
        n.object = nullptr;
        m_libraries.push_back(n);
    }
}

void PreviewConfigWidget::doAfterWidgetShow()
{
    m_tabs->setCurrentIndex(0);
    m_lastTip.clear();
    m_lastTipKind = 0;
}

QString PreviewConfigWidget::itemText(int row) const
{
    return screening::strategyItemText(m_strategies, row);
}

void PreviewConfigWidget::fillList()
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int row = 0; row < int(m_strategies.size()); ++row)
        m_list->addItem(itemText(row));
    m_current = m_strategies.empty() ? -1 : 0;
    m_list->setCurrentRow(m_current);
    loadCurrent();
}

void PreviewConfigWidget::fillLibraries()
{
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    if (m_current < 0 || m_strategies[size_t(m_current)].get_recognition_type() != 1)
        return;
    const ST_MSGVoiceBroadcastStrategy &s = m_strategies[size_t(m_current)];
    const std::vector<int> held = screening::librariesHeldByOthers(m_strategies, m_current);
    const auto &mine = s.get_personGroupIds();
    // The library tree: the shown strategy's own libraries ticked, the free
    // ones open, those another registered strategy holds ticked and fixed.
    QVector<NODE> nodes = m_libraries;
    for (NODE &n : nodes) {
        const bool own = std::find(mine.begin(), mine.end(), n.id) != mine.end();
        const bool other = std::binary_search(held.begin(), held.end(), n.id);
        n.checked = own || other;
        n.enabled = own || !other;
    }
    if (!nodes.isEmpty()) {
        m_tree->appendItemData(nodes, true);
        m_tree->expandTopLevel();
    }
    m_tree->setDropFlag(true);
    m_tree->setSelectedRowsFlag(false);
}

void PreviewConfigWidget::loadCurrent()
{
    const bool has = m_current >= 0 && m_current < int(m_strategies.size());
    m_delete->setEnabled(has && m_strategies[size_t(m_current)].get_recognition_type() == 1
                         && m_strategies.size() > 2);
    m_add->setEnabled(int(m_strategies.size()) < kMaxStrategies);
    fillLibraries();
    if (!has)
        return;
    const ST_MSGVoiceBroadcastStrategy &s = m_strategies[size_t(m_current)];
    const ST_MSGVoiceBroadcastStrategy &first = m_strategies.front();
    const bool stranger = s.get_recognition_type() == 2;
    // A registered strategy announces library persons (the libraries, no
    // text of its own); the stranger's its typed text (no libraries).
    for (QWidget *w : std::initializer_list<QWidget *>{m_lowerLevels, m_personCount, m_tree,
                                                       findChild<QLabel *>(QStringLiteral("labelPersonGroup"))})
        w->setVisible(!stranger);
    m_nameText->setVisible(stranger);
    m_name->setText(AppLanguageTr::translate(stranger ? "TK_Stranger" : "TK_Name"));
    m_name->setChecked((stranger ? s.get_report_stranger() : s.get_show_name()) == kOn);
    m_nameText->setText(screening::shownText(s.get_report_stranger_content()));
    m_time->setChecked(s.get_show_time() == kOn);
    m_temp->setChecked(s.get_show_temperature() == kOn);
    showValue(m_tempType, s.get_temperature_type());
    m_normal->setChecked(s.get_temparature_report_enable() == kOn);
    m_normalText->setText(screening::shownText(s.get_report_normal_temperature()));
    m_overText->setText(screening::shownText(s.get_report_over_temperature()));
    m_abnormalText->setText(screening::shownText(s.get_report_abnormal_temperature()));
    m_mask->setChecked(s.get_show_mask() == kOn);
    showValue(m_maskType, s.get_mask_type());
    m_maskText->setText(screening::shownText(s.get_mask_content()));
    m_custom->setChecked(s.get_show_content() == kOn);
    m_customText->setText(screening::shownText(s.get_speech_content()));
    showValue(m_tempRecord, s.get_temperature_record_mode());
    m_totalNoMask->setToggle(s.get_show_total_no_mask() == kOn);
    // The window's display, from its first strategy.
    (first.get_image_display_mode() == 2 ? m_privateMode : m_defaultMode)->setChecked(true);
    enablePrivateControls();
    showValue(m_snapHandle, first.get_snap_image_handle());
    showValue(m_showContent, first.get_screen_content_mode());
    showValue(m_screenLayout, first.get_display_mode());
    showValue(m_cardSize, first.get_card_size());
    showValue(m_tempResult, first.get_thermometry_result());
    showValue(m_registryName, first.get_show_archive());
    m_stranger->setToggle(first.get_show_stranger() == kOn);
    m_autoFull->setToggle(first.get_auto_full_screen() == kOn);
    m_showPicture->setToggle(first.get_show_custom_picture() == kOn);
    for (QWidget *w : std::initializer_list<QWidget *>{m_picture, m_selectPicture, m_deletePicture,
                                                       findChild<QLabel *>(QStringLiteral("labelSelectPicture"))})
        if (w)
            w->setVisible(first.get_show_custom_picture() == kOn);
    m_strangerName->setText(screening::shownText(first.get_stranger_show_name()));
    m_registryNameText->setText(screening::shownText(first.get_archive_show_name()));
    m_registryNameText->setEnabled(first.get_show_archive() == 3);
    const auto seconds = [](int v) { return v < 0 ? QString() : QString::number(v); };
    m_normalClear->setText(seconds(first.get_normal_temperature_clear_time()));
    m_overClear->setText(seconds(first.get_over_temperature_clear_time()));
    if (m_schedule)
        fillSchedule();
}

void PreviewConfigWidget::enablePrivateControls()
{
    const bool privateMode = m_privateMode->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_snapHandle, m_contentSet, m_showContent})
        w->setEnabled(privateMode);
}

void PreviewConfigWidget::slot_imageDispalayMode(QAbstractButton *button)
{
    if (button == m_defaultMode || button == m_privateMode)
        enablePrivateControls();
}

// One list of prompt texts for the whole window, from its first strategy.
void PreviewConfigWidget::on_pushButtonContentSet_clicked()
{
    if (!m_textConfig) {
        m_textConfig = new TextConfigWidget(this);
        connect(m_textConfig, &TextConfigWidget::sendClose, this, &PreviewConfigWidget::slot_setTextConfig);
    }
    if (!m_strategies.empty())
        m_textConfig->setTexts(m_strategies.front().get_resultTexts());
    m_textConfig->showZNDialog();
}

void PreviewConfigWidget::slot_setTextConfig()
{
    if (!m_textConfig)
        return;
    std::vector<StrategyResultText> typed;
    m_textConfig->getTexts(typed);
    // A stored key shown translated and left as it was stays the key.
    const std::vector<StrategyResultText> before =
            m_strategies.empty() ? std::vector<StrategyResultText>() : m_strategies.front().get_resultTexts();
    for (StrategyResultText &entry : typed) {
        const auto old = std::find_if(before.begin(), before.end(), [&](const StrategyResultText &b) {
            return b.get_result_code() == entry.get_result_code();
        });
        if (old == before.end())
            continue;
        entry.text = screening::storedText(old->get_text(), QString::fromStdString(entry.get_text()));
        entry.status = screening::storedText(old->get_status(), QString::fromStdString(entry.get_status()));
    }
    for (ST_MSGVoiceBroadcastStrategy &s : m_strategies)
        s.resultTexts = typed;
}

void PreviewConfigWidget::on_pushButtonTimeSet_clicked()
{
    if (!m_schedule) {
        m_schedule = new ScheduleTimeWidget(this);
        // Saved periods go to the strategy shown; a Cancel keeps its own.
        connect(m_schedule, &ScheduleTimeWidget::signal_SaveTime, this, [this](const ScheduleTimeParam &param) {
            if (m_current >= 0 && m_current < int(m_strategies.size()))
                m_strategies[size_t(m_current)].timeSegments =
                        screening::scheduleSections(param.getScheduleTimeList());
        });
    }
    fillSchedule();
    m_schedule->showZNDialog();
}

void PreviewConfigWidget::fillSchedule()
{
    ScheduleTimeParam param;
    if (m_current >= 0 && m_current < int(m_strategies.size()))
        param.setScheduleTimeList(screening::schedulePeriods(m_strategies[size_t(m_current)].get_timeSegments()));
    m_schedule->setScheduleTime(param);
}

void PreviewConfigWidget::collectCurrent()
{
    if (m_current < 0 || m_current >= int(m_strategies.size()))
        return;
    ST_MSGVoiceBroadcastStrategy &s = m_strategies[size_t(m_current)];
    const bool stranger = s.get_recognition_type() == 2;
    if (stranger)
        s.report_stranger = switchOf(m_name->isChecked());
    else
        s.show_name = switchOf(m_name->isChecked());
    s.report_stranger_content = screening::storedText(s.get_report_stranger_content(), m_nameText->text());
    s.show_time = switchOf(m_time->isChecked());
    s.show_temperature = switchOf(m_temp->isChecked());
    s.temperature_type = valueOf(m_tempType, s.get_temperature_type());
    s.temparature_report_enable = switchOf(m_normal->isChecked());
    s.report_normal_temperature = screening::storedText(s.get_report_normal_temperature(), m_normalText->text());
    s.report_over_temperature = screening::storedText(s.get_report_over_temperature(), m_overText->text());
    s.report_abnormal_temperature = screening::storedText(s.get_report_abnormal_temperature(), m_abnormalText->text());
    s.show_mask = switchOf(m_mask->isChecked());
    s.mask_type = valueOf(m_maskType, s.get_mask_type());
    s.mask_content = screening::storedText(s.get_mask_content(), m_maskText->text());
    s.show_content = switchOf(m_custom->isChecked());
    s.speech_content = screening::storedText(s.get_speech_content(), m_customText->text());
    s.temperature_record_mode = valueOf(m_tempRecord, s.get_temperature_record_mode());
    s.show_total_no_mask = switchOf(m_totalNoMask->isToggled());
    if (!stranger) {
        QVector<NODE> nodes;
        m_tree->getAllItemData(nodes);
        std::vector<int> groups;
        for (const NODE &n : nodes)
            if (n.checked && n.enabled)
                groups.push_back(n.id);
        s.personGroupIds = groups;
    }
    // The window's display goes into every strategy.
    const ST_MSGVoiceBroadcastStrategy first = m_strategies.front();
    const auto seconds = [](const QLineEdit *e, int stored) {
        bool ok = false;
        const int v = e->text().toInt(&ok);
        return e->text().isEmpty() ? -1 : ok ? v : stored;
    };
    for (ST_MSGVoiceBroadcastStrategy &w : m_strategies) {
        w.image_display_mode = m_privateMode->isChecked() ? 2 : 1;
        w.snap_image_handle = valueOf(m_snapHandle, first.get_snap_image_handle());
        w.screen_content_mode = valueOf(m_showContent, first.get_screen_content_mode());
        w.display_mode = valueOf(m_screenLayout, first.get_display_mode());
        w.card_size = valueOf(m_cardSize, first.get_card_size());
        w.thermometry_result = valueOf(m_tempResult, first.get_thermometry_result());
        w.show_archive = valueOf(m_registryName, first.get_show_archive());
        w.show_stranger = switchOf(m_stranger->isToggled());
        w.auto_full_screen = switchOf(m_autoFull->isToggled());
        w.show_custom_picture = switchOf(m_showPicture->isToggled());
        w.stranger_show_name = screening::storedText(first.get_stranger_show_name(), m_strangerName->text());
        w.archive_show_name = screening::storedText(first.get_archive_show_name(), m_registryNameText->text());
        w.normal_temperature_clear_time = seconds(m_normalClear, first.get_normal_temperature_clear_time());
        w.over_temperature_clear_time = seconds(m_overClear, first.get_over_temperature_clear_time());
    }
}

void PreviewConfigWidget::on_addPushButton_clicked()
{
    if (int(m_strategies.size()) >= kMaxStrategies || m_saving)
        return;
    collectCurrent();
    const int window = m_strategies.empty() ? 0 : m_strategies.front().get_window_id();
    ST_MSGVoiceBroadcastStrategy s = m_strategies.empty() ? screening::newStrategy(window, 1) : m_strategies.front();
    s.id = kUnset;
    s.recognition_type = 1;
    s.user_id = ClientSession::getCurUserId();
    s.show_name = kOn;
    s.show_content = kOn;
    s.speech_content = "TK_Hello";
    s.timeSegments = screening::newStrategy(window, 1).get_timeSegments();
    // It covers every library no registered strategy of the window holds yet.
    s.personGroupIds.clear();
    const std::vector<int> held = screening::librariesHeldByOthers(m_strategies, -1);
    for (const NODE &library : qAsConst(m_libraries))
        if (!std::binary_search(held.begin(), held.end(), library.id))
            s.personGroupIds.push_back(library.id);
    m_strategies.push_back(s);
    const QSignalBlocker block(m_list);
    m_list->addItem(itemText(int(m_strategies.size()) - 1));
    m_current = int(m_strategies.size()) - 1;
    m_list->setCurrentRow(m_current);
    loadCurrent();
}

void PreviewConfigWidget::on_deletePushButton_clicked()
{
    if (m_current < 0 || m_saving)
        return;
    const ST_MSGVoiceBroadcastStrategy s = m_strategies[size_t(m_current)];
    if (s.get_recognition_type() != 1 || m_strategies.size() <= 2)
        return;
    const auto drop = [this, id = s.get_id()] {
        const auto it = std::find_if(m_strategies.begin(), m_strategies.end(),
                                     [&](const ST_MSGVoiceBroadcastStrategy &x) { return x.get_id() == id; });
        if (it != m_strategies.end())
            m_strategies.erase(it);
        fillList();
    };
    if (s.get_id() == kUnset) {
        m_strategies.erase(m_strategies.begin() + m_current);
        fillList();
        return;
    }
    TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.addID(s.get_id());
    m_saving = true;
    ClientRequest::send<TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage>(
            request, this,
            [this, drop](TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &) {
                m_saving = false;
                drop();
                tip(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
                Q_EMIT ParmChanged();
            },
            [this](const ClientRequestError &error) {
                m_saving = false;
                tip(AppLanguageTr::translate("TK_DeleteFailed") + error.text(), 2);
            });
}

void PreviewConfigWidget::on_pushButtonApply_clicked()
{
    save(false);
}

void PreviewConfigWidget::on_pushButtonOK_clicked()
{
    save(true);
}

void PreviewConfigWidget::on_pushButtonCancel_clicked()
{
    close();
}

void PreviewConfigWidget::on_pushButtonSelectPicture_clicked()
{
    QString path = FileChooser::getOpenFileName(this, AppLanguageTr::translate("TK_OpenFile"), QString(),
                                                QStringLiteral("*.png *.jpg *.bmp"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return;
    QImage image;
    if (!ImageFile::tryLoad(path, image)) {
        tip(AppLanguageTr::translate("TK_PictureUnreadable"), 2);
        return;
    }
    m_localPicture = path;
    m_picture->label()->setPixmap(QPixmap::fromImage(
            image.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PreviewConfigWidget::on_pushButtonDeletePicture_clicked()
{
    m_localPicture.clear();
    m_serverPicture.clear();
    m_picture->setPicture(QString());
    m_picture->label()->clear();
}

void PreviewConfigWidget::uploadThenSave(bool close)
{
    const QString local = m_localPicture;
    TelvarFileUploadNameRequestMessage name;
    QString suffix = QFileInfo(local).suffix().toLower();
    if (suffix == QLatin1String("jpeg"))
        suffix = QStringLiteral("jpg");
    name.set_folder("cmu_pic");
    name.set_suffix(suffix.toStdString());
    const auto failed = [this](const QString &why) {
        tip(AppLanguageTr::translate("TK_UploadFailed") + why, 2);
        m_saving = false;
        for (QPushButton *b : {m_ok, m_apply, m_add, m_delete})
            b->setEnabled(true);
        Q_EMIT saveFinished(false);
    };
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            name, this,
            [this, local, close, failed](TelvarFileUploadNameResponseMessage &answer) {
                const QString remote = QString::fromStdString(answer.get_remote_name());
                FileRequest::upload(
                        FileTask::file(local, remote), this,
                        [this, local, remote, close] {
                            // Up: the strategies name it from now on.
                            if (m_localPicture == local)
                                m_localPicture.clear();
                            m_serverPicture = remote;
                            for (ST_MSGVoiceBroadcastStrategy &s : m_strategies)
                                s.screen_image_url = remote.toStdString();
                            saveNext(0, close);
                        },
                        [failed](const FileRequestError &error) { failed(error.text()); });
            },
            [failed](const ClientRequestError &error) { failed(error.text()); });
}

void PreviewConfigWidget::on_pushButtonManualClear_clicked()
{
    m_manualClear->setEnabled(false);
    DAXClientScreeningManager::sendSnapZero(this, [this](int code) {
        m_manualClear->setEnabled(true);
        if (code == 0) {
            tip(AppLanguageTr::translate("TK_OperationSuccess"), 1);
            Q_EMIT totalsCleared();
        } else
            tip(AppLanguageTr::translate("TK_OperationFailed") + ClientRequestError(code).text(), 2);
    });
}

void PreviewConfigWidget::save(bool close)
{
    if (m_saving || m_strategies.empty())
        return;
    collectCurrent();
    m_saving = true;
    for (QPushButton *b : {m_ok, m_apply, m_add, m_delete})
        b->setEnabled(false);
    if (!m_localPicture.isEmpty()) {
        if (QFileInfo::exists(m_localPicture)) {
            uploadThenSave(close);
            return;
        }
        // The chosen file went away: saved without a picture.
        qDebug() << "uploadPic fail " << m_localPicture;
        m_localPicture.clear();
        m_serverPicture.clear();
    }
    for (ST_MSGVoiceBroadcastStrategy &s : m_strategies)
        s.screen_image_url = m_serverPicture.toStdString();
    saveNext(0, close);
}

// One strategy after the other, in list order: the window's rules see each
// one stored before the next; the first refusal ends the save.
void PreviewConfigWidget::saveNext(size_t index, bool close)
{
    const auto finish = [this](bool ok) {
        m_saving = false;
        // Each strategy marked by its own outcome: one stored has lost its
        // "*", one refused or not sent keeps it.
        for (int row = 0; row < m_list->count(); ++row)
            m_list->item(row)->setText(itemText(row));
        for (QPushButton *b : {m_ok, m_apply})
            b->setEnabled(true);
        loadCurrent();
        Q_EMIT saveFinished(ok);
    };
    if (index >= m_strategies.size()) {
        for (int row = 0; row < m_list->count(); ++row)
            m_list->item(row)->setText(itemText(row));
        // The window's number names what was saved.
        CuDAXClientLogManager::instance()->addLog(LogKind::SetScreeningStrategies,
                                                  QString::number(m_strategies.front().get_window_id()),
                                                  QStringLiteral("TK_RealtimeTempScreening"));
        tip(AppLanguageTr::translate("TK_SaveSuccess"), 1);
        finish(true);
        Q_EMIT ParmChanged();
        if (close)
            this->close();
        return;
    }
    ST_MSGVoiceBroadcastStrategy &s = m_strategies[index];
    s.window_id = m_strategies.front().get_window_id();
    const auto failed = [this, finish](const ClientRequestError &error) {
        tip(AppLanguageTr::translate("TK_SaveFailed") + error.text(), 2);
        finish(false);
    };
    if (s.get_id() == kUnset) {
        TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage add;
        add.setVoiceBroadcastStrategy(s);
        ClientRequest::send<TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage>(
                add, this,
                [this, index, close](TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                    if (index < m_strategies.size())
                        m_strategies[index].id = answer.get_id();
                    saveNext(index + 1, close);
                },
                failed);
        return;
    }
    TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage set;
    set.setVoiceBroadcastStrategy(s);
    ClientRequest::send<TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage>(
            set, this,
            [this, index, close](TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage &) {
                saveNext(index + 1, close);
            },
            failed);
}

void PreviewConfigWidget::tip(const QString &text, int kind)
{
    m_lastTip = text;
    m_lastTipKind = kind;
    // Closed already: the page shows it.
    setTips(text, kind);
}
