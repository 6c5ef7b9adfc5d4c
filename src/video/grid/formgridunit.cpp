#include "video/grid/formgridunit.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "video/grid/gridpixmaplabel.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

FormGridUnit::FormGridUnit(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormGridUnit"));
    resize(314, 178);
    setWindowTitle(QStringLiteral("Form"));
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_picture = new GridPixmapLabel(this);
    m_picture->setObjectName(QStringLiteral("labelSnapshot"));
    column->addWidget(m_picture, 1);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("labelTime"));
    row->addWidget(m_time);
    m_locate = new QPushButton(this);
    m_locate->setObjectName(QStringLiteral("pushButtonlocate"));
    m_locate->setFixedSize(30, 30);
    m_locate->setIcon(QIcon(QStringLiteral(":/images/home/charts/ai/search.png")));
    m_locate->setToolTip(AppLanguageTr::translate("TK_LocatePlayback"));
    AppStyleHelper::updateWidgetStyle(m_locate, 4);
    row->addWidget(m_locate);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(row);
    initForm();
}

FormGridUnit::~FormGridUnit() = default;

void FormGridUnit::initForm()
{
    m_time->setText(QStringLiteral("00:00:00"));
    m_picture->setGridFlag(true);
    connect(m_picture, &VideoSubWin::doubleClick, this, &FormGridUnit::slot_doubleClickItem, Qt::UniqueConnection);
    connect(m_picture, &VideoSubWin::selectItem, this, &FormGridUnit::slot_selectItem, Qt::UniqueConnection);
    connect(m_picture, &GridPixmapLabel::connectSuccess, this, &FormGridUnit::connectSuccess, Qt::UniqueConnection);
    connect(m_locate, &QPushButton::clicked, this, &FormGridUnit::slot_locate, Qt::UniqueConnection);
}

void FormGridUnit::setTimeText(const QString &text)
{
    m_time->setText(text);
}

QString FormGridUnit::timeText() const
{
    return m_time->text();
}

void FormGridUnit::setWinId(int id)
{
    m_picture->setWinID(id);
}

int FormGridUnit::winId() const
{
    return m_picture->getWinID();
}

void FormGridUnit::setChannelId(int channelId)
{
    if (channelId > 0)
        m_picture->setChannelID(channelId);
}

void FormGridUnit::setSelected(bool selected)
{
    m_picture->setSelected(selected);
}

void FormGridUnit::slot_doubleClickItem()
{
    Q_EMIT doubleClickItem(winId());
}

void FormGridUnit::slot_selectItem()
{
    Q_EMIT selectItem(winId());
}

void FormGridUnit::slot_locate()
{
    Q_EMIT locate(winId());
}
