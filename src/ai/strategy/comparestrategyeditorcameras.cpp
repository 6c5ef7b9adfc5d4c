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

// The comparison strategy editor's cameras: the one chosen, the strategies it
// holds, what its device can do, and the mail strategies offered.

void CompareStrategyEditor::slot_devChanged(int index)
{
    if (m_mode == 0 && m_cameraIndex >= 0 && index != m_cameraIndex && (m_saving || hasUnsavedEdits())) {
        // The tabs stay with their camera until the operator says what
        // becomes of their edits.
        {
            const QSignalBlocker block(m_cameraBox);
            m_cameraBox->setCurrentIndex(m_cameraIndex);
        }
        if (m_saving)
            return;
        m_wantedIndex = index;
        const QString camera = m_cameraBox->itemText(m_cameraIndex).trimmed();
        m_question->ask(m_title->text(),
                        AppLanguageTr::translate("TK_StrategyCameraUnsaved").arg(camera));
        return;
    }
    takeCamera(index);
}

void CompareStrategyEditor::takeCamera(int index)
{
    if (m_cameraBox->currentIndex() != index) {
        const QSignalBlocker block(m_cameraBox);
        m_cameraBox->setCurrentIndex(index);
    }
    m_cameraIndex = index;
    const QString uid = currentUid();
    keepingEdits([&] { applyCameraType(uid); });
    queryDeviceBaseParam(uid);
}

void CompareStrategyEditor::answerUnsaved(int answer)
{
    const int wanted = m_wantedIndex;
    m_wantedIndex = -1;
    if (wanted < 0 || wanted >= m_cameraBox->count())
        return;
    switch (answer) {
    case UnsavedStrategyQuestion::Save:
        // OK for the camera the edits were made for; a success goes on.
        m_switchTo = wanted;
        on_pushButtonOk_clicked();
        break;
    case UnsavedStrategyQuestion::Discard:
        resetTabs();
        m_baseline = editState();
        takeCamera(wanted);
        break;
    default:
        break;
    }
}

void CompareStrategyEditor::resetTabs()
{
    for (CompareStrategyTab *tab : strategyTabs()) {
        m_tabWidget->removeTab(m_tabWidget->indexOf(tab));
        delete tab;
    }
    m_tabSet.clear();
    CompareStrategyTab *first = newTab();
    first->setObjectName(QStringLiteral("tab1"));
    CompareStrategyTab *second = newTab();
    second->setObjectName(QStringLiteral("tab2"));
    m_tabWidget->insertTab(0, first, AppLanguageTr::translate(m_kind.strangerTitle));
    m_tabWidget->insertTab(1, second, AppLanguageTr::translate("TK_PutInStorage") + QStringLiteral("1"));
    m_tabWidget->setTabEnabled(m_tabWidget->count() - 1, true);
    first->setStranger(true);
    m_tabSet = {first, second};
    for (CompareStrategyTab *tab : {first, second}) {
        if (m_librariesKnown)
            tab->setLibraries(m_groupNodes);
        tab->setIoPortCount(m_ioCount);
        tab->setMailStrategies(m_mails);
    }
    m_switch->setToggle(true);
    m_tabWidget->setCurrentIndex(0);
    showTabChanged(0);
}

void CompareStrategyEditor::markCameraTaken(int index)
{
    if (index < 0 || index >= m_cameraBox->count())
        return;
    const QString mark = AppLanguageTr::translate(m_kind.markKey);
    const QString text = m_cameraBox->itemText(index);
    if (!text.endsWith(mark))
        m_cameraBox->setItemText(index, text + mark);
    m_cameraBox->setItemData(index, 0, Qt::UserRole - 1);
}

void CompareStrategyEditor::queryDeviceBaseParam(const QString &uid)
{
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
    if (!channel || !device)
        return;
    // Only the answer for the camera chosen last counts.
    ClientRequest::cancel(m_baseTicket);
    m_baseTicket = 0;
    if (device->get_device_state() != 1) {
        keepingEdits([this] {
            for (CompareStrategyTab *t : strategyTabs())
                t->setIoPortCount(0);
        });
        m_ioCount = 0;
        queryMailStrategies();
        emit deviceFactsChanged();
        return;
    }
    TelvarGetDeviceBaseParamRequestMessage request;
    request.setCmd("get_device_base_param");
    request.setDeviceUID(device->get_device_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.channel_id = channel->get_id();
    request.device_id = device->get_id();
    auto ticket = std::make_shared<ClientRequest::Ticket>(0);
    *ticket = ClientRequest::send<TelvarGetDeviceBaseParamResponseMessage>(
            request, this,
            [this, ticket](TelvarGetDeviceBaseParamResponseMessage &answer) {
                if (*ticket != m_baseTicket) {
                    qWarning() << "CompareStrategyEditor: base parameters of a camera no longer chosen";
                    return;
                }
                m_baseTicket = 0;
                m_ioCount = qBound(0, answer.get_alarm_out_num(), 16);
                keepingEdits([this] {
                    for (CompareStrategyTab *t : strategyTabs())
                        t->setIoPortCount(m_ioCount);
                });
                queryMailStrategies();
                emit deviceFactsChanged();
            },
            [this, ticket](const ClientRequestError &error) {
                if (*ticket != m_baseTicket)
                    return;
                m_baseTicket = 0;
                if (error.code() == TelvarError::Timeout) {
                    message(QStringLiteral("TK_SDKTimeout"), 2);
                } else {
                    messageText(error.text(), 2);
                    noDeviceFacts();
                }
                emit deviceFactsChanged();
            });
    m_baseTicket = *ticket;
}

void CompareStrategyEditor::noDeviceFacts()
{
    m_ioCount = 0;
    keepingEdits([this] {
        for (CompareStrategyTab *t : strategyTabs()) {
            t->setIoPortCount(0);
            t->setMailStrategies({});
        }
    });
}

void CompareStrategyEditor::queryMailStrategies()
{
    // The platform's mail strategies are the same for every camera: asked
    // once, on a ticket of their own, so that a camera chosen meanwhile does
    // not drop them.
    if (m_mailRequested)
        return;
    m_mailRequested = true;
    ClientRequest::send<TelvarGetMailStrategyResponseMessage>(
            TelvarGetMailStrategyRequestMessage(), this,
            [this](TelvarGetMailStrategyResponseMessage &answer) {
                m_mails = answer.get_strategies();
                keepingEdits([this] {
                    for (CompareStrategyTab *t : strategyTabs())
                        t->setMailStrategies(m_mails);
                });
                emit deviceFactsChanged();
            },
            [this](const ClientRequestError &error) {
                messageText(error.code() == TelvarError::Timeout ? AppLanguageTr::translate("TK_SDKTimeout")
                                                                  : error.text(),
                            2);
                emit deviceFactsChanged();
            });
}
