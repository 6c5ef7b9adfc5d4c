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

// The comparison strategy editor's changes to the server: deleting a strategy,
// and saving them one after the other.

void CompareStrategyEditor::slot_deleteClicked(bool checked)
{
    Q_UNUSED(checked)
    const int index = m_tabWidget->currentIndex();
    const int count = m_tabWidget->count();
    if (index < 0 || index >= count)
        return;
    if (index == 0) {
        message(QLatin1String(m_kind.strangerNoDelete), 2);
        return;
    }
    if (index == count - 1)
        return;
    if (count < 4) {
        message(QStringLiteral("TK_TwoStrategyAtLeast"), 2);
        return;
    }
    auto *tab = tabAt(index);
    if (!tab) {
        qDebug() << "CompareStrategyEditor::slot_deleteClicked(bool flag) dlg null";
        return;
    }
    if (!m_tabSet.contains(tab))
        return;
    // A tab whose strategy was never saved goes without a request.
    if (m_mode == 0 || tab->isNewStrategy()) {
        m_tabSet.remove(tab);
        removeStrategyTab(index, count);
        return;
    }
    m_deleteIds = {tab->strategyId()};
    m_confirm->showDialog(AppLanguageTr::translate(m_kind.strategyType == 1 ? "TK_EditFaceStrategy"
                                                                             : "TK_LicensePlateComp"),
                          AppLanguageTr::translate("TK_StrategyDeleteConfirm"), 1, QVariant());
}

void CompareStrategyEditor::slot_ConfirmToDeleteDevs()
{
    const TelvarDelFaceCompareParamRequestMessage request = StrategyCameras::deleteRequest(m_deleteIds, m_channelUid);
    auto *tab = tabAt(m_tabWidget->currentIndex());
    QPointer<CompareStrategyTab> guard(tab);
    ClientRequest::send<TelvarDelFaceCompareParamResponseMessage>(
            request, this,
            [this, guard](TelvarDelFaceCompareParamResponseMessage &) {
                const int index = guard ? m_tabWidget->indexOf(guard) : -1;
                if (index > 0) {
                    m_tabSet.remove(guard);
                    removeStrategyTab(index, m_tabWidget->count());
                }
                message(QStringLiteral("TK_DeleteSuccess"), 1);
            },
            [this](const ClientRequestError &error) {
                qDebug() << "CompareStrategyEditor: delete refused" << error.code();
                message(QStringLiteral("TK_DeleteFailed"), 2);
            });
}

void CompareStrategyEditor::removeStrategyTab(int index, int count)
{
    if (index < 0 || index > m_tabWidget->count() - 2 || count != m_tabWidget->count())
        return;
    m_tabWidget->removeTab(index);
    m_tabWidget->setCurrentIndex(0);
    m_tabWidget->setTabEnabled(count - 2, true);
    update();
}

void CompareStrategyEditor::on_pushButtonOk_clicked()
{
    if (m_saving)
        return;
    m_ok->setEnabled(false);
    if (m_cameraBox->count() == 0) {
        message(QStringLiteral("TK_NoDevicesToSet"), 2);
        m_switchTo = -1;
        m_ok->setEnabled(true);
        return;
    }
    const std::string uid = currentUid().toStdString();
    QStringList errors;
    m_pending.clear();
    for (CompareStrategyTab *tab : strategyTabs()) {
        TelvarArchiveCompareParam param;
        bool isNew = true;
        const bool valid = tab->readStrategy(isNew, param);
        // The enable flag is what the switch shows now.
        param.enable_strategy = m_switch->isToggled() ? 1 : 0;
        bool badTime = !valid;
        if (tab->isDurationEditVisible())
            for (const CompareIOOutputItem &io : param.get_io_output_list())
                badTime = badTime || io.get_duration() < 1 || io.get_duration() > 999999;
        if (badTime && errors.isEmpty())
            errors << QStringLiteral("TK_InvalidTime");
        std::vector<int> ids;
        tab->getCheckedLibIds(ids);
        if (ids.empty())
            errors << QLatin1String(m_kind.noLibraries);
        param.group_map.clear();
        param.group_map[uid] = ids;
        param.strategy_type = m_kind.strategyType;
        m_pending.push_back({tab, param, isNew});
    }
    if (!errors.isEmpty()) {
        for (const QString &e : qAsConst(errors))
            message(e, 2);
        m_pending.clear();
        m_switchTo = -1;
        m_ok->setEnabled(true);
        return;
    }
    m_saving = true;
    m_next = 0;
    m_succeeded = 0;
    m_failed = 0;
    m_failReason.clear();
    m_firstWasNew = !m_pending.empty() && m_pending.front().isNew;
    if (!m_reread) {
        sendNext();
        return;
    }
    // An earlier OK failed part way: strategies it added may be stored
    // although their tabs never heard (a lost answer). Claim them first.
    TelvarGetFaceCompareParamRequestMessage get;
    get.setCmd("get_face_compare_param");
    get.set_user_id(ClientSession::getCurUserId());
    get.set_strategy_type(m_kind.strategyType);
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            get, this, [this](TelvarGetFaceCompareParamResponseMessage &answer) { claimStored(answer.get_params()); },
            [this](const ClientRequestError &) { sendNext(); });
}

void CompareStrategyEditor::claimStored(std::vector<TelvarArchiveCompareParam> stored)
{
    const std::string uid = currentUid().toStdString();
    std::vector<int> held;
    for (const Pending &p : m_pending)
        if (!p.isNew)
            held.push_back(p.param.get_id());
    for (Pending &p : m_pending) {
        if (!p.isNew)
            continue;
        // A stored strategy of this camera that no tab holds, of the tab's
        // kind and with its libraries, is the tab's earlier add.
        for (const TelvarArchiveCompareParam &s : stored) {
            const auto camera = s.get_group_map().find(uid);
            if (camera == s.get_group_map().end() || s.get_recognition_type() != p.param.get_recognition_type()
                || std::find(held.begin(), held.end(), s.get_id()) != held.end())
                continue;
            std::vector<int> a = camera->second, b = p.param.get_group_map().at(uid);
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a != b)
                continue;
            p.isNew = false;
            p.param.id = s.get_id();
            p.tab->markStored(s.get_id());
            held.push_back(s.get_id());
            break;
        }
    }
    sendNext();
}

void CompareStrategyEditor::sendNext()
{
    // The tabs' strategies go in one save, which the server stores all or
    // not at all: a refused one leaves every strategy as it was.
    TelvarSaveFaceCompareParamsRequestMessage save;
    save.setCmd("save_face_compare_params");
    std::vector<QPointer<CompareStrategyTab>> tabs;
    std::vector<bool> added;
    for (const Pending &p : m_pending) {
        TelvarArchiveCompareParam param = p.param;
        if (p.isNew)
            param.id = telvar::kUnsetInt;
        save.params.push_back(param);
        tabs.emplace_back(p.tab);
        added.push_back(p.isNew);
    }
    const int total = int(m_pending.size());
    ClientRequest::sendRaw(save, this, [this, tabs, added, total](int code, TelvarResponseMessage *response) {
        auto *answer = dynamic_cast<TelvarSaveFaceCompareParamsResponseMessage *>(response);
        if (code == 0 && answer && answer->get_ids().size() == tabs.size()) {
            // From now on the tabs hold the stored strategies.
            for (size_t i = 0; i < tabs.size(); ++i) {
                if (added[i] && tabs[i])
                    tabs[i]->markStored(answer->get_ids()[i]);
            }
            m_succeeded = total;
            finishSave();
            return;
        }
        qDebug() << "CompareStrategyEditor: save refused" << code;
        m_failed = total;
        m_failReason = ClientRequestError(code != 0 ? code : ClientRequest::kWrongAnswer).text();
        // The strategy the server refused, by its tab's title.
        const int refused = answer ? answer->get_refused_index() : int(telvar::kUnsetInt);
        if (refused >= 0 && refused < int(tabs.size()) && tabs[size_t(refused)]) {
            const int at = m_tabWidget->indexOf(tabs[size_t(refused)]);
            if (at >= 0)
                m_failReason = m_tabWidget->tabText(at) + QStringLiteral(": ") + m_failReason;
        }
        finishSave();
    });
}

void CompareStrategyEditor::finishSave()
{
    const int total = int(m_pending.size());
    qDebug() << "nTotal=" << total << "nSuccess=" << m_succeeded << "nFailed=" << m_failed;
    m_saving = false;
    m_pending.clear();
    m_ok->setEnabled(true);
    const int succeeded = m_succeeded, failed = m_failed;
    const int switchTo = m_switchTo;
    m_switchTo = -1;
    if (failed > 0) {
        m_reread = true;
        // Which part was not stored, and why: the server's first refusal.
        const QString what = AppLanguageTr::translate(failed == total ? "TK_AddStrategyFail" : "TK_AddStrategyPartFail");
        messageText(m_failReason.isEmpty() ? what : what + QStringLiteral(": ") + m_failReason, 2);
        emit saveEnded(succeeded, failed);
        return;
    }
    m_reread = false;
    CuDAXClientLogManager::instance()->addLog(m_firstWasNew ? m_kind.logAdded : m_kind.logModified,
                                              m_cameraBox->currentText().trimmed(),
                                              QLatin1String(m_kind.logModule));
    emit saveEnded(succeeded, failed);
    emit signal_NewAddFaceCompSuccess();
    if (switchTo >= 0 && m_mode == 0) {
        // Saved for the camera the edits were made for; on to the one chosen.
        markCameraTaken(m_cameraIndex);
        resetTabs();
        m_baseline = editState();
        takeCamera(switchTo);
        return;
    }
    hide();
}
