/*
 * Edits a window's list of strategies in memory and sends them to the server on OK or Apply.
 * loadCurrent fills the form from the strategy shown, and from the first one for settings that
 * belong to the whole window; collectCurrent is its reverse and copies those settings into every
 * strategy. Saving collects the form, uploads a newly chosen picture if there is one, then stores
 * the strategies one by one through saveNext. The m_saving flag spans all these answers and keeps
 * a second save, an add or a delete from starting meanwhile.
 */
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

// Off is 1, not 0. Loading compares with kOn, so any value other than 2 shows as off.
constexpr int kOn = 2;
constexpr int kOff = 1;
// The number of a strategy the server has not stored yet; saving adds such a one instead of
// changing it.
constexpr int kUnset = -99999;

// Each box carries its text keys in item order, so translating replaces only the texts and keeps
// the values and the choice.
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

// The reverse of showValue. With 7 stored and only 1 to 3 offered, findData gives -1, the box
// stays without a choice and 7 comes back here.
int valueOf(const QComboBox *box, int stored)
{
    return box->currentIndex() < 0 ? stored : box->currentData().toInt();
}

int switchOf(bool on)
{
    return on ? kOn : kOff;
}

} // namespace

PreviewConfigWidget::PreviewConfigWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("PreviewConfigWidget"));
    setWindowFlags(Qt::Dialog);
    resize(795, 674);
    // The form has to exist before retranslateUi, which writes into its widgets.
    buildForm();
    retranslateUi();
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
    // Each caption carries its text's key (previewconfigwidgetform.cpp).
    for (QLabel *l : m_displayLabels + m_speechLabels)
        l->setText(AppLanguageTr::translate(l->property("textKey").toString()));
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
    // The name box has two captions, depending on the type of the strategy shown.
    if (m_current >= 0 && m_current < int(m_strategies.size()))
        m_name->setText(AppLanguageTr::translate(
                m_strategies[size_t(m_current)].get_recognition_type() == 2 ? "TK_Stranger" : "TK_Name"));
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setText(itemText(row));
}

// Replaces all strategies and whatever was edited in the old ones. A picture chosen but not saved
// is dropped with them, so that it is not uploaded for the new list.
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

// The tree is not refilled here: it reads these copies when a strategy is next loaded, so
// libraries set before the strategies show at once.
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

// Starts again at the first row, or at -1 for an empty list. Signals are blocked because clearing
// and filling change the list's current row while m_current still names an old one; the form is
// loaded once, at the end.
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
    // The tree was emptied above and stays so for the stranger's strategy, which has no libraries.
    if (m_current < 0 || m_strategies[size_t(m_current)].get_recognition_type() != 1)
        return;
    const ST_MSGVoiceBroadcastStrategy &s = m_strategies[size_t(m_current)];
    // The numbers have to come sorted, as the binary search below relies on it.
    const std::vector<int> held = screening::librariesHeldByOthers(m_strategies, m_current);
    const auto &mine = s.get_personGroupIds();
    // The library tree: the shown strategy's own libraries ticked, the free
    // ones open, those another registered strategy holds ticked and fixed.
    QVector<NODE> nodes = m_libraries;
    for (NODE &n : nodes) {
        // If this strategy has library 1 and another has 2, then 1 is ticked and open, 2 ticked
        // and fixed, and 3 unticked and open. A library in both lists counts as this strategy's
        // own and stays open.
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

// Shows the strategy at m_current. What the user typed since the last collectCurrent is
// overwritten, so edits that should last have to be collected first.
void PreviewConfigWidget::loadCurrent()
{
    const bool has = m_current >= 0 && m_current < int(m_strategies.size());
    // Only a registered strategy can be deleted, and only while at least two others remain.
    // on_deletePushButton_clicked checks the same.
    m_delete->setEnabled(has && m_strategies[size_t(m_current)].get_recognition_type() == 1
                         && m_strategies.size() > 2);
    m_add->setEnabled(int(m_strategies.size()) < kMaxStrategies);
    // Runs before the return below, so that the tree is emptied also when there is no strategy.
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
    // One check box stands for two fields: reporting strangers for the stranger's strategy,
    // showing the name for a registered one. collectCurrent makes the same choice.
    m_name->setChecked((stranger ? s.get_report_stranger() : s.get_show_name()) == kOn);
    // shownText turns the stored text into what the user reads; storedText does the way back when
    // the form is collected.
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
    // The typed name can be edited only with choice 3.
    m_registryNameText->setEnabled(first.get_show_archive() == 3);
    // A negative time means none and shows as an empty field, which is read back as -1.
    const auto seconds = [](int v) { return v < 0 ? QString() : QString::number(v); };
    m_normalClear->setText(seconds(first.get_normal_temperature_clear_time()));
    m_overClear->setText(seconds(first.get_over_temperature_clear_time()));
    // Once made, the time dialog follows the strategy shown.
    if (m_schedule)
        fillSchedule();
}

// These three can be changed only in private mode. Their values are collected in either mode, so
// switching back and forth does not lose them.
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
    // Made at first use and kept; the texts are set again at each opening.
    if (!m_textConfig) {
        m_textConfig = new TextConfigWidget(this);
        connect(m_textConfig, &TextConfigWidget::sendClose, this, &PreviewConfigWidget::slot_setTextConfig);
    }
    if (!m_strategies.empty())
        m_textConfig->setTexts(m_strategies.front().get_resultTexts());
    m_textConfig->showZNDialog();
}

// Takes the typed texts over into every strategy. They change in memory only and reach the server
// with the next save.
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
        // Entries are matched by their result code, not by position. One without a counterpart
        // keeps the text as typed.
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
    // Filled at each opening, so periods changed but not saved the last time are gone.
    fillSchedule();
    m_schedule->showZNDialog();
}

// Without a strategy the dialog gets a default parameter instead of the periods of the one before.
// m_schedule must exist.
void PreviewConfigWidget::fillSchedule()
{
    ScheduleTimeParam param;
    if (m_current >= 0 && m_current < int(m_strategies.size()))
        param.setScheduleTimeList(screening::schedulePeriods(m_strategies[size_t(m_current)].get_timeSegments()));
    m_schedule->setScheduleTime(param);
}

// Writes the form back into the strategy at m_current and the window's settings into all of them.
// It has to run before m_current moves on, or the edits would go to the wrong strategy. Periods
// and prompt texts are not read here, since their dialogs write them directly.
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
    // storedText gets the old value too, so that a stored key which was shown translated and not
    // edited stays a key.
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
        // A ticked but fixed library belongs to another strategy and is left out: with 1 and 3
        // ticked and open and 2 ticked and fixed, the strategy gets 1 and 3.
        for (const NODE &n : nodes)
            if (n.checked && n.enabled)
                groups.push_back(n.id);
        s.personGroupIds = groups;
    }
    // The window's display goes into every strategy.
    const ST_MSGVoiceBroadcastStrategy first = m_strategies.front();
    // An empty field gives -1, "30" gives 30, and a text that is no number keeps the stored value.
    const auto seconds = [](const QLineEdit *e, int stored) {
        bool ok = false;
        const int v = e->text().toInt(&ok);
        return e->text().isEmpty() ? -1 : ok ? v : stored;
    };
    // The stored values come from the copy taken above, because the first round already overwrites
    // the front strategy; the later ones would otherwise compare with changed values.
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

// Adds a registered strategy in memory and shows it. The server learns of it with the next save.
void PreviewConfigWidget::on_addPushButton_clicked()
{
    if (int(m_strategies.size()) >= kMaxStrategies || m_saving)
        return;
    // Comes first, as the new strategy is copied from the front one and the form then moves on to
    // another.
    collectCurrent();
    const int window = m_strategies.empty() ? 0 : m_strategies.front().get_window_id();
    // The copy brings the window's display settings along; number, type, user, greeting, periods
    // and libraries are set anew below.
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
    // With -1 no strategy is left out, so the libraries of all registered ones count as taken.
    const std::vector<int> held = screening::librariesHeldByOthers(m_strategies, -1);
    for (const NODE &library : qAsConst(m_libraries))
        if (!std::binary_search(held.begin(), held.end(), library.id))
            s.personGroupIds.push_back(library.id);
    m_strategies.push_back(s);
    // The row changes below without its signal, as loadCurrent is called once at the end.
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
    // Finds the strategy by its number, not its row, since the answer comes later and the list may
    // have changed by then. If it is gone already, only the list is filled again.
    const auto drop = [this, id = s.get_id()] {
        const auto it = std::find_if(m_strategies.begin(), m_strategies.end(),
                                     [&](const ST_MSGVoiceBroadcastStrategy &x) { return x.get_id() == id; });
        if (it != m_strategies.end())
            m_strategies.erase(it);
        fillList();
    };
    // Not on the server yet, so no request is needed. It is erased by position because all unsaved
    // strategies share the same number, and a search would hit the first of them.
    if (s.get_id() == kUnset) {
        m_strategies.erase(m_strategies.begin() + m_current);
        fillList();
        return;
    }
    TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.addID(s.get_id());
    // Holds back saving, adding and another delete until the answer comes; both outcomes below
    // take it off again.
    m_saving = true;
    ClientRequest::send<TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage>(
            request, this,
            [this, drop](TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &) {
                m_saving = false;
                // Only a confirmed delete removes the strategy here; a refused one leaves the list
                // as it was.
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
    // Empty when the user cancelled: the picture chosen before stays.
    if (path.isEmpty())
        return;
    QImage image;
    // Loaded as a test before it is accepted, so an unreadable file does not replace the present
    // choice.
    if (!ImageFile::tryLoad(path, image)) {
        tip(AppLanguageTr::translate("TK_PictureUnreadable"), 2);
        return;
    }
    // Only remembered and previewed here; save uploads it.
    m_localPicture = path;
    m_picture->label()->setPixmap(QPixmap::fromImage(
            image.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// With both paths empty the next save stores an empty picture name in every strategy.
void PreviewConfigWidget::on_pushButtonDeletePicture_clicked()
{
    m_localPicture.clear();
    m_serverPicture.clear();
    m_picture->setPicture(QString());
    m_picture->label()->clear();
}

// Asks the server for a file name, uploads under it, and only then stores the strategies, which
// have to carry that name. save has already set m_saving and switched the buttons off, so each way
// out has to undo both: failed does it here, saveNext after a good upload.
void PreviewConfigWidget::uploadThenSave(bool close)
{
    const QString local = m_localPicture;
    TelvarFileUploadNameRequestMessage name;
    QString suffix = QFileInfo(local).suffix().toLower();
    // The two spellings become one: "PHOTO.JPEG" is sent with the suffix "jpg".
    if (suffix == QLatin1String("jpeg"))
        suffix = QStringLiteral("jpg");
    name.set_folder("cmu_pic");
    name.set_suffix(suffix.toStdString());
    // Shared by the name request and the upload. The local path is kept, so the next save tries
    // the picture again.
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
    // Off until the answer, so one click sends one request; it comes on again on success and on
    // failure.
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
    // Ignored while a save or delete is waiting for its answer. The list must not be empty, as the
    // code below and saveNext read its first strategy.
    if (m_saving || m_strategies.empty())
        return;
    // The form is read once, before the first request.
    collectCurrent();
    m_saving = true;
    for (QPushButton *b : {m_ok, m_apply, m_add, m_delete})
        b->setEnabled(false);
    // A path is set only for a picture not uploaded yet. It has to go up first; otherwise the
    // strategies take the name already known, or an empty one after a delete.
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
    // The common end of both outcomes. Only OK and Apply are switched on here, since loadCurrent
    // sets Add and Delete by their own rules.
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
    // Past the last strategy everything is stored: with three of them the calls run with index 0,
    // 1 and 2, and 3 ends the save.
    if (index >= m_strategies.size()) {
        for (int row = 0; row < m_list->count(); ++row)
            m_list->item(row)->setText(itemText(row));
        // The window's number names what was saved.
        CuDAXClientLogManager::instance()->addLog(LogKind::SetScreeningStrategies,
                                                  QString::number(m_strategies.front().get_window_id()),
                                                  QStringLiteral("TK_RealtimeTempScreening"));
        tip(AppLanguageTr::translate("TK_SaveSuccess"), 1);
        // Comes before ParmChanged, so that m_saving is off and the form is up to date when the
        // listeners run. They may load new strategies, so closing comes last and reads nothing of
        // the list.
        finish(true);
        Q_EMIT ParmChanged();
        if (close)
            this->close();
        return;
    }
    // Used only until the request is sent. The answers work with the index, as a reference could
    // be stale by then.
    ST_MSGVoiceBroadcastStrategy &s = m_strategies[index];
    // All strategies go to the first one's window, new ones included.
    s.window_id = m_strategies.front().get_window_id();
    const auto failed = [this, finish](const ClientRequestError &error) {
        tip(AppLanguageTr::translate("TK_SaveFailed") + error.text(), 2);
        finish(false);
    };
    // Without a number the strategy is added, with one it is changed.
    if (s.get_id() == kUnset) {
        TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage add;
        add.setVoiceBroadcastStrategy(s);
        ClientRequest::send<TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage>(
                add, this,
                [this, index, close](TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                    // The number from the answer marks it as stored. If a later strategy is
                    // refused, the next save changes this one instead of adding it a second time.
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
    // Kept for reading back until the dialog is shown again; kind 1 goes with success, 2 with
    // failure.
    m_lastTip = text;
    m_lastTipKind = kind;
    // Closed already: the page shows it.
    setTips(text, kind);
}
