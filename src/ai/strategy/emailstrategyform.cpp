/*
 * Lays out the mail strategy page in code: a header, a scrolling middle with settings, recipients
 * and mail texts, and a save button below. build creates the widgets in one pass and leaves
 * pointers to them in the form, where other code can reach them directly, by label name or by
 * recipient index. It sets no captions and connects no signals. The widgets end up as children of
 * the page and are deleted with it, so the pointers must not be used after the page is gone.
 */
#include "ai/strategy/emailstrategyform.h"

#include "common/sunkenline.h"

#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

// Meant to run once per form: it appends to the recipient lists, so a second run would leave them
// twice as long and the earlier rows in front.
void EmailStrategyForm::build(QWidget *page)
{
    page->setObjectName(QStringLiteral("EmailStrategyWidget"));
    page->resize(1163, 812);
    auto *outer = new QVBoxLayout(page);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    // Also files the label in labels under its object name, so its text can be set by name without
    // a member for each. Names therefore have to be unique; this is the one helper that touches
    // the form itself.
    auto label = [this](QWidget *parent, const char *name) {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        labels.insert(QLatin1String(name), l);
        return l;
    };
    auto edit = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(200);
        return e;
    };
    auto button = [](QWidget *parent, const char *name, const char *icon) {
        auto *b = new QPushButton(parent);
        b->setObjectName(QLatin1String(name));
        if (icon)
            b->setIcon(QIcon(QLatin1String(icon)));
        return b;
    };
    auto combo = [](QWidget *parent, const char *name) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(200);
        return c;
    };

    auto *header = new QHBoxLayout;
    labelTitle = new QLabel(page);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    // Markup in a title is shown as typed, not rendered.
    labelTitle->setTextFormat(Qt::PlainText);
    header->addWidget(labelTitle);
    header->addStretch(1);
    pushButtonDelete = button(page, "pushButtonDelete", ":/images/home/common/common_16/delete_16.png");
    header->addWidget(pushButtonDelete);
    outer->addLayout(header);
    outer->addWidget(sunkenSeparator(page, "line"));

    scrollArea = new QScrollArea(page);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // Lets the content follow the width of the area; otherwise it would keep a size of its own.
    scrollArea->setWidgetResizable(true);
    // Has no parent yet; setWidget near the end gives it to the scroll area, which then owns it.
    scrollAreaWidgetContents_2 = new QWidget;
    scrollAreaWidgetContents_2->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    auto *content = new QVBoxLayout(scrollAreaWidgetContents_2);
    QWidget *c = scrollAreaWidgetContents_2;
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    // Keeps a gap between the two pairs of columns. The recipient buttons, at most 30 wide, sit in
    // this column as well.
    grid->setColumnMinimumWidth(2, 58);
    // The settings, a label and its field each, in two columns (0 and 3).
    struct Field
    {
        const char *label;
        const char *name;
        QLineEdit **edit;
        QComboBox **combo;
        int row, column;
    };
    // Each entry fills exactly one of edit and combo with the address of the member to set,
    // because the widgets do not exist yet. A label goes to its column and the field to the next:
    // labelSmtpProt at row 2, column 3 has its field in column 4. Rows 1 and 5 stay free for the
    // separators.
    const Field fields[] = {
            {"labelStrategyName", "lineEditName", &lineEditName, nullptr, 0, 0},
            {"labelSmtpAddress", "lineEditSmtpAddress", &lineEditSmtpAddress, nullptr, 2, 0},
            {"labelSmtpProt", "lineEditSmtpProt", &lineEditSmtpProt, nullptr, 2, 3},
            {"labelUserName", "lineEditUserName", &lineEditUserName, nullptr, 3, 0},
            {"labelTPassword", "lineEditPassword", &lineEditPassword, nullptr, 3, 3},
            {"labelSendPeople", "lineEditSendPeople", &lineEditSendPeople, nullptr, 4, 0},
            {"labelSendFrequency", "comboBoxSendFrequency", nullptr, &comboBoxSendFrequency, 4, 3},
            {"labelEmailQuality", "comboBoxEmailQuality", nullptr, &comboBoxEmailQuality, 6, 0},
            {"labelTranMode", "comboBoxTranMode", nullptr, &comboBoxTranMode, 6, 3},
    };
    for (const Field &f : fields) {
        grid->addWidget(label(c, f.label), f.row, f.column);
        // Creates the widget, stores it through the member's address and yields it for the grid.
        // The casts give both branches one type, which the conditional needs. An entry with
        // neither address would write through a null pointer.
        QWidget *field = f.edit ? static_cast<QWidget *>(*f.edit = edit(c, f.name))
                                : static_cast<QWidget *>(*f.combo = combo(c, f.name));
        grid->addWidget(field, f.row, f.column + 1);
    }
    grid->addWidget(sunkenSeparator(c, "line_2"), 1, 0, 1, 5);
    grid->addWidget(sunkenSeparator(c, "line_3"), 5, 0, 1, 5);
    // Object names count from 1 and the lists from 0: i = 2 makes labelRecipient_3 in grid row 9.
    // The rows start at 7, right below the last settings row.
    for (int i = 0; i < kRows; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        QLabel *l = label(c, QByteArray("labelRecipient_" + n).constData());
        QLineEdit *e = edit(c, QByteArray("lineEditRecipient_" + n).constData());
        // The first row gets the plus icon and the others the minus icon. The name bytes are
        // temporary but last until the statement ends, by which time setObjectName has made its
        // own copy.
        QPushButton *b = button(c, QByteArray("pushButtonRecipient_" + n).constData(),
                                i == 0 ? ":/images/home/common/common_16/add_16.png"
                                       : ":/images/home/video/ptz/ptz_minus.png");
        b->setMaximumSize(30, 30);
        grid->addWidget(l, 7 + i, 0);
        grid->addWidget(e, 7 + i, 1);
        grid->addWidget(b, 7 + i, 2);
        // The three lists grow together, so one index gives the label, field and button of the
        // same recipient.
        rowLabels << l;
        rowEdits << e;
        rowButtons << b;
    }
    content->addLayout(grid);
    labelSendEmail = label(c, "labelSendEmail");
    content->addWidget(labelSendEmail);
    textEdit = new QTextEdit(c);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    // Pasted text loses its formatting, so the field holds plain text.
    textEdit->setAcceptRichText(false);
    // The editor offers no menu of its own and leaves a right click to its parent.
    textEdit->setContextMenuPolicy(Qt::NoContextMenu);
    content->addWidget(textEdit);
    labelTips = label(c, "labelTips");
    labelTips->setWordWrap(true);
    content->addWidget(labelTips);
    content->addWidget(sunkenSeparator(c, "line_4"));
    auto *customHeader = new QHBoxLayout;
    QLabel *custom = label(c, "labelCustom");
    custom->setLayoutDirection(Qt::RightToLeft);
    customHeader->addWidget(custom);
    pushButtonCustom = button(c, "pushButtonCustom", nullptr);
    customHeader->addWidget(pushButtonCustom);
    customHeader->addStretch(1);
    content->addLayout(customHeader);
    // Parent of the whole custom title and body section, so showing or hiding this one widget
    // takes all of it along.
    widgetCustom = new QWidget(c);
    widgetCustom->setObjectName(QStringLiteral("widgetCustom"));
    auto *customLayout = new QVBoxLayout(widgetCustom);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(label(widgetCustom, "labeltitle"));
    pushButtonAddFieId = button(widgetCustom, "pushButtonAddFieId", ":/images/home/common/common_16/add_16.png");
    pushButtonAddFieId->setFixedWidth(30);
    titleRow->addWidget(pushButtonAddFieId);
    titleRow->addStretch(1);
    customLayout->addLayout(titleRow);
    textEdittitle = new QTextEdit(widgetCustom);
    textEdittitle->setObjectName(QStringLiteral("textEdittitle"));
    // The height leaves room for about one line, but the widget itself does not limit the text to
    // one.
    textEdittitle->setFixedHeight(30);
    textEdittitle->setContextMenuPolicy(Qt::NoContextMenu);
    textEdittitle->setAcceptRichText(false);
    customLayout->addWidget(textEdittitle);
    auto *bodyRow = new QHBoxLayout;
    bodyRow->addWidget(label(widgetCustom, "labelMainBody"));
    pushButtonAddFieId_2 = button(widgetCustom, "pushButtonAddFieId_2", ":/images/home/common/common_16/add_16.png");
    pushButtonAddFieId_2->setFixedWidth(30);
    bodyRow->addWidget(pushButtonAddFieId_2);
    bodyRow->addStretch(1);
    customLayout->addLayout(bodyRow);
    textEditMainBody = new QTextEdit(widgetCustom);
    textEditMainBody->setObjectName(QStringLiteral("textEditMainBody"));
    textEditMainBody->setContextMenuPolicy(Qt::NoContextMenu);
    textEditMainBody->setAcceptRichText(false);
    customLayout->addWidget(textEditMainBody);
    QLabel *tips2 = label(widgetCustom, "labelTips_2");
    tips2->setWordWrap(true);
    customLayout->addWidget(tips2);
    content->addWidget(widgetCustom);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    pushButtonCheckAddress = button(c, "pushButtonCheckAddress", nullptr);
    pushButtonCheckAddress->setMinimumWidth(120);
    pushButtonEmailTest = button(c, "pushButtonEmailTest", nullptr);
    pushButtonEmailTest->setMinimumWidth(120);
    buttons->addWidget(pushButtonCheckAddress);
    buttons->addWidget(pushButtonEmailTest);
    buttons->addStretch(1);
    content->addLayout(buttons);
    content->addStretch(1);
    // Comes after the content's layout is in place, as a scroll area expects; a layout added later
    // could leave the content unshown.
    scrollArea->setWidget(scrollAreaWidgetContents_2);
    // The stretch gives the scroll area the spare height. Header and save button lie outside it
    // and stay in view however far the content is scrolled.
    outer->addWidget(scrollArea, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    pushButtonSave = button(page, "pushButtonSave", nullptr);
    pushButtonSave->setMinimumSize(80, 28);
    bottom->addWidget(pushButtonSave);
    outer->addLayout(bottom);
}
