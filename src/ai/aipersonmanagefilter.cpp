#include "ai/aipersonmanage.h"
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
// Filter and refresh settings.

void AIPersonManage::on_pushButtonSearch_clicked()
{
    m_filterDlg->move(m_search->mapToGlobal(QPoint(0, m_search->height() + 1)));
    m_filterDlg->setVisible(m_filterDlg->isHidden());
}

QList<FilterTipsLab *> AIPersonManage::chips() const
{
    return m_filterChips ? m_filterChips->chips() : QList<FilterTipsLab *>();
}

void AIPersonManage::slotStartFilterSearch(TelvarGetArchiveRequestMessage req)
{
    m_request = req;
    QList<QPair<const char *, QString>> conditions;
    if (!req.get_archive_name().empty())
        conditions << qMakePair(static_cast<const char *>("TK_Name"), QString::fromStdString(req.get_archive_name()));
    if (req.get_gender() != telvar::kUnsetInt)
        conditions << qMakePair(static_cast<const char *>("TK_Gender"), m_filterDlg->m_genderText);
    if (req.get_archive_type_code() != telvar::kUnsetInt)
        conditions << qMakePair(static_cast<const char *>("TK_TypeCode"), m_filterDlg->m_typeText);
    if (!req.get_certificate_no().empty())
        conditions << qMakePair(static_cast<const char *>("TK_IDcard"), QString::fromStdString(req.get_certificate_no()));
    if (req.get_picture_valid() != telvar::kUnsetInt)
        conditions << qMakePair(static_cast<const char *>("TK_pic"), m_filterDlg->m_imgValidText);
    if (!m_filterChips) {
        m_filterChips = new SearchFilterChips(m_search, m_search->parentWidget());
        connect(m_filterChips, &SearchFilterChips::closed, this, &AIPersonManage::FilterTipsclose);
    }
    // Names and type names are the persons' and the server's text: shown as typed.
    QStringList texts, types;
    for (const auto &c : conditions) {
        texts << QLatin1Char(' ') + AppLanguageTr::translate(c.first) + QLatin1Char(':') + c.second;
        types << QString::fromLatin1(c.first);
    }
    m_filterChips->show(texts, types);
    m_announceFilter = true;
    reloadFirstPage();
}

void AIPersonManage::FilterTipsclose(QString strcontent)
{
    const QString title = strcontent.section(QLatin1Char(':'), 0, 0);
    TelvarGetArchiveRequestMessage request;
    request.set_archive_name(m_request.get_archive_name());
    request.set_gender(m_request.get_gender());
    request.set_archive_type_code(m_request.get_archive_type_code());
    request.set_certificate_no(m_request.get_certificate_no());
    request.set_picture_valid(m_request.get_picture_valid());
    const auto shown = [&](const QString &key) {
        if (!title.contains(key))
            return false;
        for (FilterTipsLab *chip : chips())
            if (const QLabel *label = chip->findChild<QLabel *>())
                if (label->text().contains(key))
                    return true;
        return false;
    };
    if (shown(AppLanguageTr::translate("TK_Name"))) {
        request.set_archive_name(std::string());
        m_filterDlg->setPersonName(QString());
        m_filterDlg->m_savedName.clear();
    }
    if (shown(AppLanguageTr::translate("TK_Gender"))) {
        request.set_gender(telvar::kUnsetInt);
        m_filterDlg->setGender(telvar::kUnsetInt);
        m_filterDlg->m_genderText.clear();
        m_filterDlg->m_savedGender = 0;
    }
    if (shown(AppLanguageTr::translate("TK_TypeCode"))) {
        request.set_archive_type_code(telvar::kUnsetInt);
        m_filterDlg->setPersonType(telvar::kUnsetInt);
        m_filterDlg->m_typeText.clear();
        m_filterDlg->m_savedType = 0;
    }
    if (shown(AppLanguageTr::translate("TK_IDcard"))) {
        request.set_certificate_no(std::string());
        m_filterDlg->setCerNo(QString());
        m_filterDlg->m_savedNumber.clear();
    }
    if (shown(AppLanguageTr::translate("TK_pic"))) {
        request.set_picture_valid(telvar::kUnsetInt);
        m_filterDlg->setImgValid(telvar::kUnsetInt);
        m_filterDlg->m_imgValidText.clear();
        m_filterDlg->m_savedImgValid = 0;
    }
    slotStartFilterSearch(request);
}

void AIPersonManage::on_pushButtonSetLib_clicked()
{
    if (!m_libSet)
        return;
    m_libSet->m_groupId = m_queryLibId;
    m_libSet->showLibConfig();
}

void AIPersonManage::on_pushButtonManualUpdate_clicked()
{
    if (!m_faceUpdateDlg) {
        m_faceUpdateDlg = new FaceUpdateManagerDlg(this);
        connect(m_faceUpdateDlg, &FaceUpdateManagerDlg::faceUpdateFinished, this, &AIPersonManage::slotRefreshTable);
    }
    // Along the page's right edge, as high as the page; wide enough for its
    // texts in the current language.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_faceUpdateDlg->setFixedHeight(height() + 20);
    m_faceUpdateDlg->resize(qMax(m_faceUpdateDlg->width(), m_faceUpdateDlg->minimumSizeHint().width()),
                            m_faceUpdateDlg->height());
    m_faceUpdateDlg->move(topLeft.x() + width() - m_faceUpdateDlg->width() + 11,
                          topLeft.y() + (height() + 20 - m_faceUpdateDlg->height()) / 2 - 9);
    m_faceUpdateDlg->showTaskList();
}

// ---------------------------------------------------------------------------
// Imports.

ImportPersonInfoTask *AIPersonManage::importTask() const
{
    return qobject_cast<ImportPersonInfoTask *>(m_importTaskObject);
}

void AIPersonManage::on_importPushButton_clicked()
{
    if (m_importDlg)
        m_importDlg->showZNDialog();
}

void AIPersonManage::slotImportFile(QString file)
{
    if (file.isEmpty())
        return;
    // Native separators become "/"; a backslash inside a Linux file name stays.
    const QString path = QDir::fromNativeSeparators(file);
    auto *task = new ImportPersonInfoTask(this);
    task->setFilePath(path);
    task->setGuardianMode(m_customer);
    connect(task, &ImportPersonTaskBase::refreshTree, this, &AIPersonManage::slotShowAddLib);
    connect(task, &ImportPersonTaskBase::transResult, this, &AIPersonManage::slotUpdatetransResult);
    connect(task, &ImportPersonTaskBase::exportPath, this, &AIPersonManage::slotChoicePath);
    connect(task, &ImportPersonTaskBase::errorInfo, this, &AIPersonManage::slot_errorInfo);
    connect(task, &QThread::finished, this, &AIPersonManage::signalImportFinish);
    connect(task, &QThread::finished, task, &QObject::deleteLater);
    connect(task, &QObject::destroyed, this, [this, task] {
        if (m_importTaskObject == task)
            m_importTaskObject = nullptr;
    });
    m_importTaskObject = task;
    task->start(QThread::InheritPriority);
}

void AIPersonManage::slotUpdatetransResult(int totalTocal, int failtCount, int successCount)
{
    showImportProgress(totalTocal, failtCount, successCount);
    m_importCounts[0] = totalTocal;
    m_importCounts[1] = failtCount;
    m_importCounts[2] = successCount;
}

void AIPersonManage::slotChoicePath(QString tmpPath)
{
    finishImport(tmpPath, ImportImage::completedText(m_importCounts[0], m_importCounts[1], m_importCounts[2]));
}

// ---------------------------------------------------------------------------
// Export.

QHash<int, QString> AIPersonManage::exportGroupMap(int libId) const
{
    QHash<int, QString> map;
    map.insert(libId, m_tree->getLibPath(libId, libId));
    for (int child : m_tree->getChildLibIds(libId))
        map.insert(child, m_tree->getLibPath(child, libId));
    return map;
}

void AIPersonManage::on_exportPushButton_clicked()
{
    if (!m_exportDlg)
        return;
    m_exportDlg->setShowGuardian(m_customer);
    m_exportDlg->setGroupMap(exportGroupMap(m_queryLibId));
    m_exportDlg->showZNDialog();
}

void AIPersonManage::slotShowExport(const bool &p_bSuccess)
{
    if (p_bSuccess)
        setTips(AppLanguageTr::translate("TK_Exportcompleted"), 1);
    else
        setTips(AppLanguageTr::translate("TK_ExportFailed"), 2);
}
