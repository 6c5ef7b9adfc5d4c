#include "ai/compare/aicomparesearchexport.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/filechooser.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

QString &lastFolderUsed()
{
    static QString folder;
    return folder;
}

std::function<QString(QWidget *, const QString &)> &asker()
{
    static std::function<QString(QWidget *, const QString &)> ask;
    return ask;
}

QString tk(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

} // namespace

AICompareSearchExport::AICompareSearchExport(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Form"));
    resize(415, 219);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *title = new QHBoxLayout;
    title->setObjectName(QStringLiteral("horizontalLayout_5"));
    m_titlePixmap = new QLabel(this);
    m_titlePixmap->setObjectName(QStringLiteral("labelTitlePixmap_2"));
    m_titlePixmap->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle_2"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose_2"));
    title->addWidget(m_titlePixmap);
    title->addWidget(m_title);
    title->addStretch();
    title->addWidget(m_close);
    outer->addLayout(title);
    auto *body = new QVBoxLayout;
    body->setObjectName(QStringLiteral("verticalLayout_3"));
    m_modeLabel = new QLabel(this);
    m_modeLabel->setObjectName(QStringLiteral("labelMode_2"));
    body->addWidget(m_modeLabel);
    auto *radios = new QVBoxLayout;
    radios->setObjectName(QStringLiteral("verticalLayout_4"));
    m_none = new QRadioButton(this);
    m_none->setObjectName(QStringLiteral("radioButtonNoPixmap_2"));
    m_small = new QRadioButton(this);
    m_small->setObjectName(QStringLiteral("radioButtonSmallPixmap_2"));
    m_big = new QRadioButton(this);
    m_big->setObjectName(QStringLiteral("radioButtonBigPixmap_2"));
    for (QRadioButton *r : {m_none, m_small, m_big})
        radios->addWidget(r);
    body->addLayout(radios);
    outer->addLayout(body);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_8"));
    buttons->setSpacing(10);
    buttons->addStretch();
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOK_2"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel_2"));
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setMinimumSize(80, 28);
        b->setMaximumWidth(100);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

void AICompareSearchExport::initForm()
{
    retranslateUi();
    m_group = new QButtonGroup(this);
    m_group->addButton(m_none, NoPixmap);
    m_group->addButton(m_small, SmallPixmap);
    m_group->addButton(m_big, BigPixmap);
    m_none->setChecked(true);
    connect(m_group, qOverload<int>(&QButtonGroup::buttonClicked), this, &AICompareSearchExport::slotGroupButtonClicked);
    AppStyleHelper::updateWidgetStyle(m_title, 8);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
}

void AICompareSearchExport::retranslateUi()
{
    m_title->setText(tk("TK_Export"));
    m_close->setToolTip(tk("TK_Close"));
    m_close->setText(QStringLiteral("\u00d7"));
    m_modeLabel->setText(tk("TK_ExportMode"));
    m_none->setText(tk("TK_NoPixmap"));
    m_small->setText(tk("TK_SmallPixmap"));
    m_big->setText(tk("TK_BigPixmap"));
    m_ok->setText(tk("TK_OK"));
    m_cancel->setText(tk("TK_Cancel"));
}

void AICompareSearchExport::setBigPixmapVisible(bool visible)
{
    m_big->setVisible(visible);
    if (!visible && m_mode == BigPixmap) {
        m_none->setChecked(true);
        m_mode = NoPixmap;
    }
}

void AICompareSearchExport::slotGroupButtonClicked(int id)
{
    if (id >= NoPixmap && id <= BigPixmap)
        m_mode = ExportImageType(id);
}

void AICompareSearchExport::on_pushButtonCancel_2_clicked()
{
    close();
}

void AICompareSearchExport::on_pushButtonClose_2_clicked()
{
    close();
}

QString AICompareSearchExport::defaultFileName(const QString &folder, const QDateTime &now)
{
    return QStringLiteral("%1/AICompareSearchExport_%2.xlsx").arg(folder, now.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

QString AICompareSearchExport::lastFolder()
{
    // Never the program's folder: the last folder this export or any other
    // file dialog used, else the documents or home folder.
    return lastFolderUsed().isEmpty() ? FileChooser::startFolder() : lastFolderUsed();
}

void AICompareSearchExport::setSaveFileAsker(std::function<QString(QWidget *, const QString &)> ask)
{
    asker() = std::move(ask);
}

void AICompareSearchExport::on_pushButtonOK_2_clicked()
{
    const QString proposal = defaultFileName(lastFolder(), QDateTime::currentDateTime());
    const QString path = asker() ? asker()(this, proposal)
                                 : FileChooser::getSaveFileName(this, tk("TK_SaveImportResult"), proposal,
                                                                QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    lastFolderUsed() = QFileInfo(path).absolutePath();
    emit sig_exportParamConfirmed(path, m_mode);
    close();
}
