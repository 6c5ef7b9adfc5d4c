#include "thermal/choiceshowlinewidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ChoiceShowLineWidget::ChoiceShowLineWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ChoiceShowLineWidget"));
    resize(410, 337);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    auto *topLayout = new QHBoxLayout(top);
    m_all = new QCheckBox(top);
    m_all->setObjectName(QStringLiteral("checkBoxAll"));
    topLayout->addWidget(m_all);
    topLayout->addStretch();
    layout->addWidget(top);
    m_boxArea = new QWidget(this);
    m_boxArea->setObjectName(QStringLiteral("widget_2"));
    layout->addWidget(m_boxArea, 1);
    auto *bottom = new QHBoxLayout;
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("labelTip"));
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("pushButton"));
    m_confirm->setMinimumSize(80, 28);
    bottom->addWidget(m_tip);
    bottom->addStretch();
    bottom->addWidget(m_confirm);
    layout->addLayout(bottom);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setWindowModality(Qt::WindowModal);
    initForm();
}

void ChoiceShowLineWidget::initForm()
{
    m_tip->hide();
    m_areaNames.clear();
    m_shownLines.clear();
    m_boxes.clear();
    m_all->setCheckable(true);
    connect(m_all, &QCheckBox::clicked, this, &ChoiceShowLineWidget::slot_selectAll);
    connect(m_confirm, &QPushButton::clicked, this, &ChoiceShowLineWidget::slot_confirm);
    AppStyleHelper::updateWidgetStyle(m_confirm, 1);
    retranslateUi();
}

void ChoiceShowLineWidget::retranslateUi()
{
    m_all->setText(AppLanguageTr::translate("TK_SelectAll"));
    m_tip->setText(AppLanguageTr::translate("TK_SupportedArea"));
    m_confirm->setText(AppLanguageTr::translate("TK_Confirm"));
}

void ChoiceShowLineWidget::setLineData(const QMap<int, QString> &areaNames, const QMap<int, QPushButton *> &shownLines)
{
    m_areaNames = areaNames;
    m_shownLines = shownLines;
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_tip->hide();
    delete m_boxArea->layout();
    auto *grid = new QGridLayout(m_boxArea);
    int n = 0;
    int checked = 0;
    for (auto it = m_areaNames.cbegin(); it != m_areaNames.cend(); ++it, ++n) {
        auto *box = new QCheckBox(it.value(), m_boxArea);
        box->setObjectName(QStringLiteral("checkBoxArea%1").arg(it.key()));
        grid->addWidget(box, n / 3, n % 3, 1, 1);
        connect(box, &QCheckBox::clicked, this, &ChoiceShowLineWidget::slot_clickedChange);
        m_boxes.insert(it.key(), box);
        box->setCheckable(true);
        if (m_shownLines.contains(it.key()) && checked < kMaxLines) {
            box->setChecked(true);
            ++checked;
        }
        box->show();
    }
    m_all->setChecked(checked == kMaxLines || checked == m_areaNames.size());
    m_tip->setVisible(m_areaNames.size() >= kMaxLines);
}

int ChoiceShowLineWidget::checkedCount() const
{
    int k = 0;
    for (QCheckBox *box : m_boxes)
        k += box->isChecked() ? 1 : 0;
    return k;
}

void ChoiceShowLineWidget::slot_clickedChange(bool checked)
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box)
        return;
    if (!checked) {
        m_all->setChecked(false);
        return;
    }
    const int k = checkedCount();
    if (k > kMaxLines)
        box->setChecked(false);
    else if (k == kMaxLines || k == m_boxes.size())
        m_all->setChecked(true);
}

void ChoiceShowLineWidget::slot_selectAll(bool checked)
{
    int n = 0;
    for (QCheckBox *box : m_boxes)
        box->setChecked(checked && n++ < kMaxLines);
}

void ChoiceShowLineWidget::slot_confirm(bool)
{
    QList<int> ids;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        if (it.value()->isChecked())
            ids << it.key();
    }
    Q_EMIT signal_refreshCurve(ids);
    Q_EMIT signal_closeWidget();
}
