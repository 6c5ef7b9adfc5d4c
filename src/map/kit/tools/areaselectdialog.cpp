#include "map/kit/tools/areaselectdialog.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

AreaSelectDialog::AreaSelectDialog(QWidget *parent)
    : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("AreaSelectDialog"));
    resize(415, 247);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *header = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_close);
    layout->addLayout(header);
    auto *all = new QHBoxLayout;
    m_selectAll = new QCheckBox(this);
    m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    all->addWidget(m_selectAll);
    all->addStretch();
    layout->addLayout(all);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    layout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_playBack = new QPushButton(this);
    m_playBack->setObjectName(QStringLiteral("pushButtonPlayBack"));
    m_playBack->setMinimumWidth(80);
    m_preview = new QPushButton(this);
    m_preview->setObjectName(QStringLiteral("pushButtonPreview"));
    m_alarmSearch = new QPushButton(this);
    m_alarmSearch->setObjectName(QStringLiteral("pushButtonAlarmSearch"));
    for (QPushButton *b : {m_playBack, m_preview, m_alarmSearch})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    initForm();
}

void AreaSelectDialog::initForm()
{
    hide();
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &AreaSelectDialog::slotAllCheckedChanged);
    connect(m_close, &QPushButton::clicked, this, &AreaSelectDialog::shortcutClose);
    connect(m_preview, &QPushButton::clicked, this, [this] {
        const QList<int> ids = takeChecked();
        if (!ids.isEmpty())
            emit startLiveview(ids);
    });
    connect(m_playBack, &QPushButton::clicked, this, [this] {
        const QList<int> ids = takeChecked();
        if (!ids.isEmpty())
            emit startPlayBack(ids);
    });
    connect(m_alarmSearch, &QPushButton::clicked, this, [this] {
        const QList<int> ids = takeChecked();
        if (!ids.isEmpty())
            emit startAlarmSearch(ids);
    });
    for (QPushButton *b : {m_playBack, m_preview, m_alarmSearch})
        AppStyleHelper::updateWidgetStyle(b, 1);
    retranslateUi();
}

void AreaSelectDialog::retranslateUi()
{
    m_playBack->setText(AppLanguageTr::translate(QStringLiteral("TK_PlayBack")));
    m_preview->setText(AppLanguageTr::translate(QStringLiteral("TK_Preview")));
    m_alarmSearch->setText(AppLanguageTr::translate(QStringLiteral("TK_AlarmSearch")));
    m_selectAll->setText(AppLanguageTr::translate(QStringLiteral("TK_SelectAll")));
    // Wide enough for the longest of the three in either language.
    for (QPushButton *b : {m_preview, m_alarmSearch})
        b->setFixedWidth(qMax(80, b->sizeHint().width()));
    m_title->setText(AppLanguageTr::translate(QStringLiteral("TK_SelectDev")) + QStringLiteral("-%1").arg(m_list->count()));
}

void AreaSelectDialog::shortcutClose()
{
    close();
    emit recoveryDrag();
}

QList<AreaSelectUnitWidget *> AreaSelectDialog::rows() const
{
    QList<AreaSelectUnitWidget *> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (auto *row = qobject_cast<AreaSelectUnitWidget *>(m_list->itemWidget(m_list->item(i))))
            out << row;
    return out;
}

void AreaSelectDialog::setSelectAllQuietly(bool checked)
{
    const QSignalBlocker quiet(m_selectAll);
    m_selectAll->setChecked(checked);
}

void AreaSelectDialog::slotOpenDialog(QList<AreaSelectUnitWidget::Param> list)
{
    if (list.isEmpty())
        return;
    m_list->clear();
    m_title->setText(AppLanguageTr::translate(QStringLiteral("TK_SelectDev")) + QStringLiteral("-%1").arg(list.size()));
    setSelectAllQuietly(true);
    for (AreaSelectUnitWidget::Param param : list) {
        auto *row = new AreaSelectUnitWidget(this);
        param.number = m_list->count() + 1;
        row->setParam(param);
        auto *item = new QListWidgetItem(m_list);
        item->setSizeHint(QSize(m_list->width() - 5, 25));
        m_list->setItemWidget(item, row);
        connect(row, &AreaSelectUnitWidget::stateChanged, this, &AreaSelectDialog::slotStateChanged);
    }
    showZNDialog();
}

void AreaSelectDialog::slotAllCheckedChanged(int state)
{
    for (AreaSelectUnitWidget *row : rows()) {
        const QSignalBlocker quiet(row);
        row->setChecked(state == Qt::Checked);
    }
}

void AreaSelectDialog::slotStateChanged(int state)
{
    if (state == Qt::Unchecked) {
        setSelectAllQuietly(false);
        return;
    }
    bool all = true;
    for (AreaSelectUnitWidget *row : rows()) {
        if (!row->isChecked()) {
            all = false;
            break;
        }
    }
    setSelectAllQuietly(all);
}

QList<int> AreaSelectDialog::takeChecked()
{
    QList<int> ids;
    for (AreaSelectUnitWidget *row : rows())
        if (row->isChecked())
            ids << row->getParam().channelId;
    if (!ids.isEmpty())
        close();
    return ids;
}
