#include "alarmhost/formotherconfigsetwidget.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "alarmhost/alarmarmconfigwidget.h"
#include "alarmhost/alarmchilddevicemanagewidget.h"
#include "alarmhost/alarmparamconfigwidget.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
enum Tab { ChildTab = 0, ParamTab = 1, ArmTab = 2 };
const char *const kTabNames[] = {"tabChildDeviceManage", "tabAlarmConfig", "tabArm"};
const char *const kTabTitles[] = {"TK_ChildDeviceManage", "TK_AlarmParamConfig", "TK_Arm"};
} // namespace

FormOtherConfigSetWidget::FormOtherConfigSetWidget(QWidget *parent) : DevConfigKindHost(parent)
{
    setObjectName(QStringLiteral("FormOtherConfigSetWidget"));
    resize(800, 487);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(0, m.top(), 0, m.bottom());
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    for (const char *name : kTabNames) {
        auto *tab = new QWidget(m_tabs);
        tab->setObjectName(QString::fromLatin1(name));
        m_tabs->addTab(tab, QString());
    }
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs);
    initForm();
}

FormOtherConfigSetWidget::~FormOtherConfigSetWidget() = default;

void FormOtherConfigSetWidget::initForm()
{
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormOtherConfigSetWidget::slot_tabChanged);
    retranslateUi();
}

void FormOtherConfigSetWidget::retranslateUi()
{
    for (int i = 0; i < m_tabs->count() && i < 3; ++i)
        m_tabs->setTabText(i, AppLanguageTr::translate(kTabTitles[i]));
}

void FormOtherConfigSetWidget::treeItemDoubleClickedSlot(TelvarChannel *channel, Node)
{
    if (!channel)
        return;
    // A host the session does not know gets no identity at all: the pages'
    // reads then fail and leave nothing to apply, rather than the last
    // host's values being written to this one.
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    ST_MsgChannelUidInfo identity;
    if (device) {
        identity.set_cmu_id(std::to_string(device->get_cmu_id()));
        identity.set_channel_uid(channel->get_channel_uid());
        identity.set_device_id(device->get_id());
    }
    m_deviceInfo = identity;
    slot_tabChanged(m_tabs->currentIndex());
}

void FormOtherConfigSetWidget::slot_tabChanged(int index)
{
    if (index < 0 || index > ArmTab)
        return;
    // Until the page has read this host, Apply stays off.
    Q_EMIT hideOrShowApplyButton(false);
    DevieConfigItemWidget *page = m_pages.value(index);
    if (!page) {
        QWidget *tab = m_tabs->widget(index);
        switch (index) {
        case ChildTab:
            page = new AlarmChildDeviceManageWidget(this);
            break;
        case ParamTab: {
            auto *p = new AlarmParamConfigWidget(this);
            connect(p, &AlarmParamConfigWidget::hideOrShowApplyButton, this, [this, p](bool enable) {
                if (m_pages.value(m_tabs->currentIndex()) == p)
                    Q_EMIT hideOrShowApplyButton(enable);
            });
            page = p;
            break;
        }
        default: {
            auto *p = new AlarmArmConfigWidget(this);
            connect(p, &AlarmArmConfigWidget::hideOrShowApplyButton, this, [this, p](bool enable) {
                if (m_pages.value(m_tabs->currentIndex()) == p)
                    Q_EMIT hideOrShowApplyButton(enable);
            });
            page = p;
            break;
        }
        }
        auto *layout = new QVBoxLayout(tab);
        layout->addWidget(page);
        m_pages.insert(index, page);
    }
    page->setDeviceInfo(m_deviceInfo);
    page->queryConfig();
}

void FormOtherConfigSetWidget::applyChangeSlot(bool)
{
    if (DevieConfigItemWidget *page = m_pages.value(m_tabs->currentIndex()))
        page->applyConfig();
}
