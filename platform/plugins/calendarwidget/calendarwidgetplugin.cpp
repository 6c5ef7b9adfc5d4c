#include "calendarwidgetplugin.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// A frameless pop-up with a start and an end (each with a calendar) and
// OK; OK with an end before the start swaps them, so a confirmed range is
// always in order.
class CalendarPopup : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarPopup(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("calendarPopup"));
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        m_startLabel = new QLabel(QStringLiteral("Start"), this);
        m_endLabel = new QLabel(QStringLiteral("End"), this);
        m_start = new QDateTimeEdit(this);
        m_end = new QDateTimeEdit(this);
        m_start->setObjectName(QStringLiteral("dateTimeEditStart"));
        m_end->setObjectName(QStringLiteral("dateTimeEditEnd"));
        for (QDateTimeEdit *e : {m_start, m_end}) {
            e->setCalendarPopup(true);
            e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        form->addRow(m_startLabel, m_start);
        form->addRow(m_endLabel, m_end);
        layout->addLayout(form);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        m_ok = new QPushButton(QStringLiteral("OK"), this);
        m_ok->setObjectName(QStringLiteral("pushButtonOk"));
        m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
        m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
        buttons->addWidget(m_ok);
        buttons->addWidget(m_cancel);
        layout->addLayout(buttons);
        connect(m_ok, &QPushButton::clicked, this, [this] {
            QDateTime from = m_start->dateTime();
            QDateTime to = m_end->dateTime();
            if (to < from)
                std::swap(from, to);
            hide();
            emit signalDataTimeChanged(from, to);
        });
        connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    }

    void setRange(const QDateTime &start, const QDateTime &end)
    {
        if (start.isValid())
            m_start->setDateTime(start);
        if (end.isValid())
            m_end->setDateTime(end);
    }

    void setTexts(const QStringList &texts)
    {
        QList<QWidget *> targets{m_startLabel, m_endLabel, m_ok, m_cancel};
        for (int i = 0; i < texts.size() && i < targets.size(); ++i) {
            if (auto *label = qobject_cast<QLabel *>(targets[i]))
                label->setText(texts[i]);
            else if (auto *button = qobject_cast<QPushButton *>(targets[i]))
                button->setText(texts[i]);
        }
    }

Q_SIGNALS:
    void signalDataTimeChanged(QDateTime start, QDateTime end);

private:
    QLabel *m_startLabel;
    QLabel *m_endLabel;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_end;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

CalendarPopup *CalendarWidgetPlugin::popup(int id) const
{
    return m_popups.value(id).data();
}

int CalendarWidgetPlugin::createCalendarWidget(QWidget *parent)
{
    if (!parent)
        return 0;
    const int id = ++m_nextId;
    m_popups.insert(id, new CalendarPopup(parent));
    return id;
}

QObject *CalendarWidgetPlugin::calendarWidget(int id)
{
    return popup(id);
}

void CalendarWidgetPlugin::showCalendarWidget(int id, const QPoint &globalPos)
{
    CalendarPopup *p = popup(id);
    if (!p)
        return;
    p->adjustSize();
    QPoint at = globalPos;
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        at.setX(std::max(area.left(), std::min(at.x(), area.right() - p->width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - p->height())));
    }
    p->move(at);
    p->show();
    p->raise();
}

void CalendarWidgetPlugin::setCalendarRange(int id, const QDateTime &start, const QDateTime &end)
{
    if (CalendarPopup *p = popup(id))
        p->setRange(start, end);
}

void CalendarWidgetPlugin::setCalendarTexts(int id, const QStringList &texts)
{
    if (CalendarPopup *p = popup(id))
        p->setTexts(texts);
}

bool CalendarWidgetPlugin::destroyCalendarWidget(int id)
{
    const auto it = m_popups.find(id);
    if (it == m_popups.end())
        return false;
    const bool alive = !it.value().isNull();
    delete it.value().data();
    m_popups.erase(it);
    return alive;
}

#include "calendarwidgetplugin.moc"
