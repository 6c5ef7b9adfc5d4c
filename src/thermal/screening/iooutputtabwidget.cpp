/*
 * Builds and removes the numbered output rows and reports their button presses as one signal. Each
 * kind of widget has a map from widget to row number, counted from 1, and these maps serve both
 * directions: a pressed button finds its number, and a number finds its button or label. The maps
 * and the layout must be filled and emptied together. Known states are kept as a property on the
 * label, so their text can be rebuilt after a language change.
 */
#include "thermal/screening/iooutputtabwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

IOOutputTabWidget::IOOutputTabWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IOOutputTabWidget"));
    resize(398, 158);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void IOOutputTabWidget::setIOOutputCount(int count)
{
    // Rows are appended from number 1, so existing rows have to be cleared first or numbers would
    // occur twice. A count of zero or less adds nothing.
    for (int k = 1; k <= count; ++k) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *number = new QLabel(QString::number(k), this);
        number->setObjectName(QStringLiteral("labelOutput%1").arg(k));
        AppStyleHelper::updateWidgetStyle(number, 9);
        row->addWidget(number, 4);
        if (count > 2)
            row->addSpacing(1);
        // Starts without text or an "on" property, which marks the state as not yet known.
        auto *state = new QLabel(this);
        state->setObjectName(QStringLiteral("labelOutputState%1").arg(k));
        AppStyleHelper::updateWidgetStyle(state, 9);
        row->addWidget(state, 3);
        auto *vline = new QFrame(this);
        vline->setFrameShape(QFrame::VLine);
        vline->setFrameShadow(QFrame::Plain);
        vline->setMaximumWidth(1);
        vline->setMinimumHeight(40);
        row->addWidget(vline, 0);
        auto *open = new QPushButton(AppLanguageTr::translate("TK_Open"), this);
        open->setObjectName(QStringLiteral("pushButtonOpen%1").arg(k));
        auto *close = new QPushButton(AppLanguageTr::translate("TK_Close"), this);
        close->setObjectName(QStringLiteral("pushButtonClose%1").arg(k));
        for (QPushButton *b : {open, close}) {
            AppStyleHelper::updateWidgetStyle(b, 1);
            b->setMinimumWidth(80);
        }
        row->addWidget(open, 4);
        row->addWidget(close, 4);
        row->setContentsMargins(count > 2 ? 13 : 14, 0, 30, 0);
        m_layout->addLayout(row);
        auto *hline = new QFrame(this);
        hline->setFrameShape(QFrame::HLine);
        hline->setFrameShadow(QFrame::Plain);
        hline->setMinimumHeight(1);
        m_layout->addWidget(hline);
        // The reverse lookups and the clearing depend on these entries; a widget left out would
        // stay behind after clearIOOutput.
        m_labels.insert(number, k);
        m_states.insert(state, k);
        m_vlines.insert(vline, k);
        m_open.insert(open, k);
        m_close.insert(close, k);
        m_hlines.insert(hline, k);
        connect(open, &QPushButton::clicked, this, &IOOutputTabWidget::slot_OpenIO);
        connect(close, &QPushButton::clicked, this, &IOOutputTabWidget::slot_CloseIO);
    }
}

void IOOutputTabWidget::clearIOOutput()
{
    for (const auto *map : {&m_open, &m_close, &m_labels, &m_states, &m_vlines, &m_hlines})
        for (QWidget *w : map->keys()) {
            // Deletion waits for the event loop, so the widget is hidden now; otherwise old rows
            // could show among new ones. The delay also lets a button finish its own click signal.
            w->hide();
            w->deleteLater();
        }
    m_open.clear();
    m_close.clear();
    m_labels.clear();
    m_states.clear();
    m_vlines.clear();
    m_hlines.clear();
    // Deleting a layout item frees the nested row layouts but not the widgets in them, which is
    // why those are handled above.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
}

QPushButton *IOOutputTabWidget::openButton(int output) const
{
    // Searches the map by value, a linear walk. An unknown number yields null, which the cast
    // passes on.
    return qobject_cast<QPushButton *>(m_open.key(output, nullptr));
}

QPushButton *IOOutputTabWidget::closeButton(int output) const
{
    return qobject_cast<QPushButton *>(m_close.key(output, nullptr));
}

QLabel *IOOutputTabWidget::stateLabel(int output) const
{
    return qobject_cast<QLabel *>(m_states.key(output, nullptr));
}

void IOOutputTabWidget::setOutputState(int output, bool on)
{
    QLabel *label = stateLabel(output);
    // A state may come for an output without a row, for instance after the rows were cleared; it
    // is ignored.
    if (!label)
        return;
    // The raw state is stored beside the text because retranslate cannot recover it from a
    // translated word.
    label->setProperty("on", on);
    label->setText(AppLanguageTr::translate(on ? "TK_IOOutputStateOn" : "TK_IOOutputStateOff"));
}

void IOOutputTabWidget::retranslate()
{
    for (QWidget *w : m_states.keys()) {
        const QVariant on = w->property("on");
        // Labels without the property stay blank, so an unknown state is not turned into off.
        if (on.isValid())
            setOutputState(m_states.value(w), on.toBool());
    }
    for (QWidget *w : m_open.keys())
        static_cast<QPushButton *>(w)->setText(AppLanguageTr::translate("TK_Open"));
    for (QWidget *w : m_close.keys())
        static_cast<QPushButton *>(w)->setText(AppLanguageTr::translate("TK_Close"));
}

void IOOutputTabWidget::setButtonsEnabled(bool enabled)
{
    for (QWidget *w : m_open.keys())
        w->setEnabled(enabled);
    for (QWidget *w : m_close.keys())
        w->setEnabled(enabled);
}

void IOOutputTabWidget::slot_OpenIO(bool)
{
    if (m_open.isEmpty())
        return;
    // sender() names the pressed button during a signal-driven call, so this works as a slot and
    // not as an ordinary method. A sender not in the map would give output 0.
    Q_EMIT view(m_open.value(qobject_cast<QWidget *>(sender()), 0), 1);
}

void IOOutputTabWidget::slot_CloseIO(bool)
{
    if (m_close.isEmpty())
        return;
    Q_EMIT view(m_close.value(qobject_cast<QWidget *>(sender()), 0), 0);
}
