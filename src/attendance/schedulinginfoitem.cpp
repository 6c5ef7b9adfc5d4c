/*
 * Lays out one list row and keeps its state in the widgets themselves: the name and time are read
 * back from their labels, and the unsaved mark is part of the name's text. A click on the delete
 * button only emits sendDelete with the stored list item; removing the row is left to the
 * receiver.
 */
#include "attendance/schedulinginfoitem.h"

#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

SchedulingInfoItem::SchedulingInfoItem(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SchedulingInfoItem"));
    initForm();
}

SchedulingInfoItem::~SchedulingInfoItem() = default;

void SchedulingInfoItem::initForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 5, 10, 0);
    auto *row = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("nameLabel"));
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    texts->addWidget(m_name);
    texts->addWidget(m_time);
    row->addLayout(texts);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 10, 0);
    // The stretch pushes the button to the right edge.
    buttonRow->addStretch();
    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("deletePushButton"));
    m_delete->setFixedSize(16, 16);
    m_delete->setIcon(QIcon(QStringLiteral(":/images/login/close.png")));
    buttonRow->addWidget(m_delete);
    row->addLayout(buttonRow);
    outer->addLayout(row);
    m_line = new QFrame(this);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setFixedHeight(1);
    outer->addWidget(m_line);
    AppStyleHelper::updateWidgetStyle(m_line, 14);
    connect(m_delete, &QPushButton::clicked, this, &SchedulingInfoItem::on_deletePushButton_clicked);
}

void SchedulingInfoItem::setNameText(const QString &text)
{
    m_name->setText(text);
}

// Returns the text as shown, with the "*" while the row is marked.
QString SchedulingInfoItem::nameText() const
{
    return m_name->text();
}

void SchedulingInfoItem::setTimeText(const QString &text)
{
    m_time->setText(text);
}

QString SchedulingInfoItem::timeText() const
{
    return m_time->text();
}

void SchedulingInfoItem::setDeleteButtonVisible(bool visible)
{
    m_delete->setVisible(visible);
}

// A hidden line takes no room in the layout, so the row needs less height without it.
void SchedulingInfoItem::setLineVisible(bool visible)
{
    m_line->setVisible(visible);
}

void SchedulingInfoItem::slot_editItemStatus(bool p_bStatus)
{
    QString name = m_name->text();
    // Clearing first keeps repeated calls from piling up marks: "Night*" marked again stays
    // "Night*".
    name.remove(QLatin1Char('*'));
    if (p_bStatus)
        name += QLatin1Char('*');
    m_name->setText(name);
}

void SchedulingInfoItem::on_deletePushButton_clicked()
{
    // The item is handed back as given and not used here; it is null until setListWidgetItem was
    // called.
    Q_EMIT sendDelete(m_item);
}
