/*
 * Builds a dialog with one block of prompt texts for each temperature state and carries the texts
 * between its edits and a caller's list. Block i shows state kStates[i] and owns edits 2i and
 * 2i+1; the lookups, setTexts and getTexts all rest on that order. The constructor creates the
 * widgets and then calls initForm for styles and words. OK only announces itself with sendClose
 * and leaves reading the edits to the receiver, while Cancel just closes.
 */
#include "thermal/screening/textconfigwidget.h"
#include "common/sunkenline.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The rows' states in the form's order: normal, abnormal, over temperature.
constexpr int kStates[3] = {0, 3, 1};
// These tables run parallel to kStates, so reordering one means reordering them all. The six-entry
// ones hold two names for each state: over temperature, at i = 2, takes lineEdit_5 and lineEdit_6.
const char *const kStateLabels[3] = {"labelNormal", "labelAbnormal", "labelOverTemp"};
const char *const kRealtimeLabels[3] = {"labelRealtimeTemp", "labelRealtimeTemp_2", "labelRealtimeTemp_3"};
const char *const kEdits[6] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5", "lineEdit_6"};
const char *const kPlusLabels[6] = {"label_3", "label_4", "label_6", "label_7", "label_10", "label_11"};
} // namespace

TextConfigWidget::TextConfigWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("TextConfigWidget"));
    setWindowFlags(Qt::Dialog);
    resize(423, 289);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(15, 15, 15, 0);
    // Block i fills grid rows 2i and 2i+1: state, realtime label, plus and first edit above, plus
    // and second edit below. For i = 1 that is rows 2 and 3 with m_edits[2] and m_edits[3].
    for (int i = 0; i < 3; ++i) {
        const int row = 2 * i;
        auto plus = [this](int k) {
            auto *l = new QLabel(QStringLiteral("+"), this);
            l->setObjectName(QLatin1String(kPlusLabels[k]));
            l->setAlignment(Qt::AlignCenter);
            return l;
        };
        m_stateLabels[i] = new QLabel(this);
        m_stateLabels[i]->setObjectName(QLatin1String(kStateLabels[i]));
        m_stateLabels[i]->setAlignment(Qt::AlignCenter);
        m_stateLabels[i]->setMaximumHeight(40);
        m_realtimeLabels[i] = new QLabel(this);
        m_realtimeLabels[i]->setObjectName(QLatin1String(kRealtimeLabels[i]));
        m_realtimeLabels[i]->setAlignment(Qt::AlignCenter);
        for (int k = 0; k < 2; ++k) {
            m_edits[2 * i + k] = new QLineEdit(this);
            m_edits[2 * i + k]->setObjectName(QLatin1String(kEdits[2 * i + k]));
            m_edits[2 * i + k]->setMinimumHeight(25);
            // Room for a prompt of a few words in either language.
            m_edits[2 * i + k]->setMinimumWidth(150);
        }
        grid->addWidget(m_stateLabels[i], row, 0);
        grid->addItem(new QSpacerItem(40, 20), row, 1);
        grid->addWidget(m_realtimeLabels[i], row, 2);
        grid->addWidget(plus(2 * i), row, 4);
        grid->addWidget(m_edits[2 * i], row, 5);
        grid->addWidget(plus(2 * i + 1), row + 1, 2);
        grid->addWidget(m_edits[2 * i + 1], row + 1, 3);
    }
    vertical->addLayout(grid);
    auto *line = sunkenLine(this, "line", 2);
    vertical->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOK"));
    m_ok->setMinimumSize(80, 30);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_cancel->setMinimumSize(80, 30);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    vertical->addLayout(buttons);
    // Finds the on_..._clicked slots by the buttons' object names, so it has to follow the
    // setObjectName calls; a renamed button would lose its slot.
    QMetaObject::connectSlotsByName(this);
    initForm();
}

void TextConfigWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    if (auto *line = findChild<QFrame *>(QStringLiteral("line")))
        AppStyleHelper::updateWidgetStyle(line, 14);
    retranslateUi();
}

// The keys follow the block order of kStates. The closing resize takes the larger of 423 and the
// hinted width: a hint of 510 gives 510, one of 400 gives 423. The height is kept but does not go
// below 289.
void TextConfigWidget::retranslateUi()
{
    static const char *const keys[3] = {"TK_NormalTemperature", "TK_AbnormalTemperature", "TK_OverTemperature"};
    for (int i = 0; i < 3; ++i) {
        m_stateLabels[i]->setText(AppLanguageTr::translate(QLatin1String(keys[i])));
        m_realtimeLabels[i]->setText(AppLanguageTr::translate("TK_RealtimeTemperature"));
    }
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    // Wider where the language's labels need it.
    resize(qMax(423, sizeHint().width()), qMax(289, height()));
}

// Turns a state into its block by its place in kStates: state 3 sits at i = 1, so its first edit
// is m_edits[2], and secondEdit gives m_edits[3].
QLineEdit *TextConfigWidget::afterEdit(int state) const
{
    for (int i = 0; i < 3; ++i)
        if (kStates[i] == state)
            return m_edits[2 * i];
    return nullptr;
}

QLineEdit *TextConfigWidget::secondEdit(int state) const
{
    for (int i = 0; i < 3; ++i)
        if (kStates[i] == state)
            return m_edits[2 * i + 1];
    return nullptr;
}

void TextConfigWidget::setTexts(const std::vector<StrategyResultText> &texts)
{
    // A code other than 0, 3 and 1 is skipped, a repeated code leaves the last entry's texts
    // showing, and a state without an entry keeps what its edits held.
    for (const StrategyResultText &entry : texts) {
        QLineEdit *after = afterEdit(entry.get_result_code());
        QLineEdit *second = secondEdit(entry.get_result_code());
        if (!after || !second)
            continue;
        after->setText(AppLanguageTr::translate(QString::fromStdString(entry.get_status())));
        second->setText(AppLanguageTr::translate(QString::fromStdString(entry.get_text())));
    }
}

void TextConfigWidget::getTexts(std::vector<StrategyResultText> &texts) const
{
    // The lookups cannot return null here, because the states come from the very table they
    // search.
    for (const int state : kStates) {
        StrategyResultText entry;
        entry.result_code = state;
        entry.text = secondEdit(state)->text().toStdString();
        entry.status = afterEdit(state)->text().toStdString();
        texts.push_back(entry);
    }
}

void TextConfigWidget::on_pushButtonOK_clicked()
{
    // Emitted before closing, so a directly connected receiver can call getTexts while the dialog
    // is still open.
    Q_EMIT sendClose();
    close();
}

void TextConfigWidget::on_pushButtonCancel_clicked()
{
    close();
}
