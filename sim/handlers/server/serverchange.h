#pragma once

// The rules of a change of a server, for the server area's files.

class SimServerState;
class TelvarModifyServerParamRequestMessage;

namespace simserverarea {

// The request's own fields: kind 1 a name of 1-20 characters without blanks,
// an IPv4 remote address, ports 1-65535 or unset, a letters-and-digits UUID
// and of the parameters only "LogLevel" and "SSLPORT"; each parameter by its
// rule (kind 2: the parameter page's keys). 0, or InvalidParam: any refused
// value refuses the whole change.
int checkServerChange(const TelvarModifyServerParamRequestMessage &req, const SimServerState &state);

} // namespace simserverarea
