/*
 * Holds the state that the page's method files share, with small helpers for translated texts and
 * list rows. The chosen area's id and name say what an action works on, and the selection number
 * tells a current load from an outdated one. Loads report their end through loadEnded, which
 * counts them down and announces the last one.
 */
#pragma once

// What the area people-counting configuration page's files share: its Private
// part and small helpers.

#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>


#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "peoplecount/peoplecountlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"
#include "dm/linkagerecords.h"
#include "dm/userrecords.h"
#include "message/linkagemessages.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/areaadddevdialog.h"
#include "peoplecount/arearuletabs.h"
#include "peoplecount/arearules.h"
#include "peoplecount/io/ioinputlinkagelistwidget.h"
#include "peoplecount/io/linkageiooutputlistwidget.h"
#include "peoplecount/modifydirectiondialog.h"
#include "peoplecount/regiondevicerequest.h"

#include <QtGui/QStandardItemModel>



namespace areaconfig {

// The area id as long as no area is chosen. The announcement after a deletion carries it too, in
// place of a region id.
constexpr int kUnset = -99999;
constexpr int kPageSize = 50;
// One page that holds every channel an area may have.
constexpr int kWholeArea = 1000;
const QString kModule = QStringLiteral("TK_RegionPersonFlowConfig");

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

inline QListWidgetItem *areaItem(const TelvarRegion &region)
{
    auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                     AppLanguageTr::translate(QString::fromStdString(region.get_region_name())));
    // The id identifies the row later on: a rename changes the text but not this.
    item->setData(Qt::UserRole, region.get_id());
    item->setSizeHint(QSize(40, 40));
    return item;
}

} // namespace areaconfig

// A QObject without a parent, owned by the page's unique_ptr alone. It is passed as the first
// argument of RegionDeviceRequest::send.
class PeopleStatisticsAreaConfig::Private : public QObject
{
public:
    explicit Private(PeopleStatisticsAreaConfig *page) : page(page) {}

    PeopleStatisticsAreaConfig *page;
    AreaRuleTabs *rules = nullptr;
    AreaAddDevDialog *addDialog = nullptr;
    ModifyDirectionDialog *directionDialog = nullptr;
    ZNMessageDialog *confirm = nullptr;
    ZNLoaddingWidget *loading = nullptr;
    int areaId = areaconfig::kUnset;
    QString areaName;
    std::vector<ST_MSGRegionChnUidDirectionType> channels;
    // Loads of the area chosen; the answers of an earlier choice are dropped.
    int selection = 0;
    // Loads of the current selection that have not ended yet; loadEnded does not take it below
    // zero.
    int loadsLeft = 0;

    // One of the three loads of a selection ended.
    void loadEnded(int ofSelection)
    {
        // With selection 5 and loadsLeft 3, loadEnded(4) changes nothing, while three calls of
        // loadEnded(5) go to 2, 1 and 0, and only the last one reports. The zero check keeps a
        // surplus call from reporting twice.
        if (ofSelection != selection || loadsLeft <= 0)
            return;
        if (--loadsLeft == 0) {
            if (loading)
                loading->stop();
            Q_EMIT page->areaLoaded();
        }
    }
};

