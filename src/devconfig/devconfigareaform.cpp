#include "devconfig/devconfigareaform.h"

#include "devconfig/devconfighost.h"
#include "devconfig/tabs/formconfigsetwidget.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace devconfigareaform {

const char *const kHostNames[5] = {"widget", "widget_nvr", "widget_other", "widget_decoder", "widget_accessControl"};

} // namespace devconfigareaform

DevConfigAreaForm buildDevConfigAreaForm(QWidget *area)
{
    using devconfigareaform::kHostNames;
    DevConfigAreaForm f;
    auto *column = new QVBoxLayout(area);
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto *top = new QHBoxLayout;
    f.baseInfoLabel = named(new QLabel(area), "BaseInfoLabel");
    top->addWidget(f.baseInfoLabel);
    top->addStretch(1);
    f.editButton = named(new QPushButton(area), "pushButtonEdit");
    f.cancelButton = named(new QPushButton(area), "deviceCancel");
    f.upgradeButton = named(new QPushButton(area), "DeviceUpgrade");
    top->addWidget(f.editButton);
    top->addWidget(f.cancelButton);
    top->addWidget(f.upgradeButton);
    f.linkWebWidget = named(new QWidget(area), "linkWebWidget");
    auto *linkRow = new QHBoxLayout(f.linkWebWidget);
    linkRow->setContentsMargins(6, 0, 6, 0);
    f.linkWebLabel = named(new QLabel(f.linkWebWidget), "LinkWebLabel");
    linkRow->addWidget(f.linkWebLabel);
    top->addWidget(f.linkWebWidget);
    column->addLayout(top, 1);
    auto *line = named(new QFrame(area), "line");
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    // One grid for every pair of columns: the captions of a row stand on
    // one line, the name box's height included.
    auto *grids = new QGridLayout;
    const char *const cells[5][4] = {
        {"IpLabel", "IpValue", "IdLabel", "IdValue"},
        {"TypeLabel", "TypeValue", "ProductModelLabel", "ProductModelValue"},
        {"HardwareVLabel", "HardwareVValue", "SofVerLabel", "SofVerValue"},
        {"NameLabel", "lineEditName", "SequenceNumLabel", "SerialNumValue"},
        {"labelFaceAlgorithmVer", "labelFaceAlgorithmVerValue", "labelTemp", "labelTempValue"},
    };
    int pair = 0;
    for (const auto &g : cells) {
        for (int row = 0; row < 2; ++row) {
            auto *caption = named(new QLabel(area), g[row * 2]);
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grids->addWidget(caption, row, pair * 2);
            if (qstrcmp(g[row * 2 + 1], "lineEditName") == 0) {
                f.nameEdit = named(new QLineEdit(area), "lineEditName");
                f.nameEdit->setMaxLength(64);
                f.nameEdit->setMinimumWidth(220);
                grids->addWidget(f.nameEdit, row, pair * 2 + 1);
            } else {
                grids->addWidget(named(new QLabel(area), g[row * 2 + 1]), row, pair * 2 + 1);
            }
        }
        ++pair;
    }
    grids->setColumnStretch(pair * 2, 1);
    column->addLayout(grids, 2);
    auto *hosts = new QVBoxLayout;
    f.channelHost = new FormConfigSetWidget(area);
    f.channelHost->setObjectName(QString::fromLatin1(kHostNames[0]));
    f.hosts[0] = f.channelHost;
    for (int kind = 1; kind < 5; ++kind)
        f.hosts[kind] = devconfigregistry::createKindHost(kind, QString::fromLatin1(kHostNames[kind]), area);
    for (DevConfigKindHost *host : f.hosts)
        hosts->addWidget(host);
    f.noHost = named(new QWidget(area), "widgetNoSettings");
    f.noHost->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    f.noHost->hide();
    hosts->addWidget(f.noHost);
    column->addLayout(hosts, 15);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    f.defaultButton = named(new QPushButton(area), "DefaultCogfig");
    f.copyButton = named(new QPushButton(area), "CopyToButton");
    f.applyButton = named(new QPushButton(area), "ApplyButton");
    f.refreshButton = named(new QPushButton(area), "RefreshButton");
    for (QPushButton *b : {f.defaultButton, f.copyButton, f.applyButton, f.refreshButton})
        buttons->addWidget(b);
    column->addLayout(buttons, 1);
    return f;
}
