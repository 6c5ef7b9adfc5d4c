#include "ai/facesearch/facesearchform.h"
#include "common/sunkenline.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "common/promptwidget.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

void setUpFaceSearchSample(Piclab *sample, QObject *filter)
{
    sample->setType(7);
    sample->setMinimumHeight(200);
    sample->setMaximumHeight(260);
    sample->setCursor(Qt::PointingHandCursor);
    sample->installEventFilter(filter);
}

FaceSearchResultColumn addFaceSearchResultColumn(QWidget *owner, QVBoxLayout *column,
                                                 QPushButton *extra, bool underline)
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    FaceSearchResultColumn c;
    auto *tools = named(new QHBoxLayout, "horizontalLayout_3");
    tools->setSpacing(10);
    tools->setContentsMargins(10, 10, 20, 0);
    c.sequence = named(new QPushButton(owner), "sequencePushButton");
    c.similarity = named(new QPushButton(owner), "similarityPushButton");
    c.select = named(new QPushButton(owner), "selectPushButton");
    c.track = named(new QPushButton(owner), "trackPushButton");
    tools->addWidget(c.sequence);
    tools->addWidget(c.similarity);
    tools->addStretch();
    tools->addWidget(c.select);
    tools->addWidget(c.track);
    if (extra)
        tools->addWidget(extra);
    for (QPushButton *b : {c.sequence, c.similarity, c.select, c.track, extra}) {
        if (!b)
            continue;
        b->setMinimumSize(90, 30);
        b->setFocusPolicy(Qt::NoFocus);
    }
    c.sequence->setIcon(QIcon(QStringLiteral(":/images/home/common/common_20/filter_down.png")));
    c.similarity->setIcon(QIcon(QStringLiteral(":/images/home/common/common_20/filter_up.png")));
    c.select->setIcon(QIcon(QStringLiteral(":/images/other_svg/svg_shopping_select.svg")));
    c.track->setIcon(QIcon(QStringLiteral(":/images/other_svg/track.svg")));
    column->addLayout(tools);
    if (underline) {
        auto *f = sunkenLine(owner, "line_4");
        column->addWidget(f);
    }

    c.stacked = named(new QStackedWidget(owner), "stackedWidgetTable");
    c.scroll = new QScrollArea(c.stacked);
    c.scroll->setWidgetResizable(true);
    c.scroll->setFrameShape(QFrame::NoFrame);
    c.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.flow = named(new ZNFlowView(nullptr, QMargins(60, 30, 60, 10), -1, 20, 20), "pageSearchResultWidget");
    c.scroll->setWidget(c.flow);
    c.stacked->addWidget(c.scroll);
    c.prompt = named(new PromptWidget(nullptr), "pageTipWidget");
    c.stacked->addWidget(c.prompt);
    column->addWidget(c.stacked, 1);
    c.pageTool = named(new ZNPageToolView(owner), "widgetPageTool");
    c.pageTool->setMinimumHeight(30);
    column->addWidget(c.pageTool);
    return c;
}

QFrame *faceSearchLine(QWidget *parent, const char *name, bool vertical)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    if (vertical) {
        f->setMinimumWidth(1);
        f->setMaximumWidth(2);
    } else {
        f->setFixedHeight(1);
    }
    return f;
}
