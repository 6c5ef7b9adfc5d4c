#include "ai/strategy/comparestrategyeditor.h"

#include "ai/strategy/comparestrategytab.h"
#include "ai/strategy/strategycameras.h"
#include "ai/strategy/unsavedstrategyquestion.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "dm/devicerecords.h"
#include "message/aimessages.h"
#include "message/deviceparammessages.h"
#include "message/linkagemessages.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {
constexpr int kMaxTabs = 5; // the stranger tab, three in-library tabs, the add tab
const char kCameraIcon[] = ":/images/home/common/tree/ip_camera.png";
} // namespace

CompareStrategyEditor::CompareStrategyEditor(const Kind &kind, QWidget *parent, int mode)
    : ZNDialog(parent)
    , m_kind(kind)
    , m_mode(mode)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    buildForm();
}

CompareStrategyEditor::~CompareStrategyEditor() = default;

void CompareStrategyEditor::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(842, m_kind.height);
    setStyleSheet(QStringLiteral("QTabWidget QTabBar::tab\n{\nmin-width: 140 px;\n}\n"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(24);
    inner->setContentsMargins(6, 0, 6, 0);
    outer->addLayout(inner);

    auto *titleRow = new QHBoxLayout;
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("labelIcon"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("TitleText"));
    m_title->setMinimumWidth(20);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    titleRow->addWidget(m_close);
    inner->addLayout(titleRow);

    auto *cameraRow = new QHBoxLayout;
    cameraRow->setSpacing(30);
    cameraRow->setContentsMargins(27, -1, 27, -1);
    m_cameraLabel = new QLabel(this);
    m_cameraLabel->setObjectName(QStringLiteral("VideoCameraText"));
    m_cameraLabel->setMinimumWidth(100);
    m_cameraBox = new QComboBox(this);
    m_cameraBox->setObjectName(QStringLiteral("comboBoxDev"));
    cameraRow->addWidget(m_cameraLabel);
    cameraRow->addSpacing(10);
    cameraRow->addWidget(m_cameraBox, 1);
    cameraRow->addSpacing(10);
    inner->addLayout(cameraRow);

    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(30);
    switchRow->setContentsMargins(27, -1, 27, -1);
    m_switchLabel = new QLabel(this);
    m_switchLabel->setObjectName(QLatin1String(m_kind.switchLabel));
    m_switchLabel->setMinimumWidth(100);
    m_switch = new ZNSwitchControl(this);
    m_switch->setObjectName(QStringLiteral("widgetSwitchEnable"));
    switchRow->addWidget(m_switchLabel);
    switchRow->addSpacing(10);
    switchRow->addWidget(m_switch);
    switchRow->addStretch(1);
    inner->addLayout(switchRow);

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabWidget->setAutoFillBackground(false);
    // Tab titles in full: an elided "Stranger strategy" says nothing.
    m_tabWidget->setElideMode(Qt::ElideNone);
    inner->addWidget(m_tabWidget, 1);
    m_tabWidget->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(9);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_ok->setMinimumSize(80, 28);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_cancel->setMinimumSize(80, 28);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    inner->addLayout(buttons);
}

void CompareStrategyEditor::initForm()
{
    // The subclass's constructor runs this once its tabs can be made.
    CompareStrategyTab *first = newTab();
    first->setObjectName(QStringLiteral("tab1"));
    CompareStrategyTab *second = newTab();
    second->setObjectName(QStringLiteral("tab2"));
    auto *add = new QWidget(this);
    add->setObjectName(QStringLiteral("tabAdd"));
    m_tabWidget->addTab(first, QString());
    m_tabWidget->addTab(second, QString());
    m_tabWidget->addTab(add, QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")), QString());

    AppStyleHelper::updateWidgetStyle(m_title, AppStyleHelper::StyleLabelTitle);
    for (QPushButton *b : {m_ok, m_close, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonNormal);
    AppStyleHelper::updateWidgetStyle(m_switch, AppStyleHelper::StyleSwitch);
    retranslateUi();
    connect(m_tabWidget, &QTabWidget::tabBarClicked, this, &CompareStrategyEditor::showTabChanged);
    connect(m_switch, &ZNSwitchControl::toggled, this, &CompareStrategyEditor::slot_strategyEnabled);
    m_tabWidget->setStyleSheet(QStringLiteral("QTabBar::tab{width:80} QTabBar::tab-bar{alignment:center;}"));
    m_tabWidget->setTabText(0, AppLanguageTr::translate(m_kind.strangerTitle));
    m_tabWidget->setTabText(1, AppLanguageTr::translate("TK_PutInStorage") + QStringLiteral("1"));
    m_tabWidget->setCurrentIndex(0);
    first->setStranger(true);
    m_tabSet = {first, second};
    m_confirm = new ZNMessageDialog(this);
    m_confirm->setObjectName(QStringLiteral("confirmDialog"));
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &CompareStrategyEditor::slot_ConfirmToDeleteDevs);
    connect(m_cameraBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CompareStrategyEditor::slot_devChanged);
    m_question = new UnsavedStrategyQuestion(this);
    connect(m_question, &UnsavedStrategyQuestion::answered, this, &CompareStrategyEditor::answerUnsaved);
    m_switch->setToggle(true);
    m_mails.clear();
    m_icon->setPixmap(QPixmap(m_mode == 0 ? QStringLiteral(":/images/home/common/common_16/add_16.png")
                                          : QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    BaseHelper::adjustTabWidgetViewWidth(m_tabWidget, 140);
    QMetaObject::connectSlotsByName(this);
}

void CompareStrategyEditor::retranslateUi()
{
    m_cameraLabel->setText(AppLanguageTr::translate("TK_Device"));
    m_ok->setText(AppLanguageTr::translate("TK_Confirm"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_switchLabel->setText(AppLanguageTr::translate(m_kind.switchKey));
    if (m_deleteButton)
        m_deleteButton->setText(AppLanguageTr::translate("TK_Delete"));
}

void CompareStrategyEditor::setTitle(const QString &title)
{
    m_title->setText(title);
}

void CompareStrategyEditor::setExistingStrategies(const std::vector<TelvarArchiveCompareParam> &strategies)
{
    m_existing = strategies;
}

void CompareStrategyEditor::setStrategies(const std::vector<TelvarArchiveCompareParam> &strategies)
{
    m_strategies = strategies;
    std::stable_sort(m_strategies.begin(), m_strategies.end(),
                     [](const TelvarArchiveCompareParam &a, const TelvarArchiveCompareParam &b) {
                         return a.get_id() < b.get_id();
                     });
}

CompareStrategyTab *CompareStrategyEditor::tabAt(int index) const
{
    if (index < 0 || index >= m_tabWidget->count() - 1)
        return nullptr;
    return qobject_cast<CompareStrategyTab *>(m_tabWidget->widget(index));
}

QVector<CompareStrategyTab *> CompareStrategyEditor::strategyTabs() const
{
    QVector<CompareStrategyTab *> tabs;
    for (int i = 0; i < m_tabWidget->count() - 1; ++i)
        if (CompareStrategyTab *t = tabAt(i))
            tabs.append(t);
    return tabs;
}

QString CompareStrategyEditor::currentUid() const
{
    return m_cameraBox->currentData().toString();
}

void CompareStrategyEditor::message(const QString &key, int type)
{
    messageText(AppLanguageTr::translate(key.toUtf8().constData()), type);
}

void CompareStrategyEditor::messageText(const QString &text, int type)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, type, 0);
}

void CompareStrategyEditor::doAfterWidgetShow()
{
    // The owner's data is in; the loading happens at the first showing only.
    if (m_shown)
        return;
    m_shown = true;
    readLibraries();
    loadCameraList();
    if (m_mode == 1) {
        loadEnableSwitch();
        loadStrategyTabs();
    }
}

CompareStrategyEditor::EditState CompareStrategyEditor::editState() const
{
    EditState state;
    state.enabled = m_switch->isToggled();
    for (CompareStrategyTab *tab : strategyTabs()) {
        TelvarArchiveCompareParam param;
        bool isNew = true;
        state.valid.push_back(tab->readStrategy(isNew, param));
        std::vector<int> ids;
        tab->getCheckedLibIds(ids);
        param.group_map = {{std::string(), ids}};
        state.tabs.push_back(param);
    }
    return state;
}

bool CompareStrategyEditor::hasUnsavedEdits() const
{
    return !(editState() == m_baseline);
}

void CompareStrategyEditor::takeLibraries(const QVector<NODE> &nodes)
{
    keepingEdits([&] {
    m_librariesKnown = true;
    m_groupNodes = nodes;
    for (NODE &n : m_groupNodes) {
        n.checked = false;
        n.enabled = true;
    }
    for (CompareStrategyTab *t : strategyTabs())
        t->setLibraries(nodes);
    // The rule between the tabs, now that their trees hold something.
    showTabChanged(qMax(0, m_tabWidget->currentIndex()));
    });
}

void CompareStrategyEditor::loadCameraList()
{
    if (m_mode == 1) {
        const TelvarChannel *channel = SessionDevices::getChannelByUid(m_channelUid);
        if (channel) {
            // The first item selects itself, which asks for the device's facts.
            m_cameraBox->addItem(QIcon(QLatin1String(kCameraIcon)), QString::fromStdString(channel->get_channel_name()),
                                 m_channelUid);
            m_cameraBox->setEnabled(false);
        }
        return;
    }
    const std::vector<StrategyCamera> cameras = this->cameras();
    if (cameras.empty()) {
        message(QStringLiteral("TK_NoDevicesToSet"), 2);
        return;
    }
    int chosen = -1;
    {
        const QSignalBlocker block(m_cameraBox);
        const std::set<std::string> held = StrategyCameras::takenCameras(m_existing, m_kind.strategyType);
        const QString markText = AppLanguageTr::translate(m_kind.markKey);
        const QIcon icon{QString::fromLatin1(kCameraIcon)};
        for (const StrategyCamera &c : cameras) {
            const bool taken = held.count(c.uid.toStdString()) != 0;
            const QString mark = taken ? markText : QString();
            m_cameraBox->addItem(icon, c.text + QStringLiteral("    ") + mark, c.uid);
            if (taken)
                m_cameraBox->setItemData(m_cameraBox->count() - 1, 0, Qt::UserRole - 1);
            else if (chosen < 0)
                chosen = m_cameraBox->count() - 1;
        }
        if (chosen >= 0) {
            m_cameraBox->setCurrentIndex(chosen);
        } else {
            m_cameraBox->addItem(AppLanguageTr::translate("TK_NoConfigurableCamera"));
            m_cameraBox->setCurrentIndex(m_cameraBox->count() - 1);
            m_cameraBox->setEnabled(false);
        }
    }
    if (chosen >= 0) {
        m_ok->setEnabled(true);
        m_cameraIndex = chosen;
        applyCameraType(currentUid());
        m_baseline = editState();
        queryDeviceBaseParam(currentUid());
    } else {
        m_ok->setEnabled(false);
    }
}

void CompareStrategyEditor::loadEnableSwitch()
{
    if (m_strategies.empty())
        return;
    // setToggle reports nothing; what OK sends is read from the switch.
    m_switch->setToggle(m_strategies.front().get_enable_strategy() != 0);
}

void CompareStrategyEditor::loadStrategyTabs()
{
    // The stranger tab takes the camera's stranger strategy (the lowest id
    // when stored data holds several), never an in-library one, which saving
    // would rewrite as a stranger strategy; the others follow by id.
    const TelvarArchiveCompareParam *stranger = nullptr;
    std::vector<const TelvarArchiveCompareParam *> order;
    for (const TelvarArchiveCompareParam &p : m_strategies) {
        if (!stranger && p.get_recognition_type() == 2)
            stranger = &p;
        else
            order.push_back(&p);
    }
    // A strategy of several cameras shows the libraries of this one.
    const std::string uid = m_channelUid.toStdString();
    const auto ofCamera = [&uid](TelvarArchiveCompareParam p) {
        const auto it = p.group_map.find(uid);
        std::vector<int> ids = it == p.group_map.end() ? std::vector<int>() : it->second;
        p.group_map = {{uid, ids}};
        return p;
    };
    int index = 0;
    if (stranger) {
        CompareStrategyTab *tab = tabAt(0);
        tab->setIoPortCount(m_ioCount);
        tab->setMailStrategies(m_mails);
        tab->loadStrategy(ofCamera(*stranger));
    }
    for (const TelvarArchiveCompareParam *p : order) {
        ++index;
        CompareStrategyTab *tab = index < m_tabWidget->count() - 1 ? tabAt(index) : nullptr;
        if (!tab) {
            tab = newTab();
            insertTab(tab);
            applyCameraType(currentUid());
        }
        tab->setIoPortCount(m_ioCount);
        tab->setMailStrategies(m_mails);
        tab->loadStrategy(ofCamera(*p));
    }
    showTabChanged(0);
}

void CompareStrategyEditor::insertTab(CompareStrategyTab *tab)
{
    const int at = m_tabWidget->count() - 1;
    m_tabWidget->insertTab(at, tab, nextTabTitle());
    m_tabSet.insert(tab);
    if (m_librariesKnown)
        tab->setLibraries(m_groupNodes);
}

QString CompareStrategyEditor::nextTabTitle() const
{
    // Numbers go on from the last tab's and are never reused.
    const QString last = m_tabWidget->tabText(m_tabWidget->count() - 2);
    const QChar digit = last.isEmpty() ? QChar() : last.back();
    const int number = digit.isDigit() ? digit.digitValue() : 0;
    return AppLanguageTr::translate("TK_PutInStorage") + QString::number(number + 1);
}

void CompareStrategyEditor::showTabChanged(int index)
{
    if (index == -1) {
        message(QStringLiteral("TK_StrategyTooMore"), 2);
        return;
    }
    const int count = m_tabWidget->count();
    if (index == count - 1) {
        if (count == kMaxTabs) {
            m_tabWidget->setTabEnabled(count - 1, false);
            return;
        }
        CompareStrategyTab *tab = newTab();
        tab->setIoPortCount(m_ioCount);
        tab->setMailStrategies(m_mails);
        insertTab(tab);
        applyCameraType(currentUid());
        m_tabWidget->setCurrentIndex(index);
    }
    CompareStrategyTab *clicked = tabAt(index);
    if (!clicked)
        return;
    QVector<int> used;
    QVector<int> selectable;
    for (CompareStrategyTab *t : strategyTabs()) {
        if (t == clicked || t->isStranger() || !m_tabSet.contains(t))
            continue;
        std::vector<int> checked;
        t->getCheckedLibIds(checked);
        for (int id : checked)
            if (!used.contains(id))
                used.append(id);
        QVector<int> free;
        t->getUncheckedLibIds(free);
        for (int id : qAsConst(free))
            if (!selectable.contains(id))
                selectable.append(id);
    }
    QVector<NODE> own;
    clicked->getAllLibNodes(own);
    for (NODE &n : m_groupNodes) {
        const auto it = std::find_if(own.begin(), own.end(), [&](const NODE &o) { return o.id == n.id; });
        if (it != own.end())
            n.checked = it->checked;
    }
    if (clicked->isStranger() || !used.isEmpty())
        clicked->updateLibStates(m_groupNodes, used, {});
    else
        clicked->updateLibStates(m_groupNodes, {}, selectable);
    BaseHelper::adjustTabWidgetViewWidth(m_tabWidget, 140);
}

void CompareStrategyEditor::slot_strategyEnabled(bool enabled)
{
    Q_UNUSED(enabled)
    // OK reads the switch itself, which is what the operator sees.
}

void CompareStrategyEditor::shortcutEnter()
{
    on_pushButtonOk_clicked();
}

void CompareStrategyEditor::shortcutClose()
{
    emit signal_CloseWin();
}

void CompareStrategyEditor::close()
{
    emit signal_CloseWin();
}

void CompareStrategyEditor::on_pushButtonCancel_clicked()
{
    emit signal_CloseWin();
}

void CompareStrategyEditor::on_pushButtonClose_clicked()
{
    emit signal_CloseWin();
}

void CompareStrategyEditor::resizeEvent(QResizeEvent *event)
{
    if (!m_deleteButton) {
        m_deleteButton = new QPushButton(AppLanguageTr::translate("TK_Delete"), this);
        m_deleteButton->setObjectName(QStringLiteral("pushButtonDelete"));
        m_deleteButton->setFixedSize(80, 28);
        m_deleteButton->setFocusPolicy(Qt::NoFocus);
        AppStyleHelper::updateWidgetStyle(m_deleteButton, AppStyleHelper::StyleButtonNormal);
        connect(m_deleteButton, &QPushButton::clicked, this, &CompareStrategyEditor::slot_deleteClicked);
    }
    placeDeleteButton();
    m_deleteButton->show();
    m_deleteButton->raise();
    ZNDialog::resizeEvent(event);
}

void CompareStrategyEditor::placeDeleteButton()
{
    if (!m_deleteButton)
        return;
    // Over the tab bar's right end, inside the dialog's frame; the tab
    // widget gets its final width only once the dialog is laid out.
    const int right = std::min(m_tabWidget->geometry().right(), width() - 17);
    m_deleteButton->move(right - m_deleteButton->width() - 5, m_tabWidget->y());
}

bool CompareStrategyEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabWidget && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeDeleteButton();
    return ZNDialog::eventFilter(watched, event);
}
