#include "ai/live/previewsettings.h"
#include "common/sunkenline.h"

#include "clientlib/ailive/livespeech.h"
#include "ai/live/speechconfigwidget.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "message/aimessages.h"
#include "message/ailivemessages.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

constexpr int kOn = 2;
constexpr int kOff = 1;
constexpr int kNoId = -99999;
const char *const kDisplayItems[] = {"TK_Default", "TK_FacePriavteMode", "TK_FacePriavteModeVideo", "TK_TempPriavteMode"};
const char *const kFullItems[] = {"TK_FullSrceenCard", "TK_FullSrceenListCard"};
const char *const kCardItems[] = {"TK_Mid", "TK_Small", "TK_Big"};
const int kCardData[] = {2, 3, 1};

} // namespace

PreviewSettings::PreviewSettings(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("PreviewSettings"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(638, 585);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(15, 0, 5, 0);
    top->addStretch();
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setFixedSize(30, 30);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/close_16.png")));
    top->addWidget(m_close);
    layout->addLayout(top);
    auto *form = new QFormLayout;
    form->setSpacing(10);
    form->setContentsMargins(30, 0, 30, 0);
    const auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumHeight(30);
        return c;
    };
    m_displayLabel = label("labelDisplayMode");
    m_display = combo("comboBoxDisplayMode");
    m_fullLabel = label("labelFullScreenMode");
    m_full = combo("comboBoxFullScreenMode");
    m_cardLabel = label("labelCardSize");
    m_card = combo("comboBoxCardSize");
    m_strangerLabel = label("labelStranger");
    m_stranger = new ZNSwitchControl(this);
    m_stranger->setObjectName(QStringLiteral("widgetStranger"));
    m_stranger->setFixedSize(50, 25);
    m_speechLabel = label("labelSpeech");
    m_speech = new ZNSwitchControl(this);
    m_speech->setObjectName(QStringLiteral("widgetSpeech"));
    m_speech->setFixedSize(50, 25);
    form->addRow(m_displayLabel, m_display);
    form->addRow(m_fullLabel, m_full);
    form->addRow(m_cardLabel, m_card);
    form->addRow(m_strangerLabel, m_stranger);
    form->addRow(m_speechLabel, m_speech);
    layout->addLayout(form);
    m_settingLabel = label("speechSettingLabel");
    layout->addWidget(m_settingLabel);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tab1 = new SpeechConfigWidget(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tabAdd = new QWidget(this);
    m_tabAdd->setObjectName(QStringLiteral("tabAdd"));
    m_tabs->addTab(m_tab1, QString());
    m_tabs->addTab(m_tabAdd, QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")), QString());
    layout->addWidget(m_tabs, 1);
    auto *line = flatLine(this, "line");
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOK"));
    m_ok->setMinimumSize(70, 30);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_cancel->setMinimumSize(70, 30);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &PreviewSettings::on_pushButtonOK_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &PreviewSettings::on_pushButtonCancel_clicked);
    connect(m_close, &QPushButton::clicked, this, &PreviewSettings::on_pushButtonClose_clicked);
    initForm();
}

SpeechConfigWidget *PreviewSettings::tabAt(int index) const
{
    return qobject_cast<SpeechConfigWidget *>(m_tabs->widget(index));
}

void PreviewSettings::initForm()
{
    m_speechLabel->hide();
    m_speech->hide();
    m_tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab{width:100} QTabBar::tab-bar{alignment:center;}"));
    m_tabs->setCurrentWidget(m_tab1);
    m_tab1->setStrangerMode(true);
    m_display->clear();
    for (int i = 0; i < 4; ++i)
        m_display->addItem(QString(), i + 1);
    m_full->clear();
    for (int i = 0; i < 2; ++i)
        m_full->addItem(QString(), i + 1);
    m_card->clear();
    for (int i = 0; i < 3; ++i)
        m_card->addItem(QString(), kCardData[i]);
    m_full->setCurrentIndex(1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    retranslateUi();
    connect(m_tabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) { slot_tabChanged(index); },
            Qt::UniqueConnection);
    connect(m_full, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PreviewSettings::slot_comboBoxFullScreenMode_currentIndexChanged, Qt::UniqueConnection);
}

void PreviewSettings::retranslateUi()
{
    m_displayLabel->setText(AppLanguageTr::translate("TK_DisplayMode"));
    m_fullLabel->setText(AppLanguageTr::translate("TK_FullScreenMode"));
    m_cardLabel->setText(AppLanguageTr::translate("TK_CardSize"));
    m_strangerLabel->setText(AppLanguageTr::translate("TK_Stranger"));
    m_speechLabel->setText(AppLanguageTr::translate("TK_Speech"));
    m_settingLabel->setText(AppLanguageTr::translate("TK_SpeechSetting"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    for (int i = 0; i < m_display->count(); ++i)
        m_display->setItemText(i, AppLanguageTr::translate(QLatin1String(kDisplayItems[i])));
    for (int i = 0; i < m_full->count(); ++i)
        m_full->setItemText(i, AppLanguageTr::translate(QLatin1String(kFullItems[i])));
    for (int i = 0; i < m_card->count(); ++i)
        m_card->setItemText(i, AppLanguageTr::translate(QLatin1String(kCardItems[i])));
    m_tabs->setTabText(0, AppLanguageTr::translate("TK_Stranger"));
    if (m_delete)
        m_delete->setText(AppLanguageTr::translate("TK_Delete"));
}

void PreviewSettings::setDialogMode(int mode)
{
    m_mode = mode;
    m_displayLabel->setVisible(mode != 2);
    m_display->setVisible(mode != 2);
}

void PreviewSettings::resizeEvent(QResizeEvent *event)
{
    if (!m_delete) {
        m_delete = new QPushButton(AppLanguageTr::translate("TK_Delete"), this);
        m_delete->setObjectName(QStringLiteral("pushButtonDeleteTab"));
        m_delete->setFixedSize(80, 28);
        m_delete->setFocusPolicy(Qt::NoFocus);
        AppStyleHelper::updateWidgetStyle(m_delete, 20);
        connect(m_delete, &QPushButton::clicked, this, &PreviewSettings::slot_deleteTab);
    }
    m_delete->move(m_tabs->x() + m_tabs->width() - 80, m_tabs->y());
    m_delete->show();
    m_delete->raise();
    ZNDialog::resizeEvent(event);
}

void PreviewSettings::slot_comboBoxFullScreenMode_currentIndexChanged(int index)
{
    const int data = m_full->itemData(index).toInt();
    if (data == 1 || m_mode == 2)
        m_card->setEnabled(data == 1);
}

void PreviewSettings::selectData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

void PreviewSettings::setBusy(bool busy)
{
    m_busy = busy;
    m_ok->setEnabled(!busy);
    if (m_delete)
        m_delete->setEnabled(!busy);
}

void PreviewSettings::doAfterWidgetShow()
{
    setBusy(true);
    TelvarGetPersonGroupListRequestMessage request;
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            request, this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->setPersonGroups(answer.get_person_groups());
                m_nodes = QVector<NODE>(nodes.begin(), nodes.end());
                m_tab1->setPersonGroupNodes(m_nodes);
                loadStrategies();
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 3);
                loadStrategies();
            });
}

void PreviewSettings::loadStrategies()
{
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.window_id = 1;
    ClientRequest::send<TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(
            request, this,
            [this](TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                applyLoaded(answer.get_strategies());
                setBusy(false);
                Q_EMIT loaded();
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 3);
                applyLoaded({});
                setBusy(false);
                Q_EMIT loaded();
            });
}

void PreviewSettings::removeRegisteredTabs()
{
    while (m_tabs->count() > 2) {
        QWidget *w = m_tabs->widget(1);
        m_tabs->removeTab(1);
        w->deleteLater();
    }
    m_tabs->setTabEnabled(m_tabs->indexOf(m_tabAdd), true);
}

SpeechConfigWidget *PreviewSettings::insertRegisteredTab()
{
    const int addIndex = m_tabs->indexOf(m_tabAdd);
    if (m_tabs->count() >= kMaxTabs - 1)
        m_tabs->setTabEnabled(addIndex, false);
    auto *tab = new SpeechConfigWidget(this);
    tab->setPersonGroupNodes(m_nodes);
    // Only the last character of the tab before counts.
    const QString before = m_tabs->tabText(addIndex - 1);
    const QChar last = before.isEmpty() ? QChar() : before.back();
    const int n = last.isDigit() ? last.digitValue() : 0;
    m_tabs->insertTab(addIndex, tab, AppLanguageTr::translate("TK_RegistrySpeech") + QString::number(n + 1));
    if (m_tabs->count() >= kMaxTabs)
        m_tabs->setTabEnabled(m_tabs->indexOf(m_tabAdd), false);
    return tab;
}

void PreviewSettings::applyLoaded(const std::vector<ST_MSGVoiceBroadcastStrategy> &list)
{
    if (!list.empty()) {
        const ST_MSGVoiceBroadcastStrategy &first = list.front();
        selectData(m_card, first.get_card_size());
        selectData(m_full, first.get_display_mode());
        slot_comboBoxFullScreenMode_currentIndexChanged(m_full->currentIndex());
        m_stranger->setToggle(first.get_show_stranger() == kOn);
        selectData(m_display, first.get_thermometry_mode());
        m_thermometry = first.get_thermometry_mode() != 0;
    }
    removeRegisteredTabs();
    m_tabs->setTabText(0, AppLanguageTr::translate("TK_Stranger"));
    m_tabs->setCurrentIndex(0);
    for (const ST_MSGVoiceBroadcastStrategy &s : list) {
        if (s.get_recognition_type() == 2)
            m_tab1->setStrategy(s, 0);
        else
            insertRegisteredTab()->setStrategy(s, 1);
    }
}

void PreviewSettings::doAfterWidgetHide()
{
    removeRegisteredTabs();
    ZNDialog::doAfterWidgetHide();
}

std::vector<int> PreviewSettings::otherGroups(int except) const
{
    std::vector<int> ids;
    const int addIndex = m_tabs->indexOf(m_tabAdd);
    for (int i = 1; i < m_tabs->count(); ++i) {
        if (i == except || i == addIndex)
            continue;
        if (SpeechConfigWidget *tab = tabAt(i))
            tab->collectCheckedGroupIds(ids);
    }
    return ids;
}

void PreviewSettings::slot_tabChanged(int p_nIndex, bool p_bClicked)
{
    if (p_nIndex < 0)
        return;
    SpeechConfigWidget *target = nullptr;
    bool fresh = false;
    int targetIndex = p_nIndex;
    if (p_nIndex == m_tabs->indexOf(m_tabAdd)) {
        if (m_tabs->count() >= kMaxTabs) {
            m_tabs->setTabEnabled(p_nIndex, false);
            return;
        }
        if (!p_bClicked)
            return;
        target = insertRegisteredTab();
        targetIndex = m_tabs->indexOf(target);
        fresh = true;
        m_tabs->setCurrentIndex(targetIndex);
    } else {
        target = tabAt(p_nIndex);
    }
    if (!target || target == m_tab1)
        return;
    const std::vector<int> others = otherGroups(targetIndex);
    if (!fresh) {
        ST_MSGVoiceBroadcastStrategy s;
        target->setOtherTabGroupIds(others);
        // An invalid speech text keeps the tab as it is (its message shown).
        if (target->getStrategy(s))
            target->setStrategy(s, 1);
        return;
    }
    target->setStrategy(LiveSpeech::newRegisteredStrategy(others), 0);
}

void PreviewSettings::slot_deleteTab()
{
    if (m_busy)
        return;
    const int index = m_tabs->currentIndex();
    if (index == 0) {
        setTips(AppLanguageTr::translate("TK_StrangerPolicyNoDeleted"), 3);
        return;
    }
    if (m_tabs->count() == 3) {
        setTips(AppLanguageTr::translate("TK_TwoStrategyAtLeast"), 3);
        return;
    }
    SpeechConfigWidget *tab = tabAt(index);
    if (!tab)
        return;
    const auto removeTab = [this, tab] {
        const int at = m_tabs->indexOf(tab);
        if (at < 0)
            return;
        m_tabs->removeTab(at);
        tab->deleteLater();
        m_tabs->setTabEnabled(m_tabs->indexOf(m_tabAdd), true);
        const int now = m_tabs->currentIndex() >= 1 ? m_tabs->currentIndex() - 1 : 0;
        m_tabs->setCurrentIndex(now);
        slot_tabChanged(now, false);
    };
    // A stored strategy leaves the dialog only with its delete request.
    const int id = tab->heldStrategy().get_id();
    if (id == kNoId) {
        removeTab();
        return;
    }
    TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.addID(id);
    setBusy(true);
    ClientRequest::send<TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage>(
            request, this,
            [this, removeTab](TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &) {
                setBusy(false);
                removeTab();
            },
            [this](const ClientRequestError &error) {
                setBusy(false);
                setTips(AppLanguageTr::translate("TK_DeleteFailed") + error.text(), 3);
            });
}

void PreviewSettings::on_pushButtonOK_clicked()
{
    if (!m_busy)
        saveFrom(0);
}

// Tab after tab, each answer sending the next: the first refusal stops the
// save with its message, the tabs before stay saved.
void PreviewSettings::saveFrom(int index)
{
    const int addIndex = m_tabs->indexOf(m_tabAdd);
    if (index == addIndex) {
        index = addIndex + 1;
    }
    if (index >= m_tabs->count()) {
        setBusy(false);
        setTips(AppLanguageTr::translate("TK_SaveSuccess"), 1);
        CuDAXClientLogManager::instance()->addLog(LogKind::SaveVoiceStrategies, QString(),
                                                  QStringLiteral("TK_FaceRecognition"));
        Q_EMIT ParmChanged();
        return;
    }
    SpeechConfigWidget *tab = tabAt(index);
    if (!tab) {
        saveFrom(index + 1);
        return;
    }
    ST_MSGVoiceBroadcastStrategy s;
    if (!tab->getStrategy(s)) {
        setBusy(false);
        setTips(m_tabs->tabText(index) + AppLanguageTr::translate("TK_SaveFailed"), 3);
        return;
    }
    if (s.get_personGroupIds().empty()) {
        setBusy(false);
        setTips(AppLanguageTr::translate("TK_SelectAtLeastOnePersonGroup"), 3);
        return;
    }
    s.user_id = ClientSession::getCurUserId();
    s.card_size = m_card->currentData().toInt();
    s.display_mode = m_full->currentData().toInt();
    s.show_stranger = m_stranger->isToggled() ? kOn : kOff;
    s.thermometry_mode = m_display->isVisibleTo(this) ? m_display->currentData().toInt() : (m_thermometry ? 1 : 0);
    setBusy(true);
    const auto failed = [this](const ClientRequestError &error) {
        setBusy(false);
        setTips(AppLanguageTr::translate("TK_SaveFailed") + error.text(), 3);
    };
    QPointer<SpeechConfigWidget> guard(tab);
    if (s.get_id() == kNoId) {
        TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage request;
        request.setVoiceBroadcastStrategy(s);
        ClientRequest::send<TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage>(
                request, this,
                [this, s, guard, index](TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                    ST_MSGVoiceBroadcastStrategy saved = s;
                    saved.id = answer.get_id();
                    if (guard)
                        guard->keepStrategy(saved);
                    saveFrom(index + 1);
                },
                failed);
        return;
    }
    TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.setVoiceBroadcastStrategy(s);
    ClientRequest::send<TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage>(
            request, this,
            [this, s, guard, index](TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage &) {
                if (guard)
                    guard->keepStrategy(s);
                saveFrom(index + 1);
            },
            failed);
}

void PreviewSettings::on_pushButtonCancel_clicked()
{
    close();
}

void PreviewSettings::on_pushButtonClose_clicked()
{
    close();
}

void PreviewSettings::shortcutEnter()
{
    on_pushButtonOK_clicked();
}

void PreviewSettings::shortcutClose()
{
    close();
}
