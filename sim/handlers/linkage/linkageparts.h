#pragma once

// What the linkage area's files share: the stored mail strategies, the
// mail hosts a test mail may reach, the strategies' engine and the camera
// turns it asks for.

#include "dm/linkagerecords.h"
#include "dm/telvardata.h"

#include <QtCore/QString>

#include <string>

class SimHandlerRegistry;
class SimScope;
class SimSeedPlan;
class SimServer;
class SimStore;

namespace simcollection {
// The mail hosts the simulator plays (SimMailHost); any other address is
// unreachable.
inline const QString kMailHost = QStringLiteral("mail_host");
} // namespace simcollection

// A mail strategy as stored, under its strategy's id; the password is kept
// here and never answered. It belongs to the organisation of the user who
// added it (the seeds' to the root, 1): seen and changed by those who see
// that organisation.
class SimMailStrategy : public TelvarData
{
    TELVAR_RECORD(SimMailStrategy, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGMailStrategy, mail)
    TELVAR_FIELD(int, owner_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, orga_id, telvar::kUnsetInt)
};

// Whether the scope sees the mail strategy (its owner's organisation).
bool simSeesMail(const SimScope &scope, const SimMailStrategy &mail);

// A mail host at host_adress:host_port: it takes any account with a
// password unless refuse_login is set.
class SimMailHost : public TelvarData
{
    TELVAR_RECORD(SimMailHost, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, host_adress)
    TELVAR_FIELD(int, host_port, 25)
    TELVAR_FIELD(bool, refuse_login, false)
};

// The mail host the simulator plays at that address (any case) and port;
// null for any other, which is unreachable.
const SimMailHost *simMailHostAt(SimStore &store, const std::string &address, int port);

// The mail strategies' reads, and their add, modify, delete and test and the
// element list (page 43).
void registerMailStrategyHandlers(SimHandlerRegistry &r);
// The demo's two mail hosts: one that takes the login, one that refuses it.
void seedMailHosts(SimSeedPlan &plan);

// What a channel's PTZ offers: its preset range and the names given to
// presets. A channel without a row has no presets.
class SimPtzPresets : public TelvarData
{
    TELVAR_RECORD(SimPtzPresets, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(TelvarPTZAbility, ability)
    TELVAR_FIELD(std::vector<TelvarPTZPreset>, presets)
};

// ptz.cpp: the presets of a PTZ channel (null: none), the PTZ requests, the
// views of the turning cameras shown from the start.
const SimPtzPresets *presetsOf(SimStore &store, const std::string &channelUid);
void registerPtzHandlers(SimHandlerRegistry &r);
void startPtzViews(SimServer &server);

// Turns a camera to a preset of its range as a command would, and shows it
// in its live picture; false when the channel does not turn, has no such
// preset or its device is out of reach.
bool linkageGoToPreset(SimServer &server, const std::string &channelUid, int preset);

// Runs the enabled strategies from now on: each stored alarm that a
// strategy's trigger, sources and defence time cover, and each timer when
// its minute comes (engine.cpp). A child of the server, in its thread.
void startLinkageEngine(SimServer &server);
