#include "ai/aipersonmanage.h"
#include "ai/aipersonmanage_p.h"
#include "common/search/searchfilterchips.h"

#include "ai/models/personlistmodel.h"
#include "ai/persons/personcardview.h"
#include "ai/persons/personpictureloader.h"
#include "ai/library/addlibwidget.h"
#include "ai/export/exportpersons.h"
#include "ai/update/faceupdatemanagerdlg.h"
#include "ai/kit/formaddpersoninfo.h"
#include "ai/library/formlibset.h"
#include "ai/import/importimage.h"
#include "ai/import/importpersoninfotask.h"
#include "ai/import/importwidget.h"
#include "ai/library/libtreeview.h"
#include "ai/persons/personsearchdlg.h"
#include "ai/templibmainwidget.h"
#include "ai/ailogkinds.h"
#include "common/commonlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/archivegroupprivilege.h"
#include "common/filtertipslab.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>


// ---------------------------------------------------------------------------
// Libraries.

void AIPersonManage::slotAddLib(int LibId, int parentID, QString code)
{
    libraryDialogOf(m_libDlg)->showDialog(LibId, parentID, code);
}

void AIPersonManage::on_pushButtonEditLib_clicked()
{
    if (m_selected.id <= 0)
        return;
    slotEditLib(m_selected.id, m_tree->getParentId(m_selected.id), m_selected.uid, m_tree->getCurLibGroup());
}

void AIPersonManage::slotEditLib(int LibId, int parentID, QString code, TelvarPersonGroup *group)
{
    if (!acceptsEdit(LibId, group))
        return;
    libraryDialogOf(m_libDlg)->setData(group);
    m_libDlg->showDialog(LibId, parentID, code);
}

bool AIPersonManage::showsRecords() const
{
    return !m_model->persons().empty();
}

void AIPersonManage::sendLibraryDelete(int libId, const QString &name)
{
    TelvarDelPersonGroupRequestMessage del;
    del.setListID({libId});
    ClientRequest::send<TelvarDelPersonGroupResponseMessage>(
            del, this,
            [this, name](TelvarDelPersonGroupResponseMessage &) {
                libraryDeleted(LogKind::DeleteFaceLibrary, name, personmanage::kLogModule);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
}

void AIPersonManage::libraryAdded()
{
    TelvarGetFaceCompareParamRequestMessage request;
    request.setServerUID(std::string());
    request.setUpdateTime(std::string());
    request.set_user_id(ClientSession::getCurUserId());
    request.set_flag(1);
    request.setCmd("get_face_compare_param");
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            request, this, [this](TelvarGetFaceCompareParamResponseMessage &answer) {
                if (answer.get_params().empty())
                    return;
                // The libraries now, the new one among them.
                auto params = std::make_shared<std::vector<TelvarArchiveCompareParam>>(std::move(answer.params));
                ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
                        TelvarGetPersonGroupListRequestMessage(), this,
                        [this, params](TelvarGetPersonGroupListResponseMessage &groups) {
                            const std::vector<NODE> libraries =
                                    DAXClientPersonLibManager::instance()->setPersonGroups(std::move(groups.person_groups));
                            extendStrategiesTo(std::move(*params), libraries);
                        });
            });
}

void AIPersonManage::extendStrategiesTo(std::vector<TelvarArchiveCompareParam> params, const std::vector<NODE> &libraries)
{
    // A channel compared with as many libraries as there were counts as
    // compared with every library, and gets the new one too.
    const size_t known = m_snapshot.size();
    std::map<std::string, TelvarArchiveCompareParam> byType[2];
    for (const TelvarArchiveCompareParam &p : params) {
        const int type = p.get_recognition_type();
        if (type != 1 && type != 2)
            continue;
        for (const auto &channel : p.get_group_map())
            if (channel.second.size() == known && !byType[type - 1].count(channel.first))
                byType[type - 1][channel.first] = p;
    }
    m_snapshot = libraries;
    std::vector<int> all;
    for (const NODE &n : m_snapshot)
        all.push_back(n.id);
    for (const auto &map : byType) {
        for (const auto &entry : map) {
            TelvarArchiveCompareParam copy = entry.second;
            copy.group_map.clear();
            copy.group_map[entry.first] = all;
            TelvarSetFaceCompareParamRequestMessage set;
            set.setFaceCompareParam(copy);
            set.setCmd("set_face_compare_param");
            // A refused change leaves that channel as it was; nothing to show.
            ClientRequest::send<TelvarSetFaceCompareParamResponseMessage>(set, this, {});
        }
    }
}
