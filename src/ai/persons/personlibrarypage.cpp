#include "ai/persons/personlibrarypage.h"

#include "ai/import/importimage.h"
#include "ai/import/importwidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"

#include <QtCore/QDebug>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const char kAddIcon[] = ":/images/home/common/common_16/add_16.png";

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

PersonLibraryPage::PersonLibraryPage(const QString &name, QWidget *parent, const LibraryKind &kind)
    : ArchiveLibraryPage(parent, kind)
{
    setObjectName(name);
    resize(1336, 842);
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(10);
}

PersonLibraryPage::~PersonLibraryPage() = default;

QWidget *PersonLibraryPage::startLeftColumn(const QString &leftName, const char *addLibName, int addLibWidth)
{
    auto *left = new QWidget(this);
    left->setObjectName(leftName);
    left->setMinimumWidth(260);
    left->setMaximumWidth(320);
    m_leftLayout = new QVBoxLayout(left);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(left);
    m_faceLabel = new QLabel(left);
    m_faceLabel->setObjectName(QStringLiteral("faceLabel"));
    m_faceLabel->setFixedHeight(36);
    if (addLibName) {
        auto *caption = new QHBoxLayout;
        caption->setContentsMargins(15, 0, 0, 0);
        m_addLibTop = new QPushButton(left);
        m_addLibTop->setObjectName(QLatin1String(addLibName));
        if (addLibWidth > 0)
            m_addLibTop->setMinimumWidth(addLibWidth);
        m_addLibTop->setIcon(QIcon(QLatin1String(kAddIcon)));
        caption->addWidget(m_faceLabel, 1);
        caption->addWidget(m_addLibTop);
        m_leftLayout->addLayout(caption);
    } else {
        m_faceLabel->setIndent(15);
        m_leftLayout->addWidget(m_faceLabel, 1);
    }
    return left;
}

void PersonLibraryPage::placeTree(QWidget *tree)
{
    tree->setObjectName(QStringLiteral("libTreeWidget"));
    m_leftLayout->addWidget(tree, 12);
}

void PersonLibraryPage::buildPersonPage(QWidget *before)
{
    m_stackLib = new QStackedWidget(this);
    m_stackLib->setObjectName(QStringLiteral("stackedWidgetLib"));
    if (before)
        m_stackLib->addWidget(before);
    m_personPage = new QWidget;
    m_personPage->setObjectName(QStringLiteral("pagePersonLib"));
    m_stackLib->addWidget(m_personPage);
    m_row->addWidget(m_stackLib, 1);
    m_pageLayout = new QVBoxLayout(m_personPage);
    m_libName = new QLabel(m_personPage);
    m_libName->setObjectName(QStringLiteral("libName"));
    m_libName->setMinimumSize(100, 35);
    m_libName->setIndent(20);
    m_libName->setTextFormat(Qt::PlainText);
}

QPushButton *PersonLibraryPage::addButton(const char *name, const char *icon)
{
    auto *b = new QPushButton(m_personPage);
    b->setObjectName(QLatin1String(name));
    if (icon)
        b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

void PersonLibraryPage::addLibraryRow(const QSize &minimum)
{
    auto *libRow = new QHBoxLayout;
    m_addLib = addButton("pushButtonAddLib", kAddIcon);
    m_deleteLib = addButton("pushButtonDeleteLib", ":/images/home/common/common_16/delete_16.png");
    m_editLib = addButton("pushButtonEditLib", ":/images/home/common/common_16/edit_16.png");
    libRow->addWidget(m_libName, 1);
    for (QPushButton *b : {m_addLib, m_deleteLib, m_editLib}) {
        if (minimum.isValid())
            b->setMinimumSize(minimum);
        libRow->addWidget(b);
    }
    m_pageLayout->addLayout(libRow);
}

QFrame *PersonLibraryPage::addLine()
{
    m_line = new QFrame(m_personPage);
    m_line->setObjectName(QStringLiteral("line_2"));
    m_line->setFrameShape(QFrame::HLine);
    return m_line;
}

QGridLayout *PersonLibraryPage::addPersonGrid(int span, const char *enter, const char *del, const char *import,
                                              const char *exp, bool sized)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    grid->addWidget(addLine(), 0, 0, 1, span);
    m_enter = addButton(enter);
    m_delete = addButton(del);
    m_import = addButton(import, ":/images/home/common/common_16/import_16.png");
    m_export = addButton(exp, ":/images/home/common/common_16/export_16.png");
    int column = 0;
    for (QPushButton *b : {m_enter, m_delete, m_import, m_export}) {
        if (sized)
            b->setMinimumSize(80, 30);
        grid->addWidget(b, 1, column++);
    }
    m_pageLayout->addLayout(grid);
    return grid;
}

void PersonLibraryPage::makeModeButtons()
{
    m_listButton = addButton("listPushButton");
    m_cardButton = addButton("marginPushButton");
    m_listButton->setText(QStringLiteral("\u2630"));
    m_cardButton->setText(QStringLiteral("\u25a6"));
}

void PersonLibraryPage::addViews(const std::function<ZNFlowView *(QWidget *scroll)> &makeCards)
{
    m_stack = new QStackedWidget(m_personPage);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("scrollAreaCards"));
    scroll->setWidgetResizable(true);
    m_flow = makeCards ? makeCards(scroll) : new ZNFlowView(scroll, QMargins(60, 30, 60, 10), -1, 20, 20);
    m_flow->setObjectName(QStringLiteral("marginWidget"));
    scroll->setWidget(m_flow);
    m_table = new ZNTableView(m_stack);
    m_table->setObjectName(QStringLiteral("listWidgetMode"));
    m_table->setStyleSheet(QStringLiteral("border:none;"));
    m_stack->addWidget(scroll);
    m_stack->addWidget(m_table);
    m_stack->setCurrentIndex(kListMode);
    m_pageLayout->addWidget(m_stack, 1);
    m_pageTool = new ZNPageToolView(m_personPage);
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    m_pageLayout->addWidget(m_pageTool);
}

QVector<ZNTableColumn> PersonLibraryPage::personColumns(double libraryWidth)
{
    return {{tr_("TK_Id"), 0.1, ZNCompareNumber},       {tr_("TK_Name"), 0.15, ZNCompareText},
            {tr_("TK_Gender"), 0.1, ZNCompareText},     {tr_("TK_Birthday"), 0.15, 6},
            {tr_("TK_IDcard"), 0.1, ZNCompareText},     {tr_("TK_Type"), 0.1, ZNCompareText},
            {tr_("TK_FaceLib"), libraryWidth, ZNCompareText}, {tr_("TK_ValidTime"), 0.2, ZNCompareText}};
}

ZNTableData PersonLibraryPage::textCell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}

ZNTableData PersonLibraryPage::numberCell(int number, const QString &key)
{
    ZNTableData d = textCell(QString::number(number));
    d.isKey = true;
    d.key = key;
    return d;
}

void PersonLibraryPage::on_listPushButton_clicked()
{
    chooseMode(kListMode);
}

void PersonLibraryPage::on_marginPushButton_clicked()
{
    chooseMode(kCardMode);
}

void PersonLibraryPage::chooseMode(int mode)
{
    modeChanging(mode);
    m_stack->setCurrentIndex(mode);
    reloadFirstPage();
}

void PersonLibraryPage::reloadFirstPage()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void PersonLibraryPage::showPageInfo(int pageCount, int pageNum, int pageSize, int total)
{
    m_pageTool->disconnect(this);
    m_pageTool->setPageInfo(pageCount, pageNum, pageSize, total);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &PersonLibraryPage::slotGoToPage);
}

void PersonLibraryPage::retranslateFrame(const char *captionKey, const QVector<ZNTableColumn> &columns)
{
    m_table->updateTableHeader(columns, false);
    m_pageTool->translatePageTool();
    setWindowTitle(tr_("TK_PersonManage"));
    m_faceLabel->setText(tr_(captionKey));
    if (m_addLibTop)
        m_addLibTop->setToolTip(tr_("TK_AddLib"));
    const std::pair<QPushButton *, const char *> texts[] = {{m_addLib, "TK_AddLib"}, {m_deleteLib, "TK_DeleteLib"},
                                                            {m_editLib, "TK_EditLib"}, {m_enter, "TK_Add"},
                                                            {m_delete, "TK_Delete"},   {m_import, "TK_Import"},
                                                            {m_export, "TK_Export"}};
    for (const auto &text : texts) {
        if (text.first)
            text.first->setText(tr_(text.second));
    }
    m_listButton->setToolTip(tr_("TK_ListMode"));
    m_cardButton->setToolTip(tr_("TK_CardMode"));
}

void PersonLibraryPage::styleFrame(int libNameStyle)
{
    for (QPushButton *b : {m_addLib, m_editLib, m_deleteLib, m_export, m_import, m_delete, m_addLibTop, m_enter}) {
        if (b)
            AppStyleHelper::updateWidgetStyle(b, 4);
    }
    AppStyleHelper::updateWidgetStyle(m_line, 14);
    AppStyleHelper::updateWidgetStyle(m_faceLabel, 9);
    AppStyleHelper::updateWidgetStyle(m_libName, libNameStyle);
}

void PersonLibraryPage::fetchCardPicture(const std::vector<std::string> &pictures, const char *who,
                                         FaceCardDownloads::Done done)
{
    if (pictures.empty() || pictures.front().empty()) {
        qDebug() << who << "downloadPic isEmpty";
        setTips(tr_("TK_DownloadFailed"), 2);
        return;
    }
    if (!m_downloads)
        m_downloads = new FaceCardDownloads(this);
    m_downloads->fetch(QString::fromStdString(pictures.front()), std::move(done));
}

void PersonLibraryPage::clearFlowCards()
{
    if (m_downloads)
        m_downloads->forget();
    // The flow view deletes its cards.
    m_flow->removeAll();
}

void PersonLibraryPage::createImportDialog(std::function<void(const QString &file)> importFile,
                                           std::function<void()> refreshTree)
{
    m_importDlg = new ImportWidget(this);
    connect(m_importDlg, &ImportWidget::ImportFile, this, [importFile](const QString &file) { importFile(file); });
    connect(m_importDlg, &ImportWidget::refreshTree, this, [refreshTree] { refreshTree(); });
    connect(m_importDlg, &ImportWidget::errorInfo, this, [this](const QString &text, int kind) { setTips(text, kind); });
}

void PersonLibraryPage::showImportProgress(int total, int failed, int added)
{
    if (!m_importProgress) {
        m_importProgress = new DevProgressDialog(this);
        m_importProgress->showAddProcessBar(0, total);
    }
    m_importProgress->changeProcess(total, failed, added);
}

void PersonLibraryPage::finishImport(const QString &tmpPath, const QString &doneText)
{
    qDebug() << objectName() << "import result" << tmpPath;
    if (m_importProgress) {
        m_importProgress->hide();
        m_importProgress->deleteLater();
        m_importProgress = nullptr;
    }
    const int saved = ImportImage::saveResultCopy(this, tmpPath);
    reloadFirstPage();
    if (saved < 0)
        setTips(tr_("TK_SaveImportResultFailed"), 2);
    else
        setTips(doneText, 1);
}
