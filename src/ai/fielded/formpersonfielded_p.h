#pragma once

// What the attribute search page's files share: its Private part and small
// helpers.

#include "common/search/searchpageshell.h"
#include "common/search/searchperiod.h"
#include "common/search/searchtree.h"

#include "ai/fielded/fieldedrecords.h"
#include "ai/fielded/formexportset.h"
#include "ai/fielded/formfieldedbigimagewidget.h"
#include "ai/models/attributesearchmodel.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicetreeupkeep.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/promptwidget.h"
#include "ai/fielded/qxtspanslider.h"
#include "dm/devicerecords.h"
#include "message/snapfieldedmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextCharFormat>
#include <QtGui/QScreen>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <set>


namespace fielded {

constexpr int kFieldedSearchTimeoutMs = 50000;

inline bool fieldedPlaceholder(const QString &path)
{
    return path == QLatin1String(kFieldedNoPhoto) || path == QLatin1String(kFieldedUnloaded);
}

inline bool fieldedFahrenheit()
{
    return AppConfigHelper::instance()->getTemperatureUnitConfigHistory().TemperatureUnit == 1;
}

inline QFrame *fieldedLine(QWidget *parent, bool vertical)
{
    auto *l = new QFrame(parent);
    l->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    l->setFixedSize(vertical ? QSize(1, QWIDGETSIZE_MAX) : QSize(QWIDGETSIZE_MAX, 1));
    if (!vertical)
        l->setMinimumWidth(1);
    return l;
}

} // namespace fielded

struct FormPersonFieldedPrivate
{
    QTimer *searchTimer = nullptr;
    ZNLoaddingWidget *loadingWidget = nullptr;
    // The period, the page bar, the cover and the placeholder.
    SearchPageShell *shell = nullptr;
    // Handle -> the uids of the checked channels it serves.
    QMap<int, std::vector<std::string>> iauChannelMap;
    // The results whose face came (or failed), in the order they came;
    // cards are made for the page shown only (the flow view owns them).
    AttributeSearchModel *results = nullptr;
    QMap<Piclab *, ST_MSGQueryCategoricalPropertyFaceNotify> cardMap;
    QPointer<Piclab> selectedCard;
    // The scene of the card pressed last, on its way; 0 for none.
    quint64 detailTicket = 0;
    bool searching = false;
    ST_MSGQueryCategoricalPropertyFaceNotify currentInfo;
    QPushButton *picBrowserBtn = nullptr;
    FormFieldedBigImageWidget *bigImageWidget = nullptr;
    FormExportSet *exportSet = nullptr;
    bool exporting = false;
    bool endFlag = false;
    ST_MSGQueryCategoricalPropertyFaceReq queryInfo;
    int curPage = 1;
    int pageSize = 50;
    QLabel *maxNumLabel = nullptr;
    bool fahrenheit = false;

    // The form.
    QDateTimeEdit *begin = nullptr, *end = nullptr;
    ZNTreeView *tree = nullptr;
    QCheckBox *stranger = nullptr, *registrar = nullptr;
    QGroupBox *filtered = nullptr;
    QCheckBox *filterQuality = nullptr, *filterSize = nullptr, *filterTemp = nullptr;
    QPushButton *moreCondition = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollContents = nullptr;
    QCheckBox *mask = nullptr;
    QRadioButton *wearMask = nullptr, *notWearMask = nullptr, *undetected = nullptr;
    QCheckBox *checks[FieldedSliderCount] = {};
    QxtSpanSlider *sliders[FieldedSliderCount] = {};
    QPushButton *reset = nullptr, *query = nullptr, *exportButton = nullptr;
    QStackedWidget *stack = nullptr;
    ZNFlowView *flow = nullptr;
    QScrollArea *flowScroll = nullptr;
    PromptWidget *tipWidget = nullptr;
    ZNPageToolView *pageTool = nullptr;
    QLabel *bigPixmap = nullptr;
    QMap<QString, QLabel *> labels;
};
