// The user editor on a large grant: 40,000 channels of 10,000 devices granted
// to a role and to its user. Times the GUI thread while the editor opens the
// user (loads and builds every tab), switches the channel privilege shown in
// the device tree, and saves.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/benchseed.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "users/usereditwidget.h"
#include "util/allocatortuning.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <cstdio>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kDevices = 10000;
constexpr int kChannelsPerDevice = 4;
constexpr double kTargetMs = 1000;

// Every channel with every channel privilege.
TelvarChannelPrivilegeIds everyChannel()
{
    TelvarChannelPrivilegeIds all;
    for (const auto &entry : DaxClient::instance()->getCurUserChannels()) {
        for (const TelvarChannel &c : entry.second)
            all[c.get_id()] = {1, 2, 3, 4};
    }
    return all;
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
    const int handle = DaxClient::instance()->getCurClientHandle();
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
    report.section("1. the editor opens the user");
    t = Clock::now();
    editor.showDialog(userResponse.get_id());
    QApplication::processEvents();
    report.below("open: load the user and the role, build every tab", msBetween(t, Clock::now()), "ms", kTargetMs);
    QVector<NODE> nodes;
    editor.findChild<ZNTreeView *>(QStringLiteral("userDevTreeView"))->getAllItemData(nodes);
    report.atLeast("tree nodes", nodes.size(), "", kDevices * (kChannelsPerDevice + 1));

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
    t = Clock::now();
    editor.findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    QApplication::processEvents();
    report.below("save: read back every channel, send, stored", msBetween(t, Clock::now()), "ms", kTargetMs);
    report.exactly("saved", saved.count(), "", 1);

    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}
