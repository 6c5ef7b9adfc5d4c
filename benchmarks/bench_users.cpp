// The user editor on a large grant: 40,000 channels of 10,000 devices granted
// to a role and to its user. Times what the operator waits for while the
// editor opens the user (the answers come later: until the device tree holds
// every device and Save is enabled; target kOpenTargetMs and 1.5 times the
// baseline), switches the channel privilege shown in the device tree, and
// saves (until the editor says the save ended). Beside the opening, the
// baseline: the whole tree of the grant (organisation, devices, channels) as
// a raw QStandardItemModel in a shown view, measured in the same run
// (benchmarks/baselines).
// Built with: baselines/rawtreemodel.cpp

#include "benchmarks/baselines/rawtreemodel.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/benchseed.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "users/privilegeeditor.h"
#include "users/usereditwidget.h"
#include "util/allocatortuning.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kDevices = 10000;
constexpr int kChannelsPerDevice = 4;
constexpr double kTargetMs = 1000;
constexpr double kOpenTargetMs = 200;

// Every channel with every channel privilege.
TelvarChannelPrivilegeIds everyChannel()
{
    TelvarChannelPrivilegeIds all;
    for (const auto &entry : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : entry.second)
            all[c.get_id()] = {1, 2, 3, 4};
    }
    return all;
}

// The baseline: the grant's whole tree, every channel under its device, as
// plain items in a shown view.
double rawTreeMs(int deviceCount, int channelsPerDevice)
{
    QVector<bench::baseline::TreeRow> rows;
    rows.reserve(1 + deviceCount * (channelsPerDevice + 1));
    rows.append({QStringLiteral("001"), QString(), QStringLiteral("Root"), QString(), false});
    for (int d = 1; d <= deviceCount; ++d) {
        const QString device = QStringLiteral("001#") + QString::number(d);
        rows.append({device, QStringLiteral("001"), QStringLiteral("Yard camera ") + QString::number(d), QString(), false});
        for (int c = 1; c <= channelsPerDevice; ++c)
            rows.append({device + QLatin1Char('#') + QString::number(c), device,
                         QStringLiteral("Yard camera %1-%2").arg(d).arg(c), QString(), true});
    }
    QTreeView view;
    QStandardItemModel model;
    view.setModel(&model);
    view.show();
    QApplication::processEvents();
    const Clock::time_point t = Clock::now();
    bench::baseline::fillRawTree(model, rows);
    view.expand(model.index(0, 0));
    QApplication::processEvents();
    return msBetween(t, Clock::now());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-users-bench");
    program.header("%d devices with %d channels granted, user editor", kDevices,
                   kDevices * kChannelsPerDevice);

    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    bench::seedDevices(fixture, kDevices, kChannelsPerDevice);
    Report &report = program.report();
    report.section("setup: sign in, grant every channel to a role and its user");
    if (!program.signIn())
        return bench::kNotStarted;
    const int handle = ClientSession::getCurClientHandle();
    const TelvarChannelPrivilegeIds all = everyChannel();
    report.exactly("channels granted", double(all.size()), "", kDevices * kChannelsPerDevice);
    TelvarAddRoleRequestMessage roleRequest;
    TelvarRole role;
    role.set_role_name("Control room");
    role.set_group_id(1);
    role.set_menu_privilege_ids({1, 2, 8, 10});
    roleRequest.setRole(role);
    roleRequest.set_channel_privileges(all);
    TelvarAddRoleResponseMessage roleResponse;
    Clock::time_point t = Clock::now();
    if (DAX_SendReqAndRecvResp(handle, roleRequest, roleResponse) != 0)
        return program.fail("adding the role failed");
    report.info("role with every channel added", msBetween(t, Clock::now()), "ms");
    TelvarAddUserRequestMessage userRequest;
    TelvarUser user;
    user.set_user_name("controller");
    user.set_user_pwd("Control#Room42");
    user.set_role_id(roleResponse.get_id());
    user.set_group_id(1);
    userRequest.setUser(user);
    std::vector<TelvarUserMenuPrivilege> menus;
    for (int id : {1, 2, 8}) {
        TelvarUserMenuPrivilege m;
        m.set_menu_privilege_id(id);
        m.set_menu_privilege_order(int(menus.size()) + 1);
        m.set_menu_privilege_type(1);
        menus.push_back(m);
    }
    userRequest.set_user_menus(menus);
    userRequest.set_channel_privileges(all);
    TelvarAddUserResponseMessage userResponse;
    t = Clock::now();
    if (DAX_SendReqAndRecvResp(handle, userRequest, userResponse) != 0)
        return program.fail("adding the user failed");
    report.info("user with every channel added", msBetween(t, Clock::now()), "ms");

    UserEditWidget editor;
    auto *tree = editor.findChild<ZNTreeView *>(QStringLiteral("userDevTreeView"));
    auto *save = editor.findChild<QPushButton *>(QStringLiteral("pushButtonAdd"));
    // The editor asks without waiting: it is open once the user, the role and
    // the privileges to offer are in, every device of the grant is in the tree
    // and Save may be pressed.
    auto treeNodes = [&] {
        QVector<NODE> nodes;
        tree->getAllItemData(nodes);
        return nodes;
    };
    auto isOpen = [&] { return !editor.isLoading() && save->isEnabled() && treeNodes().size() >= kDevices + 1; };
    report.section("1. the editor opens the user, until its tree is whole and Save is enabled (medians of 5, "
                   "each beside the baseline)");
    std::vector<double> opened, raw;
    for (int run = 0; run < 5; ++run) {
        raw.push_back(rawTreeMs(kDevices, kChannelsPerDevice));
        // Shown again, the editor loads and builds everything again.
        QSignalSpy built(editor.privileges(), &PrivilegeEditor::built);
        t = Clock::now();
        editor.showDialog(userResponse.get_id());
        // built() comes once every answer is in; the tree and the button follow
        // within the same pass.
        while (!isOpen() && msBetween(t, Clock::now()) < 60000) {
            if (built.isEmpty())
                built.wait(5);
            QApplication::processEvents();
        }
        if (!isOpen())
            return program.fail("the editor did not open: %d of %d nodes, Save %s", treeNodes().size(), kDevices + 1,
                                save->isEnabled() ? "enabled" : "disabled");
        opened.push_back(msBetween(t, Clock::now()));
    }
    std::sort(opened.begin(), opened.end());
    std::sort(raw.begin(), raw.end());
    report.below("open: the user and the role loaded, the tree whole, Save enabled", opened[2], "ms", kOpenTargetMs);
    report.versus("open beside the whole tree as a raw model, shown", opened[2], raw[2], "ms", 1.5);
    const QVector<NODE> nodes = treeNodes();
    report.atLeast("tree nodes made at opening (organisations, devices)", nodes.size(), "", kDevices + 1);
    int deferred = 0;
    for (const NODE &n : qAsConst(nodes))
        deferred += tree->isDeferred(n.uid);
    report.exactly("devices whose channels wait until opened", deferred, "", kDevices);
    t = Clock::now();
    tree->expand(tree->indexOfUid(nodes.last().uid));
    QApplication::processEvents();
    report.below("a device opened: its channels made", msBetween(t, Clock::now()), "ms", 16);

    report.section("2. switch the channel privilege");
    auto *list = editor.findChild<QListWidget *>(QStringLiteral("listWidgetChannelPrivilege"));
    for (int row : {1, 2, 0}) {
        t = Clock::now();
        list->setCurrentRow(row);
        QApplication::processEvents();
        report.below("switch to privilege " + std::to_string(row + 1) + ", tree checks re-read",
                     msBetween(t, Clock::now()), "ms", kTargetMs);
    }

    report.section("3. save");
    QSignalSpy saved(&editor, &UserEditWidget::signalEditUserFinised);
    report.exactly("Save enabled before the click", save->isEnabled() ? 1 : 0, "", 1);
    t = Clock::now();
    save->click();
    // The save returns at once; the answer comes later.
    if (saved.isEmpty())
        saved.wait(30000);
    const double savedMs = msBetween(t, Clock::now());
    report.exactly("saved", saved.count(), "", 1);
    if (saved.count() == 1)
        report.below("save: read back every channel, send, stored", savedMs, "ms", kTargetMs);
    else
        report.fail("no save came within 30 s");

    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}
